#include "platform/forms/message_box.h"

#include "platform/forms/dialog.h"

#include <QApplication>

namespace forms {
namespace {

constexpr double kMargin = 300;
constexpr Size kButton{1320, 450};
constexpr double kGap = 150;
constexpr int kLongestText = 2000;

QString failureTitle;

/// A message is as large as the program's font is.
double messageScale() {
    return QApplication::font().pointSizeF() / kDesignPoints;
}

Size textSize(const QString& text) {
    const double twipsPerPixel = kTwipsPerPixel / messageScale();
    const QRect widest(0, 0, qRound(8400 / twipsPerPixel), 0);
    const QRect needed = QFontMetrics(QApplication::font()).boundingRect(widest, Qt::TextWordWrap, text);
    return {std::clamp(needed.width() * twipsPerPixel + 90, 3900.0, 9000.0),
            std::min(needed.height() * twipsPerPixel + 90, 6000.0)};
}

class MessageBox : public Dialog {
public:
    MessageBox(const QString& text, const QString& title, const QStringList& buttons)
        : MessageBox(text, title, buttons, textSize(text.left(kLongestText).remove('\r'))) {}

    QString message() const override { return m_text; }
    /// The number of the button pressed; -1 for none.
    int pressed() const { return m_pressed; }

protected:
    bool Form_KeyDown(int key) override {
        if (key == Qt::Key_Escape)
            dismiss();
        return key == Qt::Key_Escape || pressAccessKey(key);
    }

private:
    MessageBox(const QString& text, const QString& title, const QStringList& buttons, Size area)
        : Dialog(title.isEmpty() ? QApplication::applicationName() : title,
                 {area.width + 2 * kMargin, area.height + kButton.height + 2.5 * kMargin}),
          m_text(text) {
        addLabel({"", {kMargin, kMargin, area.width, area.height}}).setText(text.left(kLongestText));
        double left =
            kMargin + area.width + kGap - static_cast<double>(buttons.size()) * (kButton.width + kGap);
        for (int number = 0; number < buttons.size(); ++number, left += kButton.width + kGap) {
            addButton(buttons[number], {left, area.height + 1.9 * kMargin, kButton.width, kButton.height},
                      [this, number] {
                          m_pressed = number;
                          dismiss();
                      });
        }
        scale(messageScale(), messageScale());
    }

    QString m_text;
    int m_pressed = -1;
};

} // namespace

void showMessage(const QString& text, const QString& title) {
    MessageBox(text, title, {QStringLiteral("OK")}).exec();
}

void showFailure(const QString& text) {
    showMessage(text, failureTitle);
}

void setFailureTitle(const QString& title) {
    failureTitle = title;
}

Answer askYesNo(const QString& text, const QString& title) {
    MessageBox question(text, title, {QStringLiteral("&Yes"), QStringLiteral("&No")});
    question.exec();
    return question.pressed() < 0 ? Answer::Dismissed : static_cast<Answer>(question.pressed());
}

} // namespace forms
