#pragma once

#include <QString>

namespace desktop {

struct PrinterFont {
    QString face;
    double points = 10;
    bool bold = false;
};

/// Prints one document on A4. Positions are in twips from the top left corner of the printable area. Every
/// failure is thrown as a values::Error.
class Printer {
public:
    virtual ~Printer() = default;

    /// Opens the first page.
    virtual void beginDocument(const QString& title, bool landscape) = 0;
    /// The printable width of the open document's pages.
    virtual double pageWidth() const = 0;
    virtual void setFont(const PrinterFont& font) = 0;
    /// How wide `text` prints in `font`, in twips, measured with the font that the pages are drawn in.
    virtual double textWidth(const PrinterFont& font, QStringView text) const = 0;
    /// `x`, `y` is the top left corner of the text.
    virtual void printText(double x, double y, QStringView text) = 0;
    /// A thin black line.
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    virtual void newPage() = 0;
    /// Sends the pages to the printer. A document that is not ended is not printed, not even in part.
    virtual void endDocument() = 0;
};

} // namespace desktop
