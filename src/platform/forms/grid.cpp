/*
 * Feeds a Qt table view from two callbacks, one for texts and one for styles, and works out its
 * column widths and row height. The model holds the columns, the row count and both callbacks; the
 * grid holds the scale and the way widths are chosen. New columns or rows go through a model reset
 * and then a fresh layout, because widths depend on captions, font, scale and, for uncut columns,
 * the cell texts.
 */
#include "platform/forms/grid.h"

#include <QHeaderView>
#include <QStyledItemDelegate>

#include <numeric>

namespace forms {
namespace {

constexpr double kHeadingFontRatio = 0.85;
constexpr int kCaptionMargin = 10;
constexpr int kCellMargin = 7;
constexpr int kNarrowestPercent = 60;

void setColour(QWidget& widget, QPalette::ColorRole role, QRgb colour) {
    QPalette colours = widget.palette();
    colours.setColor(role, colour);
    widget.setPalette(colours);
}

/// Makes the widths add up to `room`, as far as their least widths allow.
void fit(std::vector<double>& widths, const std::vector<double>& least, double room) {
    // Widths that fall short of the room grow in proportion. Widths that exceed it each give up
    // the same share of what they have above their least: 100 and 300, with leasts of 50 and 100
    // and a room of 300, lose 0.4 of 50 and of 200, which leaves 80 and 220. The share stops at 1,
    // so no column falls below its least.
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    const double spare = total - std::accumulate(least.begin(), least.end(), 0.0);
    for (size_t i = 0; i < widths.size(); ++i) {
        if (total > 0 && total <= room)
            widths[i] *= room / total;
        else if (spare > 0)
            widths[i] -= (widths[i] - least[i]) * std::min(1.0, (total - room) / spare);
    }
}

/// Draws a text that is somewhat too long for its cell in narrower letters, so that a number keeps its
/// digits.
class SqueezingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const int room = option->rect.width() - kCellMargin;
        // Measures again before each step from 90 down to 60 percent, so the letters narrow no
        // more than needed.
        for (int percent = 90;
             percent >= kNarrowestPercent && option->fontMetrics.horizontalAdvance(option->text) > room;
             percent -= 10) {
            option->font.setStretch(percent);
            option->fontMetrics = QFontMetrics(option->font);
        }
    }
};

} // namespace

class Grid::Model : public QAbstractTableModel {
public:
    explicit Model(Grid* grid) : QAbstractTableModel(grid), m_grid(grid) {}

    // The edit runs between the two reset signals, so the view never pairs a new row count with an
    // old text callback. A reset also drops the current row and the selection.
    void change(const std::function<void()>& edit) {
        beginResetModel();
        edit();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : rows; }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(columns.size());
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || section >= columnCount({}))
            return {};
        if (role == Qt::DisplayRole)
            return columns[section].caption;
        return role == Qt::TextAlignmentRole ? alignment(section) : QVariant();
    }

    QVariant data(const QModelIndex& index, int role) const override {
        switch (role) {
        // Line breaks become blanks, as a row is only one line high.
        case Qt::DisplayRole: return text(index.row(), index.column()).replace('\n', ' ');
        case Qt::TextAlignmentRole: return alignment(index.column());
        case Qt::BackgroundRole: return colourValue(style(index).background);
        case Qt::ForegroundRole: return colourValue(style(index).foreground);
        case Qt::FontRole: return fontValue(style(index));
        default: return {};
        }
    }

    std::vector<GridColumn> columns;
    int rows = 0;
    CellText text;
    CellStyler styler;

private:
    static QVariant colourValue(std::optional<QRgb> colour) { return colour ? QColor(*colour) : QVariant(); }
    QVariant alignment(int column) const { return (columns[column].alignment | Qt::AlignVCenter).toInt(); }
    // Runs the styler anew for a cell's background, foreground and font, so a styler should be
    // quick.
    CellStyle style(const QModelIndex& index) const {
        return styler ? styler(index.row(), index.column()) : CellStyle();
    }
    QVariant fontValue(const CellStyle& style) const {
        if (!style.bold && !style.smallPrint)
            return {};
        QFont font = m_grid->font();
        if (style.bold)
            font.setBold(true);
        if (style.smallPrint)
            font.setPointSizeF(font.pointSizeF() * kHeadingFontRatio);
        return font;
    }

    Grid* m_grid;
};

