#pragma once

#include "platform/forms/controls.h"
#include "platform/values/date.h"

#include <functional>

namespace forms {

/// A box masked for day, month and four-digit year. F1, F2 and F3 write the first day of the period, today
/// and its last day; Up and Down step by a day, Page Up and Page Down by a month. Enter on what is no date
/// says why and keeps the focus in the box.
class DateBox : public TextBox {
public:
    DateBox(values::Period period, QWidget* parent);

    /// Invalid unless the box holds a whole and valid date.
    QDate date() const;
    /// An invalid date empties the box. displayText() gives "dd/MM/yyyy", with "_" for what is missing.
    void setDate(QDate date);

    /// Why the box holds no date, in the operator's words; empty when it holds one.
    QString whyNoDate() const;
    /// Lets Enter go on from a box left empty, as from a date that need not be given.
    void setOptional(bool optional) { m_optional = optional; }

    /// What Enter does once the box holds a date, or nothing in an optional box. The form that adds the box
    /// makes it move on.
    std::function<void()> onEnter;
    /// Called when a stepping key finds no date to step from.
    std::function<void()> onStepWithoutDate;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void enterPressed();
    /// Whether not a digit has been typed.
    bool isBlank() const;
    void step(int days, int months);

    values::Period m_period;
    bool m_optional = false;
};

} // namespace forms
