#pragma once

#include "platform/forms/controls.h"
#include "platform/forms/date_box.h"
#include "platform/forms/grid.h"
#include "platform/forms/layout.h"

#include <QPointer>

#include <functional>
#include <map>
#include <span>
#include <vector>

namespace forms {

/// A window of fixed size whose controls are placed in twips.
///
/// A subclass adds its controls in its constructor, in their tab order, and overrides the events it needs.
/// Every event runs guarded(). Keys are Qt::Key values, with both Enter keys given as Qt::Key_Return.
///
/// The focus and activation events follow the operator from control to control and from form to form. A
/// dialog, a menu or another program in between raises none of them.
class Form : public QWidget {
public:
    using Handler = std::function<void()>;
    /// Returns true when the control is not to see the key.
    using KeyHandler = std::function<bool(int key)>;

    Form(const QString& caption, Size size, QRgb background = colour::Window);
    ~Form() override;

    /// Runs Form_Load. A form that fails to load is unloaded, and the exception passes on.
    void load();
    /// Shows the form in front, with the focus where it last was.
    void present();
    /// Hides the form and goes back to the one that was active before.
    void conceal();
    /// Closes the form for good. The object lasts until the running handler has ended.
    void unload();
    bool isLoaded() const { return m_loaded; }

    /// The loaded forms, the one that was active last at the end.
    static const std::vector<Form*>& loadedForms();
    static Form* active();
    /// Calls `observer`, for as long as `owner` lives, whenever a form is loaded, activated or unloaded.
    static void observeChanges(QObject* owner, Handler observer);

    QString caption() const { return windowTitle(); }
    void setCaption(const QString& caption) { setWindowTitle(caption); }
    Size designSize() const { return m_size; }
    /// Scales places and sizes by both factors, and fonts by the vertical one.
    void scale(double horizontal, double vertical);
    /// What carries the title bar: the form itself, or its frame in the workspace.
    QWidget& frame();

    TextBox& box(int box) const;
    /// Moves the focus to the next control in the tab order, as Tab does.
    void moveOn() { focusNextPrevChild(true); }
    /// Gives the focus back to the control that had it last, or else to the first one.
    void restoreFocus();

protected:
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_Unload() {}
    /// Sees every key before the focused control does; returns true to keep it from the control.
    virtual bool Form_KeyDown(int /*key*/) { return false; }
    /// A key in one of the numbered boxes; returns true to keep it from the box.
    virtual bool boxKeyDown(int /*box*/, int /*key*/) { return false; }
    virtual void boxGotFocus(int /*box*/) {}
    virtual void boxLostFocus(int /*box*/) {}

    Label& addLabel(const LabelLayout& layout);
    void addLabels(std::span<const LabelLayout> layouts);
    TextBox& addBox(const BoxLayout& layout, double points = kDesignPoints);
    void addBoxes(std::span<const BoxLayout> layouts);
    DateBox& addDateBox(Rect rect, values::Period period);
    Button& addButton(const QString& caption, Rect rect, Handler onClick);
    /// A grid that Tab passes over, until it is given the policy Qt::StrongFocus.
    Grid& addGrid(Rect rect, double points = kDesignPoints);
    /// A line around a group of controls.
    void addOutline(Rect rect);
    /// A solid area over the controls added so far. While it is shown, those under it take no focus.
    QWidget& addPanel(Rect rect, QRgb background);
    /// Adopts any other widget.
    void place(QWidget& control, Rect rect, double points = kDesignPoints);

    /// Handles the keys of a control that is not a numbered box.
    void onKey(QWidget& control, KeyHandler handler);
    /// Handles the operator's coming to a control that is not a numbered box.
    void onFocus(QWidget& control, Handler handler);
    /// The colour that a focused box takes, for the boxes added after this call.
    void setFocusColour(QRgb colour) { m_focusColour = colour; }
    void clearBoxes(std::span<const int> boxes);
    /// Hands a key to the handlers above; true when one of them has kept it from the control.
    virtual bool takesKey(QWidget& control, const QKeyEvent& event);
    /// Clicks the button that has the access key, if one is within reach.
    bool pressAccessKey(int key);
    /// A dialog interrupts the operator's place in the other forms and does not change it.
    virtual bool interrupts() const { return false; }

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent*) override {}
    void closeEvent(QCloseEvent* event) override;

private:
    struct Control {
        QWidget* widget;
        Rect rect;
        double points;
        std::optional<int> box;
        KeyHandler onKey;
        Handler onFocus;
    };

    Control* find(const QObject* widget);
    void fitToScale(const Control& control) const;
    bool canReach(const QWidget& control) const;
    Button* buttonFor(int accessKey) const;
    void activate();
    void focusArrived(QWidget& control);
    void focusLeft(QWidget& control);

    Size m_size;
    double m_scaleX = 1;
    double m_scaleY = 1;
    bool m_loaded = false;
    QRgb m_focusColour = colour::FocusYellow;
    std::vector<Control> m_controls;
    std::map<int, TextBox*> m_boxes;
    std::vector<QWidget*> m_panels;
    /// Qt forgets focusWidget() when another window of the workspace takes over.
    QWidget* m_lastFocused = nullptr;
};

/// The one loaded form of a class, or null.
template <class F>
F* loadedForm() {
    for (Form* form : Form::loadedForms()) {
        if (auto* found = dynamic_cast<F*>(form))
            return found;
    }
    return nullptr;
}

} // namespace forms
