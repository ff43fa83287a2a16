#include "platform/desktop/system_printer.h"

#include "platform/values/error.h"

#include <QFontMetricsF>
#include <QLibrary>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace desktop {
namespace {

constexpr double kTwipsPerInch = 1440;
constexpr double kLineWidth = 5;

std::shared_ptr<Printer> replacementPrinter;

/// Why CUPS turned down this thread's last request; empty when it did not. QPrinter never looks, and so takes
/// a job that a queue has refused for printed.
QString spoolerRefusal() {
    constexpr int kFirstErrorStatus = 0x0400;
    QLibrary cups(QStringLiteral("cups"), 2);
    const auto status = reinterpret_cast<int (*)()>(cups.resolve("cupsLastError"));
    const auto reason = reinterpret_cast<const char* (*)()>(cups.resolve("cupsLastErrorString"));
    return status && reason && status() >= kFirstErrorStatus ? QString::fromUtf8(reason()) : QString();
}

class QtPrinter : public Printer {
public:
    explicit QtPrinter(const QPrinterInfo& device) : m_printer(device, QPrinter::HighResolution) {}
    explicit QtPrinter(const QString& path) : m_printer(QPrinter::HighResolution) {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(path);
    }
    ~QtPrinter() override {
        if (m_painter.isActive())
            m_printer.abort();
    }

    void beginDocument(const QString& title, bool landscape) override {
        m_printer.setDocName(title);
        require(m_printer.setPageSize(QPageSize(QPageSize::A4)), "The printer does not take A4 paper.");
        require(m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait),
                "The printer cannot turn the page.");
        require(m_painter.begin(&m_printer), "The printer could not be started.");
        m_dotsPerTwip = m_printer.resolution() / kTwipsPerInch;
        m_painter.setPen(QPen(Qt::black, kLineWidth * m_dotsPerTwip));
    }

    double pageWidth() const override { return m_printer.width() / m_dotsPerTwip; }

    void setFont(const PrinterFont& font) override {
        QFont chosen(font.face);
        chosen.setPointSizeF(font.points);
        chosen.setBold(font.bold);
        m_painter.setFont(chosen);
        m_ascent = QFontMetricsF(chosen, &m_printer).ascent();
    }

    void printText(double x, double y, QStringView text) override {
        m_painter.drawText(QPointF(x, y) * m_dotsPerTwip + QPointF(0, m_ascent), text.toString());
    }

    void drawLine(double x1, double y1, double x2, double y2) override {
        m_painter.drawLine(QPointF(x1, y1) * m_dotsPerTwip, QPointF(x2, y2) * m_dotsPerTwip);
    }

    void newPage() override { require(m_printer.newPage(), "The printer could not begin a new page."); }

    void endDocument() override {
        const bool ended = m_painter.end();
        const QPrinter::PrinterState state = m_printer.printerState();
        require(ended && state != QPrinter::Error && state != QPrinter::Aborted,
                "The pages could not be sent to the printer.");
        const QString refusal =
            m_printer.outputFormat() == QPrinter::NativeFormat ? spoolerRefusal() : QString();
        if (!refusal.isEmpty())
            throw values::Error(QStringLiteral("The printer did not take the pages: %1").arg(refusal));
    }

private:
    static void require(bool done, const char* failure) {
        if (!done)
            throw values::Error(QString::fromLatin1(failure));
    }

    QPrinter m_printer;
    QPainter m_painter;
    double m_dotsPerTwip = 1;
    double m_ascent = 0;
};

} // namespace

std::shared_ptr<Printer> defaultPrinter() {
    if (replacementPrinter)
        return replacementPrinter;
    return std::make_shared<QtPrinter>(QPrinterInfo::printerInfo(defaultPrinterName()));
}

QString defaultPrinterName() {
    const QPrinterInfo device = QPrinterInfo::defaultPrinter();
    if (device.isNull())
        throw values::Error(QStringLiteral("No default printer is set up."));
    return device.printerName();
}

std::shared_ptr<Printer> filePrinter(const QString& path) {
    return std::make_shared<QtPrinter>(path);
}

void setDefaultPrinter(std::shared_ptr<Printer> printer) {
    replacementPrinter = std::move(printer);
}

} // namespace desktop
