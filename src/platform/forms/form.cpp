#include "platform/forms/form.h"

#include "platform/forms/application.h"

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QTimer>

#include <algorithm>

namespace forms {
namespace {

std::vector<Form*> forms;
QPointer<Form> activeForm;
/// The control that the operator is in, as far as the forms have been told.
QPointer<QWidget> currentControl;

QPointer<QObject> observerOwner;
Form::Handler changeObserver;

void announceChange() {
    if (observerOwner)
        guarded(changeObserver);
}

int pixels(double twips, double scale) {
    return qRound(twips * scale / kTwipsPerPixel);
}

int keyOf(const QKeyEvent& event) {
    return event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key();
}

void quitIfNoWindowIsLeft() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::none_of(windows.begin(), windows.end(), std::mem_fn(&QWidget::isVisible)))
        QApplication::quit();
}

} // namespace

Form::Form(const QString& caption, Size size, QRgb background) : m_size(size) {
    setCaption(caption);
    fillBackground(*this, background);
    setFixedSize(pixels(size.width, 1), pixels(size.height, 1));
    installEventFilter(this);
}

Form::~Form() {
    std::erase(forms, this);
    // The controls outlive the members that their last events would need.
    for (const Control& control : m_controls)
        control.widget->removeEventFilter(this);
    removeEventFilter(this);
}

void Form::load() {
    m_loaded = true;
    forms.push_back(this);
    announceChange();
    try {
        Form_Load();
    } catch (...) {
        unload();
        throw;
    }
}

void Form::present() {
    if (!m_loaded)
        return;
    frame().show();
    show();
    frame().raise();
    if (isWindow())
        activateWindow();
    activate();
    restoreFocus();
    // A control that got the focus while the form was hidden has not been told yet.
    if (QWidget* focused = focusWidget())
        focusArrived(*focused);
}

void Form::conceal() {
    // The focus moves first, or Qt would pick a control for it as the form disappears.
    if (activeForm == this) {
        activeForm = nullptr;
        const auto previous = std::find_if(forms.rbegin(), forms.rend(),
                                           [this](Form* form) { return form != this && form->isVisible(); });
        if (previous != forms.rend())
            (*previous)->present();
        else
            window()->setFocus();
    }
    frame().hide();
}

void Form::unload() {
    if (!std::exchange(m_loaded, false))
        return;
    std::erase(forms, this);
    conceal();
    guarded([this] { Form_Unload(); });
    announceChange();
    if (isWindow())
        QTimer::singleShot(0, quitIfNoWindowIsLeft);
    frame().deleteLater();
}

const std::vector<Form*>& Form::loadedForms() {
    return forms;
}

Form* Form::active() {
    return activeForm;
}

void Form::observeChanges(QObject* owner, Handler observer) {
    observerOwner = owner;
    changeObserver = std::move(observer);
}

void Form::activate() {
    if (activeForm == this || !m_loaded)
        return;
    activeForm = this;
    std::erase(forms, this);
    forms.push_back(this);
    announceChange();
    guarded([this] { Form_Activate(); });
}

QWidget& Form::frame() {
    auto* inWorkspace = qobject_cast<QMdiSubWindow*>(parentWidget());
    return inWorkspace ? *static_cast<QWidget*>(inWorkspace) : *this;
}

void Form::closeEvent(QCloseEvent* event) {
    event->ignore();
    unload();
}

// Controls

void Form::place(QWidget& control, Rect rect, double points) {
    if (control.parentWidget() != this)
        control.setParent(this);
    control.installEventFilter(this);
    fitToScale(m_controls.emplace_back(Control{&control, rect, points}));
}

void Form::fitToScale(const Control& control) const {
    const auto& [left, top, width, height] = control.rect;
    control.widget->setGeometry(
        QRect(QPoint(pixels(left, m_scaleX), pixels(top, m_scaleY)),
              QPoint(pixels(left + width, m_scaleX) - 1, pixels(top + height, m_scaleY) - 1)));
    QFont font = control.widget->font();
    font.setPointSizeF(control.points * m_scaleY);
    control.widget->setFont(font);
    if (auto* grid = dynamic_cast<Grid*>(control.widget))
        grid->setScaleX(m_scaleX);
}

void Form::scale(double horizontal, double vertical) {
    m_scaleX = horizontal;
    m_scaleY = vertical;
    setFixedSize(pixels(m_size.width, horizontal), pixels(m_size.height, vertical));
    for (const Control& control : m_controls)
        fitToScale(control);
}

Label& Form::addLabel(const LabelLayout& layout) {
    auto* label = new Label(layout, this);
    place(*label, layout.rect);
    return *label;
}

void Form::addLabels(std::span<const LabelLayout> layouts) {
    for (const LabelLayout& layout : layouts)
        addLabel(layout);
}

TextBox& Form::addBox(const BoxLayout& layout, double points) {
    auto* box = new TextBox(layout, this);
    box->setFocusColour(m_focusColour);
    place(*box, layout.rect, points);
    m_controls.back().box = layout.box;
    m_boxes[layout.box] = box;
    return *box;
}

void Form::addBoxes(std::span<const BoxLayout> layouts) {
    for (const BoxLayout& layout : layouts)
        addBox(layout);
}

DateBox& Form::addDateBox(Rect rect, values::Period period) {
    auto* box = new DateBox(period, this);
    box->onEnter = [this] { moveOn(); };
    place(*box, rect);
    return *box;
}

Button& Form::addButton(const QString& caption, Rect rect, Handler onClick) {
    auto* button = new Button(caption, this);
    if (onClick)
        connect(button, &Button::clicked, this, [handler = std::move(onClick)] { guarded(handler); });
    place(*button, rect);
    return *button;
}

