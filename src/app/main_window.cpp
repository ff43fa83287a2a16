/*
 * Builds the main window and keeps its menus, band and window count in step with the child
 * windows. The constructor makes the menus, the band and the workspace, runs MDIForm_Load, and
 * then asks the form layer to report changes to followChildWindows(). That method works out the
 * state afresh from the loaded forms; gOpenForms holds the count of the call before, which is how
 * it notices that the last counted window has gone. Code elsewhere reaches the window through
 * instance().
 */
#include "app/main_window.h"

#include "app/artwork.h"
#include "app/company_details.h"
#include "app/damaged_books.h"
#include "app/main_menus.h"
#include "app/menu_skin.h"
#include "app/window.h"
#include "platform/values/clock.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QStackedLayout>
#include <QStatusBar>
#include <QToolBar>

namespace app {
namespace {

constexpr QRgb kMenuBarColour = 0xFFF0DC;
constexpr QRgb kDropDownColour = 0xFFF5B4;

// A QPointer turns null when its window is destroyed, so instance() never hands out a window that
// is gone.
QPointer<frmmain> mainWindow;

/// The open child windows that count, the one that was active last at the end.
std::vector<ChildWindow*> countedWindows() {
    std::vector<ChildWindow*> windows;
    for (forms::Form* form : forms::Form::loadedForms()) {
        auto* child = dynamic_cast<ChildWindow*>(form);
        // A window with Untouched menus is passed over, so it neither hides the band nor changes
        // which menus are enabled.
        if (child && child->menus() != ChildWindow::Menus::Untouched)
            windows.push_back(child);
    }
    return windows;
}

void unloadChildWindows() {
    // One at a time, as a window may bring back another when it closes.
    while (auto* child = forms::loadedForm<ChildWindow>())
        child->unload();
}

QString periodText(QStringView pattern) {
    return values::formatDate(gPeriodFrom, pattern) + " TO " + values::formatDate(gPeriodTo, pattern);
}

} // namespace

frmmain::frmmain() : m_workspace(new forms::Workspace(this)) {
    // Set before anything else, because MDIForm_Load ends in ShowStatus(), which finds the window
    // through instance() and would drop the first prompt if that were null.
    mainWindow = this;
    setContextMenuPolicy(Qt::NoContextMenu);
    addMenus();
    ColorMenus();

    // The workspace stays under the band, so that it has its size before the first window opens in it.
    setCentralWidget(new QWidget);
    auto* layers = new QStackedLayout(centralWidget());
    // StackAll keeps both layers shown, where the default shows just the current one; hiding
    // Picture1 then uncovers the workspace.
    layers->setStackingMode(QStackedLayout::StackAll);
    Picture1 = makeBand();
    layers->addWidget(Picture1);
    layers->addWidget(m_workspace);
    Picture1->raise();

    MDIForm_Load();
    // Registered last, as followChildWindows() uses Picture1 and, by way of MDIForm_Activate(),
    // the prompt panel.
    forms::Form::observeChanges(this, [this] { followChildWindows(); });
}

frmmain* frmmain::instance() {
    return mainWindow;
}

void frmmain::open() {
    auto* window = new frmmain;
    if (turnBackIfDamaged()) {
        delete window;
        return;
    }
    // Nobody keeps the pointer, so the window deletes itself once a close is accepted.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setGeometry(window->screen()->availableGeometry());
    window->showMaximized();
    window->activateWindow();
}

void frmmain::MDIForm_Load() {
    // Books whose details cannot be read must still open, so that the database check can repair them; damaged
    // ones never do (open()).
    openingStep([] { loadCompanyDetails(gConn); });
    gHideLines = true;
    gDateKeyHelp = dateKeyHelp(values::today(), accountingPeriod());
    gOpenForms = 0;
    // A value shorter than ten characters, an empty one included, gives way to this fixed one,
    // which Stamps then writes as MOBNOCO.
    if (gMobNoCo.size() < 10)
        gMobNoCo = "9090909090";

    showCaption();
    statusBar()->setSizeGripEnabled(false);
    addStatusPanel(gCompName + " : FROM " + periodText(u"DD/MM/YY"), 7400);
    m_prompt = addStatusPanel({}, 7800);
    addStatusPanel(values::shortDate(values::today()), 1660)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    MDIForm_Activate();
}

void frmmain::MDIForm_Activate() {
    ShowStatus("Press Alt Btn To Activate Menus");
}

void frmmain::showCaption() {
    setWindowTitle(gCompName + "  :  M - " + gAppVersion + " : " +
                   " Accounting Period : " + periodText(u"DD/MMM/YYYY"));
}

// The width serves as a stretch factor: 7400, 7800 and 1660 become 74, 78 and 16. The Ignored
// policy keeps a long text from widening its panel at the cost of the others.
QLabel* frmmain::addStatusPanel(const QString& text, int width) {
    auto* panel = new forms::Label({}, this);
    panel->setText(text);
    panel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addPermanentWidget(panel, width / 100);
    return panel;
}

void frmmain::setPrompt(const QString& prompt) {
    m_prompt->setText(prompt);
}

QString frmmain::prompt() const {
    return m_prompt->text();
}

void frmmain::addMenus() {
    menuBar()->setNativeMenuBar(false);
    for (const Menu& definition : mainMenus()) {
        QMenu* menu = menuBar()->addMenu(definition.caption);
        // enableMenus() reads this flag back from the action.
        menu->menuAction()->setData(definition.staysUsable);
        // The handlers refer to the items in the list itself, so the list behind mainMenus() must
        // outlive the window and stay unchanged. The same holds for toolButtons() in makeBand().
        for (const MenuItem& item : definition.items)
            menu->addAction(item.caption, QKeySequence(item.shortcut), this,
                            [&item] { forms::guarded(item.act); });
    }
    // This entry has no drop-down and no data, so enableMenus() treats it as a menu that does not
    // stay usable.
    menuBar()->addAction("&EXIT", this, &QWidget::close);
}

void frmmain::ColorMenus() {
    const clsMenu gMenuSkin(*this);
    clsMenu::SetBkgColor(gMenuSkin.MainMenuHwnd(), kMenuBarColour);
    // The loop stops at the first entry without a drop-down, which is EXIT at the end. A plain
    // entry placed between the menus would leave those after it uncoloured.
    for (int position = 1; QMenu* menu = gMenuSkin.SubMenu(position); ++position)
        clsMenu::SetBkgColor(*menu, kDropDownColour);
}

QWidget* frmmain::makeBand() {
    auto* Toolbarmain = new QToolBar;
    Toolbarmain->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // On a screen 1200 high gScaleY is 2, which gives icons of 64 pixels and buttons at least 152
    // wide.
    Toolbarmain->setIconSize(QSize(32, 32) * gScaleY);
    for (const ToolButton& button : toolButtons()) {
        QAction* action = Toolbarmain->addAction(icon(button.picture), button.caption, this,
                                                 [&button] { forms::guarded(button.act); });
        action->setToolTip(button.tip);
        Toolbarmain->widgetForAction(action)->setMinimumWidth(qRound(76 * gScaleY));
    }

    auto* band = new QWidget;
    forms::fillBackground(*band, forms::colour::White);
    auto* layout = new QVBoxLayout(band);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(Toolbarmain);
    layout->addWidget(new Background, 1);
    return band;
}

// With `all` everything is enabled; with `mastersAndUtilities` alone, just the menus marked
// staysUsable; with neither, nothing, EXIT included.
void frmmain::enableMenus(bool all, bool mastersAndUtilities) {
    for (QAction* top : menuBar()->actions()) {
        const bool enabled = all || (mastersAndUtilities && top->data().toBool());
        top->setEnabled(enabled);
        // An item's shortcut would work even though its menu is disabled.
        for (QAction* item : top->menu() ? top->menu()->actions() : QList<QAction*>())
            item->setEnabled(enabled);
    }
}

void frmmain::followChildWindows() {
    const std::vector<ChildWindow*> windows = countedWindows();
    const bool lastHasClosed = windows.empty() && gOpenForms > 0;
    // Updated before anything is unloaded, so that a call set off by the unloading finds 0 here
    // and does not take the closing for a new one.
    gOpenForms = static_cast<int>(windows.size());
    Picture1->setVisible(windows.empty());
    // The window active last decides. The test for an empty list comes first because back() needs
    // an element.
    enableMenus(windows.empty(),
                windows.empty() || windows.back()->menus() == ChildWindow::Menus::MastersAndUtilities);
    if (lastHasClosed) {
        unloadChildWindows(); // a lookup left open would lie hidden under the band
        MDIForm_Activate();
    }
}

void frmmain::closeEvent(QCloseEvent* event) {
    // The child windows go before the question is put, so after a "No" the main window stays
    // without them.
    unloadChildWindows();
    event->setAccepted(forms::confirm("Are You Sure You Want To Exit", title::Confirmation));
}

bool frmmain::event(QEvent* event) {
    // The menus send an empty status tip for every item that the operator passes.
    return event->type() == QEvent::StatusTip || QMainWindow::event(event);
}

} // namespace app
