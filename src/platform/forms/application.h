#pragma once

#include <QApplication>

#include <functional>

namespace forms {

/// The application object. It gives the program one light look under any desktop theme, keeps input inside
/// an open dialog, and delivers queued keystrokes.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    /// Types `text` into whatever has the focus once the current handler has ended, and before any key that
    /// the operator has typed ahead.
    static void sendKeys(const QString& text);

private:
    void deliverQueuedKeys();

    QString m_queuedKeys;
};

/// Runs an event handler. An exception that leaves it is shown to the operator, and the program goes on.
void guarded(const std::function<void()>& handler);

/// Shows the waiting pointer during its life.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    Q_DISABLE_COPY_MOVE(BusyPointer)
};

} // namespace forms
