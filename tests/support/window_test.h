#pragma once

#include "app/window.h"
#include "support/operator.h"
#include "support/printers.h"
#include "support/running_program.h"
#include "support/test_books.h"

namespace support {

/// The running program on test books that have company details, with an Operator at its keyboard. A message
/// that the test has not taken fails it.
class WindowTest : public testing::Test, protected Operator {
protected:
    WindowTest();
    void TearDown() override;

    db::Connection& books() { return m_books.books(); }
    QStringList rows(const QString& sql) { return rowsOf(books(), sql); }
    QString folder() const { return m_books.folder(); }
    app::frmmain& mainWindow() { return m_program->mainWindow(); }

    /// The loaded window of a class; throws when there is none.
    template <class W>
    static W& window() {
        if (W* loaded = forms::loadedForm<W>())
            return *loaded;
        throw std::logic_error("That window is not open.");
    }

private:
    TestBooks m_books{app::gConn};
    std::optional<RunningProgram> m_program;
};

} // namespace support
