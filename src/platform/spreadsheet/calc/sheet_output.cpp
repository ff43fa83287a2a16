// A sheet's way to a PDF file and to paper.

#include "states.h"

#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/view/XPrintJobBroadcaster.hpp>
#include <com/sun/star/view/XPrintable.hpp>
#include <cppuhelper/implbase1.hxx>
#include <rtl/ref.hxx>

namespace spreadsheet {
namespace {

/// Calc prints and exports the sheets that are visible.
void showAlone(const Sheet::State& state) {
    // Shown before the others are hidden, because Calc does not let the last visible sheet of a
    // document be hidden. The others stay hidden in the open document afterwards.
    setProperty(state.sheet, "IsVisible", true);
    const rtl::OUString own = as<css::container::XNamed>(state.sheet)->getName();
    const auto sheets = state.document->getSheets();
    const Sequence<rtl::OUString> names = sheets->getElementNames();
    for (int i = 0; i < names.getLength(); ++i) {
        if (names[i] != own)
            setProperty(sheets->getByName(names[i]), "IsVisible", false);
    }
}

// Gives an empty text if the settings have no "Name" entry, or one that is not a string.
QString printerOf(const Reference<css::view::XPrintable>& printable) {
    const Sequence<css::beans::PropertyValue> settings = printable->getPrinter();
    rtl::OUString name;
    for (int i = 0; i < settings.getLength(); ++i) {
        if (settings[i].Name == "Name")
            settings[i].Value >>= name;
    }
    return fromUno(name);
}

/// Hears how a print job ends, which the call that prints does not tell.
class JobOutcome : public cppu::WeakImplHelper1<css::view::XPrintJobListener> {
public:
    bool spooled() const { return m_spooled; }

    // Each event overwrites the flag, so the last one decides: a job that is spooled and then
    // fails counts as not taken.
    void SAL_CALL printJobEvent(const css::view::PrintJobEvent& event) override {
        m_spooled = event.State == css::view::PrintableState_JOB_SPOOLED ||
                    event.State == css::view::PrintableState_JOB_COMPLETED;
    }
    void SAL_CALL disposing(const css::lang::EventObject&) override {}

private:
    // Atomic because UNO may deliver the event on another thread than the one that waits in
    // print().
    std::atomic<bool> m_spooled = false;
};

} // namespace

void Sheet::exportPdf(const QString& path) {
    m_state->engine->run(path + " could not be written.", [&] {
        showAlone(*m_state);
        m_state->store(path, "calc_pdf_Export");
    });
}

void Sheet::print(const QString& printer) {
    const QString failure = "The document could not be printed on " + printer + '.';
    m_state->engine->run(failure, [&] {
        showAlone(*m_state);
        const auto printable = as<css::view::XPrintable>(m_state->document);
        // Read back below, as the call itself does not report a name that was passed over. Without
        // that check the job would go to whichever printer is still set.
        printable->setPrinter(named({{"Name", Any(toUno(printer))}}));
        // Calc passes over a name that it does not know, and learns of new printers when it starts.
        if (printerOf(printable) != printer) {
            m_state->engine->retire();
            throw Error(failure + "\nLibreOffice does not know that printer yet. Please try again.");
        }

        const rtl::Reference<JobOutcome> outcome(new JobOutcome);
        const auto jobs = as<css::view::XPrintJobBroadcaster>(printable);
        // Registered before printing starts, so that no event of the job is missed.
        jobs->addPrintJobListener(outcome.get());
        // "Wait" makes the call return only when the job has been handed over. Without it,
        // spooled() could be read before any event came, and a good job would be reported as
        // failed.
        printable->print(named({{"CopyCount", Any(sal_Int16(1))}, {"Wait", Any(true)}}));
        jobs->removePrintJobListener(outcome.get());
        if (!outcome->spooled())
            throw Error(failure + "\nThe printer did not take the job.");
    });
}

} // namespace spreadsheet
