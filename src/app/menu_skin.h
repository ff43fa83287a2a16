#pragma once

#include <QMainWindow>
#include <QMenuBar>

namespace app {

/// Colours the menus of a window.
class clsMenu {
public:
    explicit clsMenu(const QMainWindow& window) : m_bar(*window.menuBar()) {}

    QMenuBar& MainMenuHwnd() const { return m_bar; }

    /// The drop-down at a position counted from 1; null where there is none.
    QMenu* SubMenu(int position) const {
        const QAction* top = m_bar.actions().value(position - 1);
        return top ? top->menu() : nullptr;
    }

    static void SetBkgColor(QWidget& menu, QRgb colour) {
        QPalette colours = menu.palette();
        for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
            colours.setColor(role, colour);
        menu.setPalette(colours);
    }

private:
    QMenuBar& m_bar;
};

} // namespace app
