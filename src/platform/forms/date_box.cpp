#include "platform/forms/date_box.h"

#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/values/clock.h"

#include <QKeyEvent>
#include <QLocale>

namespace forms {
namespace {

constexpr auto kHowToType = "two digits for the day, two for the month and four for the year";

} // namespace

DateBox::DateBox(values::Period period, QWidget* parent) : TextBox({}, parent), m_period(period) {
    setInputMask(QStringLiteral("99/99/9999;_"));
    setFocusColour(colour::FocusPink);
}

QDate DateBox::date() const {
    return values::parseDate(displayText()).value_or(QDate());
}

QString DateBox::whyNoDate() const {
    if (date().isValid())
        return {};
    const QString shown = displayText();
    if (isBlank())
        return QStringLiteral("Type a date: %1").arg(kHowToType);
    if (shown.size() != 10 || shown.contains('_'))
        return QStringLiteral("%1 is not a whole date: type %2").arg(shown, kHowToType);

    const int month = shown.sliced(3, 2).toInt();
    const int year = shown.sliced(6).toInt();
    if (month < 1 || month > 12)
        return QStringLiteral("%1 is not a date: the months are 01 to 12").arg(shown);
    if (year < 100)
        return QStringLiteral("%1 is not a date: write the year whole, as %2")
            .arg(shown)
            .arg(values::today().year());
    return QStringLiteral("%1 is not a date: %2 %3 has %4 days")
        .arg(shown, QLocale::c().monthName(month))
        .arg(year)
        .arg(QDate(year, month, 1).daysInMonth());
}

void DateBox::setDate(QDate date) {
    setText(values::formatDate(date, u"dd/MM/yyyy"));
    if (hasFocus())
        selectAll();
}

void DateBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return guarded([this] { enterPressed(); });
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

void DateBox::enterPressed() {
    if (date().isValid() || (m_optional && isBlank())) {
        if (onEnter)
            onEnter();
    } else if (!isReadOnly()) {
        showMessage(whyNoDate());
        setFocus();
        selectAll();
    }
}

bool DateBox::isBlank() const {
    return std::ranges::none_of(displayText(), [](QChar c) { return c.isDigit(); });
}

void DateBox::step(int days, int months) {
    if (const QDate shown = date(); shown.isValid())
        setDate(shown.addDays(days).addMonths(months));
    else if (onStepWithoutDate)
        guarded(onStepWithoutDate);
}

} // namespace forms
