#pragma once

#include "platform/forms/workspace.h"

#include <QMainWindow>

class QLabel;

namespace app {

/// The main window: the menus, the status bar, the child windows, and while none is open the band with the
/// toolbar and the background. Closing it ends the program.
class frmmain : public QMainWindow {
public:
    frmmain();

    /// Null until the window has been made.
    static frmmain* instance();
    /// Makes the window on the open company-year, and shows it.
    static void open();

    forms::Workspace& workspace() { return *m_workspace; }
    /// Builds the caption from the company's name and the accounting period.
    void showCaption();
    void setPrompt(const QString& prompt);
    QString prompt() const;
    void enableMenus(bool all, bool mastersAndUtilities);
    /// Brings the counter, the band and the menus into line with the child windows that are open.
    void followChildWindows();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool event(QEvent* event) override;

private:
    void MDIForm_Load();
    void MDIForm_Activate();
    void addMenus();
    void ColorMenus();
    QWidget* makeBand();
    QLabel* addStatusPanel(const QString& text, int width);

    forms::Workspace* m_workspace;
    QWidget* Picture1 = nullptr;
    QLabel* m_prompt = nullptr;
};

} // namespace app
