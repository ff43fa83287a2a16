#include "platform/forms/application.h"

#include "platform/forms/dialog.h"
#include "platform/forms/message_box.h"

#include <QKeyEvent>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

namespace forms {
namespace {

/// Font sizes are designed in points of 96 to the inch, whatever the desktop says of the screen.
int& withDesignResolution(int& argc) {
    QApplication::setAttribute(Qt::AA_Use96Dpi);
    QApplication::setDesktopSettingsAware(false);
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

/// Keys typed ahead while a menu holds the keyboard are addressed to the menu's own window, and closing would
/// destroy that window and them with it. So a menu is only hidden.
bool hidesMenuInstead(QObject* receiver, QEvent* event) {
    auto* menu = event->type() == QEvent::Close ? qobject_cast<QMenu*>(receiver) : nullptr;
    if (menu) {
        menu->hide();
        event->ignore();
    }
    return menu != nullptr;
}

/// The receiver of an event; but for a key that was left addressed to a hidden menu, the window with the
/// focus.
QObject* rightfulReceiver(QObject* receiver, const QEvent& event) {
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::ShortcutOverride)
        return receiver;
    const auto* window = qobject_cast<QWindow*>(receiver);
    const QWidget* focus = QApplication::focusWidget();
    if (!window || window->type() != Qt::Popup || window->isVisible() || !focus)
        return receiver;
    QWindow* focused = focus->window()->windowHandle();
    return focused ? focused : receiver;
}

bool dialogIsClosing() {
    return Dialog::current() && Dialog::current()->isDismissed();
}

Application& application() {
    return *static_cast<Application*>(QApplication::instance());
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(withDesignResolution(argc), argv) {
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
    if (hidesMenuInstead(receiver, event))
        return true;
    receiver = rightfulReceiver(receiver, *event);

    const bool fromOperator = event->spontaneous() && receiver->isWindowType() && endsAnAction(event->type());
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
    m_queuedKeys.push_back({key.key(), key.modifiers(), key.text(), key.isAutoRepeat()});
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
        QKeyEvent key(QEvent::KeyPress, next.key, next.modifiers, next.text, next.repeats);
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
