#pragma once

#include "app/entry_window.h"
#include "app/line_cursor.h"
#include "masters/lookups.h"
#include "sales/invoice_store.h"

namespace sales {

/// The window in which GST sales invoices are entered, changed and deleted.
///
/// Enter checks a box and goes on. Tab and the mouse check nothing, but what follows from the box that they
/// leave (the party's tax split, the item's rates, the line's amounts) is brought up to date all the same.
class GSTSAPU : public app::EntryWindow {
public:
    enum Box {
        // The head.
        VoucherNo = 0,
        Party = 4,
        Consignee = 32,
        BillType = 47,
        BillNo = 43,
        ChallanNo = 62,
        OrderNo = 16,
        // The line in hand.
        ItemCode = 5,
        ItemName = 6,
        Detail = 46,
        Unit = 7,
        Quantity = 8,
        Rate = 9,
        Discount = 11,
        CgstRate = 12,
        Cgst = 13,
        SgstRate = 10,
        Sgst = 15,
        IgstRate = 19,
        Igst = 31,
        Amount = 14,
        // The foot.
        Narration = 29,
        Transport = 42,
        TransporterCode = 55,
        CreditDays = 27,
        Destination = 41,
        LrNo = 40,
        Parcels = 45,
        // The totals.
        Assessable = 18,
        CgstTotal = 1,
        SgstTotal = 3,
        IgstTotal = 20,
        TotalQuantity = 26,
        RoundOff = 38,
        BillAmount = 28,
        // The names beside the two codes.
        PartyName = 102,
        ConsigneeName = 103
    };

    /// As many characters as the destination's column holds.
    static constexpr int kDestinationWidth = 40;

    GSTSAPU();

    app::EntryMode SLTRNMODE = app::EntryMode::None;

    forms::DateBox* invoiceDate = nullptr;
    forms::DateBox* lrDate = nullptr;
    forms::Label* partyDetails = nullptr;
    /// The taxable value of the line in hand.
    forms::Label* taxableValue = nullptr;
    /// The lines, and the party's earlier rates of the item.
    forms::Grid* DataGrid1 = nullptr;
    forms::Grid* DataGrid2 = nullptr;

protected:
    void Form_Load() override;
    bool Form_KeyDown(int key) override;
    bool boxKeyDown(int box, int key) override;
    void boxGotFocus(int box) override;
    void boxLostFocus(int box) override;

    void cmdAdd_Click() override;
    void cmdEdit_Click() override;
    void cmdDelete_Click() override;
    void CMDSAVE_Click() override;
    void cmdcancel_Click() override;
    void cmdprint_Click() override;

private:
    // invoice_layout.cpp
    void layOut();
    void FormatItemGrid();
    void ClearEntry();
    void ClearItemLine();
    void lockBoxes(bool locked);
    static bool isLineBox(int box);

    // invoice_window.cpp: the modes, and the invoice as a whole
    void begin(app::EntryMode mode);
    /// Whether the boxes hold an invoice that can be saved: a new one, or one recalled to be modified.
    bool hasInvoiceInHand() const;
    Invoice typedInvoice() const;
    void ShowSaleHeader(const SavedInvoice& invoice);
    void showTotals(const Totals& totals);
    void RecallEntry();
    /// Runs a check or a save. A refusal is shown, and puts the focus on its box.
    bool passes(const Handler& rule);
    forms::TextBox& boxOf(Field field) const;
    bool leavesLineUnstored() const;
    void print(const QString& number);

    // invoice_keys.cpp: the keys, and the boxes of the head and the foot
    void enterPressed(int box);
    bool itemCodeKeyDown(int key);
    bool offerChoices(int box);
    void acceptVoucherNo();
    void acceptParty();
    void ShowParty();
    void showPartyDetails(const masters::Party& party);
    void followParty();
    void acceptConsignee();
    void ShowConsignee();
    void acceptBillType();
    void acceptTransport();
    void showTransporterCode();

    // invoice_lines.cpp: the line in hand
    InvoiceLine typedLine() const;
    void ShowItemLine();
    void showTaxRates(const Gst& rates);
    void showAmounts(const InvoiceLine& line);
    void CalcLineAmounts();
    void refreshAmounts();
    void acceptItem();
    void showItem(const masters::Item& item);
    void followItem();
    void keepFreeItemName();
    void acceptUnit();
    void CheckItemUnit();
    void proposeRate(const masters::ItemUnit& unit);
    void storeLine();
    void deleteLine();
    void goToLine(int position);
    void showLinesAndTotals();
    void splitTaxesForParty();

    /// Whom the taxes of a line are reckoned for.
    struct Buyer {
        QString code;
        bool withinState = false;

        bool operator==(const Buyer&) const = default;
    };
    /// The party in the boxes, as the account master has it now.
    Buyer buyer() const;
    /// How the lines of the invoice in hand are taxed: as they were saved, until another party is chosen.
    bool isTaxedWithinState() const;

    app::LineCursor<InvoiceLine> SLITMRS;
    bool LookupFound = false;
    bool UnitFound = false;
    double PartyStateNo = 0;

    std::optional<double> m_recalledNo;
    /// The party that was found last, and the buyer for whom the lines are taxed. A recalled invoice keeps
    /// the split it was saved with, whatever has become of its party's state code since.
    QString m_partyCode;
    Buyer m_taxedFor;
    /// The item whose name and tax rates the line boxes hold.
    QString m_itemCode;
    /// The rate and discount that the item master has put into them.
    masters::ItemUnit m_proposed;
    /// The line boxes as they stood when their amounts were last up to date.
    InvoiceLine m_reckoned;
};

} // namespace sales
