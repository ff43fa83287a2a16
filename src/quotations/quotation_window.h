#pragma once

#include "app/entry_window.h"
#include "app/line_cursor.h"
#include "app/lookup.h"
#include "quotations/quotation_store.h"

namespace quotations {

/// The window in which quotations are entered, viewed, changed and deleted.
class FRMQUOT : public app::EntryWindow {
public:
    enum Box {
        // The head.
        VoucherNo = 0,
        Party = 4,
        PartyName = 48,
        RefNo = 35,
        Attention = 2,
        Subject = 3,
        YourRef = 11,
        // The line in hand.
        ItemCode = 12,
        ItemName = 5,
        Detail = 15,
        Unit = 10,
        Quantity = 8,
        Rate = 9,
        Discount = 16,
        CgstRate = 36,
        Cgst = 37,
        SgstRate = 38,
        Sgst = 39,
        IgstRate = 40,
        Igst = 41,
        Amount = 14,
        Taxable = 47,
        // The totals.
        TotalQuantity = 45,
        Total = 21,
        TotalCgst = 42,
        TotalSgst = 43,
        TotalIgst = 44,
        GrandTotal = 27,
        // The terms.
        Validity = 1,
        RateTerms = 7,
        PayTerms = 29,
        TaxTerms = 33,
        DeliveryTerms = 18,
        Packing = 26,
        Installation = 28,
        SubjectTo = 6
    };

    FRMQUOT();

    /// Set by Add, Modify and Delete. A save, a cancel and a print put it back to None, as they put the
    /// browsing buttons back, so that Esc then closes the window.
    app::EntryMode QTTRNMODE = app::EntryMode::None;

    forms::DateBox* MaskEdBox1 = nullptr;
    /// The lines.
    forms::Grid* DataGrid1 = nullptr;
    /// The party's earlier purchases of the item in hand.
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
    void cmdprint_Click() override { handToPrintDialog({}, {}); }

private:
    // The quotation as a whole: quotation_window.cpp.
    void begin(app::EntryMode mode, const char* modeCaption);
    void returnToBrowsing();
    bool accepts(const Handler& rule);
    bool LoadQuotation();
    void handToPrintDialog(const QString& number, const QString& caption);

    // The keys: quotation_keys.cpp.
    void enterPressed(Box entered);
    std::optional<app::Lookup> lookupFor(Box asking, int key) const;
    void acceptNumber();
    void acceptParty();
    std::optional<masters::Party> CheckQuotationParty();
    void ProposeQuotationRefNo();
    void acceptItem();
    void acceptItemName();
    void offerUnit(const masters::ItemUnit& unit);
    void LookupItemRate();
    void acceptFigure(Box figure);
    void CalcQuotationLine();
    void storeLine();
    void goToLine(int position);

    // The controls, and what they show: quotation_layout.cpp.
    void ClearQuotationFields();
    void ClearQuotationLineFields();
    void ShowQuotationHeader(const Quotation& quotation);
    Quotation PutQuotationHeader() const;
    void ShowQuotationLine();
    Line PutQuotationLine() const;
    void showAmounts(const Amounts& amounts);
    void showTaxRates(const Taxes& rates);
    void showTotals();
    void SizeQuotationGrid();

    app::LineCursor<Line> m_lines;
    /// What the amounts on the screen were worked out from.
    Pricing m_priced;
    /// The saved quotation that is on the screen, as it was loaded.
    std::optional<Quotation> m_recalled;
    /// Whether the last party, quotation or unit that was looked for was there. A unit that is not there
    /// leaves it as it was, so that the free item can have any unit.
    bool RecordFound = false;
    /// 0 until a party with a state code has been accepted.
    double PartyStateCode = 0;
};

} // namespace quotations