Grid& Form::addGrid(Rect rect, double points) {
    auto* grid = new Grid(this);
    grid->setFocusPolicy(Qt::ClickFocus);
    place(*grid, rect, points);
    return *grid;
}

void Form::addOutline(Rect rect) {
    addLabel({"", rect, LabelStyle::Boxed}).lower();
}

QWidget& Form::addPanel(Rect rect, QRgb background) {
    auto* panel = new QWidget(this);
    fillBackground(*panel, background);
    place(*panel, rect);
    m_panels.push_back(panel);
    return *panel;
}

TextBox& Form::box(int box) const {
    return *m_boxes.at(box);
}

void Form::clearBoxes(std::span<const int> boxes) {
    for (const int number : boxes)
        box(number).setText({});
}

Form::Control* Form::find(const QObject* widget) {
    const auto found = std::ranges::find(m_controls, widget, &Control::widget);
    return found == m_controls.end() ? nullptr : &*found;
}

void Form::onKey(QWidget& control, KeyHandler handler) {
    find(&control)->onKey = std::move(handler);
}

void Form::onFocus(QWidget& control, Handler handler) {
    find(&control)->onFocus = std::move(handler);
}

// The focus

bool Form::canReach(const QWidget& control) const {
    const auto covers = [&](QWidget* panel) {
        return !panel->isHidden() && panel->geometry().contains(control.geometry().center()) &&
               children().indexOf(panel) > children().indexOf(&control);
    };
    return control.isEnabled() && control.isVisibleTo(this) && std::ranges::none_of(m_panels, covers);
}

bool Form::focusNextPrevChild(bool next) {
    const auto count = static_cast<int>(m_controls.size());
    const Control* current = find(focusWidget());
    const int start = current ? static_cast<int>(current - m_controls.data()) : (next ? -1 : count);
    for (int step = 1; step <= count; ++step) {
        QWidget* candidate = m_controls[(start + (next ? step : count - step)) % count].widget;
        if ((candidate->focusPolicy() & Qt::TabFocus) && canReach(*candidate)) {
            // Like a menu, a dialog leaves the selection of the box that it takes the focus from.
            candidate->setFocus(interrupts() ? Qt::PopupFocusReason : Qt::OtherFocusReason);
            return true;
        }
    }
    setFocus();
    return true;
}

void Form::restoreFocus() {
    if (QWidget* last = find(focusWidget()) ? focusWidget() : m_lastFocused; find(last) && canReach(*last))
        last->setFocus();
    else
        moveOn();
}

void Form::focusArrived(QWidget& control) {
    m_lastFocused = &control;
    if (interrupts() || !m_loaded || !isVisible() || currentControl == &control)
        return;
    if (QWidget* former = std::exchange(currentControl, &control)) {
        if (auto* owner = dynamic_cast<Form*>(former->parentWidget()); owner && owner->m_loaded)
            owner->focusLeft(*former);
    }
    activate();
    if (currentControl != &control)
        return;

    if (auto* box = dynamic_cast<TextBox*>(&control))
        box->setLit(true);
    if (const Control* entry = find(&control); entry && entry->box)
        boxGotFocus(*entry->box);
    else if (entry && entry->onFocus)
        entry->onFocus();
}

void Form::focusLeft(QWidget& control) {
    if (auto* box = dynamic_cast<TextBox*>(&control))
        box->setLit(false);
    if (const Control* entry = find(&control); entry && entry->box)
        boxLostFocus(*entry->box);
}

// Keys

Button* Form::buttonFor(int accessKey) const {
    for (const Control& control : m_controls) {
        auto* button = dynamic_cast<Button*>(control.widget);
        if (button && button->hasAccessKey(accessKey) && canReach(*button))
            return button;
    }
    return nullptr;
}

bool Form::pressAccessKey(int key) {
    Button* button = buttonFor(key);
    if (button) {
        button->setFocus();
        button->click();
    }
    return button != nullptr;
}

bool Form::takesKey(QWidget& control, const QKeyEvent& event) {
    const int key = keyOf(event);
    if ((event.modifiers() == Qt::AltModifier && pressAccessKey(key)) || Form_KeyDown(key))
        return true;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab)
        return focusNextPrevChild(key == Qt::Key_Tab && !event.modifiers().testFlag(Qt::ShiftModifier));
    const Control* entry = find(&control);
    if (entry && entry->box)
        return boxKeyDown(*entry->box, key);
    return entry && entry->onKey && entry->onKey(key);
}

bool Form::eventFilter(QObject* watched, QEvent* event) {
    auto& control = *static_cast<QWidget*>(watched);
    bool taken = false;
    switch (event->type()) {
    case QEvent::FocusIn: guarded([&] { focusArrived(control); }); break;
    case QEvent::ShortcutOverride: {
        // The form's access keys come before the menus', and the menus' shortcuts before a box's own.
        const auto& key = *static_cast<QKeyEvent*>(event);
        event->setAccepted(key.modifiers() == Qt::AltModifier && buttonFor(key.key()));
        taken = event->isAccepted() || (key.modifiers() == Qt::ControlModifier && !isEditingShortcut(key));
        break;
    }
    case QEvent::KeyPress:
        // A key that a control ignores comes up to the form, which has seen it already.
        if (watched != this || hasFocus()) {
            taken = true;
            guarded([&] { taken = takesKey(control, *static_cast<QKeyEvent*>(event)); });
        }
        break;
    default: break;
    }
    return taken;
}

} // namespace forms
