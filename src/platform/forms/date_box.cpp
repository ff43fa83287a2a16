#include "platform/forms/date_box.h"

#include "platform/forms/application.h"
#include "platform/values/clock.h"

#include <QKeyEvent>

namespace forms {

DateBox::DateBox(values::Period period, QWidget* parent) : TextBox({}, parent), m_period(period) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    setFocusColour(colour::FocusPink);
}

QDate DateBox::date() const {
    return values::parseDate(displayText()).value_or(QDate());
}

void DateBox::setDate(QDate date) {
    setText(values::formatDate(date, u"dd/MM/yyyy"));
    if (hasFocus())
        selectAll();
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return guarded(onEnter);
    case Qt::Key_F1: return setDate(m_period.from);
    case Qt::Key_F2: return setDate(values::today());
    case Qt::Key_F3: return setDate(m_period.to);
    case Qt::Key_Up: return step(1, 0);
    case Qt::Key_Down: return step(-1, 0);
    case Qt::Key_PageUp: return step(0, 1);
    case Qt::Key_PageDown: return step(0, -1);
    default: break;
    }
    // The mask would refuse a stray character too, but only after removing the selected date for it.
    const QChar typed = event->text().isEmpty() ? QChar() : event->text().front();
    if (!typed.isPrint() || typed.isDigit() || (typed == '/' && !hasSelectedText()))
        TextBox::keyPressEvent(event);
}

void DateBox::step(int days, int months) {
    if (const QDate shown = date(); shown.isValid())
        setDate(shown.addDays(days).addMonths(months));
    else if (onStepWithoutDate)
        guarded(onStepWithoutDate);
}

} // namespace forms
