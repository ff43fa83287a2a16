#include "states.h"

#include "platform/desktop/paths.h"

#include <QFileInfo>

#include <cstdio>

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/IOException.hpp>

namespace spreadsheet {
namespace {

constexpr auto kSheetsFailed = "The workbook's sheets could not be reached.";

Sheet sheetOf(const Workbook::State& book, const Any& sheet) {
    return Sheet(std::make_shared<Sheet::State>(Sheet::State{book, as<css::sheet::XSpreadsheet>(sheet)}));
}

Any firstOf(const Reference<css::sheet::XSpreadsheets>& sheets) {
    return as<css::container::XIndexAccess>(sheets)->getByIndex(0);
}

/// Puts `from` in the place of `to`, which is never seen half written. On another disk a copy is made first
/// under the program's name for an unfinished file, and is held open until it has its name.
void moveWhole(const QString& from, const QString& to) {
    const auto failure = [&](const QString& why) { return Error(to + " could not be written: " + why); };
    if (std::rename(QFile::encodeName(from), QFile::encodeName(to)) == 0)
        return;
    if (errno != EXDEV)
        throw failure(qt_error_string(errno));
    QFile source(from);
    QFile copy(desktop::unfinishedPath(to));
    auto discard = qScopeGuard([&] {
        copy.close();
        QFile::remove(copy.fileName());
    });
    if (!source.open(QIODevice::ReadOnly))
        throw failure(source.errorString());
    // Unbuffered, a disk that had room for part of it is told by a short write, which sets no error.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw failure(copy.errorString());
    const QByteArray contents = source.readAll();
    if (copy.write(contents) != contents.size())
        throw failure(desktop::lacksRoom(copy) ? "the disk is full in " + QFileInfo(to).absolutePath() + '.'
                                               : copy.errorString());
    if (std::rename(QFile::encodeName(copy.fileName()), QFile::encodeName(to)) != 0)
        throw failure(qt_error_string(errno));
    discard.dismiss();
    source.remove();
}

} // namespace

Sheet Workbook::sheet(const QString& name) const {
    return m_state->engine->run(kSheetsFailed, [&] {
        const auto sheets = m_state->document->getSheets();
        if (!sheets->hasByName(toUno(name)))
            throw Error("The workbook has no sheet named " + name + '.');
        return sheetOf(*m_state, sheets->getByName(toUno(name)));
    });
}

Sheet Workbook::firstSheet() const {
    return m_state->engine->run(kSheetsFailed,
                                [&] { return sheetOf(*m_state, firstOf(m_state->document->getSheets())); });
}

void Workbook::nameSheets(const QStringList& names) {
    m_state->engine->run(kSheetsFailed, [&] {
        const auto sheets = m_state->document->getSheets();
        as<css::container::XNamed>(firstOf(sheets))->setName(toUno(names.first()));
        for (qsizetype i = 1; i < names.size(); ++i)
            sheets->insertNewByName(toUno(names[i]), static_cast<sal_Int16>(i));
    });
}

void Workbook::saveAs(const QString& path, FileFormat format) {
    const char* filter = format == FileFormat::Excel97 ? "MS Excel 97" : "Calc MS Excel 2007 XML";
    m_state->engine->run(path + " could not be written.", [&] { m_state->store(path, filter); });
}

// Calc writes a temporary and a lock of its own beside the file that it stores, and a kill leaves them there
// for ever. So it writes into the engine's folder, and the file is moved into place once it is whole.
void Workbook::State::store(const QString& path, const char* filter) const {
    const QString written = engine->scratchFolder() + '/' + QFileInfo(path).fileName();
    QFile::remove(written);
    try {
        as<css::frame::XStorable>(document)->storeToURL(fileUrl(written),
                                                        named({{"FilterName", Any(toUno(filter))}}));
    } catch (css::io::IOException& exception) {
        // Its own text is meant for LibreOffice's developers.
        exception.Message = "The folder may be missing, full or protected, or the file in use.";
        throw;
    }
    moveWhole(written, path);
}

struct Application::State {
    std::shared_ptr<Engine> engine = Engine::ready();
    std::vector<Reference<css::lang::XComponent>> opened;

    Workbook load(const rtl::OUString& url, const QString& failure) {
        return engine->run(failure, [&] {
            const Reference<css::lang::XComponent> loaded = engine->load(url);
            if (loaded.is())
                opened.push_back(loaded);
            const Reference<css::sheet::XSpreadsheetDocument> document(loaded, css::uno::UNO_QUERY);
            if (!document.is())
                throw Error(failure);
            // Nobody sees the document, so its view need not follow the changes.
            as<css::frame::XModel>(document)->lockControllers();
            return Workbook(std::make_shared<Workbook::State>(Workbook::State{engine, document}));
        });
    }
};

Application::Application() : m_state(std::make_unique<State>()) {}

Application::~Application() {
    m_state->engine->close(std::move(m_state->opened));
}

Workbook Application::open(const QString& path) {
    return m_state->load(fileUrl(path), path + " could not be opened as a workbook.");
}

Workbook Application::add() {
    return m_state->load("private:factory/scalc", "A new workbook could not be made.");
}

} // namespace spreadsheet