Grid::Grid(QWidget* parent) : QTableView(parent), m_model(new Model(this)) {
    setModel(m_model);
    setItemDelegate(new SqueezingDelegate(this));
    setEditTriggers(NoEditTriggers);
    setSelectionBehavior(SelectRows);
    setSelectionMode(SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setHorizontalScrollMode(ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setMinimumSectionSize(kCaptionMargin);
    setColours(colour::Grid);
}

void Grid::setColumns(std::vector<GridColumn> columns, Widths widths) {
    m_model->change([&] { m_model->columns = std::move(columns); });
    m_widths = widths;
    layOutColumns();
}

void Grid::setRows(int count, CellText text) {
    m_model->change([&] {
        m_model->rows = count;
        m_model->text = std::move(text);
    });
    layOutColumns();
    scrollToTop();
}

void Grid::setStyler(CellStyler styler) {
    m_model->styler = std::move(styler);
    // A repaint is enough here; without a reset the marked row stays marked.
    viewport()->update();
}

void Grid::setColours(QRgb background, QRgb text) {
    setColour(*this, QPalette::Base, background);
    setColour(*this, QPalette::Text, text);
}

void Grid::setHeadingColour(QRgb background) {
    setColour(*horizontalHeader(), QPalette::Button, background);
}

void Grid::setSelectionColour(QRgb background) {
    setColour(*this, QPalette::Highlight, background);
    // Dark backgrounds get white text: 0x33418F has a grey value of 72 and takes white, 0xFFFFC0
    // has 245 and takes ink.
    setColour(*this, QPalette::HighlightedText, qGray(background) < 128 ? colour::White : colour::Ink);
}

int Grid::rowCount() const {
    return m_model->rows;
}

QString Grid::cellText(int row, int column) const {
    return m_model->index(row, column).data().toString();
}

int Grid::currentRow() const {
    return currentIndex().row();
}

void Grid::setCurrentRow(int row) {
    // Qt does not scroll to a cell in a hidden column, so the first shown column stands for the
    // row. A row out of range, or a grid with no shown column, gives an invalid index, which
    // clears the mark.
    int firstShown = 0;
    while (firstShown < m_model->columnCount({}) && isColumnHidden(firstShown))
        ++firstShown;
    const QModelIndex index = m_model->index(row, firstShown);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (index.isValid())
        scrollTo(index);
    else
        clearSelection();
}

void Grid::setScaleX(double scale) {
    // The layout measures with the font as it stands, so a new font must be set before this call
    // to count.
    m_scaleX = scale;
    layOutColumns();
}

void Grid::resizeEvent(QResizeEvent* event) {
    if (m_widths == Widths::Fitted)
        layOutColumns();
    QTableView::resizeEvent(event);
}

void Grid::layOutColumns() {
    QFont headingFont = font();
    headingFont.setPointSizeF(font().pointSizeF() * kHeadingFontRatio);
    horizontalHeader()->setFont(headingFont);
    // Otherwise the style's own minimum could hold the rows higher than the font asks for.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() * 5 / 4);

    std::vector<double> widths;
    std::vector<double> least;
    for (const GridColumn& column : m_model->columns) {
        int needed = QFontMetrics(headingFont).horizontalAdvance(column.caption);
        // `least` has one entry for each column already done, so its size is the number of the
        // current column.
        for (int row = 0; column.uncut && row < rowCount(); ++row)
            needed = std::max(needed, fontMetrics().horizontalAdvance(cellText(row, least.size())));
        least.push_back(column.width > 0 ? needed + kCaptionMargin : 0);
        // 1500 twips at a scale of 1.2 make 120 pixels, unless the least width is more. A width of
        // 0 stays exactly 0, here and in fit(), and the hiding of columns below relies on that.
        widths.push_back(std::max(column.width * m_scaleX / kTwipsPerPixel, least.back()));
    }
    if (m_widths == Widths::Fitted)
        fit(widths, least, viewport()->width());

    // Rounds the edges and not the widths, so that errors do not add up: three columns of 33.4
    // become 33, 34 and 33, together 100 and not 99.
    double edge = 0;
    for (int column = 0; column < m_model->columnCount({}); ++column) {
        setColumnHidden(column, widths[column] == 0);
        setColumnWidth(column, qRound(edge + widths[column]) - qRound(edge));
        edge += widths[column];
    }
}

} // namespace forms
