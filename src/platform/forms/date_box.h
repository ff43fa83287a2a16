#pragma once

#include "platform/forms/controls.h"
#include "platform/values/date.h"

#include <functional>

namespace forms {

/// A box masked for day, month and four-digit year. F1, F2 and F3 write the first day of the period, today
/// and its last day; Up and Down step by a day, Page Up and Page Down by a month.
class DateBox : public TextBox {
public:
    DateBox(values::Period period, QWidget* parent);

    /// Invalid unless the box holds a whole and valid date.
    QDate date() const;
    /// An invalid date empties the box. displayText() gives "dd/MM/yyyy", with "_" for what is missing.
    void setDate(QDate date);

    /// What Enter does. The form that adds the box makes it move on from a valid date.
    std::function<void()> onEnter;
    /// Called when a stepping key finds no date to step from.
    std::function<void()> onStepWithoutDate;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void step(int days, int months);

    values::Period m_period;
};

} // namespace forms
