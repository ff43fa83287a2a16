#pragma once

#include "platform/forms/dialog.h"

namespace app {

/// Whether the saved-voucher dialog was answered with its first button. Written by that dialog.
inline bool gMsgResult = false;

/// The saved-voucher dialog: a message with two buttons that the caller captions.
class mymsgfrm : public forms::Dialog {
public:
    mymsgfrm();

    QString message() const override { return Label1.text(); }
    void setColours(QRgb window, QRgb label);

    forms::Label& Label1;
    /// An entry that shows asterisks; hidden until a caller wants it.
    forms::TextBox& Text1;
    forms::Button& OKButton;
    forms::Button& CancelButton;
    /// What Text1 held when the first button was pressed.
    QString mymsgfrmpass;

protected:
    /// Esc does what the last button does: "New Entry", or OK where that stands alone.
    bool Form_KeyDown(int key) override;
    bool boxKeyDown(int box, int key) override;

private:
    void answer(bool first);
};

/// The message of a saved voucher: the heading, the entry number, party and amount, and then `advice`.
QString savedMessage(const QString& heading, const QString& number, const QString& partyName, double amount,
                     const QStringList& advice);

/// Says that a voucher is saved and offers "Print" and "New Entry"; true for "Print".
bool offerToPrint(const QString& message, QRgb window = forms::colour::ButtonBar,
                  QRgb label = forms::colour::Window);

/// Says that a voucher is saved, with OK alone.
void announceSaved(const QString& message, QRgb window = forms::colour::ButtonBar,
                   QRgb label = forms::colour::Window);

} // namespace app
