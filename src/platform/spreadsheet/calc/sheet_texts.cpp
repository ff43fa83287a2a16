// The texts that a sheet shows, and the boxes that they are shown in.

#include "states.h"

#include <QStringList>

#include <limits>
#include <optional>
#include <vector>

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRangeContainer.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>

namespace spreadsheet {
namespace {

constexpr auto kReadFailed = "The sheet's texts could not be read.";
constexpr auto kWriteFailed = "A text could not be written.";

double toPoints(double length) {
    return length * 72 / 2540;
}

/// Whether a cell lies in one of the ranges.
bool within(const Sequence<css::table::CellRangeAddress>& ranges, sal_Int32 row, sal_Int32 column) {
    for (const auto& range : ranges)
        if (row >= range.StartRow && row <= range.EndRow && column >= range.StartColumn &&
            column <= range.EndColumn)
            return true;
    return false;
}

/// The names of a cell's type for one script, in the order in which fontOf() reads them.
struct FontNames {
    const char* family;
    const char* size;
    const char* posture;
    const char* weight;
};
constexpr FontNames kWestern{"CharFontName", "CharHeight", "CharPosture", "CharWeight"};
constexpr FontNames kAsian{"CharFontNameAsian", "CharHeightAsian", "CharPostureAsian", "CharWeightAsian"};
constexpr FontNames kComplex{"CharFontNameComplex", "CharHeightComplex", "CharPostureComplex",
                             "CharWeightComplex"};
/// Of the sizes, the Western first.
constexpr const char* kSizes[] = {kWestern.size, kAsian.size, kComplex.size};

/// A script's type from the four values that its names read, from `at` on.
ShownFont fontOf(const Sequence<Any>& look, sal_Int32 at) {
    ShownFont font;
    rtl::OUString family;
    look[at] >>= family;
    font.family = fromUno(family);
    float height = 0;
    look[at + 1] >>= height;
    font.size = height;
    css::awt::FontSlant slant = css::awt::FontSlant_NONE;
    look[at + 2] >>= slant;
    font.italic = slant == css::awt::FontSlant_ITALIC || slant == css::awt::FontSlant_OBLIQUE;
    float weight = 0;
    look[at + 3] >>= weight;
    font.bold = weight >= css::awt::FontWeight::SEMIBOLD;
    return font;
}

/// The box of the cell, with its type: all of a ShownText but the text.
ShownText boxAt(const Reference<css::sheet::XSpreadsheet>& sheet, sal_Int32 row, sal_Int32 column) {
    std::vector<rtl::OUString> names;
    for (const FontNames& script : {kWestern, kAsian, kComplex})
        for (const char* name : {script.family, script.size, script.posture, script.weight})
            names.emplace_back(rtl::OUString::createFromAscii(name));
    names.emplace_back("ParaIndent");
    const Sequence<rtl::OUString> kLook(names.data(), static_cast<sal_Int32>(names.size()));
    const auto cell = sheet->getCellRangeByPosition(column, row, column, row);
    const auto merged = sheet->createCursorByRange(as<css::sheet::XSheetCellRange>(cell));
    merged->collapseToMergedArea();
    const auto look = as<css::beans::XMultiPropertySet>(cell)->getPropertyValues(kLook);
    css::awt::Size size;
    as<css::beans::XPropertySet>(merged)->getPropertyValue("Size") >>= size;
    const auto area = as<css::sheet::XCellRangeAddressable>(merged)->getRangeAddress();
    ShownText shown{
        .range = {{area.StartRow + 1, area.StartColumn + 1}, {area.EndRow + 1, area.EndColumn + 1}}};
    const ShownFont western = fontOf(look, 0);
    shown.font = western.family;
    shown.fontSize = western.size;
    shown.bold = western.bold;
    shown.italic = western.italic;
    shown.asian = fontOf(look, 4);
    shown.complex = fontOf(look, 8);
    sal_Int16 indent = 0;
    look[12] >>= indent;
    shown.indent = toPoints(indent);
    shown.width = toPoints(size.Width);
    shown.height = toPoints(size.Height);
    return shown;
}

/// The names of the sizes of the three scripts' type, and `more`.
Sequence<rtl::OUString> sizesAnd(std::optional<rtl::OUString> more = std::nullopt) {
    std::vector<rtl::OUString> names;
    for (const char* size : kSizes)
        names.emplace_back(rtl::OUString::createFromAscii(size));
    if (more)
        names.push_back(*more);
    return {names.data(), static_cast<sal_Int32>(names.size())};
}

/// Sets the type of `range` in its three scripts to their sizes `before`, times `scale`, and the values
/// `more` of the names that follow the sizes in `names`.
void scaleType(const Reference<css::beans::XMultiPropertySet>& range, const Sequence<rtl::OUString>& names,
               const Sequence<Any>& before, double scale, std::initializer_list<Any> more = {}) {
    std::vector<Any> after;
    for (const Any& size : before) {
        float points = 0;
        size >>= points;
        after.emplace_back(static_cast<float>(points * scale));
    }
    after.insert(after.end(), more);
    range->setPropertyValues(names, {after.data(), static_cast<sal_Int32>(after.size())});
}

/// `text` with each of its line ends made one "\n". The engine ends a paragraph at each "\r\n", "\n\r", "\r"
/// or "\n" of a text that it is given, so the paragraphs of this one are where its "\n" are.
QString withPlainLineEnds(const QString& text) {
    const auto endsLine = [](QChar letter) { return letter == '\r' || letter == '\n'; };
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!endsLine(text[i])) {
            plain.append(text[i]);
            continue;
        }
        plain.append('\n');
        if (i + 1 < text.size() && endsLine(text[i + 1]) && text[i + 1] != text[i])
            ++i;
    }
    return plain;
}

