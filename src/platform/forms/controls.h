#pragma once

#include "platform/forms/layout.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <optional>

namespace forms {

/// Plain text that is never clipped: its font gives way when its place is too small. A label more than two
/// lines high wraps its text and fills from the top.
class Label : public QLabel {
public:
    Label(const LabelLayout& layout, QWidget* parent);
    void setBackground(QRgb colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_boxed;
    std::optional<QRgb> m_background;
};

/// A button that Enter presses, and that shows plainly when it has the focus.
class Button : public QPushButton {
public:
    Button(const QString& caption, QWidget* parent);
    /// A "&" marks the access key, which the button's form looks after.
    void setCaption(const QString& caption);
    void setBackground(QRgb colour);
    bool hasAccessKey(int key) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QRgb m_background = colour::Button;
};

/// An entry box. It lights up and selects its text when the operator comes to it.
class TextBox : public QLineEdit {
public:
    TextBox(const BoxLayout& layout, QWidget* parent);

    /// Shows `text` from its beginning, however long it is.
    void setText(const QString& text);
    QString trimmed() const { return text().trimmed(); }
    bool isEmpty() const { return trimmed().isEmpty(); }
    /// The number that the text begins with.
    double number() const;
    /// Shows plain number text.
    void setNumber(double number);

    void setFocusColour(QRgb colour) { m_focusColour = colour; }
    void setLit(bool lit);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void keepWithinLimit();

    KeyFilter m_filter;
    int m_limit;
    qsizetype m_lengthBeforeEdit = 0;
    QRgb m_focusColour = colour::FocusYellow;
};

/// Whether the key is Ctrl with a letter that means something in a text box, and so is no menu's shortcut.
bool isEditingShortcut(const QKeyEvent& key);

/// Gives a widget a solid background.
void fillBackground(QWidget& widget, QRgb colour);

} // namespace forms
