#pragma once

#include "app/window.h"
#include "reports/report.h"

namespace reports {

/// The window that shows every list and register: the one that app::gPrintKind names.
///
/// Its fields are set up for the report that it was opened for. Show reads the key afresh, since a toolbar
/// button may have changed it meanwhile.
class frmreport : public app::ChildWindow, private Dialogue {
public:
    enum Date { FromDate, ToDate };

    frmreport();

    forms::DateBox& dateBox(Date date) const { return *MaskEdBox1.at(date); }
    const forms::Grid& grid() const { return *Grid1; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    bool Form_KeyDown(int key) override;
    bool boxKeyDown(int field, int key) override;
    void boxGotFocus(int field) override;

private:
    bool ask(const QString& question) override;
    void warn(const QString& message) override;

    void addDateBoxes();
    void addButtons();
    void acceptDate(Date date);

    void cmdshowrpt_Click();
    bool hasValidDates();
    Request request() const;
    void showPartyPhone();
    void clearReport();
    void FormatReportGrid(std::shared_ptr<reportout::ReportTable> table);
    void SetGridWidths();
    void showGrid();

    void cmdprint_Click();
    void cmdPrtToXl_Click();
    void cmdpdf_Click();
    bool prepareOutput();
    void enableOutputs(bool enabled);

    std::array<forms::DateBox*, 2> MaskEdBox1{};
    forms::Button* cmdprint = nullptr;
    forms::Button* cmdPrtToXl = nullptr;
    forms::Button* cmdpdf = nullptr;
    forms::Grid* Grid1 = nullptr;
    forms::Label* m_lastCaption = nullptr;
    forms::Label* m_partyPhone = nullptr;

    /// What the grid shows; none before the first report and after one without records.
    std::shared_ptr<reportout::ReportTable> m_table;
    /// Engaged while a report is being built and the operator is not being asked anything.
    std::optional<forms::BusyPointer> m_busy;
};

} // namespace reports
