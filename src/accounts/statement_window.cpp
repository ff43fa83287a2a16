/*
 * Lets the operator pick an account and two dates, builds the statement and sends it to the grid,
 * printer, PDF or workbook. Enter leads from the code through the two dates to the Show button,
 * which builds a new table and keeps it in m_statement. The outputs work from that stored table
 * and not from the boxes, so they give what was last shown even if the boxes have changed since.
 * Whether the statement is one-column or two-sided is settled at construction and decides the
 * builder, the grid colour and the columns offered.
 */
#include "accounts/statement_window.h"

#include "app/lookup_window.h"
#include "platform/values/clock.h"
#include "reportout/output.h"
#include "reportout/report_grid.h"

namespace accounts {
namespace {

using forms::Answer;
using forms::KeyFilter;

constexpr forms::Size kSize{10635, 7125};
constexpr double kBarHeight = 495;
// 7125 - 495 = 6630; the grid, which starts at 885, is made to end 90 above this.
constexpr double kBarTop = kSize.height - kBarHeight;
constexpr double kGridPoints = 10;

constexpr auto kBoxed = forms::LabelStyle::Boxed;
constexpr forms::LabelLayout kLabels[] = {{"CODE", {120, 120, 705, 375}, kBoxed},
                                          {"NAME", {1935, 120, 705, 375}, kBoxed},
                                          {"From Dt", {6585, 120, 855, 375}, kBoxed},
                                          {"TO", {8775, 120, 465, 375}, kBoxed}};
constexpr forms::BoxLayout kBoxes[] = {
    {regdlg1::Code, {885, 120, 990, 375}, KeyFilter::Code, 6},
    {regdlg1::Name, {2700, 120, 3825, 375}, KeyFilter::None, 0, forms::BoxUse::Display}};

app::Lookup allAccounts() {
    return {app::HelpKind::ThreeFields,
            "ACC_CD",
            "acc_name",
            "area, city , FORMAT(cl_bal,'0.00') AS CLBAL",
            "ACCOUNT order by acc_name",
            {1000, 4500, 1500, 1500, 1500, 1500},
            app::Lookup::Search::ByName};
}

} // namespace

regdlg1::regdlg1()
    : ChildWindow("Account Ledgers", kSize, Menus::MastersAndUtilities),
      m_twoSided(app::gPrintKind == "TLEDGERS") {
    addLabels(kLabels);
    addBoxes(kBoxes);
    m_address = &addLabel({"", {120, 540, 6405, 300}});
    m_email = &addLabel({"", {6585, 540, 2400, 300}});
    m_phone = &addLabel({"", {9045, 540, 1470, 300}, forms::LabelStyle::Plain, Qt::AlignRight});

    m_from = &addDateBox({7500, 120, 1215, 375});
    m_from->onEnter = [this] { m_to->setFocus(); };
    m_to = &addDateBox({9300, 120, 1215, 375});
    // Form_Load() disables Show, and Enter in this box is what enables it. The button must be
    // enabled before it is given the focus, as a disabled widget does not take it.
    m_to->onEnter = [this] {
        cmdshow->setEnabled(true);
        cmdshow->setFocus();
    };

    addButtons();
    Grid1 = &addGrid({120, 885, 10395, kBarTop - 885 - 90}, kGridPoints);
    Grid1->setFocusPolicy(Qt::StrongFocus);
}

void regdlg1::addButtons() {
    addPanel({0, kBarTop, kSize.width, kBarHeight}, forms::colour::ButtonBar);
    double left = 120;
    const auto add = [&](const QString& caption, Handler onClick) {
        // Each call takes the present left edge and moves it on by 1320: 120, 1440, 2760 and so
        // on, which leaves 225 between buttons 1095 wide.
        return &addButton(caption, {std::exchange(left, left + 1320), kBarTop + 45, 1095, 405},
                          std::move(onClick));
    };
    cmdshow = add("&Show", [this] { cmdshow_Click(); });
    cmdprint = add("&Print", [this] { cmdprint_Click(); });
    add("&Excel", [this] { cmdexcel_Click(); });
    add("P&df", [this] { cmdpdf_Click(); });
    add("&Close", [this] { unload(); });
    add("&Video", [this] { app::openHelpVideo(m_twoSided ? "t_ledger" : "ledger"); });
}

void regdlg1::Form_Load() {
    Grid1->hide();
    cmdshow->setEnabled(false);
    cmdprint->setEnabled(false);
    m_from->setDate(app::gPeriodFrom);
    // The earlier of the two days: once the period is over, its last day is offered instead of
    // today.
    m_to->setDate(std::min(values::today(), app::gPeriodTo));
}

void regdlg1::Form_Unload() {
    app::gPrintMode.clear();
}

bool regdlg1::Form_KeyDown(int key) {
    if (key == Qt::Key_Escape)
        askToClose("Exit");
    return key == Qt::Key_Escape;
}

void regdlg1::boxGotFocus(int) {
    app::ShowStatus("PRESS ENTER TO GET HELP AND PROCEED");
}

// The box number is ignored, so Enter is handled alike in either box and reported as handled even
// when the code is refused.
bool regdlg1::boxKeyDown(int, int key) {
    if (key == Qt::Key_Return)
        acceptCode();
    return key == Qt::Key_Return;
}

void regdlg1::acceptCode() {
    // An empty code opens the list of accounts and ends here; the dates are reached only by a
    // later call that finds a code in the box.
    if (box(Code).isEmpty())
        return app::openLookup(allAccounts());
    const std::optional<AccountHeading> account = findAccountHeading(app::gConn, box(Code).trimmed());
    if (!account) {
        forms::showMessage("PARTY DOES NOT EXIST");
        return box(Code).clear();
    }
    // Only the heading changes here. The grid and m_statement keep the previous statement until
    // Show is pressed.
    showAccount(*account);
    setCaption("ACCOUNT Statement For " + account->name);
    m_from->setFocus();
}

void regdlg1::showAccount(const AccountHeading& account) {
    box(Name).setText(account.name);
    m_address->setText(account.address);
    m_email->setText(account.email);
    m_phone->setText(account.phone);
}

bool regdlg1::holdsDate(forms::DateBox& dateBox) {
    if (dateBox.date().isValid())
        return true;
    forms::showMessage(dateBox.whyNoDate() + "\n\n" + app::gDateKeyHelp, app::title::Information);
    dateBox.setFocus();
    dateBox.selectAll();
    return false;
}

void regdlg1::cmdshow_Click() {
    // The first invalid date stops the check, so the operator gets one message at a time, with the
    // focus in the box concerned.
    if (!holdsDate(*m_from) || !holdsDate(*m_to))
        return;
    // The question is put in the negative: Yes means no narration, so ShowNarration is set by the
    // answer No. Dismissing it leaves the present statement as it was.
    const Answer without = forms::askYesNo("Without NARRATION", app::title::Question);
    if (without == Answer::Dismissed)
        return;

    const forms::BusyPointer busy;
    // The code may have been changed without an Enter, and its rows must not appear under another's name.
    const QString code = box(Code).trimmed();
    // A code that is not found gives a heading with the code alone, and so a statement without
    // entries. The year begins with the accounting period, whatever first date was chosen.
    const StatementRequest request{findAccountHeading(app::gConn, code).value_or(AccountHeading{code}),
                                   {m_from->date(), m_to->date()},
                                   without == Answer::No,
                                   app::gPeriodFrom};
    const auto build = m_twoSided ? BuildTLedgerStatement : BuildLedgerStatement;
    auto statement = std::make_shared<reportout::ReportTable>(build(app::gConn, request));
    statement->setDates(m_from->displayText(), m_to->displayText());
    // Stored only when it is complete with its dates: if building throws, the previous statement
    // stays available to the outputs. SetLedgerGrid() reads this member, so it must be set before
    // that call.
    m_statement = std::move(statement);

    showAccount(request.account);
    setCaption(m_statement->caption());
    SetLedgerGrid(request.ShowNarration);
    cmdprint->setEnabled(true);
    Grid1->setFocus();
}

void regdlg1::SetLedgerGrid(bool withNarration) {
    // On white, the banded entries stand out from their notes.
    Grid1->setColours(withNarration && !m_twoSided ? forms::colour::White : app::gGridColour1);
    Grid1->setSelectionColour(app::gGridColour5);
    Grid1->show();
    reportout::showReport(*Grid1, m_statement);
    Grid1->setCurrentRow(0);
}

std::optional<reportout::ReportLayout> regdlg1::columnsForPaper() const {
    if (!m_statement)
        return std::nullopt;
    // The two-sided statement takes the answer No without asking, since withoutVoucherNo() is
    // meant for the ledger statement's columns. Both functions work on a copy of the layout, so
    // the stored statement keeps its voucher numbers for the next output.
    switch (m_twoSided ? Answer::No : forms::askYesNo("Without Voucher No.", app::title::Question)) {
    case Answer::Yes: return withoutVoucherNo(m_statement->columns());
    case Answer::No: return m_statement->columns();
    default: return std::nullopt;
    }
}

void regdlg1::cmdprint_Click() {
    if (const auto columns = columnsForPaper())
        reportout::ReportToPrinter(*m_statement, *columns);
}

void regdlg1::cmdpdf_Click() {
    // The Pdf button is enabled from the start, unlike Print, so before the first Show it is the
    // empty result of columnsForPaper() that makes this do nothing.
    if (const auto columns = columnsForPaper())
        reportout::ReportToPdf(reportout::StampFileName("LDGR"), *m_statement, *columns);
}

void regdlg1::cmdexcel_Click() {
    // No question is asked for a workbook: voucher numbers stay in, and only the one-column
    // statement has its columns adapted.
    if (m_statement)
        reportout::ReportToExcel(*m_statement,
                                 m_twoSided ? m_statement->columns() : forWorkbook(m_statement->columns()));
}

} // namespace accounts
