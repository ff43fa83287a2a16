#pragma once

#include <QString>

#include <vector>

namespace templates {

/// What a cell shows: a fixed text, or an expression in the functions that Excel 97 has.
class Formula {
public:
    Formula(const char* text = "") : Formula(QString(text)) {}
    Formula(const QString& text);
    Formula(int number);

    /// An expression in Calc's English notation, with the arguments in the places of %1 to %9.
    static Formula of(const QString& pattern, const std::vector<Formula>& arguments = {});

    const QString& code() const { return m_code; }
    /// As it is typed into a cell.
    const QString& entry() const { return m_entry; }

private:
    QString m_code;
    QString m_entry;
};

/// The one text after the other.
Formula operator+(const Formula& first, const Formula& second);

Formula when(const Formula& condition, const Formula& then, const Formula& otherwise = "");
Formula filled(const Formula& text);
/// `label` and `text`, or nothing when there is no text.
Formula labelled(const Formula& label, const Formula& text);
/// The parts that are not empty, with `separator` between them.
Formula joined(const Formula& separator, const std::vector<Formula>& parts);

/// A line break. It comes after a blank, which keeps the words apart where the break is not shown.
Formula newLine();
/// The parts that are not empty, each on a line of its own.
Formula stacked(const std::vector<Formula>& parts);
/// One line, from 1, of a stacked text.
Formula lineOf(const Formula& stack, int line);
/// A text of more than `width` characters, broken at a blank near its middle.
Formula inTwoLines(const Formula& text, int width);
/// A text broken into three lines of about the same length.
Formula inThreeLines(const Formula& text);
/// As many of the words of a text as `width` characters hold, or its first `width` characters where a word is
/// longer. Best given a reference, which it reads several times.
Formula cutAtWord(const Formula& text, const Formula& width);

} // namespace templates
