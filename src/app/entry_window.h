#pragma once

#include "app/window.h"

namespace app {

enum class EntryMode { None, Add, Edit, Delete, Print };

inline bool isEditing(EntryMode mode) {
    return mode == EntryMode::Add || mode == EntryMode::Edit;
}

/// Says why a rule has refused an entry, and selects the box that is to be typed again. "Invalid Entry" has a
/// title of its own.
void showRefusal(const values::Error& refusal, forms::TextBox& refused,
                 const QString& title = title::Message);

/// A window in which records are added, modified and deleted. It has the button bar at its foot, whose
/// buttons come first in the tab order, and the cover that hides the boxes while nothing is under way.
class EntryWindow : public ChildWindow {
public:
    /// The bar takes this much of the window's height.
    static constexpr double kButtonBarHeight = 495;

    struct Design {
        QString caption;
        forms::Size size;
        /// The Video button opens the address of the setting "web/video_<video>".
        QString video;
        bool prints = false;
        QRgb background = forms::colour::Window;
        QString saveCaption = QStringLiteral("&Save");
    };

    explicit EntryWindow(const Design& design);

    /// Shows either the browsing buttons (Add, Modify, Delete, Close, Print) or Save and Cancel.
    void SetButtons(bool browsing);

protected:
    virtual void cmdAdd_Click() = 0;
    virtual void cmdEdit_Click() = 0;
    virtual void cmdDelete_Click() = 0;
    virtual void CMDSAVE_Click() = 0;
    virtual void cmdcancel_Click() = 0;
    virtual void cmdclose_Click() { unload(); }
    virtual void cmdprint_Click() {}

    /// Lays the cover over all but the button bar, or takes it away. It starts taken away.
    void setCovered(bool covered);
    /// Enables Save and puts the focus on it.
    void offerSave();
    /// Whether the date lies in the accounting period; says so when a valid one does not.
    bool acceptsDate(QDate date);

    forms::Button* cmdAdd = nullptr;
    forms::Button* cmdEdit = nullptr;
    forms::Button* cmdDelete = nullptr;
    forms::Button* cmdclose = nullptr;
    /// Null in a window that does not print.
    forms::Button* cmdprint = nullptr;
    forms::Button* Cmdvideo = nullptr;
    forms::Button* CMDSAVE = nullptr;
    forms::Button* cmdcancel = nullptr;

private:
    QWidget* SCR1 = nullptr;
};

} // namespace app
