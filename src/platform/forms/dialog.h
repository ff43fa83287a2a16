#pragma once

#include "platform/forms/form.h"

class QEventLoop;

namespace forms {

/// A form that the operator must answer before anything else takes input.
///
/// It lies over the program's window, not in a window of its own: the desktop would hand the keyboard to such
/// a window and back at its own pace, and keys typed ahead would be lost on the way.
class Dialog : public Form {
public:
    using Form::Form;

    /// Shows the dialog and returns when it has been dismissed. Can be called once.
    void exec();
    void dismiss();
    bool isDismissed() const { return m_dismissed; }

    /// The dialog in front, or null.
    static Dialog* current();
    /// Calls `observer` whenever a dialog is about to wait for its answer; for tests.
    static void observe(std::function<void(Dialog&)> observer);

    /// What the dialog says.
    virtual QString message() const = 0;

    /// Whether the event is input meant for something behind the dialog, and has been dealt with.
    bool intercepts(QObject* receiver, QEvent* event);

protected:
    bool interrupts() const override { return true; }
    /// Ctrl+C copies what the dialog says, for the operator to paste where help is asked for.
    bool takesKey(QWidget& control, const QKeyEvent& event) override;

private:
    QEventLoop* m_waiting = nullptr;
    bool m_dismissed = false;
};

} // namespace forms
