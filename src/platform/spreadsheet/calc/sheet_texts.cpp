// The texts that a sheet shows, and the boxes that they are shown in.

#include "states.h"

#include <QStringList>

#include <com/sun/star/awt/FontSlant.hpp>
#include <com/sun/star/awt/FontWeight.hpp>
#include <com/sun/star/awt/Size.hpp>
#include <com/sun/star/beans/XMultiPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XUsedAreaCursor.hpp>
#include <com/sun/star/table/XColumnRowRange.hpp>
#include <com/sun/star/table/XTableColumns.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>
#include <com/sun/star/text/XTextRange.hpp>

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

/// The box of the cell, with its type: all of a ShownText but the text.
ShownText boxAt(const Reference<css::sheet::XSpreadsheet>& sheet, sal_Int32 row, sal_Int32 column) {
    const rtl::OUString names[] = {"CharFontName", "CharHeight", "CharPosture", "CharWeight", "ParaIndent"};
    const Sequence<rtl::OUString> kLook(names, std::size(names));
    const auto cell = sheet->getCellRangeByPosition(column, row, column, row);
    const auto merged = sheet->createCursorByRange(as<css::sheet::XSheetCellRange>(cell));
    merged->collapseToMergedArea();
    const auto look = as<css::beans::XMultiPropertySet>(cell)->getPropertyValues(kLook);
    css::awt::Size size;
    as<css::beans::XPropertySet>(merged)->getPropertyValue("Size") >>= size;
    const auto area = as<css::sheet::XCellRangeAddressable>(merged)->getRangeAddress();
    ShownText shown{
        .range = {{area.StartRow + 1, area.StartColumn + 1}, {area.EndRow + 1, area.EndColumn + 1}}};
    rtl::OUString font;
    look[0] >>= font;
    shown.font = fromUno(font);
    float height = 0;
    look[1] >>= height;
    shown.fontSize = height;
    css::awt::FontSlant slant = css::awt::FontSlant_NONE;
    look[2] >>= slant;
    shown.italic = slant == css::awt::FontSlant_ITALIC || slant == css::awt::FontSlant_OBLIQUE;
    float weight = 0;
    look[3] >>= weight;
    shown.bold = weight >= css::awt::FontWeight::SEMIBOLD;
    sal_Int16 indent = 0;
    look[4] >>= indent;
    shown.indent = toPoints(indent);
    shown.width = toPoints(size.Width);
    shown.height = toPoints(size.Height);
    return shown;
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
    m_state->engine->run(kWriteFailed, [&] {
        const auto content = m_state->sheet->getCellByPosition(cell.column - 1, cell.row - 1);
        const QStringList lines = text.split('\n');
        const bool spaced = lineSpacing > 1 && lines.size() > 1;
        as<css::text::XTextRange>(content)->setString(toUno(spaced ? lines.join(" \n") + ' ' : text));
        const rtl::OUString names[] = {"CharHeight", "ShrinkToFit"};
        const Any values[] = {Any(static_cast<float>(fontSize)), Any(false)};
        as<css::beans::XMultiPropertySet>(content)->setPropertyValues({names, 2}, {values, 2});
        if (!spaced)
            return;
        // A line is as high as its largest letter: the blank at the end of each line, the last too, so that
        // each line's type stands as far below its top.
        const auto text = as<css::text::XText>(content);
        const auto paragraphs = as<css::container::XEnumerationAccess>(text)->createEnumeration();
        while (paragraphs->hasMoreElements()) {
            const auto paragraph = as<css::text::XTextRange>(paragraphs->nextElement());
            const auto blank = text->createTextCursorByRange(paragraph->getEnd());
            blank->goLeft(1, true);
            setProperty(blank, "CharHeight", static_cast<float>(fontSize * lineSpacing));
        }
    });
}

} // namespace spreadsheet
