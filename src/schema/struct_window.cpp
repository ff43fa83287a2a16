/*
 * Runs the database update from a small window and reports its outcome. A press of the update
 * button gathers the globals of the open company-year into one Update, runs it on the calling
 * thread and turns the returned table names into a single message, after which the window unloads.
 * The print-layout seeder travels from showWith through the window to that call.
 */
#include "schema/struct_window.h"

#include <thread>

namespace schema {
namespace {

QStringList updateOpenBooks(const LayoutSeeder& seedPrintLayouts) {
    const forms::BusyPointer busy;
    return updateDatabase(
        app::gConn, {.companyId = app::gCompId,
                     .companyName = app::gCompName,
                     .fromYear = app::gFromYearText,
                     .toYear = app::gToYearText,
                     .companyState = app::gCompState,
                     .periodStart = app::gPeriodFrom,
                     .stamps = app::Stamps::current(),
                     .seedPrintLayouts = seedPrintLayouts,
                     .pause = [](std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }});
}

} // namespace

StructWindow::StructWindow()
    : ChildWindow("Update Database", {4905, 1365}, Menus::None),
      cmdupdate(addButton("&Update", {120, 120, 2175, 1095}, [this] { cmdUpdate_Click(); })),
      Cmdclose(addButton("&Close", {2400, 120, 2295, 1095}, [this] { unload(); })) {}

void StructWindow::showWith(LayoutSeeder seedPrintLayouts) {
    // The seeder has to be stored before the window is presented, because the click handler passes
    // on whatever the member then holds.
    auto& window = app::loadWindow<StructWindow>();
    window.m_seedPrintLayouts = std::move(seedPrintLayouts);
    window.present();
}

bool StructWindow::Form_KeyDown(int key) {
    if (key == Qt::Key_Return)
        moveOn();
    else if (key == Qt::Key_Escape)
        unload();
    return key == Qt::Key_Return || key == Qt::Key_Escape;
}

void StructWindow::cmdUpdate_Click() {
    QStringList complaints;
    // Each returned table gives one line of the message; an empty list means that every primary
    // key stands, and shows SUCCESS.
    for (const QString& table : updateOpenBooks(m_seedPrintLayouts))
        complaints << "PRIMARY KEY NOT SET FOR " + table + "  TABLE";
    Cmdclose.setFocus();
    forms::showMessage(complaints.isEmpty() ? "SUCCESS" : complaints.join('\n'));
    unload();
}

} // namespace schema
