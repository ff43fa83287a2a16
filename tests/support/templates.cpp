/*
 * Copies the whole TEST_RESOURCES tree into a program folder, and throws if a file is already
 * there.
 */
#include "support/templates.h"

#include <filesystem>

namespace support {

void installTemplates(const QString& programFolder) {
    std::filesystem::copy(TEST_RESOURCES, programFolder.toStdString(),
                          std::filesystem::copy_options::recursive);
}

} // namespace support
