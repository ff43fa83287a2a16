#include "platform/spreadsheet/document_lock.h"
#include "states.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/document/MacroExecMode.hpp>
#include <com/sun/star/document/UpdateDocMode.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/frame/XStorable.hpp>
#include <com/sun/star/io/IOException.hpp>
#include <com/sun/star/lang/IllegalArgumentException.hpp>

namespace spreadsheet {
namespace {

constexpr auto kSheetsFailed = "The workbook's sheets could not be reached.";

Sheet sheetOf(const Workbook::State& book, const Any& sheet) {
    return Sheet(std::make_shared<Sheet::State>(Sheet::State{book, as<css::sheet::XSpreadsheet>(sheet)}));
}

Any firstOf(const Reference<css::sheet::XSpreadsheets>& sheets) {
    return as<css::container::XIndexAccess>(sheets)->getByIndex(0);
}

} // namespace

Sheet Workbook::sheet(const QString& name) const {
    return m_state->engine->run(kSheetsFailed, [&] {
        const auto sheets = m_state->document->getSheets();
        if (!sheets->hasByName(toUno(name)))
            throw Error("The workbook has no sheet named " + name + '.');
        return sheetOf(*m_state, sheets->getByName(toUno(name)));
    });
}

Sheet Workbook::firstSheet() const {
    return m_state->engine->run(kSheetsFailed,
                                [&] { return sheetOf(*m_state, firstOf(m_state->document->getSheets())); });
}

void Workbook::nameSheets(const QStringList& names) {
    m_state->engine->run(kSheetsFailed, [&] {
        const auto sheets = m_state->document->getSheets();
        as<css::container::XNamed>(firstOf(sheets))->setName(toUno(names.first()));
        for (qsizetype i = 1; i < names.size(); ++i)
            sheets->insertNewByName(toUno(names[i]), static_cast<sal_Int16>(i));
    });
}

void Workbook::saveAs(const QString& path, FileFormat format) {
    const char* filter = format == FileFormat::Excel97 ? "MS Excel 97" : "Calc MS Excel 2007 XML";
    m_state->engine->run(path + " could not be written.", [&] { m_state->store(path, filter); });
}

void Workbook::State::store(const QString& path, const char* filter) const {
    unlockUnlessOpen(path);
    try {
        as<css::frame::XStorable>(document)->storeToURL(fileUrl(path),
                                                        named({{"FilterName", Any(toUno(filter))}}));
    } catch (css::io::IOException& exception) {
        // Its own text is meant for LibreOffice's developers.
        exception.Message = "The folder may be missing, full or protected, or the file in use.";
        throw;
    }
}

struct Application::State {
    std::shared_ptr<Engine> engine = Engine::ready();
    std::vector<Reference<css::lang::XComponent>> opened;

    Workbook load(const rtl::OUString& url, const QString& failure) {
        return engine->run(failure, [&] {
            Reference<css::lang::XComponent> loaded;
            try {
                // Opened as a template, a file is read and let go.
                loaded = engine->desktop()->loadComponentFromURL(
                    url, "_blank", 0,
                    named({{"Hidden", Any(true)},
                           {"AsTemplate", Any(true)},
                           {"MacroExecutionMode", Any(css::document::MacroExecMode::NEVER_EXECUTE)},
                           {"UpdateDocMode", Any(css::document::UpdateDocMode::NO_UPDATE)}}));
            } catch (const css::lang::IllegalArgumentException&) {
                // No filter knows the file.
            }
            if (loaded.is())
                opened.push_back(loaded);
            const Reference<css::sheet::XSpreadsheetDocument> document(loaded, css::uno::UNO_QUERY);
            if (!document.is())
                throw Error(failure);
            // Nobody sees the document, so its view need not follow the changes.
            as<css::frame::XModel>(document)->lockControllers();
            return Workbook(std::make_shared<Workbook::State>(Workbook::State{engine, document}));
        });
    }
};

Application::Application() : m_state(std::make_unique<State>()) {}

Application::~Application() {
    m_state->engine->close(std::move(m_state->opened));
}

Workbook Application::open(const QString& path) {
    return m_state->load(fileUrl(path), path + " could not be opened as a workbook.");
}

Workbook Application::add() {
    return m_state->load("private:factory/scalc", "A new workbook could not be made.");
}

} // namespace spreadsheet
