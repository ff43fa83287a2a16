// Colours, line styles, paths and shapes.

#include "pdf/pdf_writer.h"

#include "platform/values/error.h"

#include <algorithm>
#include <cmath>

namespace pdf {
namespace {

/// How far along the tangent the control points of a quarter circle lie, in radii.
constexpr double kQuarterCircle = 0.55;

} // namespace

// A value above 0 holds red in its lowest byte, then green and blue: 255 is pure red. From 0 down
// it is a grey level, 0 for black to -255 for white, and anything lower counts as -255. The
// operators must bring their own leading space.
void PdfWriter::setColour(int rgb, std::string_view colourOperator, std::string_view greyOperator) {
    const auto component = [rgb](int shift) { return (rgb >> shift & 0xFF) / 255.0; };
    if (rgb > 0)
        WritePDFLine(component(0), " ", component(8), " ", component(16), colourOperator);
    else
        WritePDFLine(-std::max(rgb, -255) / 255.0, greyOperator);
}

// A value outside 0 to 2 writes nothing, so the earlier setting stays in force.
void PdfWriter::setChoice(double choice, std::string_view choiceOperator) {
    if (choice >= 0 && choice <= 2)
        WritePDFLine(choice, choiceOperator);
}

void PdfWriter::SetDash(double dash_on, double dash_off) {
    // Two zeros mean a solid line, which PDF writes as an empty array; an array of zeros only is
    // not allowed.
    if (dash_on == 0 && dash_off == 0)
        WritePDFLine("[ ] 0 d");
    else
        WritePDFLine("[", ToPoints(dash_on), " ", ToPoints(dash_off), "] 0 d");
}

void PdfWriter::SetLineWidth(double w) {
    WritePDFLine(ToPoints(w), " w");
}

void PdfWriter::SetLineCap(double w) {
    setChoice(w, " J");
}

void PdfWriter::SetLineJoin(double w) {
    setChoice(w, " j");
}

void PdfWriter::SetMiterLimit(double w) {
    // This is a ratio, so it is not converted to points.
    if (w >= 1)
        WritePDFLine(w, " M");
}

void PdfWriter::MoveTo(double X, double Y) {
    WritePDFLine(ToPoints(X), " ", ToPoints(Y), " m");
}

void PdfWriter::LineTo(double X, double Y, int options) {
    WritePDFLine(ToPoints(X), " ", ToPoints(Y), " l");
    PaintPath(options);
}

void PdfWriter::Curve(double X1, double Y1, double X2, double Y2, double X3, double Y3, int options) {
    WritePDFLine(ToPoints(X1), " ", ToPoints(Y1), " ", ToPoints(X2), " ", ToPoints(Y2), " ", ToPoints(X3),
                 " ", ToPoints(Y3), " c");
    PaintPath(options);
}

void PdfWriter::Rectangle(double X, double Y, double xdim, double ydim, int options, double Ray) {
    // Ends a path left over from earlier calls without painting it, so that PaintPath below acts
    // on this shape alone.
    WritePDFLine("n");
    if (Ray <= 0) {
        WritePDFLine(ToPoints(X), " ", ToPoints(Y), " ", ToPoints(xdim), " ", ToPoints(ydim), " re");
    } else {
        // Half the shorter side is the limit, or neighbouring corners would overlap: 100 by 20
        // with a Ray of 30 gets 10. The path then runs along the bottom, up the right side and
        // over the top back to its start.
        const double r = std::min({Ray, xdim / 2, ydim / 2});
        const double k = kQuarterCircle * r;
        const double right = X + xdim;
        const double top = Y + ydim;
        MoveTo(X + r, Y);
        LineTo(right - r, Y, KeepOpen);
        Curve(right - r + k, Y, right, Y + r - k, right, Y + r, KeepOpen);
        LineTo(right, top - r, KeepOpen);
        Curve(right, top - r + k, right - r + k, top, right - r, top, KeepOpen);
        LineTo(X + r, top, KeepOpen);
        Curve(X + r - k, top, X, top - r + k, X, top - r, KeepOpen);
        LineTo(X, Y + r, KeepOpen);
        Curve(X, Y + r - k, X + r - k, Y, X + r, Y, KeepOpen);
    }
    PaintPath(options);
}

void PdfWriter::DrawCircle(double X, double Y, double Ray, int options) {
    const double k = kQuarterCircle * Ray;
    MoveTo(X, Y - Ray);
    Curve(X + k, Y - Ray, X + Ray, Y - k, X + Ray, Y, KeepOpen);
    Curve(X + Ray, Y + k, X + k, Y + Ray, X, Y + Ray, KeepOpen);
    Curve(X - k, Y + Ray, X - Ray, Y + k, X - Ray, Y, KeepOpen);
    // Only the last quarter gets the options, since painting ends the path and has to take in all
    // four.
    Curve(X - Ray, Y - k, X - k, Y - Ray, X, Y - Ray, options);
}

void PdfWriter::Arc(double X, double Y, double Ray, double StartAngle, double EndAngle, double Ratio,
                    bool Pie, double Rotate, int Quality, int options) {
    if (Quality == 0)
        throw values::Error(QStringLiteral("An arc cannot be drawn in steps of 0 degrees."));
    // A filled arc is drawn as a pie, so that its area reaches the centre.
    Pie = Pie || (options & Fill) != 0;
    const double c = std::cos(-Rotate * kRadiansPerDegree);
    const double s = std::sin(-Rotate * kRadiansPerDegree);

    WritePDFLine("n");
    MoveTo(X, Y);
    const double steps = (EndAngle - StartAngle) / Quality;
    // Quality is the step in degrees. From 0 to 100 in steps of 30, the last point lies at 90.
    for (int step = 0; step <= steps; ++step) {
        const double angle = (StartAngle + static_cast<double>(step) * Quality) * kRadiansPerDegree;
        const double dx = Ray * std::cos(angle);
        // Ratio flattens the circle before Rotate turns it counter-clockwise: at 90 degrees, the
        // point (1, 0) goes to (0, 1).
        const double dy = Ratio * Ray * std::sin(angle);
        const double x = X + (c * dx + s * dy);
        const double y = Y + (-s * dx + c * dy);
        // Without Pie this replaces the start at the centre, so that no line runs from there.
        if (step == 0 && !Pie)
            MoveTo(x, y);
        LineTo(x, y, KeepOpen);
    }
    if (Pie)
        LineTo(X, Y, KeepOpen);
    PaintPath(options);
}

// Without any of the three bits nothing is written, and the path can be carried on. Without Fill,
// the closing line has to come before the stroke, which ends the path.
void PdfWriter::PaintPath(int options) {
    const bool stroke = (options & Stroke) != 0;
    const bool close = (options & Close) != 0;
    if ((options & Fill) != 0)
        return WritePDFLine(!stroke ? "f" : close ? "b" : "B");
    if (close)
        WritePDFLine("h");
    if (stroke)
        WritePDFLine("S");
}

} // namespace pdf
