/*
 * Shows how far an opening has come in a window that must paint without waiting for the event
 * loop. appear() brings it to the screen, and Form_Load() names the company and its year. After
 * that showPosting(), and showStep() for the main window, hand a text and a percentage to
 * showProgress(), which paints them at once.
 */
#include "company/startup_window.h"

#include "company/banner.h"

#include <QElapsedTimer>
#include <QWindow>

namespace company {
namespace {

using accounts::RepostStep;

constexpr forms::Size kSize{6600, 3000};

/// No longer is the window waited for.
constexpr int kWaitMilliseconds = 150;

struct Stage {
    const char* text;
    int percent;
};
// The opening reports a book before posting it, so the bar stands at 30 while the sales are posted
// and moves to 70 as the challans begin.
const std::map<RepostStep, Stage> kPostings{{RepostStep::Receipts, {"Posting receipts", 10}},
                                            {RepostStep::Sales, {"Posting sales", 30}},
                                            {RepostStep::Challans, {"Posting challans", 70}},
                                            {RepostStep::Balances, {"Working out the balances", 80}}};

} // namespace

frmStartup::frmStartup() : Window("Tolvane", kSize), m_progress(new QProgressBar) {
    place(*new Banner, {0, 0, kSize.width, Banner::kHeight});
    m_company = &addLabel({"", {300, 1260, 6000, 375}});
    m_progress->setTextVisible(false);
    m_progress->setValue(0);
    place(*m_progress, {300, 1800, 6000, 300});
    m_step = &addLabel({"", {300, 2220, 6000, 375}});
}

frmStartup& frmStartup::appear() {
    app::showWindow<frmStartup>();
    frmStartup& window = *forms::loadedForm<frmStartup>();
    QElapsedTimer waited;
    waited.start();
    // Keys typed meanwhile wait for the window that is to take them.
    while (!(window.windowHandle() && window.windowHandle()->isExposed()) &&
           waited.elapsed() < kWaitMilliseconds)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    return window;
}

void frmStartup::Form_Load() {
    m_company->setText(app::gCompName + "  :  " + app::gFromYearText + " - " + app::gToYearText);
}

void frmStartup::showStep(OpeningStep step) {
    if (step == OpeningStep::MainWindow)
        showProgress("Opening the books", 100);
}

// at() throws for a step that has no row in kPostings, so a new step of the posting needs one
// there.
void frmStartup::showPosting(RepostStep step) {
    showProgress(kPostings.at(step).text, kPostings.at(step).percent);
}

void frmStartup::showProgress(const QString& step, int percent) {
    m_step->setText(step);
    m_progress->setValue(percent);
    // update() would only queue the painting until events are next processed.
    repaint();
}

} // namespace company
