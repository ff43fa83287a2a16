/*
 * Supplies the columns that mark a row's origin, and swaps empty texts for a stored dot and back.
 */
#include "app/stamps.h"

#include "app/state.h"
#include "platform/values/clock.h"

namespace app {

Stamps Stamps::current() {
    return {gUserName, gMobNoCo, gDataNm, values::today(), values::thisMinute()};
}

db::Fields Stamps::onRow(db::Fields fields) const {
    fields.insert(fields.end(), {{"MOBNOCO", mobNoCo}, {"DATANM", dataNm}, {"DATASENT", "N"}});
    return fields;
}

db::Fields Stamps::onHeader(db::Fields fields) const {
    fields.insert(fields.end(), {{"USER_CD", user}, {"ENT_DT", date}, {"ENT_TIME", time}});
    // onRow() adds its three columns after these, so a header carries six stamps.
    return onRow(std::move(fields));
}

QString dotIfEmpty(const QString& text) {
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QStringLiteral(".") : trimmed;
}

QString emptyIfDot(const QString& text) {
    // Compared without trimming, so a dot with spaces around it stays.
    return text == '.' ? QString() : text;
}

} // namespace app
