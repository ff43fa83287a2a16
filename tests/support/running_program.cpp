/*
 * Sets up the program's globals and main window around a connection that is already open, and
 * takes them down again. The constructor fixes the clock, wires the program, writes tolvane.ini
 * and reads it back, then sets the company's globals before the window shows.
 */
#include "support/running_program.h"

#include "app/startup.h"
#include "app/window.h"
#include "company/company_window.h"
#include "platform/values/clock.h"
#include "platform/values/error.h"
#include "wiring.h"

#include <QFile>
#include <QScreen>
#include <QTest>

namespace support {
namespace {

desktop::Settings settingsWith(const QString& password) {
    QFile file(app::programPath("tolvane.ini"));
    if (!file.open(QIODevice::WriteOnly))
        throw values::Error(file.errorString());
    file.write("[database]\npassword = " + password.toUtf8() +
               "\n[web]\ncatalogue = https://example.org/catalogue\n");
    // The settings are read by file name, so the buffered text must be on disk first.
    file.close();
    return desktop::Settings::read(file.fileName());
}

} // namespace

RunningProgram::RunningProgram(const QString& folder, const QString& password) {
    values::setClock(QDateTime(QDate(2026, 12, 14), QTime(10, 30)));
    app::prepareProgram(folder, programWiring());
    app::gSettings = settingsWith(password);
    app::gCompId = "M001";
    app::gCompName = "TEST TRADERS";
    app::gDataNm = "M00126";
    app::gDataPath = app::programPath("M00126.mdb");
    app::gFromYearText = "2026";
    app::gToYearText = "2027";
    app::gLastAccCode = app::gLastItemCode = {};
    app::gTipNo = 0;

    // As the company window does before the main window shows.
    company::useParameters(company::readParameters(app::gConn, 2026, 2027));
    m_main = std::make_unique<app::frmmain>();
    m_main->setGeometry(m_main->screen()->geometry());
    m_main->show();
    m_main->activateWindow();
    if (!QTest::qWaitForWindowActive(m_main.get()))
        throw values::Error("The main window did not come up.");
}

RunningProgram::~RunningProgram() {
    // Each turn asks afresh for a loaded form, so the loop ends only because unload() takes the
    // form off the loaded ones.
    while (auto* window = forms::loadedForm<forms::Form>())
        window->unload();
    // Deferred deletions wait for an event loop, and none runs here. Sending them now destroys the
    // forms while the main window still lives.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_main.reset();
    values::setClock(std::nullopt);
}

} // namespace support
