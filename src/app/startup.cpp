#include "app/startup.h"

#include "app/artwork.h"
#include "app/window.h"
#include "platform/desktop/shell.h"
#include "platform/forms/message_box.h"

#include <QDir>
#include <QScreen>

namespace app {
namespace {

constexpr QSizeF kDesignScreen(800, 600);

void openCompanyList() {
    gNoLockFile = !QFileInfo::exists(programPath("COMP.LDB"));
    const QString list = programPath("comp.mdb");
    if (!QFileInfo::exists(list))
        throw values::Error("No Database Found");
    gSettings = desktop::Settings::read(programPath("tolvane.ini"));
    gListConn.open(list, databasePassword());
}

} // namespace

void prepareProgram(const QString& programFolder, Wiring wiring) {
    gAppPath = programFolder.trimmed();
    gAppVersion = "1.01";
    gDbType = "ACCESS";
    gWiring = std::move(wiring);

    const QSize screen = QApplication::primaryScreen()->size();
    gScaleX = screen.width() / kDesignScreen.width();
    gScaleY = screen.height() / kDesignScreen.height();
    // Menus, title bars and messages grow with the screen too, but less than the windows do.
    QFont font = QApplication::font();
    font.setPointSizeF(forms::kDesignPoints * (1 + gScaleY) / 2);
    QApplication::setFont(font);
    QApplication::setApplicationName("Tolvane");
    QApplication::setWindowIcon(icon(Picture::Program));
    forms::setFailureTitle(title::Message);
    // A file or page that the desktop could not show is told when its opener ends, which may be after the
    // handler that asked for it.
    desktop::setFailureHandler(
        [](const QString& message) { forms::guarded([&] { forms::showMessage(message, title::Message); }); });

    gGridColour1 = 0xF0FAFA;
    gGridColour2 = 0xE0E0FF;
    gGridColour3 = 0xFFE0E0;
    gGridColour4 = 0x0000FF;
    gGridColour5 = 0x00C0C0;
    gGridColour6 = 0xFFF0E0;
    EnsureDateFormat();
}

bool Main(const QString& programFolder, Wiring wiring) {
    prepareProgram(programFolder, std::move(wiring));
    bool started = false;
    forms::guarded([&] {
        openCompanyList();
        // A folder that cannot be made is reported by the first export into it.
        if (const QString output = programPath("BILLS"); !QFileInfo::exists(output))
            QDir().mkdir(output);
        openWindow(WindowId::Companies);
        started = true;
    });
    return started;
}

void EnsureDateFormat() {
    values::setShortDateFormat("dd/MMM/yyyy");
}

} // namespace app
