#pragma once

#include "app/window.h"
#include "schema/update.h"

namespace schema {

/// The window of the database check, which repairs the open company-year.
class StructWindow : public app::ChildWindow {
public:
    StructWindow();

    /// Shows the window; its update adds the print layouts through `seedPrintLayouts`.
    static void showWith(LayoutSeeder seedPrintLayouts);

protected:
    bool Form_KeyDown(int key) override;

private:
    void cmdUpdate_Click();

    forms::Button& cmdupdate;
    forms::Button& Cmdclose;
    LayoutSeeder m_seedPrintLayouts;
};

} // namespace schema
