#pragma once

#include "app/wiring.h"

/// Which window each menu item opens, and what the main window does on loading.
app::Wiring programWiring();
