/*
 * Paints a white strip with a rule along its bottom edge, the icon at the left, and two texts in
 * one shared rectangle, one at its right and the large one at its left.
 */
#include "company/banner.h"

#include "app/artwork.h"
#include "platform/forms/layout.h"

#include <QPainter>

namespace company {

void Banner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), forms::colour::White);
    painter.fillRect(0, height() - 1, width(), 1, forms::colour::Rule);

    // For a height of 60 the margin is 10 and the icon 40 square, so the words start at 60.
    const int margin = height() / 6;
    const int side = height() - 2 * margin;
    app::icon(app::Picture::Program).paint(&painter, margin, margin, side, side);

    const QRect words = rect().adjusted(side + 2 * margin, 0, -2 * margin, 0);
    painter.setPen(forms::colour::Accent);
    painter.drawText(words, Qt::AlignRight | Qt::AlignVCenter, "GST billing and accounts");
    QFont large = font();
    large.setPointSizeF(large.pointSizeF() * 2.2);
    large.setBold(true);
    painter.setFont(large);
    painter.drawText(words, Qt::AlignVCenter, "Tolvane");
}

} // namespace company