/// Moves the end of `cursor`'s selection so many places to the right, in steps that its call can take.
void goRight(const Reference<css::text::XTextCursor>& cursor, qsizetype places, bool expand) {
    constexpr qsizetype kMostStep = std::numeric_limits<sal_Int16>::max();
    for (; places > kMostStep; places -= kMostStep)
        cursor->goRight(kMostStep, expand);
    cursor->goRight(static_cast<sal_Int16>(places), expand);
}

} // namespace

std::vector<ShownText> Sheet::shownTexts() const {
    TextBoxes none;
    return shownTexts(none);
}

std::vector<ShownText> Sheet::shownTexts(TextBoxes& known) const {
    return m_state->engine->run(kReadFailed, [&] {
        const auto cursor = m_state->sheet->createCursor();
        as<css::sheet::XUsedAreaCursor>(cursor)->gotoEndOfUsedArea(false);
        const auto end = as<css::sheet::XCellRangeAddressable>(cursor)->getRangeAddress();
        const auto used = m_state->sheet->getCellRangeByPosition(0, 0, end.EndColumn, end.EndRow);
        const auto values = as<css::sheet::XCellRangeData>(used)->getDataArray();
        const auto visible = as<css::sheet::XCellRangesQuery>(used)->queryVisibleCells()->getRangeAddresses();

        std::vector<ShownText> texts;
        for (sal_Int32 row = 0; row < values.getLength(); ++row) {
            for (sal_Int32 column = 0; column < values[row].getLength(); ++column) {
                rtl::OUString text;
                if (!(values[row][column] >>= text) || text.isEmpty() || !within(visible, row, column))
                    continue;
                auto box = known.find({row, column});
                if (box == known.end())
                    box = known.emplace(std::pair{row, column}, boxAt(m_state->sheet, row, column)).first;
                ShownText shown = box->second;
                shown.text = fromUno(text);
                texts.push_back(std::move(shown));
            }
        }
        return texts;
    });
}

void Sheet::showText(Cell cell, const QString& text, double fontSize, double lineSpacing) {
    // Meanwhile a print fits its next text.
    m_state->engine->runMeanwhile(kWriteFailed, [state = m_state, cell, text, fontSize, lineSpacing] {
        const auto content =
            as<css::text::XText>(state->sheet->getCellByPosition(cell.column - 1, cell.row - 1));
        const QStringList lines = text.split('\n');
        const bool spaced = lineSpacing > 1 && lines.size() > 1;
        const QString blank(kSpacingBlank);
        const QString written = spaced ? withPlainLineEnds(lines.join(blank + '\n') + blank) : text;
        content->setString(toUno(written));
        const auto cellType = as<css::beans::XMultiPropertySet>(content);
        const Sequence<rtl::OUString> sizes = sizesAnd();
        const auto before = cellType->getPropertyValues(sizes);
        float western = 0;
        before[0] >>= western;
        const double scale = western > 0 ? fontSize / western : 1;
        scaleType(cellType, sizesAnd("ShrinkToFit"), before, scale, {Any(false)});
        if (!spaced)
            return;
        // The last place of each paragraph, the blank at the end of its line, the last line too, so that each
        // line's type stands as far below its top; it is of its line's last script, so each script's size is
        // set on it. Each call waits for the engine, and reading the paragraphs back would take eight of them
        // a line, which a print of a few such texts feels: the places are known from the text as written, and
        // one cursor steps from each to the next, counting a paragraph's end as one place.
        const auto cursor = content->createTextCursor();
        cursor->gotoStart(false);
        const auto blankType = as<css::beans::XMultiPropertySet>(cursor);
        qsizetype at = 0;
        qsizetype end = 0;
        for (const QString& paragraph : written.split('\n')) {
            end += paragraph.size();
            // An empty first paragraph has no place before its end, and takes the size where it begins.
            if (end > 0) {
                goRight(cursor, end - 1 - at, false);
                goRight(cursor, 1, true);
                at = end;
            }
            scaleType(blankType, sizes, before, scale * lineSpacing);
            ++end;
        }
    });
}

void Sheet::keepTextSizes(const std::vector<Cell>& cells) {
    if (cells.empty())
        return;
    // Meanwhile a print fits its texts.
    m_state->engine->runMeanwhile(kWriteFailed, [state = m_state, cells] {
        // All in one call, as a print has a hundred or more of them.
        const auto ranges = as<css::sheet::XSheetCellRangeContainer>(
            as<css::lang::XMultiServiceFactory>(state->document)
                ->createInstance("com.sun.star.sheet.SheetCellRanges"));
        const sal_Int16 sheet = as<css::sheet::XCellRangeAddressable>(state->sheet)->getRangeAddress().Sheet;
        std::vector<css::table::CellRangeAddress> addresses;
        addresses.reserve(cells.size());
        for (const Cell& cell : cells)
            addresses.push_back({sheet, cell.column - 1, cell.row - 1, cell.column - 1, cell.row - 1});
        ranges->addRangeAddresses({addresses.data(), static_cast<sal_Int32>(addresses.size())}, false);
        setProperty(ranges, "ShrinkToFit", false);
    });
}

void Sheet::awaitTexts() const {
    m_state->engine->run(kWriteFailed, [] {});
}

} // namespace spreadsheet
