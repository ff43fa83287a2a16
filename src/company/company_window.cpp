/*
 * Lets the user choose a company-year to open, and add, rename or delete one. The mode decides
 * which controls are shown or enabled, and a change made through the company list ends in
 * showList, which reads the rows again and returns to browsing. Opening puts the chosen year into
 * the program's shared values, runs openYear with callbacks for progress and for the main window,
 * and closes this window only on success. m_opened carries that outcome to Form_Unload, so it must
 * be set before the window is unloaded.
 */
#include "company/company_window.h"

#include "app/wiring.h"
#include "company/banner.h"
#include "company/defaults.h"
#include "company/opening.h"
#include "company/startup_window.h"
#include "platform/values/clock.h"

#include <QCoreApplication>
#include <QTimer>

namespace company {
namespace {

constexpr forms::Size kSize{9000, 6000};

// The step of 630 is the height of 540 and a gap of 90: button 2 stands at 1140 + 1260 = 2400.
constexpr forms::Rect buttonPlace(int number) {
    return {7140, 1140.0 + number * 630, 1680, 540};
}

// In the order of the columns set in addList, because showList picks the member by the column's
// number.
constexpr QString CompanyYear::*kColumns[] = {&CompanyYear::code, &CompanyYear::name, &CompanyYear::fromYear,
                                              &CompanyYear::toYear};

} // namespace

// Called with default parameters before a year is opened, and with the year's own before the main
// window is.
void useParameters(const Parameters& parameters) {
    app::gPeriodFrom = parameters.period.from;
    app::gPeriodTo = parameters.period.to;
    app::gFmtInvoice = parameters.invoiceDesign;
    app::gFmtQuot = parameters.quotationDesign;
    app::gFmtChallan = parameters.challanDesign;
}

FRMCOMP::FRMCOMP() : Window("Tolvane - Select Company", kSize), m_list(app::gListConn, app::gAppPath) {
    place(*new Banner, {0, 0, kSize.width, Banner::kHeight});
    addList();
    addEntry();
}

void FRMCOMP::addList() {
    m_grid = &addGrid({180, 1140, 6780, 3690});
    m_grid->setFocusPolicy(Qt::StrongFocus);
    m_grid->setColumns({{"Code", 900}, {"Company Name", 4080}, {"From", 900}, {"To", 900}},
                       forms::Grid::Widths::Fitted);
    onKey(*m_grid, [this](int key) {
        if (key == Qt::Key_Return)
            openSelected();
        return key == Qt::Key_Return;
    });
    // Connected straight to Qt's signal, so the handler is wrapped here: an exception must not
    // escape into Qt's event loop.
    connect(m_grid, &forms::Grid::doubleClicked, this,
            [this] { forms::guarded([this] { openSelected(); }); });

    // The buttons kept in m_rowButtons act on the selected row, and setMode switches them off
    // together when there is none. New Company and Close stay out of it, so that they work with an
    // empty list.
    m_rowButtons.push_back(&addButton("&Open", buttonPlace(0), [this] { openSelected(); }));
    m_newCompany = &addButton("&New Company", buttonPlace(1),
                              [this] { begin(Mode::NewCompany, {}, financialYearOf(values::today())); });
    m_rowButtons.push_back(&addButton("New &Year", buttonPlace(2), [this] {
        begin(Mode::NewYear, selected().name, m_list.nextYearOf(selected().code));
    }));
    m_rowButtons.push_back(&addButton("&Rename", buttonPlace(3), [this] {
        begin(Mode::Rename, selected().name, selected().fromYear.toInt());
    }));
    m_rowButtons.push_back(&addButton("&Delete", buttonPlace(4), [this] { deleteSelected(); }));
    m_close = &addButton("&Close", buttonPlace(5), [this] { unload(); });
}

void FRMCOMP::addEntry() {
    m_hint = &addLabel({"", {180, 5490, 8640, 375}});
    // Kept together so that setMode can show and hide the whole entry line at once.
    m_entry = {&addLabel({"Company Name", {180, 5010, 1440, 405}}),
               &addBox({Name, {1620, 5010, 3480, 405}, forms::KeyFilter::Code, kLongestName}),
               &addLabel({"First Year", {5220, 5010, 960, 405}}),
               &addBox({FirstYear, {6180, 5010, 780, 405}, forms::KeyFilter::Number, 4}),
               &addButton("&Save", {7140, 5010, 795, 405}, [this] { saveEntry(); }),
               &addButton("C&ancel", {8025, 5010, 795, 405}, [this] { setMode(Mode::Browse); })};
}

void FRMCOMP::Form_Load() {
    // The list is shown whatever becomes of this.
    forms::guarded([this] { m_list.takeBackLostYears(app::databasePassword()); });
    showList();
}

void FRMCOMP::Form_Unload() {
    // After a successful opening somebody is at work on the books, so the mark is cleared only
    // when the window closes without one.
    if (!m_opened)
        m_list.logOff();
}

bool FRMCOMP::Form_KeyDown(int key) {
    if (key != Qt::Key_Escape)
        return false;
    // While something is being entered, Escape only gives that up. Leaving takes a second press,
    // from browsing, and a confirmation.
    if (m_mode != Mode::Browse)
        setMode(Mode::Browse);
    else if (forms::confirm("Do you want to exit", app::title::Question))
        unload();
    return true;
}

bool FRMCOMP::boxKeyDown(int number, int key) {
    if (key != Qt::Key_Return)
        return false;
    // For a new company, Enter in a filled name box goes on to the year. An empty name goes to
    // saveEntry instead, where it is refused with a message.
    if (number == Name && m_mode == Mode::NewCompany && !box(Name).isEmpty())
        moveOn();
    else
        saveEntry();
    return true;
}

void FRMCOMP::showList(const QString& dataName) {
    m_years = m_list.years();
    m_grid->setRows(static_cast<int>(m_years.size()),
                    [this](int row, int column) { return m_years[row].*kColumns[column]; });
    // Finds the row to make current by its file's name, which stays the same when a company is
    // renamed. If no row has it, the first is taken.
    const auto found = std::ranges::find(m_years, dataName, &CompanyYear::dataName);
    m_grid->setCurrentRow(found == m_years.end() ? 0 : static_cast<int>(found - m_years.begin()));
    setMode(Mode::Browse);
}

void FRMCOMP::setMode(Mode mode) {
    m_mode = mode;
    const bool browsing = mode == Mode::Browse;
    const bool hasRow = browsing && !m_years.empty();
    m_grid->setEnabled(hasRow);
    for (QWidget* button : m_rowButtons)
        button->setEnabled(hasRow);
    m_newCompany->setEnabled(browsing);
    m_close->setEnabled(browsing);
    for (QWidget* control : m_entry)
        control->setVisible(!browsing);
    // The box that the mode does not use is locked: a new year keeps its company's name, and
    // renaming leaves the years alone.
    box(Name).setEnabled(mode != Mode::NewYear);
    box(FirstYear).setEnabled(mode != Mode::Rename);

    // Used only after the controls have been shown and enabled, since Qt gives no focus to a
    // hidden or disabled one.
    const auto lead = [this](QWidget& control, const QString& hint) {
        control.setFocus();
        m_hint->setText(hint);
    };
    switch (mode) {
    case Mode::Browse:
        return hasRow ? lead(*m_grid, "Choose a company and year, and press Enter to open it.")
                      : lead(*m_newCompany, "There is no company yet. Press Enter to create your first.");
    case Mode::NewCompany:
        return lead(box(Name), "Type the name, then the year in whose April the books begin. Esc cancels.");
    case Mode::NewYear:
        return lead(box(FirstYear), "The new year starts empty, on 1 April. Enter creates it; Esc cancels.");
    case Mode::Rename: return lead(box(Name), "Enter renames the company in all its years; Esc cancels.");
    }
}

void FRMCOMP::openSelected() {
    const CompanyYear year = selected();
    app::gCompId = year.code;
    app::gCompName = year.name;
    app::gDataPath = m_list.pathOf(year);
    app::gDataNm = year.dataName();
    app::gFromYearText = year.fromYear;
    app::gToYearText = year.toYear;
    // Puts the defaults in place, so that nothing of a year opened before remains while this one
    // is being opened.
    useParameters({});

    // This window stays until the main window shows, and takes the message when the year does not open.
    frmStartup* progress = nullptr;
    // The start-up window exists only if the posting step was reached, hence the test.
    const auto closeProgress = [&progress] {
        if (progress)
            progress->unload();
    };
    std::optional<OpenedYear> opened;
    try {
        const forms::BusyPointer busy;
        // The callback for posting uses progress without a test, so it relies on the Posting step
        // being announced first, which creates that window.
        opened = openYear(m_list, year, app::gConn, app::databasePassword(),
                          {.starting =
                               [&](OpeningStep step) {
                                   // The steps before it take no time to speak of.
                                   if (step == OpeningStep::Posting && !progress)
                                       progress = &frmStartup::appear();
                                   if (progress)
                                       progress->showStep(step);
                               },
                           .posting = [&](accounts::RepostStep step) { progress->showPosting(step); },
                           .showMainWindow =
                               [](const OpenedYear& year) {
                                   // The shared values are set before the main window opens, so
                                   // that it finds those of this year.
                                   app::gNoLockFile = year.heldAlone;
                                   useParameters(year.parameters);
                                   app::openWindow(app::WindowId::Main);
                               },
                           .removeLeftovers = app::gWiring.removeLeftovers,
                           .startSpreadsheetEngine = app::gWiring.startSpreadsheetEngine});
    } catch (const values::Error& failure) {
        // The failure lasts only as long as this block, so the deferred call below keeps its own
        // copy of the message.
        closeProgress();
        // Once the start-up window has gone, so that this window is in front of the program's others and
        // takes the keys again. It stays above this program's own windows, and no other's: the copy that has
        // the year open goes on working, and shows its own messages, while this one waits for an answer.
        QTimer::singleShot(0, this, [this, message = failure.message()] {
            present();
            forms::showFailure(message);
            // The message gives the keys back to what had them as it came, which may have been none yet.
            m_grid->setFocus();
        });
        return;
    }
    closeProgress();
    // An empty result without an error also means that no year was opened; this window then stays
    // as it is, with no message.
    m_opened = opened.has_value();
    if (!m_opened)
        return;
    // The deferred call below is tied to the application and copies the warnings, so it does not
    // depend on this window, which is closing.
    unload();
    // Over the main window, once this one has gone; the opening's transaction has ended, so that no other
    // program waits for the books while the message stands.
    QTimer::singleShot(0, QCoreApplication::instance(), [warnings = opened->warnings] {
        for (const QString& warning : warnings)
            forms::showFailure(warning);
    });
}

void FRMCOMP::begin(Mode mode, const QString& name, int firstYear) {
    // Both boxes are filled before setMode shows them and moves the focus.
    box(Name).setText(name);
    box(FirstYear).setNumber(firstYear);
    setMode(mode);
}

void FRMCOMP::saveEntry() {
    const QString name = box(Name).trimmed();
    // An empty or unreadable year becomes 0, which addYear refuses as outside 2000 to 2099. A
    // refusal skips showList, so the mode and the typed text stay for correction.
    const int firstYear = box(FirstYear).text().toInt();
    switch (m_mode) {
    case Mode::NewCompany: return showList(m_list.addCompany(name, firstYear).dataName());
    // The company comes from the selected row, not from the name box, which is locked in this
    // mode.
    case Mode::NewYear: return showList(m_list.addYear(selected(), firstYear).dataName());
    case Mode::Rename:
        renameCompany(app::gListConn, selected().code, name);
        // The file's name is made of the code and year only, so the row is found again under its
        // new company name.
        return showList(selected().dataName());
    case Mode::Browse: return;
    }
}

void FRMCOMP::deleteSelected() {
    // Copied before the question and the reload, since showList replaces the rows.
    const CompanyYear year = selected();
    m_grid->setFocus();
    if (forms::askYesNo(QString("Delete the year %1-%2 of %3?").arg(year.fromYear, year.toYear, year.name),
                        app::title::Question, forms::Answer::No) != forms::Answer::Yes)
        return;
    const QString aside = m_list.remove(year);
    showList();
    // An empty path means that the year had no file, so there is no new place to tell of.
    if (!aside.isEmpty())
        forms::showMessage("Its books have been moved to " + aside, app::title::Information);
}

} // namespace company
