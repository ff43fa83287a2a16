#pragma once

#include "platform/forms/dialog.h"

#include <QStringList>

#include <deque>

namespace support {

/// Sits at the keyboard. Its keys take the way that real ones do, past the menus' shortcuts to the focused
/// control. It answers every dialog at once, and notes what the dialog said.
class Operator {
public:
    Operator();
    ~Operator();
    Q_DISABLE_COPY_MOVE(Operator)

    /// Puts the windows on a screen of 1024 x 768 that nobody sees. Call it before making the application.
    static void useHiddenScreen();

    /// Types a text; "\n" is Enter, "\t" Tab, "\b" Backspace and "\x1b" Esc.
    static void type(const QString& text);
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    /// Presses Alt with a button's or a menu's access key.
    static void alt(char letter) { press(static_cast<Qt::Key>(letter), Qt::AltModifier); }
    static void ctrl(char letter) { press(static_cast<Qt::Key>(letter), Qt::ControlModifier); }
    static void paste(const QString& text);
    /// Clicks in the middle of a control, or on whatever lies over it.
    static void click(QWidget& control);
    /// Chooses the main window's menu item of this caption; throws when it is missing or disabled.
    static void chooseMenu(const QString& caption);

    /// What to type into the next dialog that has no answer yet: "n" for No, "\t\n" for its second button.
    /// Any other dialog gets Enter, which is OK, Yes or Print.
    void answer(const QString& keys) { m_answers.push_back(keys); }
    /// What the dialogs have said since the last call.
    QStringList takeMessages() { return std::exchange(m_messages, {}); }
    QString lastTitle() const { return m_lastTitle; }
    /// The name of the sign beside the last message's text, if it had one: "Stop".
    QString lastSign() const { return m_lastSign; }
    /// The files and addresses handed to the desktop since the last call.
    QStringList takeOpened() { return std::exchange(m_opened, {}); }

    /// The text of the focused box, or the caption of the focused button.
    static QString focusedText();

private:
    std::deque<QString> m_answers;
    QStringList m_messages;
    QString m_lastTitle;
    QString m_lastSign;
    QStringList m_opened;
};

} // namespace support
