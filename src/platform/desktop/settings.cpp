/*
 * Reads the file line by line into one table keyed by section and key in lower case, where a later
 * line replaces an earlier one of the same name.
 */
#include "platform/desktop/settings.h"

#include "platform/values/error.h"

#include <QFile>

namespace desktop {

Settings Settings::read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw values::Error(
            QStringLiteral("The settings in %1 cannot be read: %2").arg(path, file.errorString()));

    Settings settings;
    QString section;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(';') || line.startsWith('#'))
            continue;
        // The first "=" parts key from value: "Host = a=b" under [Mail] is kept as mail/host with
        // "a=b". A line with nothing before the "=" is skipped.
        if (line.startsWith('[') && line.endsWith(']'))
            section = line.sliced(1, line.size() - 2);
        else if (const qsizetype equals = line.indexOf('='); equals > 0)
            settings.m_values[(section + '/' + line.first(equals).trimmed()).toLower()] =
                line.sliced(equals + 1).trimmed();
    }
    return settings;
}

} // namespace desktop
