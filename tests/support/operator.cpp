/*
 * Plays the user of the application by sending key and mouse events through Qt and letting the
 * event loop run before and after each. Dialogs are answered by an observer, which notes what a
 * dialog shows and then types the next queued answer once control is back in the event loop. The
 * observer and the opener for files and addresses are global hooks that point to the one living
 * Operator, from its constructor to its destructor.
 */
#include "support/operator.h"

#include "app/main_window.h"
#include "platform/desktop/shell.h"
#include "platform/values/error.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace support {
namespace {

/// Lets closed windows go and new ones come up, as the event loop does between two keys.
void settle() {
    // processEvents() does not by itself carry out every deleteLater(), so the deletions are sent
    // for explicitly. While a dialog is up they wait, because the code that opened it has yet to
    // go on.
    if (!forms::Dialog::current())
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();

    // The hidden screen has no window manager to hand the keyboard back when a menu closes, or to keep it
    // from a tool tip.
    const QWindow* focused = QApplication::focusWindow();
    app::frmmain* main = app::frmmain::instance();
    if (main && main->isVisible() && (!focused || focused->type() == Qt::ToolTip)) {
        main->activateWindow();
        QApplication::processEvents();
    }
}

void strike(Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers) {
    settle();
    if (!QApplication::focusWindow())
        throw values::Error("No window has the keyboard.");
    // The key press may close and delete the window. The QPointer then turns null and the release
    // is dropped.
    const QPointer<QWindow> window = QApplication::focusWindow();
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        if (window)
            qt_handleKeyEvent(window, type, key, modifiers, text);
    }
    settle();
}

// Qt's codes for Latin letters are those of the capitals: 'a' becomes 'A', 0x41, which is
// Qt::Key_A. The case that was typed travels in the event's text.
Qt::Key keyOf(QChar character) {
    switch (character.unicode()) {
    case '\n': return Qt::Key_Return;
    case '\t': return Qt::Key_Tab;
    case '\b': return Qt::Key_Backspace;
    case '\x1b': return Qt::Key_Escape;
    default: return static_cast<Qt::Key>(character.toUpper().unicode());
    }
}

} // namespace

Operator::Operator() {
    desktop::setOpener([this](const QString& target) { m_opened << target; });
    forms::Dialog::observe([this](forms::Dialog& dialog) {
        m_messages << dialog.message();
        m_lastTitle = dialog.caption();
        // Cleared for each dialog, so that one without a picture does not keep the sign of the one
        // before.
        m_lastSign.clear();
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->pixmap().isNull())
                m_lastSign = label->accessibleName();
        }
        QString keys = "\n";
        if (!m_answers.empty()) {
            keys = m_answers.front();
            m_answers.pop_front();
        }
        // Typing has to wait until the dialog runs its event loop. With the dialog as context the
        // timer is dropped if the dialog goes first, and the keys are copied because the local is
        // gone by then.
        QTimer::singleShot(0, &dialog, [keys] { type(keys); });
    });
}

Operator::~Operator() {
    // Both hooks hold a pointer to this object and must not outlive it.
    forms::Dialog::observe({});
    desktop::setOpener({});
}

void Operator::useHiddenScreen() {
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" TEST_SCREEN);
}

void Operator::type(const QString& text) {
    // A real Enter key delivers "\r" as its text, so "\n" is exchanged for it.
    for (const QChar character : text)
        strike(keyOf(character), character == '\n' ? QChar('\r') : character, Qt::NoModifier);
}

void Operator::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    strike(key, {}, modifiers);
}

void Operator::paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    ctrl('V');
}

void Operator::click(QWidget& control) {
    settle();
    // The click goes to the window at the control's centre, not to the control itself, so Qt
    // decides which widget receives it.
    QTest::mouseClick(control.window()->windowHandle(), Qt::LeftButton, {},
                      control.mapTo(control.window(), control.rect().center()));
    settle();
}

void Operator::chooseMenu(const QString& caption) {
    settle();
    for (QAction* item : app::frmmain::instance()->findChildren<QAction*>()) {
        // The first enabled item of that caption inside a menu is taken; actions that belong to
        // other objects are passed over.
        if (item->text() == caption && item->isEnabled() && item->parent()->inherits("QMenu")) {
            item->trigger();
            return settle();
        }
    }
    throw values::Error("No menu offers " + caption);
}

QString Operator::focusedText() {
    const QWidget* focused = QApplication::focusWidget();
    // displayText() is what the box shows, with any mask applied. Other widgets are asked for
    // their "text" property, which gives an empty string where there is none.
    if (const auto* box = qobject_cast<const QLineEdit*>(focused))
        return box->displayText();
    return focused ? focused->property("text").toString() : QString();
}

} // namespace support
