/*
 * Shows the dialog that follows a saved voucher, and composes its message. offerToPrint() and
 * announceSaved() each make a dialog, set its text, colours and buttons, and run it until answer()
 * dismisses it. The answer travels in the global gMsgResult, which the next dialog's constructor
 * resets.
 */
#include "app/saved_dialog.h"

#include "app/window.h"
#include "platform/values/number.h"

namespace app {
namespace {

constexpr QRgb kDesignColour = 0xFFE0FF;

} // namespace

mymsgfrm::mymsgfrm()
    : Dialog("Tamrin Interaction", {5490, 3945}, kDesignColour),
      Label1(addLabel({"", {120, 120, 5250, 2535}, forms::LabelStyle::Boxed})),
      Text1(addBox({.box = 1, .rect = {120, 2760, 5250, 390}, .alignment = Qt::AlignHCenter})),
      OKButton(addButton("&OK", {120, 3240, 1575, 495}, [this] { answer(true); })),
      CancelButton(addButton("&Cancel", {1920, 3240, 1575, 495}, [this] { answer(false); })) {
    // False from the start, so a dialog that ends without answer() counts as not answered with the
    // first button.
    gMsgResult = false;
    Text1.setEchoMode(QLineEdit::Password);
    Text1.hide();
    ScaleForm(gScaleX, gScaleY, *this);
}

void mymsgfrm::setColours(QRgb window, QRgb label) {
    forms::fillBackground(*this, window);
    Label1.setBackground(label);
}

bool mymsgfrm::Form_KeyDown(int key) {
    // In the text box Esc has a meaning of its own.
    if (key != Qt::Key_Escape || Text1.hasFocus())
        return false;
    (CancelButton.isVisibleTo(this) ? CancelButton : OKButton).click();
    return true;
}

bool mymsgfrm::boxKeyDown(int, int key) {
    // Enter in the box stands for the first button and Esc for the second, whichever buttons are
    // shown.
    const bool answers = key == Qt::Key_Return || key == Qt::Key_Escape;
    if (answers)
        answer(key == Qt::Key_Return);
    return answers;
}

void mymsgfrm::answer(bool first) {
    gMsgResult = first;
    // After the second button mymsgfrmpass keeps what it held, so gMsgResult has to be looked at
    // first.
    if (first)
        mymsgfrmpass = Text1.text();
    dismiss();
}

QString savedMessage(const QString& heading, const QString& number, const QString& partyName, double amount,
                     const QStringList& advice) {
    QStringList lines{heading,
                      "",
                      "   Entry No   : " + number,
                      "   Party Name : " + partyName,
                      "   AMOUNT     : " + values::plainNumber(amount),
                      ""};
    // An empty advice line stays empty and serves as a spacer; the others are indented like the
    // entry's particulars.
    for (const QString& line : advice)
        lines << (line.isEmpty() ? line : "   " + line);
    return lines.join("\r\n");
}

bool offerToPrint(const QString& message, QRgb window, QRgb label) {
    mymsgfrm dialog;
    dialog.Label1.setText(message);
    dialog.setColours(window, label);
    dialog.OKButton.setCaption("Print");
    dialog.CancelButton.setCaption("New Entry");
    dialog.exec();
    return gMsgResult;
}

void announceSaved(const QString& message, QRgb window, QRgb label) {
    mymsgfrm dialog;
    dialog.Label1.setText(message);
    dialog.setColours(window, label);
    dialog.CancelButton.hide();
    dialog.exec();
}

} // namespace app
