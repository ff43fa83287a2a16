#include "app/damaged_books.h"

#include "app/state.h"
#include "app/wiring.h"
#include "platform/forms/application.h"
#include "platform/forms/message_box.h"

#include <QFileInfo>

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
    openWindow(WindowId::Companies);
    forms::showFailure(db::Error::damaged(QFileInfo(gDataPath).fileName()).message());
    return true;
}

} // namespace app
