/*
 * Shows the window that starts a full re-post and logs its progress in a label. The Ok button runs
 * repost() on the shared connection, which reports each step through a callback that extends the
 * label's text. Success shows a message and closes the window; failure restores the window for
 * another try and passes the error on.
 */
#include "accounts/posting_window.h"

#include "accounts/repost.h"

namespace accounts {
namespace {

constexpr auto kInvitation = "Press Ok To Continue ";
constexpr auto kDone = "       Done ";

QString lineOf(RepostStep step) {
    switch (step) {
    case RepostStep::Receipts: return "\n Receipt Payment Posting ....";
    case RepostStep::Sales: return "\n Sales Posting ....";
    case RepostStep::Challans: return "\n Challan Posting ....";
    case RepostStep::Balances: return "\n Updating Closing Balanes .....";
    }
    return {};
}

} // namespace

FRMPOST::FRMPOST()
    : ChildWindow("Posting", {4680, 2775}, Menus::None),
      Label1(addLabel({kInvitation, {120, 120, 4440, 1920}, forms::LabelStyle::Boxed})),
      cmdPOST(addButton("&Ok", {1005, 2205, 1215, 420}, [this] { CmdPOST_Click(); })),
      cmdcancel(addButton("&Cancel", {2460, 2205, 1215, 420}, [this] { unload(); })) {}

void FRMPOST::Form_Load() {
    app::ShowStatus("Press Enter To Do Posting.");
}

bool FRMPOST::Form_KeyDown(int key) {
    if (key == Qt::Key_Escape)
        unload();
    return key == Qt::Key_Escape;
}

void FRMPOST::CmdPOST_Click() {
    cmdcancel.setEnabled(false);
    try {
        postWithLog();
    } catch (const values::Error& failure) {
        // Clears the log of the failed run, so that a second try starts from the invitation again.
        Label1.setText(kInvitation);
        cmdcancel.setEnabled(true);
        throw values::Error("POSTING FAILED. The ledger is as it was before.\n" + failure.message());
    }
    forms::showMessage("POSTING IS COMPLETE", app::title::Message);
    unload();
}

void FRMPOST::postWithLog() {
    const forms::BusyPointer busy;
    append("\n Progress ....");
    // A step is reported as it begins, so its callback first marks the one before as done.
    // Receipts has none before it, and the last step gets its mark after repost() returns.
    repost(app::gConn, ZeroRows::Remove,
           [this](RepostStep step) { append((step == RepostStep::Receipts ? "" : kDone) + lineOf(step)); });
    append(kDone);
}

void FRMPOST::append(const QString& text) {
    Label1.setText(Label1.text() + text);
    // Draws at once, since the posting runs inside the click handler and keeps the event loop from
    // painting until it ends.
    repaint();
}

} // namespace accounts
