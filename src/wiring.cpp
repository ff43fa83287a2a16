#include "wiring.h"

#include "app/main_window.h"
#include "app/window.h"
#include "company/defaults.h"

using app::WindowId;

namespace {

void seedDefaults() {
    const company::Parameters parameters =
        company::seedDefaults(app::gConn, app::gFromYearText.toInt(), app::gToYearText.toInt());
    app::gPeriodFrom = parameters.period.from;
    app::gPeriodTo = parameters.period.to;
    app::gFmtInvoice = parameters.invoiceDesign;
    app::gFmtQuot = parameters.quotationDesign;
    app::gFmtChallan = parameters.challanDesign;
}

} // namespace

app::Wiring programWiring() {
    app::Wiring wiring;
    wiring.seedDefaults = seedDefaults;
    wiring.windows[WindowId::Main] = app::frmmain::open;
    return wiring;
}
