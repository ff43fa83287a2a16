/*
 * Puts each form into a frame of its own inside an MDI area. The frame hands closing and focus on
 * to its form, and its size follows the form's.
 */
#include "platform/forms/workspace.h"

#include "platform/forms/form.h"

#include <QCloseEvent>
#include <QLayout>
#include <QMdiSubWindow>

namespace forms {
namespace {

class Frame : public QMdiSubWindow {
public:
    explicit Frame(Form& form) : m_form(form) {
        setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                       Qt::WindowCloseButtonHint);
        setWidget(&form);
        setSystemMenu(nullptr);
        setFocusPolicy(Qt::NoFocus);
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    }

protected:
    void closeEvent(QCloseEvent* event) override {
        // Keeps Qt from closing the frame by itself; the form's unload() takes over.
        event->ignore();
        m_form.unload();
    }

    /// The frame has no use for keys.
    void focusInEvent(QFocusEvent*) override {
        if (m_form.isLoaded())
            m_form.restoreFocus();
    }

private:
    Form& m_form;
};

} // namespace

Workspace::Workspace(QWidget* parent) : QMdiArea(parent) {
    setBackground(QColor(colour::White));
    setActivationOrder(ActivationHistoryOrder);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void Workspace::adopt(Form& form) {
    auto* frame = new Frame(form);
    // Adding the frame gives it a new parent, which would reset its window flags if they were not
    // passed along.
    addSubWindow(frame, frame->windowFlags());
    frame->hide();
    // Shown inside a hidden frame, the form appears as soon as the frame does.
    form.show();
}

QSize Workspace::roomFor(Form& form) const {
    return maximumViewportSize().shrunkBy(form.frame().contentsMargins());
}

} // namespace forms
