#include "company/startup_window.h"

#include "accounts/repost.h"
#include "app/damaged_books.h"
#include "app/wiring.h"
#include "company/banner.h"
#include "schema/structure.h"

#include <QWindow>

namespace company {
namespace {

using accounts::RepostStep;
using namespace std::chrono_literals;

constexpr forms::Size kSize{6600, 3000};

/// The bar creeps up to here while the window is on its way to the screen; no longer is it waited for.
constexpr int kWaitingShare = 10;

struct Stage {
    const char* text;
    int percent;
};
const std::map<RepostStep, Stage> kStages{{RepostStep::Receipts, {"Posting receipts", kWaitingShare}},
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
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

void frmStartup::Form_Load() {
    m_company->setText(app::gCompName + "  :  " + app::gFromYearText + " - " + app::gToYearText);
    Timer1.start(15ms);
}

void frmStartup::Timer1_Timer() {
    m_progress->setValue(m_progress->value() + 1);
    const bool onScreen = windowHandle() && windowHandle()->isExposed();
    if (!onScreen && m_progress->value() < kWaitingShare)
        return;
    Timer1.stop();
    app::openingStep([this] { postLedger(); });
    if (!app::turnBackIfDamaged()) {
        showProgress("Opening the books", 100);
        forms::guarded([] { app::openWindow(app::WindowId::Main); });
    }
    unload();
}

void frmStartup::postLedger() {
    if (!schema::TableExists(app::gConn, "ALEDGER"))
        return;
    try {
        const forms::BusyPointer busy;
        accounts::repostChanged(app::gConn, [this](RepostStep step) {
            showProgress(kStages.at(step).text, kStages.at(step).percent);
        });
    } catch (const values::Error& error) {
        // The books open all the same, for the way to mend them lies in the main window.
        throw values::Error("The ledger could not be posted, and stands as it was.\n" + error.message());
    }
}

void frmStartup::showProgress(const QString& step, int percent) {
    m_step->setText(step);
    m_progress->setValue(percent);
    repaint();
}

} // namespace company
