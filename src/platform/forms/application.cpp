#include "platform/forms/application.h"

#include "platform/forms/dialog.h"
#include "platform/forms/message_box.h"

#include <QKeyEvent>
#include <QTimer>
#include <QToolTip>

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
    if (Dialog* dialog = Dialog::current(); dialog && dialog->intercepts(receiver, event))
        return true;

    const bool fromOperator = receiver->isWindowType() && endsAnAction(event->type());
    bool handled = true;
    guarded([&] { handled = QApplication::notify(receiver, event); });
    if (fromOperator)
        deliverQueuedKeys();
    return handled;
}

void Application::sendKeys(const QString& text) {
    auto* application = static_cast<Application*>(instance());
    application->m_queuedKeys += text;
    QTimer::singleShot(0, application, &Application::deliverQueuedKeys);
}

void Application::deliverQueuedKeys() {
    for (const QChar character : std::exchange(m_queuedKeys, {})) {
        QKeyEvent key(QEvent::KeyPress, character.toUpper().unicode(), Qt::NoModifier, character);
        if (QWidget* target = focusWidget())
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
