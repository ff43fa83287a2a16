#pragma once

#include "accounts/statement.h"
#include "app/window.h"

namespace accounts {

/// The window that shows one account's statement between two dates: the ledger statement, or the T-ledger
/// when it is opened with app::gPrintKind "TLEDGERS".
class regdlg1 : public app::ChildWindow {
public:
    enum Box { Code = 1, Name = 2 };

    regdlg1();

    forms::Grid& grid() const { return *Grid1; }

protected:
    void Form_Load() override;
    void Form_Unload() override;
    bool Form_KeyDown(int key) override;
    bool boxKeyDown(int box, int key) override;
    void boxGotFocus(int box) override;

private:
    void addButtons();
    void acceptCode();
    void showAccount(const AccountHeading& account);
    bool holdsDate(forms::DateBox& dateBox);
    void SetLedgerGrid(bool withNarration);

    void cmdshow_Click();
    void cmdprint_Click();
    void cmdexcel_Click();
    void cmdpdf_Click();
    /// The columns for paper; none when there is no statement yet, or the operator backs out of the question.
    std::optional<reportout::ReportLayout> columnsForPaper() const;

    /// Fixed when the window opens: a master's print may change the program-wide kind while it is open.
    const bool m_twoSided;
    forms::Label* m_address = nullptr;
    forms::Label* m_email = nullptr;
    forms::Label* m_phone = nullptr;
    forms::DateBox* m_from = nullptr;
    forms::DateBox* m_to = nullptr;
    forms::Button* cmdshow = nullptr;
    forms::Button* cmdprint = nullptr;
    forms::Grid* Grid1 = nullptr;
    /// It carries its own caption and dates, which the boxes may have moved on from.
    std::shared_ptr<const reportout::ReportTable> m_statement;
};

} // namespace accounts
