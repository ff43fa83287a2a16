#include "platform/forms/application.h"

#include "platform/forms/dialog.h"
#include "platform/forms/message_box.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolTip>

namespace forms {
namespace {

/// Keeps a menu from grabbing the keyboard under X11. The keys typed ahead during a grab would still go to
/// the menu after an earlier one had closed it, and be lost.
constexpr auto kNoGrab = "QT_XCB_NO_GRAB_SERVER";

/// Sets what Qt reads only as it starts.
int& withStartingOptions(int& argc) {
    // Font sizes are designed in points of 96 to the inch, whatever the desktop says of the screen.
    QApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication::setDesktopSettingsAware(false);
    qputenv(kNoGrab, "1");
    return argc;
}

QPalette lightPalette() {
    QPalette palette(QColor(0xE6E6F5), QColor(colour::Window));
    for (const auto role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText}) {
        palette.setColor(role, colour::Ink);
        palette.setColor(QPalette::Disabled, role, 0x8E8E9E);
    }
    palette.setColor(QPalette::Base, colour::White);
    palette.setColor(QPalette::ToolTipBase, colour::FocusYellow);
    palette.setColor(QPalette::Highlight, colour::Accent);
    palette.setColor(QPalette::HighlightedText, colour::White);
    return palette;
}

bool endsAnAction(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick;
}

bool dialogIsClosing() {
    return Dialog::current() && Dialog::current()->isDismissed();
}

Application& application() {
    return *static_cast<Application*>(QApplication::instance());
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(withStartingOptions(argc), argv) {
    qunsetenv(kNoGrab); // not for the programs that this one starts
    setStyle(QStringLiteral("Fusion"));
    setPalette(lightPalette());
    QToolTip::setPalette(palette());
    QFont designFont(QStringList{"Calibri", "Carlito"});
    designFont.setPointSizeF(kDesignPoints);
    setFont(designFont);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    if (receiver->thread() != thread())
        return QApplication::notify(receiver, event);

    const bool fromOperator = event->spontaneous() && receiver->isWindowType() && endsAnAction(event->type());
    if (fromOperator && event->type() == QEvent::KeyPress)
        noteStroke(*static_cast<QKeyEvent*>(event));
    bool handled = true;
    Dialog* dialog = Dialog::current();
    if (!holdsBack(receiver, event) && !(dialog && dialog->intercepts(receiver, event))) {
        const QScopedValueRollback inAction(m_inAction, m_inAction || endsAnAction(event->type()));
        guarded([&] { handled = QApplication::notify(receiver, event); });
    }
    if (fromOperator)
        deliverQueuedKeys();
    return handled;
}

/// Qt takes two very quick strokes of a key for a repeat. A key that is held down repeats more slowly.
void Application::noteStroke(const QKeyEvent& key) {
    constexpr quint64 kQuickestRepeat = 20; // milliseconds
    m_keyIsHeldDown = key.isAutoRepeat() && key.timestamp() - m_lastStrokeTime >= kQuickestRepeat;
    m_lastStrokeTime = key.timestamp();
}

bool Application::keyIsHeldDown() {
    return application().m_keyIsHeldDown;
}

/// Qt goes on delivering a burst of keys after one of them has answered a dialog, while the handler that
/// asked is still waiting for the answer. Those keys, and any behind them, join the queue.
bool Application::holdsBack(QObject* receiver, QEvent* event) {
    if (!event->spontaneous() || (m_queuedKeys.empty() && !dialogIsClosing()))
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress || !receiver->isWindowType())
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    m_queuedKeys.push_back({key.key(), key.modifiers(), key.text()});
    return true;
}

void Application::sendKeys(const QString& text) {
    for (auto character = text.rbegin(); character != text.rend(); ++character)
        application().m_queuedKeys.push_front({character->toUpper().unicode(), Qt::NoModifier, *character});
    releaseKeys();
}

void Application::releaseKeys() {
    QTimer::singleShot(0, &application(), &Application::deliverQueuedKeys);
}

void Application::deliverQueuedKeys() {
    // A handler that lets the screen repaint is not ready for keys; one that has opened a dialog is.
    while (!m_queuedKeys.empty() && (Dialog::current() ? !dialogIsClosing() : !m_inAction)) {
        const Keystroke next = m_queuedKeys.front();
        m_queuedKeys.pop_front();
        QWidget* target = activePopupWidget() ? activePopupWidget() : focusWidget();
        QKeyEvent key(QEvent::KeyPress, next.key, next.modifiers, next.text);
        if (target)
            sendEvent(target, &key);
    }
}

void guarded(const std::function<void()>& handler) {
    QString failure;
    try {
        return handler();
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    showFailure(failure);
}

} // namespace forms
