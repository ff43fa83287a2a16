#include "reportout/output.h"

#include "app/state.h"
#include "platform/values/clock.h"
#include "platform/values/date.h"

namespace reportout {

QString StampFileName(const QString& prefix) {
    const QDateTime moment = values::now();
    app::gPdfPath = prefix + values::formatDate(moment.date(), u"yymmdd_hhmm", moment.time());
    return app::gPdfPath;
}

} // namespace reportout
