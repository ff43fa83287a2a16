/*
 * Opens, scales and places the windows, and passes menu and prompt changes on to the main window.
 * Both open() methods scale and place a window before they load it; a child window is first
 * adopted by the workspace and fitted to the room there. Opening a child window needs an existing
 * main window, while EnableMainMenus() and ShowStatus() do nothing without one.
 */
#include "app/window.h"

#include "app/main_window.h"
#include "platform/desktop/shell.h"

#include <QScreen>

namespace app {
namespace {

constexpr const char* kTips[] = {"Press Alt Button To Activate Menu",
                                 "PRESS ALT BUTTON TO ACTIVATE MENU",
                                 "TAKE BACKUP REGULERLY",
                                 "GET NEW UPDATE REGULARLY",
                                 "USE SHORTCUT CTRL+L TO VIEW LEDGER",
                                 "FOR NEW UPDATE DETAILS : GO TO UTILITIES - WHATSNEW ",
                                 "USE SHORTCUT CTRL+S FOR STOCK LEDGER",
                                 "USE SHORTCUT CTRL+F3 FOR STOCK SUMMARY",
                                 "USE SHORTCUT CTRL+M FOR ACCOUNT MASTER",
                                 "USE SHORTCUT CTRL+ I FOR ITEM MASTER",
                                 "USE SHORTCUT CTRL+ G FOR GST SALES",
                                 "USE SHORTCUT CTRL+ U FOR GST PURCHASE",
                                 "FOR SET A/C PERIOD CTRL+F2",
                                 "STAY CONNECTED STAY UPDATED"};
/// The last tip fills the rest of the round.
constexpr int kTipsInARound = 21;

/// A window gives up this much of its size at the most to stay inside the main window.
constexpr double kLeastShare = 0.8;
// This and the next are in twips; CenterInMain() turns them into pixels.
constexpr double kLeftOfCentre = 100;
constexpr double kRoomBelowLowWindow = 1800;

QString nextTip() {
    // The tip runs from 0 to 20. There are 14 texts, so 13 to 20 all show the last one, and after
    // 20 the round starts again at 0.
    const int tip = gTipNo % kTipsInARound;
    gTipNo = tip + 1;
    return kTips[std::min<size_t>(tip, std::size(kTips) - 1)];
}

double scaleWithin(double wanted, int roomPixels, double designTwips) {
    // With 2 wanted, room for 1.8 gives 1.8, but room for 1.2 gives 1.6, the least allowed, and
    // the window is then larger than the room.
    return std::clamp(roomPixels * forms::kTwipsPerPixel / designTwips, wanted * kLeastShare, wanted);
}

} // namespace

void Window::open() {
    ScaleForm(gScaleX, gScaleY, *this);
    CenterForm(*this);
    load();
}

ChildWindow::ChildWindow(const QString& caption, forms::Size size, Menus menus, QRgb background)
    : Window(caption, size, background), m_menus(menus) {}

void ChildWindow::open() {
    forms::Workspace& workspace = frmmain::instance()->workspace();
    workspace.adopt(*this);
    const QSize room = workspace.roomFor(*this);
    ScaleForm(scaleWithin(gScaleX, room.width(), designSize().width),
              scaleWithin(gScaleY, room.height(), designSize().height), *this);
    CenterInMain(*this);
    load();
}

void ChildWindow::setMenus(Menus menus) {
    m_menus = menus;
    // The new value may change whether this window counts at all, so the band and the menus are
    // brought into line at once.
    frmmain::instance()->followChildWindows();
}

void ChildWindow::askToClose(const QString& question) {
    if (forms::confirm(question, title::Question))
        unload();
}

void ScaleForm(double horizontal, double vertical, forms::Form& window) {
    // One font scale serves both directions: 2 across and 1.5 down give 1.75. It is shared, and
    // holds the value of the window scaled last.
    gFontScale = (horizontal + vertical) / 2;
    window.scale(horizontal, vertical);
}

void CenterForm(forms::Form& window) {
    window.move(window.screen()->geometry().center() - window.rect().center());
}

void CenterInMain(forms::Form& window, Placement placement) {
    frmmain& main = *frmmain::instance();
    const QSize area = main.workspace().maximumViewportSize();
    // The frame's margins are included, since it is the frame that is moved.
    const QSize size = window.size().grownBy(window.frame().contentsMargins());
    const int left = qRound((area.width() - size.width()) / 2.0 - kLeftOfCentre / forms::kTwipsPerPixel);
    const int low = main.height() - size.height() - qRound(kRoomBelowLowWindow / forms::kTwipsPerPixel);
    // A low window is raised as far as needed to keep its bottom edge inside the workspace; other
    // placements start at the top.
    const int top = placement == Placement::Low ? std::min(low, area.height() - size.height()) : 0;
    // A window larger than the area keeps its top left corner in view.
    window.frame().move(std::max(left, 0), std::max(top, 0));
}

void EnableMainMenus(bool all, bool mastersAndUtilities) {
    if (frmmain* main = frmmain::instance())
        main->enableMenus(all, mastersAndUtilities);
}

void ShowStatus(const QString& text) {
    // An empty text asks for the next tip; the round moves on only when there is a main window to
    // show it.
    if (frmmain* main = frmmain::instance())
        main->setPrompt(text.isEmpty() ? nextTip() : text);
}

void CheckInternet() {
    gOnline = desktop::isOnline();
}

void openWebAddress(const QString& name) {
    desktop::openAddress(gSettings.value("web/" + name));
}

void openHelpVideo(const QString& name) {
    // Checked anew for each video, so gOnline is current here; without a connection nothing opens.
    CheckInternet();
    if (gOnline)
        openWebAddress("video_" + name);
}

} // namespace app
