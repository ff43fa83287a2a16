#include "wiring.h"

#include "app/main_window.h"
#include "app/window.h"

using app::WindowId;

app::Wiring programWiring() {
    app::Wiring wiring;
    wiring.seedDefaults = [] {};
    wiring.windows[WindowId::Main] = app::frmmain::open;
    return wiring;
}
