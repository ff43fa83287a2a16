/*
 * Shows messages and questions in a dialog sized to its text. The text is measured first, because
 * the base class needs the size when it is constructed. Label, sign and buttons are then placed in
 * unscaled twips, and one scaling at the end fits them to the program's font. A button notes its
 * number and dismisses the dialog, and the caller reads that number after exec() returns.
 */
#include "platform/forms/message_box.h"

#include "platform/forms/dialog.h"

#include <QApplication>
#include <QPainter>

namespace forms {
namespace {

constexpr double kMargin = 300;
constexpr Size kButton{1320, 450};
constexpr double kGap = 150;
constexpr double kIconSide = 480;
constexpr int kLongestText = 2000;

QString failureTitle;

/// A message is as large as the program's font is.
double messageScale() {
    return QApplication::font().pointSizeF() / kDesignPoints;
}

Size textSize(const QString& text) {
    // The dialog is scaled by messageScale() later, so that factor is taken out here. A 13 point
    // font gives a scale of 1.333 and 11.25 twips to the pixel: a text 200 pixels wide needs 2340
    // twips, which the lower limit raises to 3900.
    const double twipsPerPixel = kTwipsPerPixel / messageScale();
    const QRect widest(0, 0, qRound(8400 / twipsPerPixel), 0);
    const QRect needed = QFontMetrics(QApplication::font()).boundingRect(widest, Qt::TextWordWrap, text);
    return {std::clamp(needed.width() * twipsPerPixel + 90, 3900.0, 9000.0),
            std::min(needed.height() * twipsPerPixel + 90, 6000.0)};
}

/// A red disc with a white cross, drawn so that it looks the same under any desktop theme.
QPixmap stopSign() {
    // Three times the 32 pixels that kIconSide comes to at scale 1, so that the sign stays sharp
    // when it is enlarged.
    constexpr int kSide = 96;
    QPixmap sign(kSide, kSide);
    sign.fill(Qt::transparent);
    QPainter painter(&sign);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0xC6, 0x28, 0x28));
    painter.drawEllipse(QRectF(4, 4, kSide - 8, kSide - 8));
    painter.setPen(QPen(Qt::white, 11, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(31, 31), QPointF(65, 65));
    painter.drawLine(QPointF(65, 31), QPointF(31, 65));
    return sign;
}

class MessageBox : public Dialog {
public:
    MessageBox(const QString& text, const QString& title, const QStringList& buttons, Icon icon = Icon::None)
        : MessageBox(text, title, buttons, textSize(text.left(kLongestText).remove('\r')), icon) {}

    QString message() const override { return m_text; }
    /// The number of the button pressed; -1 for none.
    int pressed() const { return m_pressed; }
    /// Makes this button the one that Enter presses.
    void standOn(int number) { m_standing = m_buttons.at(number); }

protected:
    void showEvent(QShowEvent* event) override {
        Dialog::showEvent(event);
        if (m_standing)
            m_standing->setFocus();
    }
    bool Form_KeyDown(int key) override {
        // Esc leaves the pressed number at -1, which askYesNo() reports as Dismissed.
        if (key == Qt::Key_Escape)
            dismiss();
        return key == Qt::Key_Escape || pressAccessKey(key);
    }

private:
    MessageBox(const QString& text, const QString& title, const QStringList& buttons, Size area, Icon icon)
        : Dialog(title.isEmpty() ? QApplication::applicationName() : title,
                 {area.width + 2 * kMargin + iconRoom(icon), area.height + kButton.height + 2.5 * kMargin}),
          m_text(text) {
        const double textLeft = kMargin + iconRoom(icon);
        // Only the shown text is cut; message() still returns all of it.
        addLabel({"", {textLeft, kMargin, area.width, area.height}}).setText(text.left(kLongestText));
        if (icon != Icon::None) {
            auto* picture = new QLabel(this);
            place(*picture, {kMargin, kMargin, kIconSide, kIconSide});
            picture->setScaledContents(true);
            picture->setPixmap(stopSign());
            picture->setAccessibleName("Stop");
        }
        // Places the last button's right edge at that of the text. Without a sign, two buttons
        // under a text 3900 wide start at 1410 and 2880, and 2880 + 1320 equals 300 + 3900.
        double left =
            textLeft + area.width + kGap - static_cast<double>(buttons.size()) * (kButton.width + kGap);
        for (int number = 0; number < buttons.size(); ++number, left += kButton.width + kGap) {
            m_buttons << &addButton(buttons[number],
                                    {left, area.height + 1.9 * kMargin, kButton.width, kButton.height},
                                    [this, number] {
                                        m_pressed = number;
                                        dismiss();
                                    });
        }
        scale(messageScale(), messageScale());
    }

    static double iconRoom(Icon icon) { return icon == Icon::None ? 0 : kIconSide + kGap; }

    QString m_text;
    int m_pressed = -1;
    QList<QWidget*> m_buttons;
    QWidget* m_standing = nullptr;
};

} // namespace

void showMessage(const QString& text, const QString& title, Icon icon) {
    MessageBox(text, title, {QStringLiteral("OK")}, icon).exec();
}

void showFailure(const QString& text) {
    // Until a title is set this one is empty, and the dialog shows the application's name.
    showMessage(text, failureTitle);
}

void setFailureTitle(const QString& title) {
    failureTitle = title;
}

Answer askYesNo(const QString& text, const QString& title, Answer standing) {
    MessageBox question(text, title, {QStringLiteral("&Yes"), QStringLiteral("&No")});
    // The buttons are numbered from 0 in the order of Answer, which both casts rely on. `standing`
    // must be Yes or No, as there is no button for Dismissed.
    question.standOn(static_cast<int>(standing));
    question.exec();
    return question.pressed() < 0 ? Answer::Dismissed : static_cast<Answer>(question.pressed());
}

} // namespace forms
