/*
 * Takes the operator through adding, changing or deleting a receipt by keyboard. A button sets the
 * mode through begin(), which clears and uncovers the form; Enter then checks the current box and
 * moves on, and in the remarks it offers the save. When editing or deleting, Enter in the number
 * box first loads the stored receipt. The rules and the writing belong to the receipt store, whose
 * refusals passes() turns into a message and, where one fits, a new focus. Cancelling and a
 * finished save both end in the same covered form without a mode.
 */
#include "accounts/receipt_window.h"

#include "accounts/receipt_lookups.h"
#include "app/codes.h"
#include "app/lookup_window.h"
#include "app/saved_dialog.h"
#include "masters/lookups.h"
#include "platform/values/clock.h"

namespace accounts {
namespace {

using app::EntryMode;
using app::gConn;
using enum bwrcpy::Box;
using forms::BoxUse;
using forms::KeyFilter;

constexpr auto EntryCaption = "RECEIPT ENTRY";
constexpr auto kNoSuchParty = "PARTY DOES NOT EXIST";

constexpr auto kBoxed = forms::LabelStyle::Boxed;
constexpr forms::LabelLayout kLabels[] = {
    {"NO", {240, 240, 1335, 375}, kBoxed},          {"Date", {2880, 240, 615, 375}, kBoxed},
    {"Cash / Bank", {240, 720, 1335, 375}, kBoxed}, {"Party", {240, 1200, 1335, 375}, kBoxed},
    {"Amount", {240, 1680, 1335, 375}, kBoxed},     {"Remarks", {240, 2160, 1335, 375}, kBoxed}};

constexpr forms::BoxLayout kNumberBox{Number, {1680, 240, 1095, 375}, KeyFilter::Number, 15};
constexpr forms::Rect kDateBox{3600, 240, 1215, 375};
constexpr forms::BoxLayout kLaterBoxes[] = {
    {CashAccount, {1680, 720, 1095, 375}, KeyFilter::Code, 6, BoxUse::Display},
    {CashName, {2880, 720, 3255, 375}, KeyFilter::None, 0, BoxUse::Display},
    {CashBalance, {6240, 720, 1095, 375}, KeyFilter::None, 0, BoxUse::Display, Qt::AlignRight},
    {Party, {1680, 1200, 1095, 375}, KeyFilter::Code, 6},
    {PartyName, {2880, 1200, 3255, 375}, KeyFilter::None, 0, BoxUse::Display},
    {PartyBalance, {6240, 1200, 1095, 375}, KeyFilter::None, 0, BoxUse::Display, Qt::AlignRight},
    {Amount, {1680, 1680, 1095, 375}, KeyFilter::Number},
    {Remarks, {1680, 2160, 5655, 375}, KeyFilter::Code, 200}};

// The date and the code of the cash account are not in this list, so both keep their last value
// when the form is cleared. Whoever needs others must set them after the clearing.
constexpr int kClearedBoxes[] = {Number,    Party,    Amount,       Remarks,
                                 PartyName, CashName, PartyBalance, CashBalance};

/// Enter opens its list only from an empty box.
constexpr struct {
    bwrcpy::Box box;
    Qt::Key key;
    app::Lookup (*list)();
} kLookupKeys[] = {{Number, Qt::Key_Return, lookups::receiptsByParty},
                   {Number, Qt::Key_F1, lookups::receiptsByReference},
                   {Number, Qt::Key_F3, lookups::receiptsByCheque},
                   {Number, Qt::Key_F4, lookups::receiptsByAmount},
                   {Party, Qt::Key_Return, lookups::debtorsAndCreditors},
                   {Party, Qt::Key_F2, lookups::accountsByCity},
                   {Remarks, Qt::Key_F1, lookups::pastRemarks}};

void tell(const QString& message) {
    forms::showMessage(message, app::title::Message);
}

// An unknown account gives an empty name instead of an error, so this can fill a name box without
// a check first.
QString nameOf(const QString& account) {
    return masters::LookupParty(gConn, account).value_or(masters::Party()).name.trimmed();
}

} // namespace

bwrcpy::bwrcpy()
    : EntryWindow(
          {.caption = EntryCaption, .size = {7575, 3270}, .video = "receipts", .saveCaption = "&Update"}) {
    addOutline({120, 120, 7335, 2535});
    addLabels(kLabels);
    addBox(kNumberBox);
    // Must be set before the loop below, which copies the pointer into its list of controls.
    MaskEdBox1 = &addDateBox(kDateBox);
    MaskEdBox1->onEnter = [this] { acceptDate(); };
    addBoxes(kLaterBoxes);

    // Update is offered by Enter in the remarks, and only until the operator goes anywhere else.
    for (QWidget* control : std::initializer_list<QWidget*>{MaskEdBox1, cmdcancel, Cmdvideo})
        onFocus(*control, [this] { CMDSAVE->setEnabled(false); });
}

// The form starts covered and without a mode; begin() uncovers it.
void bwrcpy::Form_Load() {
    MaskEdBox1->setDate(values::today());
    setCovered(true);
    app::ShowStatus("Press Add Button to Enter New Voucher");
}

// The buttons

void bwrcpy::begin(EntryMode mode, const QString& modeName) {
    BWTRNMODE = mode;
    setCaption(QString("%1 : %2 MODE").arg(EntryCaption, modeName));
    ClearReceiptFields();
    setCovered(false);
    SetButtons(!app::isEditing(mode));
    CMDSAVE->setEnabled(false);
}

void bwrcpy::cmdAdd_Click() {
    // Read before begin(), so that a failure here leaves the form and its mode as they were. The
    // number is only a proposal: nothing reserves it, and the save checks again that it is free.
    const double number = NextReceiptNo(gConn);
    begin(EntryMode::Add, "ADD");
    // From here on the boxes are filled, which has to follow begin() because that clears them.
    box(Number).setNumber(number);
    MaskEdBox1->setDate(values::today());
    box(CashAccount).setText(app::account::Cash);
    MaskEdBox1->setFocus();
}

void bwrcpy::cmdEdit_Click() {
    begin(EntryMode::Edit, "EDIT");
    box(Number).setFocus();
}

void bwrcpy::cmdDelete_Click() {
    begin(EntryMode::Delete, "DELETE");
    box(Number).setFocus();
}

// Also the last step of a successful save, so whatever must be reset between two receipts belongs
// here.
void bwrcpy::cmdcancel_Click() {
    BWTRNMODE = EntryMode::None;
    setCaption(EntryCaption);
    ClearReceiptFields();
    SetButtons(true);
    setCovered(true);
    cmdAdd->setFocus();
}

void bwrcpy::CMDSAVE_Click() {
    // In Edit mode this is 0 until a receipt has been loaded, and the store then refuses the save,
    // since the number must be both non-zero and equal to it. In Add mode no number is passed,
    // which marks the receipt as new.
    const auto loadedNo = BWTRNMODE == EntryMode::Edit ? std::optional(m_loadedNo) : std::nullopt;
    const bool saved = passes([&] {
        // Lives inside the rule, so that it is gone again before passes() shows a refusal.
        const forms::BusyPointer busy;
        // The party may have been typed without an Enter.
        box(PartyName).setText(nameOf(box(Party).trimmed()));
        saveReceipt(gConn, typedReceipt(), app::accountingPeriod(), loadedNo);
    });
    if (!saved)
        return;
    setCaption(EntryCaption);
    // The message is put together from the boxes, so it has to come before cmdcancel_Click(),
    // which clears them.
    app::announceSaved(SavedMessage(), forms::colour::Window, forms::colour::ButtonBar);
    cmdcancel_Click();
}

QString bwrcpy::SavedMessage() const {
    return QStringList{QString(60, ' ') + EntryCaption + " Saved",
                       "",
                       "   Entry No   : " + box(Number).text(),
                       "   Party Name : " + box(PartyName).text(),
                       "   AMOUNT     : " + box(Amount).text(),
                       "",
                       "   Press ok to Proceed "}
        .join("\r\n");
}

// The boxes

void bwrcpy::ClearReceiptFields() {
    clearBoxes(kClearedBoxes);
    // An empty form has no loaded receipt; a number left here would let a later save in Edit mode
    // pass for a change to that receipt.
    m_loadedNo = 0;
}

void bwrcpy::ShowReceiptRecord(const Receipt& receipt) {
    ClearReceiptFields();
    // Set after the clearing, which puts it back to 0. The two balance boxes stay empty, as only
    // acceptParty() fills the party's.
    m_loadedNo = receipt.number;
    box(Number).setNumber(receipt.number);
    MaskEdBox1->setDate(receipt.date);
    box(CashAccount).setText(receipt.cashAccount);
    box(CashName).setText(nameOf(receipt.cashAccount));
    box(Party).setText(receipt.party);
    box(PartyName).setText(nameOf(receipt.party));
    box(Amount).setNumber(receipt.amount);
    box(Remarks).setText(receipt.remarks);
}

// The number box serves twice: its value becomes the number and its text the reference, so "0012"
// gives number 12 and reference "0012".
Receipt bwrcpy::typedReceipt() const {
    return {.number = box(Number).number(),
            .date = MaskEdBox1->date(),
            .cashAccount = box(CashAccount).text(),
            .party = box(Party).text(),
            .amount = box(Amount).number(),
            .remarks = box(Remarks).text(),
            .reference = box(Number).text()};
}

void bwrcpy::boxGotFocus(int focused) {
    // Entering any box withdraws the offer to save, so that changed contents must pass Enter in
    // the remarks again. The constructor does the same for the controls that are not numbered
    // boxes.
    CMDSAVE->setEnabled(false);
    switch (focused) {
    case Number: return app::ShowStatus("Press Enter For Help Find Old Entries");
    case Party:
        return app::ShowStatus(box(Party).isEmpty() ? "Press Enter For Help" : "Press Enter To Proceed");
    case Amount: return app::ShowStatus("Enter AMOUNT In Figures");
    default: return app::ShowStatus({});
    }
}

// The keys

bool bwrcpy::Form_KeyDown(int key) {
    if (key == Qt::Key_Escape)
        askToClose();
    // Escape counts as handled whatever the operator answers.
    return key == Qt::Key_Escape;
}

bool bwrcpy::boxKeyDown(int pressed, int key) {
    for (const auto& lookup : kLookupKeys) {
        // Function keys open their list whatever the box holds, Enter only when it is empty. Enter
        // in an empty party box thus lists the debtors and creditors, while with a code typed it
        // falls through to acceptParty().
        if (lookup.box == pressed && lookup.key == key && (key != Qt::Key_Return || box(pressed).isEmpty())) {
            app::openLookup(lookup.list());
            return true;
        }
    }
    if (key == Qt::Key_Return)
        enterPressed(static_cast<Box>(pressed));
    return key == Qt::Key_Return;
}

void bwrcpy::enterPressed(Box pressed) {
    switch (pressed) {
    case Number: return acceptNumber();
    case Party: return acceptParty();
    case Amount: return acceptAmount();
    // Of the boxes left over, only the remarks are not for display.
    default:
        if (app::isEditing(BWTRNMODE))
            offerSave();
    }
}

// The same search means opposite things by mode: a receipt found is a refusal when adding, and
// what is needed when editing or deleting. When adding it is only an early warning, as the save
// repeats the check inside its transaction.
void bwrcpy::acceptNumber() {
    const std::optional<Receipt> found = FindReceipt(gConn, box(Number).number());
    switch (BWTRNMODE) {
    case EntryMode::Add: return found ? refuseNumber("VOUCHER ALREADY EXISTS") : moveOn();
    case EntryMode::Delete: return found ? confirmDeletion(*found) : refuseNumber(kNoSuchParty);
    case EntryMode::Edit:
        if (!found)
            return refuseNumber(kNoSuchVoucher);
        ShowReceiptRecord(*found);
        return MaskEdBox1->setFocus();
    default: return;
    }
}

// The receipt is shown before the question, so that the operator sees what would go. The form is
// cleared after either answer and the mode stays Delete, ready for another number.
void bwrcpy::confirmDeletion(const Receipt& receipt) {
    ShowReceiptRecord(receipt);
    if (forms::confirm(app::message::AreYouSure, app::title::Question))
        deleteReceipt(gConn, receipt.number);
    ClearReceiptFields();
}

void bwrcpy::refuseNumber(const QString& message) {
    tell(message);
    // Also forgets the loaded receipt: after a failed search in Edit mode, nothing can be saved as
    // a change to the one loaded before.
    ClearReceiptFields();
}

void bwrcpy::acceptDate() {
    if (passes([this] { checkReceiptDate(typedReceipt(), app::accountingPeriod()); }))
        moveOn();
}

void bwrcpy::acceptParty() {
    const QString code = box(Party).trimmed();
    app::gLastAccCode = code;
    // Cleared before the search, so that a refused code does not stand beside the name and balance
    // of the party accepted earlier.
    clearBoxes(std::array<int, 2>{PartyName, PartyBalance});
    const auto party = masters::LookupParty(gConn, code);
    if (!party) {
        tell(kNoSuchParty);
        // An unknown code stays in the box, selected for overtyping, whereas a code equal to the
        // cash account is wiped below.
        return box(Party).selectAll();
    }
    if (!passes([this] { checkAccountsDiffer(typedReceipt()); }))
        return box(Party).clear();
    box(PartyName).setText(party->name);
    box(PartyBalance).setNumber(party->closingBalance);
    box(Amount).setFocus();
}

void bwrcpy::acceptAmount() {
    // The amount is checked in every mode, but the focus moves on only while a receipt is being
    // edited.
    if (passes([this] { checkReceiptAmount(typedReceipt()); }) && app::isEditing(BWTRNMODE))
        moveOn();
}

// Catches only a ReceiptRefusal; any other exception, such as one from the database, passes
// through to the caller. True means that the rule ran to its end, so callers may go on to the next
// step.
bool bwrcpy::passes(const Handler& rule) {
    try {
        rule();
        return true;
    } catch (const ReceiptRefusal& refusal) {
        const ReceiptField field = refusal.field();
        // A refused number does not send the operator back to its box: the caption loses its mode
        // and the focus goes to the cancel button. BWTRNMODE itself stays as it is until that
        // button is pressed.
        if (field == ReceiptField::Number)
            setCaption(EntryCaption);
        forms::showMessage(refusal.message(),
                           field == ReceiptField::Entry ? app::title::Check : app::title::Message);

        const auto retype = [](forms::TextBox& refused) {
            refused.setFocus();
            refused.selectAll();
        };
        switch (field) {
        // This may concern the number or either account, so there is no single box to send the
        // focus to.
        case ReceiptField::Entry: break;
        case ReceiptField::Number: cmdcancel->setFocus(); break;
        case ReceiptField::Date: retype(*MaskEdBox1); break;
        case ReceiptField::Party: retype(box(Party)); break;
        case ReceiptField::Amount: retype(box(Amount)); break;
        }
        return false;
    }
}

} // namespace accounts
