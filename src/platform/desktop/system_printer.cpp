/*
 * Draws a document into a PDF file in a temporary folder and passes the whole file on when the
 * document ends. Where it goes is decided by the function given to QtPrinter: spool() for the
 * default printer's queue, a plain copy for filePrinter(). beginDocument() must come first, since
 * it opens the painter and sets the scale from twips to dots that the drawing and measuring calls
 * use. setFont() must precede printText(), which needs the font's ascent.
 */
#include "platform/desktop/system_printer.h"

#include "platform/values/error.h"

#include <QFile>
#include <QFontMetricsF>
#include <QLibrary>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>

#include <functional>

namespace desktop {
namespace {

constexpr double kTwipsPerInch = 1440;
// In twips, of which a point has 20: a quarter of a point.
constexpr double kLineWidth = 5;

std::shared_ptr<Printer> replacementPrinter;

void require(bool done, const char* failure) {
    if (!done)
        throw values::Error(QString::fromLatin1(failure));
}

/// Hands a PDF file to a CUPS queue. QPrinter is not left to do that: it cannot abort a job, and takes one
/// that the queue has refused for printed.
void spool(const QString& queue, const QString& path, const QString& title) {
    // Matches the layout of the CUPS option struct, a name and a value pointer, because the
    // library is loaded at run time and its header is not included.
    struct Option {
        const char* name;
        const char* value;
    };
    using PrintFile = int (*)(const char*, const char*, const char*, int, Option*);
    // Loading version 2 of the library here lets the program start on a computer without CUPS;
    // printing then fails with a message.
    QLibrary cups(QStringLiteral("cups"), 2);
    const auto printFile = reinterpret_cast<PrintFile>(cups.resolve("cupsPrintFile"));
    const auto reason = reinterpret_cast<const char* (*)()>(cups.resolve("cupsLastErrorString"));
    require(printFile != nullptr && reason != nullptr, "The printing system is not installed.");

    // cupsPrintFile() returns the job's number, or 0 when the queue refused it. The reason is
    // asked for at once, before another CUPS call can replace it.
    Option paper{"media", "A4"};
    if (printFile(qUtf8Printable(queue), qPrintable(path), qUtf8Printable(title), 1, &paper) == 0)
        throw values::Error("The printer did not take the pages: " + QString::fromUtf8(reason()));
}

/// Qt does not tell when the disk had no room for a PDF file.
bool isWholePdf(const QString& path) {
    // A PDF ends with the marker %%EOF, so a file that was cut short lacks it in its last bytes. A
    // file of 16 bytes or fewer is refused before the seek.
    constexpr qint64 kTailSize = 16;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() > kTailSize && file.seek(file.size() - kTailSize) &&
           file.readAll().contains("%%EOF");
}

/// Draws the pages into a temporary PDF file, so that nothing of an unfinished document is ever sent.
class QtPrinter : public Printer {
public:
    using Send = std::function<void(const QString& path, const QString& title)>;

    /// `device` gives the printable area; `send` takes the finished file.
    QtPrinter(const QPrinterInfo& device, Send send)
        : m_printer(device, QPrinter::HighResolution), m_send(std::move(send)) {}

    void beginDocument(const QString& title, bool landscape) override {
        require(m_printer.setPageSize(QPageSize(QPageSize::A4)), "The printer does not take A4 paper.");
        require(m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait),
                "The printer cannot turn the page.");
        // The layout is taken while the device's own margins apply and set again after the switch
        // to PDF output, so that the pages keep the printable area of the real printer.
        const QPageLayout page = m_printer.pageLayout();
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(m_folder.filePath("pages.pdf"));
        m_printer.setPageLayout(page);
        m_printer.setDocName(title);
        // The folder is tested first, so the painter never begins without a place for its file.
        require(m_folder.isValid() && m_painter.begin(&m_printer), "The printer could not be started.");
        // At 1200 dots to the inch this is 0.833, and a line of 5 twips is about 4.2 dots wide.
        // The pen is set after begin(), which resets the painter's state.
        m_dotsPerTwip = m_printer.resolution() / kTwipsPerInch;
        m_painter.setPen(QPen(Qt::black, kLineWidth * m_dotsPerTwip));
    }

    double pageWidth() const override { return m_printer.width() / m_dotsPerTwip; }

    void setFont(const PrinterFont& font) override {
        const QFont chosen = qFontOf(font);
        m_painter.setFont(chosen);
        // Measured on the printer and therefore in dots already; printText() adds it without
        // scaling.
        m_ascent = QFontMetricsF(chosen, &m_printer).ascent();
    }

    double textWidth(const PrinterFont& font, QStringView text) const override {
        return QFontMetricsF(qFontOf(font), &m_printer).horizontalAdvance(text.toString()) / m_dotsPerTwip;
    }

    void printText(double x, double y, QStringView text) override {
        // drawText() takes the baseline, so the ascent moves the text down until its top edge lies
        // at y.
        m_painter.drawText(QPointF(x, y) * m_dotsPerTwip + QPointF(0, m_ascent), text.toString());
    }

    void drawLine(double x1, double y1, double x2, double y2) override {
        m_painter.drawLine(QPointF(x1, y1) * m_dotsPerTwip, QPointF(x2, y2) * m_dotsPerTwip);
    }

    void newPage() override { require(m_printer.newPage(), "The printer could not begin a new page."); }

    void endDocument() override {
        // end() must come before the check, as it writes the last part of the file. If either
        // fails, nothing is sent.
        require(m_painter.end() && isWholePdf(m_printer.outputFileName()),
                "The pages could not be sent to the printer.");
        m_send(m_printer.outputFileName(), m_printer.docName());
    }

private:
    static QFont qFontOf(const PrinterFont& font) {
        QFont chosen(font.face);
        chosen.setPointSizeF(font.points);
        chosen.setBold(font.bold);
        return chosen;
    }

    // Members are destroyed in reverse order: the painter before the printer it draws on, and the
    // folder last, when the file in it is no longer in use. The file thus lasts as long as this
    // object.
    QTemporaryDir m_folder;
    QPrinter m_printer;
    Send m_send;
    QPainter m_painter;
    // Both are placeholders until beginDocument() and setFont() fill them in.
    double m_dotsPerTwip = 1;
    double m_ascent = 0;
};

} // namespace

std::shared_ptr<Printer> defaultPrinter() {
    if (replacementPrinter)
        return replacementPrinter;
    const QString queue = defaultPrinterName();
    // bind_front() fixes the queue as the first argument of spool(), which leaves the path and
    // title that Send passes.
    return std::make_shared<QtPrinter>(QPrinterInfo::printerInfo(queue), std::bind_front(spool, queue));
}

QString defaultPrinterName() {
    const QPrinterInfo device = QPrinterInfo::defaultPrinter();
    if (device.isNull())
        throw values::Error(QStringLiteral("No default printer is set up."));
    return device.printerName();
}

std::shared_ptr<Printer> filePrinter(const QString& path) {
    return std::make_shared<QtPrinter>(QPrinterInfo(), [path](const QString& pages, const QString&) {
        // QFile::copy() does not overwrite, so an earlier file of that name has to go first.
        QFile::remove(path);
        require(QFile::copy(pages, path), "The printer did not take the pages.");
    });
}

void setDefaultPrinter(std::shared_ptr<Printer> printer) {
    replacementPrinter = std::move(printer);
}

} // namespace desktop
