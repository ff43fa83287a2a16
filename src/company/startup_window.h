#pragma once

#include "app/window.h"

#include <QProgressBar>
#include <QTimer>

namespace company {

/// Stands on the screen while the ledger of the chosen company-year is posted anew, and then makes way for
/// the main window.
class frmStartup : public app::Window {
public:
    frmStartup();

protected:
    void Form_Load() override;

private:
    void Timer1_Timer();
    void postLedger();
    void showProgress(const QString& step, int percent);

    forms::Label* m_company;
    forms::Label* m_step;
    QProgressBar* m_progress;
    QTimer Timer1;
};

} // namespace company
