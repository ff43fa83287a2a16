#include "engine.h"

#include "platform/desktop/paths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUuid>

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/XDesktop.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>
#include <com/sun/star/sheet/XCalculatable.hpp>
#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <com/sun/star/util/XCloseable.hpp>

#include <thread>

namespace spreadsheet {
namespace {

/// The program proper, without the wrappers that would stand between it and its watcher.
constexpr auto kInstalledProgram = LIBREOFFICE_DIR "/program/soffice.bin";
constexpr std::chrono::milliseconds kConnectInterval(25);
/// An idle engine answers at once, unless it must be read back from swap.
constexpr std::chrono::milliseconds kIdleLimit(10'000);

EngineOptions gOptions;
QStringList gRehearsals;
std::shared_ptr<Engine> gEngine;

void startEngine() {
    [[maybe_unused]] static const bool endsWithProgram = (qAddPostRoutine([] { gEngine.reset(); }), true);
    gEngine.reset();
    gEngine = std::make_shared<Engine>(gOptions, gRehearsals);
}

QString programOf(const EngineOptions& options) {
    QString program = options.program.isEmpty() ? kInstalledProgram : options.program;
    if (!QFileInfo(program).isExecutable())
        throw Error("LibreOffice Calc is needed for this, and is not installed.");
    return program;
}

} // namespace

std::shared_ptr<Engine> Engine::ready() {
    // A start that is still under way is this job's own: its failure is told, not waited for twice.
    const bool starting =
        gEngine && gEngine->m_started.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    if (!starting && !(gEngine && gEngine->answers()))
        startEngine();
    gEngine->m_started.get();
    return gEngine;
}

Engine::Engine(const EngineOptions& options, QStringList rehearsals)
    : m_options(options), m_rehearsals(std::move(rehearsals)),
      m_pipeName("tolvane-" + QUuid::createUuid().toString(QUuid::Id128)),
      m_process(programOf(options), m_profile, m_pipeName) {
    m_process.limitWait(m_options.startLimit);
    m_started = std::async(std::launch::async, [this] { start(); });
}

Engine::~Engine() {
    m_ending = true;
    m_process.kill();
    m_started.wait();
    awaitMeanwhile();
    awaitClosing();
}

void Engine::close(std::vector<Reference<css::lang::XComponent>> documents) {
    // What the job left to be written is written into its documents before they close; its failure, which
    // the job did not stay to hear of, goes with them.
    awaitMeanwhile();
    m_meanwhile = {};
    awaitClosing();
    m_closing = std::async(std::launch::async, [this, toClose = std::move(documents)]() mutable {
        m_process.limitWait(m_options.callLimit);
        try {
            for (const auto& document : std::exchange(toClose, {}))
                as<css::util::XCloseable>(document)->close(true);
        } catch (const css::uno::Exception&) {
            retire();
        }
        m_process.limitWait({});
    });
}

void Engine::awaitMeanwhile() const {
    if (m_meanwhile.valid())
        m_meanwhile.wait();
}

void Engine::awaitClosing() {
    if (m_closing.valid())
        m_closing.wait();
}

void Engine::start() {
    QString reason;
    try {
        while (!m_process.hasEnded()) {
            if (m_connection.open(m_pipeName)) {
                rehearse();
                m_process.limitWait({});
                return;
            }
            std::this_thread::sleep_for(kConnectInterval);
        }
        reason = cause(css::uno::Exception());
    } catch (const css::uno::Exception& exception) {
        reason = cause(exception);
    }
    m_process.kill();
    if (!m_ending)
        m_profile.discard();
    throw Error("LibreOffice Calc could not be started.\n" + reason);
}

/// Has Calc and its filters loaded, which takes longer than any print.
void Engine::rehearse() const {
    const auto rehearsal = fileUrl(m_profile.tempFolder() + "/rehearsal");
    const auto book =
        desktop()->loadComponentFromURL("private:factory/scalc", "_blank", 0, named({{"Hidden", Any(true)}}));
    // A text of each script that the documents print, so that laying them out and putting their fonts into a
    // PDF is rehearsed too.
    const auto sheets = as<css::sheet::XSpreadsheetDocument>(book)->getSheets();
    const auto first = as<css::container::XIndexAccess>(sheets)->getByIndex(0);
    const auto cell = first.get<Reference<css::sheet::XSpreadsheet>>()->getCellByPosition(0, 0);
    as<css::text::XTextRange>(cell)->setString(toUno(QString::fromUtf8("Rehearsal 0123 \u0915\u092e\u0932")));
    as<css::frame::XStorable>(book)->storeToURL(rehearsal,
                                                named({{"FilterName", Any(toUno("MS Excel 97"))}}));
    as<css::util::XCloseable>(book)->close(true);
    // Read back as a print reads its template, or the first print would wait for the filter that reads it.
    const auto read = desktop()->loadComponentFromURL(
        rehearsal, "_blank", 0, named({{"Hidden", Any(true)}, {"AsTemplate", Any(true)}}));
    as<css::frame::XStorable>(read)->storeToURL(rehearsal,
                                                named({{"FilterName", Any(toUno("calc_pdf_Export"))}}));
    as<css::util::XCloseable>(read)->close(true);
    for (const QString& workbook : m_rehearsals)
        rehearsePrint(workbook);
}

/// Reads `workbook` and puts it into a PDF as a print of it does, for what the workbook needs that the
/// rehearsal above does not have: its own fonts and styles, its formulas. One that cannot be read is left to
/// its print, which tells why.
void Engine::rehearsePrint(const QString& workbook) const {
    if (!QFileInfo(workbook).isFile())
        return;
    Reference<css::lang::XComponent> book;
    try {
        book = load(fileUrl(workbook));
        if (!book.is())
            return;
        as<css::sheet::XCalculatable>(book)->calculateAll();
        as<css::frame::XStorable>(book)->storeToURL(fileUrl(m_profile.tempFolder() + "/rehearsal.pdf"),
                                                    named({{"FilterName", Any(toUno("calc_pdf_Export"))}}));
    } catch (const css::uno::Exception&) {
        // Not this engine's fault: the print that reads it says what is wrong with it.
    }
    try {
        if (book.is())
            as<css::util::XCloseable>(book)->close(true);
    } catch (const css::uno::Exception&) {
        // An engine that cannot close it is found not to answer by the next job, and started afresh.
    }
}

Reference<css::lang::XComponent> Engine::load(const rtl::OUString& url) const {
    try {
        return desktop()->loadComponentFromURL(
            url, "_blank", 0,
            named({{"Hidden", Any(true)},
                   {"AsTemplate", Any(true)},
                   {"MacroExecutionMode", Any(css::document::MacroExecMode::NEVER_EXECUTE)},
                   {"UpdateDocMode", Any(css::document::UpdateDocMode::NO_UPDATE)}}));
    } catch (const css::lang::IllegalArgumentException&) {
        return {};
    }
}

bool Engine::answers() {
    awaitMeanwhile();
    awaitClosing();
    if (m_retired)
        return false;
    try {
        m_started.get();
        m_process.limitWait(std::min(kIdleLimit, m_options.callLimit));
        as<css::frame::XDesktop>(desktop())->getCurrentFrame();
        m_process.limitWait({});
        return true;
    } catch (const Error&) {
        return false;
    } catch (const css::uno::Exception&) {
        return false;
    }
}

QString Engine::cause(const css::uno::Exception& exception) const {
    if (m_process.hung())
        return "LibreOffice did not answer in time. Please try again.";
    if (m_process.hasEnded() || exception.Message.indexOf("URP bridge") >= 0)
        return "LibreOffice stopped unexpectedly. Please try again.";
    // Calc writes every file, and its own temporaries, into the engine's folder first; it would say only
    // that it could not.
    if (desktop::isNearlyFull(scratchFolder()))
        return "The disk is full in " + scratchFolder() + '.';
    return fromUno(exception.Message);
}

void warmUp(const QStringList& rehearsals) {
    gRehearsals = rehearsals;
    try {
        if (!gEngine)
            startEngine();
    } catch (const Error&) {
        // The job that needs the engine tries again, and tells the operator.
    }
}

void resetEngine(const EngineOptions& options) {
    gEngine.reset();
    gOptions = options;
}

qint64 engineProcessId() {
    return gEngine ? gEngine->processId() : 0;
}

} // namespace spreadsheet
