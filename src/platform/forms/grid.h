#pragma once

#include "platform/forms/layout.h"

#include <QTableView>

#include <functional>
#include <optional>
#include <vector>

namespace forms {

struct GridColumn {
    QString caption;
    /// In twips as designed; the grid scales it. 0 hides the column.
    double width = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    /// The column widens until none of its cells is cut. Every cell is measured: for short lists only.
    bool uncut = false;
};

struct CellStyle {
    std::optional<QRgb> background;
    std::optional<QRgb> foreground;
    bool bold = false;
    bool smallPrint = false;
};

/// A read-only grid that asks for the texts of the rows on the screen only, so that any number of rows
/// shows at once.
class Grid : public QTableView {
public:
    using CellText = std::function<QString(int row, int column)>;
    using CellStyler = std::function<CellStyle(int row, int column)>;

    enum class Widths {
        /// As designed, or as wide as the caption needs; the grid scrolls sideways when they do not fit.
        AsDesigned,
        /// In the designed proportions, so that together they fill the grid.
        Fitted
    };

    explicit Grid(QWidget* parent);

    void setColumns(std::vector<GridColumn> columns, Widths widths = Widths::AsDesigned);
    /// Shows `count` rows from the top. What `text` reads must last until the rows are set again.
    void setRows(int count, CellText text);
    void clearRows() { setRows(0, {}); }
    void setStyler(CellStyler styler);
    void setColours(QRgb background, QRgb text = colour::Ink);
    void setHeadingColour(QRgb background);
    void setSelectionColour(QRgb background);

    int rowCount() const;
    QString cellText(int row, int column) const;
    /// -1 when no row is marked.
    int currentRow() const;
    /// Marks a row and brings it into view; a row that is not there marks none.
    void setCurrentRow(int row);

    /// Called by the form when it is scaled.
    void setScaleX(double scale);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyboardSearch(const QString&) override {}

private:
    class Model;

    void layOutColumns();

    Model* m_model;
    Widths m_widths = Widths::AsDesigned;
    double m_scaleX = 1;
};

} // namespace forms
