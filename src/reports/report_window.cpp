/*
 * Lets the operator set dates and filters for the report that the menu chose, runs it and shows
 * the result in a grid that can be printed or exported. Form_Load fits the boxes to the report.
 * Show checks the dates, clears the last result, packs the boxes into a Request and calls the
 * report's run, passing the window itself as the Dialogue for questions. A table that comes back
 * is kept in m_table, which the grid and the three outputs share; without one the outputs only say
 * that there are no records.
 */
#include "reports/report_window.h"

#include "app/lookup_window.h"
#include "app/stamps.h"
#include "masters/lookups.h"
#include "platform/values/clock.h"
#include "platform/values/number.h"
#include "reportout/output.h"
#include "reportout/report_grid.h"
#include "reports/lookups.h"

#include <QScopeGuard>

namespace reports {
namespace {

using forms::BoxUse;
using forms::KeyFilter;
using forms::LabelStyle;

// Each caption ends where its box in kFields begins: 120 + 360 = 480 in the upper row, 960 + 360 =
// 1320 in the lower. The words differ from the field names: "For City" stands over Area and "For
// State" over City.
constexpr forms::LabelLayout kCaptions[] = {
    {"From Date", {120, 120, 1335, 360}, LabelStyle::Filled, Qt::AlignHCenter},
    {"To Date", {1560, 120, 1335, 360}, LabelStyle::Filled, Qt::AlignHCenter},
    {"For Party", {3000, 120, 1335, 360}, LabelStyle::Filled, Qt::AlignHCenter},
    {"For City", {4440, 120, 1335, 360}, LabelStyle::Filled, Qt::AlignHCenter},
    {"For State", {120, 960, 1335, 360}, LabelStyle::Filled, Qt::AlignHCenter},
    {"For Category", {1560, 960, 1335, 360}, LabelStyle::Filled, Qt::AlignHCenter},
    {"For Item", {3000, 960, 1335, 360}, LabelStyle::Filled, Qt::AlignHCenter},
};
// Kept apart from the others because Form_Load changes its text for the price list.
constexpr forms::LabelLayout kLastCaption{
    "For Salesman", {4440, 960, 1335, 360}, LabelStyle::Filled, Qt::AlignHCenter};
constexpr forms::LabelLayout kShortcuts{"  Press F1 For Help List\n"
                                        "  Alt+S For Show\n"
                                        "  Alt+P To PRINT Report \n"
                                        "  Alt+C To Close Report\n"
                                        "  Alt+E To VIEW In Excel\n"
                                        "  Alt+D To VIEW In Pdf",
                                        {8280, 120, 2175, 1200},
                                        LabelStyle::Boxed};

// Form_Load enables the boxes that the report names in its fields.
constexpr forms::BoxLayout kFields[] = {
    {Party, {3000, 480, 1335, 360}, KeyFilter::None, 0, BoxUse::Display},
    {Area, {4440, 480, 1335, 360}, KeyFilter::None, 0, BoxUse::Display},
    {City, {120, 1320, 1335, 360}, KeyFilter::None, 0, BoxUse::Display},
    {Category, {1560, 1320, 1335, 360}, KeyFilter::None, 0, BoxUse::Display},
    {Item, {3000, 1320, 1335, 360}, KeyFilter::None, 0, BoxUse::Display, Qt::AlignHCenter},
    {Salesman, {4440, 1320, 1335, 360}, KeyFilter::None, 0, BoxUse::Display},
};
/// In the order of Field.
constexpr const char* kPromptedFor[] = {"Party", "City", "State", "Item", "Category", "Salesman"};

constexpr double kGridPoints = 10;
constexpr int kSampledRows = 50;
/// In pixels.
constexpr int kCellMargin = 10;
constexpr auto kNoRecords = "No Records";

// Looked up afresh at each use, so gPrintKind must go on naming this window's report while the
// window is open. An unknown key gives the report without a run, not a null.
const Report& currentReport() {
    return reportOf(app::gPrintKind);
}

// The GST titles end in a colon, after which the company's number is set.
QString ownTitle(const Report& report) {
    return report.title + (report.kind == Kind::Gstr1 ? app::gCompGstin : QString());
}

// %1 is the first day of the period, %2 today and %3 its last day; the first and the last are used
// twice.
QString outsidePeriodMessage() {
    return QString(
               "Ener Date Between %1 and %3\nPress : F1 for : %1\nPress : F2 for : %2\nPress : F3 for : %3")
        .arg(values::shortDate(app::gPeriodFrom), values::shortDate(values::today()),
             values::shortDate(app::gPeriodTo));
}

} // namespace

frmreport::frmreport() : ChildWindow("Reports", {10665, 7065}, Menus::MastersAndUtilities) {
    addLabels(kCaptions);
    m_lastCaption = &addLabel(kLastCaption);
    addLabel(kShortcuts);
    m_partyPhone = &addLabel({"", {8280, 1320, 2175, 360}});
    addDateBoxes();
    setFocusColour(forms::colour::FocusPink);
    addBoxes(kFields);
    addButtons();

    // Stays hidden until a run has something to show.
    Grid1 = &addGrid({120, 1740, 10425, 5235}, kGridPoints);
    Grid1->setFocusPolicy(Qt::StrongFocus);
    Grid1->setColours(app::gGridColour1);
    Grid1->hide();
}

void frmreport::addDateBoxes() {
    MaskEdBox1 = {&addDateBox({120, 480, 1335, 360}), &addDateBox({1560, 480, 1335, 360})};
    for (const Date date : {FromDate, ToDate}) {
        dateBox(date).onEnter = [this, date] { acceptDate(date); };
        // F4 in either box copies the from date into the to date, for a report on a single day.
        // The text is copied as it stands; Show checks it for validity.
        onKey(dateBox(date), [this](int key) {
            if (key == Qt::Key_F4)
                dateBox(ToDate).setText(dateBox(FromDate).displayText());
            return key == Qt::Key_F4;
        });
    }
}

void frmreport::addButtons() {
    // These two buttons have an empty handler and are left disabled.
    const auto addIdle = [this](const QString& caption, forms::Rect rect) {
        forms::Button& button = addButton(caption, rect, {});
        button.setBackground(forms::colour::Window);
        button.setEnabled(false);
    };
    addButton("&Show", {5880, 120, 1095, 375}, [this] { cmdshowrpt_Click(); });
    cmdprint = &addButton("&Print", {5880, 480, 1095, 375}, [this] { cmdprint_Click(); });
    addButton("&Close", {5880, 840, 1095, 375}, [this] { unload(); });
    addButton("&Video", {5880, 1200, 1095, 375}, [] { app::openHelpVideo(currentReport().video); });
    cmdPrtToXl = &addButton("&Excel", {7080, 120, 1095, 375}, [this] { cmdPrtToXl_Click(); });
    addIdle("E-Mai&l", {7080, 480, 1095, 375});
    cmdpdf = &addButton("P&df", {7080, 840, 1095, 375}, [this] { cmdpdf_Click(); });
    addIdle("&W-App", {7080, 1200, 1095, 375});
}

void frmreport::Form_Load() {
    const Report& report = currentReport();
    setCaption(ownTitle(report));
    dateBox(FromDate).setDate(app::gPeriodFrom);
    // Proposes today, but no day after the period: with a period that ended on 31 March, opening
    // the window in June gives 31 March.
    dateBox(ToDate).setDate(std::min(values::today(), app::gPeriodTo));
    for (forms::DateBox* date : MaskEdBox1)
        date->setEnabled(report.kind != Kind::Undated);
    for (const Field field : report.fields)
        box(field).setEnabled(true);
    if (report.kind == Kind::Prices)
        m_lastCaption->setText("For Size");
}

// Only the buttons are switched off. The grid and its table stay, and Show has to be run again
// before anything can be printed.
void frmreport::Form_Activate() {
    // The books may have been changed in the window that the operator comes from.
    enableOutputs(false);
}

// Keys

bool frmreport::Form_KeyDown(int key) {
    if (key == Qt::Key_Escape)
        askToClose("Exit");
    // Escape counts as handled whatever the operator answers.
    return key == Qt::Key_Escape;
}

// The field number is the index, so kPromptedFor needs an entry for each Field, in the same order.
void frmreport::boxGotFocus(int field) {
    app::ShowStatus(QString("Press F1 To Select ") + kPromptedFor[field]);
}

bool frmreport::boxKeyDown(int field, int key) {
    if (key == Qt::Key_Return) {
        moveOn();
    } else if (key == Qt::Key_F1) {
        // The category typed so far narrows the list of items. A field without a list swallows F1
        // all the same.
        if (const auto lookup =
                lookupOf(static_cast<Field>(field), currentReport().kind, box(Category).text()))
            app::openLookup(*lookup);
    } else {
        return false;
    }
    return true;
}

void frmreport::acceptDate(Date date) {
    const QDate day = dateBox(date).date();
    // A day outside the period leaves the operator in the box, because moveOn is not reached.
    if (!app::accountingPeriod().contains(day))
        return forms::showMessage(outsidePeriodMessage(), app::title::Message);
    // A from date of 10 February 2024 sets the to date to 29 February 2024. The operator may still
    // change it afterwards.
    if (date == FromDate && currentReport().kind == Kind::Gstr1)
        dateBox(ToDate).setDate(QDate(day.year(), day.month(), day.daysInMonth()));
    moveOn();
}

// The run

void frmreport::cmdshowrpt_Click() {
    if (!hasValidDates())
        return;
    // Comes before the run, so that a run that fails or finds nothing leaves no earlier result on
    // show.
    clearReport();
    showPartyPhone();
    const Report& report = currentReport();
    if (!report.run)
        return forms::showMessage("No Report", app::title::Message);

    // A title that names the party of an earlier run must not head this one.
    setCaption(ownTitle(report));
    // The guard ends the busy state when run throws as well. It also copes with m_busy being empty
    // already, as it is after a warning.
    Outcome outcome = [&] {
        m_busy.emplace();
        const auto done = qScopeGuard([this] { m_busy.reset(); });
        return report.run(app::gConn, request(), *this);
    }();
    // Must precede FormatReportGrid, which copies the caption into the table for the outputs.
    if (!outcome.title.isEmpty())
        setCaption(outcome.title);
    if (outcome.table)
        return FormatReportGrid(std::move(outcome.table));

    forms::showMessage(kNoRecords);
    // The GST registers show their cleared grid even without records.
    if (report.kind == Kind::Gstr1)
        showGrid();
}

// Reports the first box without a valid date and moves the focus there, so two bad dates are dealt
// with one after the other.
bool frmreport::hasValidDates() {
    const auto* invalid = std::ranges::find_if(MaskEdBox1, [](auto* box) { return !box->date().isValid(); });
    if (invalid == MaskEdBox1.end())
        return true;
    forms::showMessage((*invalid)->whyNoDate() + "\n\n" + app::gDateKeyHelp, app::title::Information);
    (*invalid)->setFocus();
    return false;
}

Request frmreport::request() const {
    // The start of the accounting period goes along with the chosen dates because the receivables
    // date an opening balance by it.
    Request request{{dateBox(FromDate).date(), dateBox(ToDate).date()},
                    {},
                    app::gPeriodFrom,
                    app::gCompGstin,
                    values::leadingNumber(app::gCompStateCd),
                    app::gCompCity};
    // The texts go in untrimmed; whoever needs a bare code trims it, as partyTitle does.
    for (int field = 0; field < FieldCount; ++field)
        request.fields.at(field) = box(field).text();
    return request;
}

void frmreport::showPartyPhone() {
    // An unknown or empty code clears the phone number left by an earlier run.
    const auto party = masters::LookupParty(app::gConn, box(Party).trimmed());
    m_partyPhone->setText(party ? app::emptyIfDot(party->phone) : QString());
}

// The busy state is lifted while the question is open and set again, since the run goes on with
// the answer.
bool frmreport::ask(const QString& question) {
    m_busy.reset();
    const bool yes = forms::confirm(question, app::title::Confirmation);
    m_busy.emplace();
    return yes;
}

// Unlike ask, this does not set the busy state again.
void frmreport::warn(const QString& message) {
    m_busy.reset();
    forms::showMessage(message, app::title::Message);
}

// The grid is given an empty table before m_table lets go of the old one, so neither still holds
// the last result.
void frmreport::clearReport() {
    Grid1->hide();
    reportout::showReport(*Grid1, std::make_shared<reportout::ReportTable>());
    m_table.reset();
}

// The order matters: the caption goes into the table before it is shown, and the widths are
// measured on the cells that showReport has put into the grid.
void frmreport::FormatReportGrid(std::shared_ptr<reportout::ReportTable> table) {
    m_table = std::move(table);
    m_table->setCaption(caption());
    reportout::showReport(*Grid1, m_table);
    SetGridWidths();
    enableOutputs(true);
    showGrid();
}

/// The report's widths are those for paper. On the screen a column grows, up to a point, so that neither a
/// GSTIN nor a total is cut; the first and the last rows stand for the rest.
void frmreport::SetGridWidths() {
    const QFontMetrics font = Grid1->fontMetrics();
    const int mostGrowth = font.horizontalAdvance("00000000");
    const int rows = Grid1->rowCount();
    // With 120 rows this measures rows 0 to 49 and 70 to 119. With fewer than 100 some rows are
    // measured twice, which does no harm, and with none the width stays as it is.
    for (int column = 0; column < m_table->columnCount(); ++column) {
        int needed = 0;
        for (int n = 0; n < std::min(rows, kSampledRows); ++n) {
            for (const int row : {n, rows - 1 - n})
                needed = std::max(needed, font.horizontalAdvance(Grid1->cellText(row, column)) + kCellMargin);
        }
        const int width = Grid1->columnWidth(column);
        // A column never shrinks. If it is 80 wide and may grow by 56, a need of 70 leaves 80, one
        // of 100 gives 100 and one of 200 stops at 136.
        Grid1->setColumnWidth(column, std::clamp(needed, width, width + mostGrowth));
    }
}

void frmreport::showGrid() {
    Grid1->show();
    Grid1->setCurrentRow(0);
    Grid1->setFocus();
}

// The outputs

void frmreport::enableOutputs(bool enabled) {
    for (forms::Button* button : {cmdprint, cmdPrtToXl, cmdpdf})
        button->setEnabled(enabled);
}

// A run without records drops m_table but leaves the buttons as they were, so each output has to
// pass this test before it dereferences the table.
bool frmreport::prepareOutput() {
    if (m_table)
        m_table->setDates(dateBox(FromDate).displayText(), dateBox(ToDate).displayText());
    else
        forms::showMessage(kNoRecords);
    return m_table != nullptr;
}

void frmreport::cmdprint_Click() {
    if (prepareOutput())
        reportout::ReportToPrinter(*m_table, m_table->columns());
}

void frmreport::cmdPrtToXl_Click() {
    if (prepareOutput())
        reportout::ReportToExcel(*m_table, m_table->columns());
}

void frmreport::cmdpdf_Click() {
    if (prepareOutput())
        reportout::ReportToPdf(reportout::StampFileName("RPT"), *m_table, m_table->columns());
}

} // namespace reports
