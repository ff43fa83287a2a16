#include "app/damaged_books.h"

#include "app/state.h"
#include "app/wiring.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"

#include <QFileInfo>
#include <QTimer>

namespace app {

void openingStep(const std::function<void()>& step) {
    forms::guarded([&step] {
        try {
            step();
        } catch (...) {
            if (!gConn.isDamaged())
                throw;
        }
    });
}

bool turnBackIfDamaged() {
    if (!gConn.isDamaged())
        return false;
    gConn.close();
    // Once the window that was opening the books has gone, so that the company window takes the keys.
    QTimer::singleShot(0, [message = db::Error::damaged(QFileInfo(gDataPath).fileName()).message()] {
        openWindow(WindowId::Companies);
        forms::showFailure(message);
    });
    return true;
}

} // namespace app
