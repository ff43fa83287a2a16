#include "platform/forms/controls.h"

#include "platform/forms/application.h"
#include "platform/values/number.h"

#include <QKeyEvent>
#include <QPainter>

namespace forms {
namespace {

constexpr int kTextInset = 4;
constexpr double kSmallestPoints = 6;

void drawFitted(QPainter& painter, const QRect& place, int flags, const QString& text) {
    QFont font = painter.font();
    const auto fits = [&] {
        const QRect needed = QFontMetrics(font).boundingRect(place, flags, text);
        return needed.width() <= place.width() && needed.height() <= place.height();
    };
    while (!fits() && font.pointSizeF() > kSmallestPoints)
        font.setPointSizeF(font.pointSizeF() - 0.5);
    painter.setFont(font);
    painter.drawText(place, flags, text);
}

void drawPlate(QPainter& painter, const QRectF& place, const QPen& border, const QBrush& face) {
    const double half = border.widthF() / 2;
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(border);
    painter.setBrush(face);
    painter.drawRoundedRect(place.adjusted(half, half, -half, -half), 3, 3);
}

} // namespace

Label::Label(const LabelLayout& layout, QWidget* parent)
    : QLabel(parent), m_boxed(layout.style != LabelStyle::Plain) {
    setTextFormat(Qt::PlainText);
    setText(QString::fromUtf8(layout.caption));
    setAlignment(layout.alignment);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (layout.style == LabelStyle::Filled)
        m_background = colour::Button;
}

void Label::setBackground(QRgb colour) {
    m_background = colour;
    update();
}

void Label::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    drawPlate(painter, rect(), m_boxed ? QPen(QColor(colour::Rule)) : QPen(Qt::NoPen),
              m_background ? QBrush(QColor(*m_background)) : QBrush());

    const bool tall = height() > 2.5 * fontMetrics().height();
    const int inset = m_boxed ? kTextInset : 1;
    const int margin = tall ? inset : 0;
    int flags = static_cast<int>(alignment() & Qt::AlignHorizontal_Mask);
    flags |= tall ? Qt::AlignTop | Qt::TextWordWrap : Qt::AlignVCenter;
    painter.setPen(palette().color(QPalette::WindowText));
    drawFitted(painter, rect().adjusted(inset, margin, -inset, -margin), flags, text().remove('\r'));
}

Button::Button(const QString& caption, QWidget* parent) : QPushButton(parent) {
    setCaption(caption);
    setAttribute(Qt::WA_Hover);
}

void Button::setCaption(const QString& caption) {
    setText(caption);
    // Qt's own access keys click after a delay, which keys typed ahead would overtake.
    setShortcut({});
}

void Button::setBackground(QRgb colour) {
    m_background = colour;
    update();
}

bool Button::hasAccessKey(int key) const {
    const QKeySequence access = QKeySequence::mnemonic(text());
    return !access.isEmpty() && access[0].key() == key;
}

void Button::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter && event->key() != Qt::Key_Space)
        QPushButton::keyPressEvent(event);
    else if (!Application::keyIsHeldDown()) // or a resting finger would answer question after question
        click();
}

void Button::paintEvent(QPaintEvent*) {
    QColor face = isEnabled() ? QColor(m_background) : QColor(0xE9E9F2);
    if (isDown())
        face = face.darker(112);
    else if (isEnabled() && underMouse())
        face = face.lighter(105);

    QPainter painter(this);
    drawPlate(painter, rect(), hasFocus() ? QPen(QColor(colour::Accent), 2) : QPen(face.darker(135)), face);
    QFont captionFont = font();
    captionFont.setBold(hasFocus());
    painter.setFont(captionFont);
    painter.setPen(palette().color(QPalette::ButtonText));
    drawFitted(painter, rect().adjusted(kTextInset, 0, -kTextInset, 0),
               Qt::AlignCenter | Qt::TextShowMnemonic, text());
}

TextBox::TextBox(const BoxLayout& layout, QWidget* parent)
    : QLineEdit(parent), m_filter(layout.filter), m_limit(layout.limit) {
    setAlignment(layout.alignment | Qt::AlignVCenter);
    setReadOnly(layout.use == BoxUse::Locked);
    setEnabled(layout.use != BoxUse::Display);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    if (m_filter != KeyFilter::None)
        setAttribute(Qt::WA_InputMethodEnabled, false);

    QPalette colours = palette();
    colours.setColor(QPalette::Disabled, QPalette::Text, colour::Ink);
    colours.setColor(QPalette::Disabled, QPalette::Base, 0xF5F5F9);
    setPalette(colours);

    connect(this, &QLineEdit::textEdited, this, &TextBox::keepWithinLimit);
    connect(this, &QLineEdit::textChanged, this, [this] { m_lengthBeforeEdit = text().size(); });
}

void TextBox::setText(const QString& text) {
    QLineEdit::setText(text);
    if (!hasFocus())
        setCursorPosition(0);
}

double TextBox::number() const {
    return values::leadingNumber(text());
}

void TextBox::setNumber(double number) {
    setText(values::plainNumber(number));
}

void TextBox::setLit(bool lit) {
    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive})
        colours.setColor(group, QPalette::Base, lit ? m_focusColour : colour::White);
    setPalette(colours);
    if (lit)
        selectAll();
    else
        setCursorPosition(0);
}

void TextBox::keyPressEvent(QKeyEvent* event) {
    const bool letter = event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z;
    const bool command = event->modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
    if ((command && letter && !isEditingShortcut(*event)) ||
        (m_filter == KeyFilter::Number && event->matches(QKeySequence::Paste)))
        return;

    const QString typed = event->text();
    if (command || isReadOnly() || typed.isEmpty() || typed.front().category() == QChar::Other_Control)
        return QLineEdit::keyPressEvent(event);
    for (const QChar character : typed) {
        if (const char16_t kept = FilterKey(character.unicode(), m_filter); kept >= ' ')
            insert(QChar(kept));
    }
}

/// Takes back what an edit has put in beyond the limit, and blanks a paste's line breaks and tabs.
void TextBox::keepWithinLimit() {
    QString kept = text();
    for (QChar& character : kept) {
        if (character.category() == QChar::Other_Control)
            character = ' ';
    }
    qsizetype cursor = cursorPosition();
    if (m_limit > 0) {
        // A computed text may be longer than the limit; it is not cut, but cannot grow.
        const qsizetype room = std::max<qsizetype>(m_limit, m_lengthBeforeEdit);
        const qsizetype excess = std::clamp<qsizetype>(kept.size() - room, 0, cursor);
        cursor -= excess;
        kept.remove(cursor, excess);
    }
    if (kept != text()) {
        QLineEdit::setText(kept);
        setCursorPosition(static_cast<int>(cursor));
    }
}

bool isEditingShortcut(const QKeyEvent& key) {
    return key.modifiers().testFlag(Qt::ControlModifier) && key.key() <= Qt::Key_Z &&
           QStringView(u"ACVXYZ").contains(QChar(key.key()));
}

void fillBackground(QWidget& widget, QRgb colour) {
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Window, colour);
    widget.setPalette(colours);
    widget.setAutoFillBackground(true);
}

} // namespace forms
