#include "formula.h"

namespace templates {
namespace {

/// `broken` with one more line break, at the first blank of `text` after a share of its length.
Formula brokenAfter(const Formula& broken, const Formula& text, const char* share) {
    return Formula::of("REPLACE(%1;FIND(%3;%2&%3;LEN(%2)*%5-2);1;%4)",
                       {broken, text, " ", newLine(), Formula::of(share)});
}

} // namespace

Formula::Formula(const QString& text)
    : m_code('"' + QString(text).replace('"', "\"\"") + '"'), m_entry(text) {}

Formula::Formula(int number) : m_code(QString::number(number)), m_entry(m_code) {}

Formula Formula::of(const QString& pattern, const std::vector<Formula>& arguments) {
    Formula formula;
    formula.m_code.clear();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1].isDigit())
            formula.m_code += arguments.at(pattern[++i].digitValue() - 1).code();
        else
            formula.m_code += pattern[i];
    }
    formula.m_entry = '=' + formula.m_code;
    return formula;
}

Formula operator+(const Formula& first, const Formula& second) {
    return Formula::of("%1&%2", {first, second});
}

Formula when(const Formula& condition, const Formula& then, const Formula& otherwise) {
    return Formula::of("IF(%1;%2;%3)", {condition, then, otherwise});
}

Formula filled(const Formula& text) {
    return Formula::of("%1<>%2", {text, ""});
}

Formula labelled(const Formula& label, const Formula& text) {
    return when(filled(text), label + text);
}

Formula joined(const Formula& separator, const std::vector<Formula>& parts) {
    Formula all = labelled(separator, parts.front());
    for (size_t i = 1; i < parts.size(); ++i)
        all = all + labelled(separator, parts[i]);
    return Formula::of("MID(%1;LEN(%2)+1;9999)", {all, separator});
}

Formula newLine() {
    return " " + Formula::of("CHAR(10)");
}

Formula stacked(const std::vector<Formula>& parts) {
    return joined(newLine(), parts);
}

Formula lineOf(const Formula& stack, int line) {
    // With more blanks for each break than the whole text has characters, each line lies in a stretch of its
    // own.
    constexpr int kStretch = 1500;
    return Formula::of("TRIM(MID(SUBSTITUTE(%1;CHAR(10);REPT(%2;%3));%4;%3))",
                       {stack, " ", kStretch, (line - 1) * kStretch + 1});
}

Formula inTwoLines(const Formula& text, int width) {
    return when(Formula::of("LEN(%1)<=%2", {text, width}), text, brokenAfter(text, text, "1/2"));
}

Formula inThreeLines(const Formula& text) {
    return brokenAfter(brokenAfter(text, text, "2/3"), text, "1/3");
}

Formula cutAtWord(const Formula& text, const Formula& width) {
    // The last blank of the first width + 1 characters is found as the one that is replaced by CHAR(1).
    const Formula head = Formula::of("LEFT(%1;%2+1)", {text, width});
    const Formula blanks = Formula::of("LEN(%1)-LEN(SUBSTITUTE(%1;%2;%3))", {head, " ", ""});
    const Formula lastBlank = Formula::of("FIND(CHAR(1);SUBSTITUTE(%1;%2;CHAR(1);%3))", {head, " ", blanks});
    return when(
        Formula::of("LEN(%1)<=%2", {text, width}), text,
        Formula::of("TRIM(LEFT(%1;%2))", {text, when(Formula::of("%1=0", {blanks}), width, lastBlank)}));
}

} // namespace templates
