/*
 * Paints the program's pictures with QPainter from lists of coordinates instead of loading image
 * files. drawingOf() gives a picture's tile colour, strokes and circles on a 32 x 32 grid, and
 * draw() scales that grid to whatever rectangle it is given. icon() wraps a DrawnIcon, which calls
 * draw() afresh for the size Qt asks for. Background paints the ruled page and calls the same
 * draw() for the emblem beside the name.
 */
#include "app/artwork.h"

#include "platform/forms/layout.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>

namespace app {
namespace {

/// White strokes on a coloured tile of 32 x 32.
struct Drawing {
    QRgb tile;
    /// Each a run of x, y pairs.
    std::vector<std::vector<double>> lines;
    // The box around each circle as x, y, width, height: {12, 7, 8, 8} is a circle of radius 4
    // about (16, 11).
    std::vector<QRectF> circles;
};

Drawing drawingOf(Picture picture) {
    switch (picture) {
    case Picture::Party:
        return {0x3F6FB5, {{8, 25, 9, 21, 13, 18.5, 19, 18.5, 23, 21, 24, 25, 8, 25}}, {{12, 7, 8, 8}}};
    case Picture::Item:
        return {0xB9772B,
                {{16, 6.5, 25, 11, 25, 21, 16, 25.5, 7, 21, 7, 11, 16, 6.5},
                 {7, 11, 16, 15.5, 25, 11},
                 {16, 15.5, 16, 25.5}}};
    case Picture::Invoice:
        return {0x2E8B62,
                {{10.5, 8, 21.5, 8},
                 {10.5, 12.5, 21.5, 12.5},
                 {14, 8, 17, 9.5, 18, 12.5, 17, 15.5, 14, 17, 11, 17, 19, 25}}};
    case Picture::Quotation:
        return {0x8256A8,
                {{9, 6, 19, 6, 23, 10, 23, 26, 9, 26, 9, 6},
                 {13, 13, 19, 13},
                 {13, 17, 19, 17},
                 {13, 21, 16, 21}}};
    case Picture::Lorry:
        return {0xC2563F,
                {{7.5, 21, 5.5, 21, 5.5, 9.5, 18, 9.5, 18, 21, 13.5, 21},
                 {18, 13, 23, 13, 26.5, 17, 26.5, 21, 25, 21}},
                {{8, 19, 5, 5}, {19.5, 19, 5, 5}}};
    case Picture::Chart:
        return {0x26869B, {{7, 7, 7, 25, 25, 25}, {12, 21, 12, 17}, {17, 21, 17, 13}, {22, 21, 22, 9}}};
    case Picture::Table:
        return {0x56688A,
                {{7, 8, 25, 8, 25, 24, 7, 24, 7, 8}, {7, 13.5, 25, 13.5}, {7, 19, 25, 19}, {13, 8, 13, 24}}};
    case Picture::Envelope: return {0xA58A1F, {{6, 9, 26, 9, 26, 23, 6, 23, 6, 9, 16, 17.5, 26, 9}}};
    case Picture::Video: return {0xB2436B, {{14, 11.5, 21, 16, 14, 20.5, 14, 11.5}}, {{6, 6, 20, 20}}};
    // Leaves the switch for the drawing below it, which therefore also serves a value that has no
    // case.
    case Picture::Program: break;
    }
    // The "T" of an account, with its two sides in balance.
    return {forms::colour::Accent,
            {{7, 9, 25, 9},
             {16, 9, 16, 25},
             {8, 15, 12, 15},
             {8, 20, 12, 20},
             {20, 15, 24, 15},
             {20, 20, 24, 20}}};
}

void draw(QPainter& painter, const QRectF& place, Picture picture) {
    const Drawing drawing = drawingOf(picture);
    // Saved and restored so that the scale, pen and brush set here do not reach what the caller
    // paints next.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(place.topLeft());
    // What follows is in grid units, the pen too: in a place 64 pixels square the 1.7 stroke comes
    // out 3.4 pixels wide.
    painter.scale(place.width() / 32, place.height() / 32);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(drawing.tile));
    painter.drawRoundedRect(QRectF(1, 1, 30, 30), 7, 7);

    painter.setPen(QPen(Qt::white, 1.7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    for (const std::vector<double>& line : drawing.lines) {
        QPolygonF points;
        // The test on i + 1 keeps an empty run, or an odd last number, from being read past its
        // end.
        for (size_t i = 0; i + 1 < line.size(); i += 2)
            points << QPointF(line[i], line[i + 1]);
        painter.drawPolyline(points);
    }
    for (const QRectF& circle : drawing.circles)
        painter.drawEllipse(circle);
    painter.restore();
}

class DrawnIcon : public QIconEngine {
public:
    explicit DrawnIcon(Picture picture) : m_picture(picture) {}

    QIconEngine* clone() const override { return new DrawnIcon(m_picture); }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        painter->setOpacity(mode == QIcon::Disabled ? 0.1 : 1);
        draw(*painter, rect, m_picture);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        QPixmap pixmap(size);
        // A new pixmap holds undefined pixels, which would otherwise show in the corners outside
        // the rounded tile.
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, pixmap.rect(), mode, state);
        return pixmap;
    }

private:
    Picture m_picture;
};

} // namespace

QIcon icon(Picture picture) {
    return QIcon(new DrawnIcon(picture));
}

void Background::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QLinearGradient paper(rect().topLeft(), rect().bottomRight());
    paper.setColorAt(0, QColor(0xFBFBFF));
    paper.setColorAt(1, QColor(0xE9EAF8));
    painter.fillRect(rect(), paper);

    // At least 1, since a height below 16 divides to 0 and the loop below would never advance.
    const int line = std::max(height() / 16, 1);
    painter.setPen(QColor(51, 65, 143, 16));
    for (int y = 0; y < height(); y += line)
        painter.drawLine(0, y, width(), y);
    painter.setPen(QColor(194, 86, 63, 40));
    for (const int x : {2 * line, 2 * line + 4, width() - 3 * line, width() - 6 * line})
        painter.drawLine(x, 0, x, height());

    QFont nameFont = font();
    nameFont.setPixelSize(line * 3 / 2);
    const QString name = QApplication::applicationName();
    // Centres the name, then moves it one line to the right to make room for the emblem. With a
    // line of 40 pixels the emblem is 80 square and starts 92 left of the name, which leaves a gap
    // of 12.
    const int left = (width() - QFontMetrics(nameFont).horizontalAdvance(name)) / 2 + line;
    draw(painter, QRectF(left - 2.3 * line, 6 * line, 2 * line, 2 * line), Picture::Program);
    painter.setFont(nameFont);
    painter.setPen(QColor(forms::colour::Accent));
    painter.drawText(QRect(left, 6 * line, width(), 2 * line), Qt::AlignVCenter, name);
}

} // namespace app
