#pragma once

#include "app/artwork.h"
#include "app/wiring.h"

#include <vector>

/// What the main window's menus and toolbar offer.
namespace app {

struct MenuItem {
    const char* caption;
    std::function<void()> act;
    const char* shortcut = "";
};

struct Menu {
    const char* caption;
    /// Whether the menu can be used over an entry window.
    bool staysUsable;
    std::vector<MenuItem> items;
};

struct ToolButton {
    const char* caption;
    Picture picture;
    std::function<void()> act;
    const char* tip = "";
};

const std::vector<Menu>& mainMenus();
const std::vector<ToolButton>& toolButtons();

} // namespace app
