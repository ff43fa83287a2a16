#pragma once

#include "app/messages.h"
#include "app/state.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/message_box.h"

/// What all windows have in common: how they open, their size and place, the menus and the status bar.
namespace app {

/// The mean of the two scale factors. Written by ScaleForm.
inline double gFontScale = 1;
/// How many child windows are open; the lookup does not count. Written by ChildWindow.
inline int gOpenForms = 0;
/// Written by CheckInternet.
inline bool gOnline = false;
/// The next of the status bar's tips. Written by ShowStatus.
inline int gTipNo = 0;

/// A window that exists once. Open it with showWindow(); by the time of its Form_Load it has been scaled and
/// placed.
class Window : public forms::Form {
public:
    using Form::Form;

    /// Scales and places the window and then loads it. By itself, a window stands in the middle of the
    /// screen.
    virtual void open();
};

/// A window inside the main window. While one is open the main window's band is hidden and its menus are
/// restricted; they come back when the last one closes.
class ChildWindow : public Window {
public:
    /// The top menus that can be used while this window is the active one.
    enum class Menus {
        MastersAndUtilities,
        None,
        /// The window neither counts as open nor changes the menus.
        Untouched
    };

    ChildWindow(const QString& caption, forms::Size size, Menus menus,
                QRgb background = forms::colour::Window);

    void open() override;
    Menus menus() const { return m_menus; }

protected:
    void setMenus(Menus menus);
    /// A date box whose F1 and F3 give the ends of the accounting period.
    forms::DateBox& addDateBox(forms::Rect rect) { return Form::addDateBox(rect, accountingPeriod()); }
    /// Closes the window if the operator answers the question with Yes.
    void askToClose(const QString& question = QStringLiteral("Do you want to exit"));

private:
    Menus m_menus;
};

/// The window of a class, loaded if it was not, and not yet shown in that case.
template <class W>
W& loadWindow() {
    W* window = forms::loadedForm<W>();
    if (!window) {
        window = new W; // deletes itself when it is unloaded
        window->open();
    }
    return *window;
}

/// Loads the window of a class if need be, and brings it to the front.
template <class W>
void showWindow() {
    loadWindow<W>().present();
}

void ScaleForm(double horizontal, double vertical, forms::Form& window);
void CenterForm(forms::Form& window);

enum class Placement { Top, Low };
void CenterInMain(forms::Form& window, Placement placement = Placement::Top);

void EnableMainMenus(bool all, bool mastersAndUtilities);

/// Writes a prompt into the status bar; an empty one shows the next tip.
void ShowStatus(const QString& text);

void CheckInternet();
/// Opens the address that the setting "web/<name>" holds; an empty one opens nothing.
void openWebAddress(const QString& name);
/// What a Video button does: opens the address "web/video_<name>" if the computer is online.
void openHelpVideo(const QString& name);

} // namespace app
