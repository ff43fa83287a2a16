#pragma once

#include <QApplication>

#include <deque>
#include <functional>

class QKeyEvent;

namespace forms {

/// The application object. It gives the program one light look under any desktop theme, keeps input inside
/// an open dialog, and sees that keys typed ahead arrive in their order.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    /// Types `text` into whatever has the focus once the current handler has ended, and before any key that
    /// the operator has typed ahead.
    static void sendKeys(const QString& text);

    /// Has the queued keys delivered as soon as an event loop turns.
    static void releaseKeys();

    /// Whether the last key came from being held down, and not from a stroke of its own.
    static bool keyIsHeldDown();

private:
    struct Keystroke {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };

    void noteStroke(const QKeyEvent& key);
    bool holdsBack(QObject* receiver, QEvent* event);
    void deliverQueuedKeys();

    std::deque<Keystroke> m_queuedKeys;
    bool m_inAction = false;
    quint64 m_lastStrokeTime = 0;
    bool m_keyIsHeldDown = false;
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
