#include "reportout/output.h"

#include "app/messages.h"
#include "app/state.h"
#include "platform/desktop/shell.h"
#include "platform/desktop/system_printer.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"
#include "platform/values/clock.h"
#include "platform/values/date.h"
#include "reportout/pdf_report.h"
#include "reportout/printed_report.h"
#include "reportout/workbook_report.h"

#include <QDir>
#include <QFileInfo>

namespace reportout {
namespace {

Letterhead openCompany() {
    return {app::gCompName, app::gCompAddress};
}

/// Runs an output under the waiting pointer, and shows under `title` why it was refused or failed.
void run(const QString& title, const std::function<void()>& output, forms::Icon icon = forms::Icon::None) {
    try {
        const forms::BusyPointer busy;
        output();
    } catch (const std::exception& failure) {
        forms::showMessage(QString::fromUtf8(failure.what()), title, icon);
    }
}

} // namespace

QString StampFileName(const QString& prefix) {
    const QDateTime moment = values::now();
    app::gPdfPath = prefix + values::formatDate(moment.date(), u"yymmdd_hhmm", moment.time());
    return app::gPdfPath;
}

void ReportToPdf(const QString& pdfName, const ReportSource& source, const ReportLayout& columns) {
    run(app::title::Message, [&] {
        QDir().mkpath(app::programPath("BILLS"));
        const QString made =
            writePdfReport(app::programPath("BILLS/" + pdfName + ".pdf"), source, columns, openCompany());
        app::gPdfPath = QFileInfo(made).completeBaseName();
        desktop::openFile(made);
    });
}

void ReportToPrinter(const ReportSource& source, const ReportLayout& columns) {
    run(app::title::Message, [&] {
        // Asked first, since the advice to use Excel holds with or without a printer.
        requirePrintable(columns);
        printReport(*desktop::defaultPrinter(), source, columns, openCompany());
    });
}

void ReportToExcel(const ReportSource& source, const ReportLayout& columns) {
    run(
        QStringLiteral("Error"),
        [&] {
            const QString path = app::programPath("report.xls");
            // The windows repaint during a long export, but keys wait: the report must not change meanwhile.
            writeWorkbookReport(path, source, columns, openCompany(),
                                [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
            desktop::openFile(path);
        },
        forms::Icon::CriticalStop);
}

} // namespace reportout
