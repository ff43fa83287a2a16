#pragma once

#include "app/entry_window.h"
#include "app/line_cursor.h"
#include "app/lookup.h"
#include "challans/challan_store.h"

namespace challans {

/// The window in which delivery challans are entered, changed and deleted.
class FRMCHLN : public app::EntryWindow {
public:
    enum Box {
        // The head.
        EntryNo = 0,
        Party = 4,
        PartyName = 38,
        OrderNo = 15,
        Type = 23,
        ChallanNo = 24,
        // The line in hand.
        ItemCode = 5,
        ItemName = 6,
        Detail = 10,
        Unit = 7,
        Quantity = 8,
        Rate = 9,
        Amount = 14,
        // The foot.
        Remarks = 29,
        DiscountPercent = 19,
        Discount = 20,
        Charges = 21,
        Transport = 1,
        LrNo = 3,
        Destination = 11,
        // The totals.
        ItemAmount = 18,
        ItemQuantity = 26,
        NetAmount = 28
    };

    FRMCHLN();

    /// Set by Add, Modify and Delete. A save, a cancel and a print put it back to None, as they put the
    /// browsing buttons back.
    app::EntryMode CHTRNMODE = app::EntryMode::None;

    forms::DateBox* MaskEdBox1 = nullptr;
    /// The lines.
    forms::Grid* DataGrid1 = nullptr;
    /// What the party was charged before for the item in hand.
    forms::Grid* DataGrid2 = nullptr;

protected:
    void Form_Load() override;
    bool Form_KeyDown(int key) override;
    bool boxKeyDown(int box, int key) override;
    void boxGotFocus(int box) override;
    void boxLostFocus(int box) override;

    void cmdAdd_Click() override;
    void cmdEdit_Click() override { begin(app::EntryMode::Edit); }
    void cmdDelete_Click() override { begin(app::EntryMode::Delete); }
    void CMDSAVE_Click() override;
    void cmdcancel_Click() override;
    void cmdprint_Click() override { handToPrintDialog({}, {}); }

private:
    // The challan as a whole: challan_window.cpp.
    void SetChallanCaption();
    void begin(app::EntryMode mode);
    void returnToBrowsing();
    bool accepts(const Handler& rule);
    void LoadChallan();
    bool showPartyName();
    void handToPrintDialog(const QString& number, const QString& caption);

    // The keys: challan_keys.cpp.
    void enterPressed(Box entered);
    std::optional<app::Lookup> lookupFor(Box asking, int key) const;
    void acceptNumber();
    void acceptParty();
    void NextChallanNoForType();
    void acceptChallanNo();
    void acceptItem();
    void acceptUnit();
    void fillIfEmpty(Box figure, double number);
    void storeLine();
    void goToLine(int position, Box focus);

    // The controls, and what they show: challan_layout.cpp.
    void ClearChallanFields();
    void DTLCLR();
    void ShowChallanHeader(const Challan& challan);
    Challan PutChallanHeader() const;
    void ShowChallanLine();
    Line PutChallanLine() const;
    void showTotals();
    void GRID_SIZE();

    app::LineCursor<Line> m_lines;
    /// The entry number of the saved challan that is on the screen.
    std::optional<double> m_recalled;
};

} // namespace challans
