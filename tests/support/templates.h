#pragma once

#include <QString>

namespace support {

/// Gives a program folder the print templates and their previews, as an installation does.
void installTemplates(const QString& programFolder);

} // namespace support
