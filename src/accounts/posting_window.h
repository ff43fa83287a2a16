#pragma once

#include "app/window.h"

namespace accounts {

/// The window from which the operator runs the full re-post, and which logs its steps.
class FRMPOST : public app::ChildWindow {
public:
    FRMPOST();

    QString log() const { return Label1.text(); }

protected:
    void Form_Load() override;
    bool Form_KeyDown(int key) override;

private:
    void CmdPOST_Click();
    void postWithLog();
    void append(const QString& text);

    forms::Label& Label1;
    forms::Button& cmdPOST;
    forms::Button& cmdcancel;
};

} // namespace accounts
