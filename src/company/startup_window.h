#pragma once

#include "app/window.h"
#include "company/opening.h"

#include <QProgressBar>

namespace company {

/// Stands on the screen while a company-year is opened, and shows how far the opening has come. It does none
/// of the work: the road of the opening (openYear()) tells it of each step.
class frmStartup : public app::Window {
public:
    frmStartup();

    /// Shows the window, and waits a moment for it to be on the screen, since the steps that follow keep the
    /// program from painting.
    static frmStartup& appear();

    void showStep(OpeningStep step);
    void showPosting(accounts::RepostStep step);

protected:
    void Form_Load() override;

private:
    void showProgress(const QString& step, int percent);

    forms::Label* m_company;
    forms::Label* m_step;
    QProgressBar* m_progress;
};

} // namespace company
