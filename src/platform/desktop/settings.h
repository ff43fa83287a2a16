#pragma once

#include <QHash>
#include <QString>

namespace desktop {

/// A file of "key = value" lines under "[section]" headings. A value is taken as it stands, so that a
/// password or an address may hold any character; a line that begins with ";" or "#" is a comment.
class Settings {
public:
    Settings() = default;
    /// Throws values::Error when the file cannot be read.
    static Settings read(const QString& path);

    /// The value of "section/key", letter case aside; empty when it is not set.
    QString value(const QString& name) const { return m_values.value(name.toLower()); }

private:
    QHash<QString, QString> m_values;
};

} // namespace desktop
