#pragma once

#include "accounts/receipt_store.h"
#include "app/entry_window.h"

namespace accounts {

/// The window in which receipts are entered, changed and deleted.
class bwrcpy : public app::EntryWindow {
public:
    enum Box {
        Number = 0,
        CashAccount = 2,
        Party = 3,
        Amount = 4,
        PartyBalance = 5,
        CashBalance = 6,
        Remarks = 7,
        PartyName = 9,
        CashName = 10
    };

    bwrcpy();

    forms::DateBox& dateBox() const { return *MaskEdBox1; }

    app::EntryMode BWTRNMODE = app::EntryMode::None;

protected:
    void Form_Load() override;
    bool Form_KeyDown(int key) override;
    bool boxKeyDown(int box, int key) override;
    void boxGotFocus(int box) override;

    void cmdAdd_Click() override;
    void cmdEdit_Click() override;
    void cmdDelete_Click() override;
    void CMDSAVE_Click() override;
    void cmdcancel_Click() override;

private:
    void begin(app::EntryMode mode, const QString& modeName);
    void ClearReceiptFields();
    void ShowReceiptRecord(const Receipt& receipt);
    Receipt typedReceipt() const;
    QString SavedMessage() const;

    void enterPressed(Box box);
    void acceptNumber();
    void confirmDeletion(const Receipt& receipt);
    void refuseNumber(const QString& message);
    void acceptDate();
    void acceptParty();
    void acceptAmount();
    /// Runs a rule. When it refuses, says why and puts the focus where that can be mended.
    bool passes(const Handler& rule);

    forms::DateBox* MaskEdBox1 = nullptr;
    /// The receipt that Modify has loaded; 0, which no receipt can be saved under, before it has.
    double m_loadedNo = 0;
};

} // namespace accounts
