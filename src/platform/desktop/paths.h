#pragma once

#include <QFileDevice>
#include <QString>

namespace desktop {

/// The path of `relative` below `folder`. Its steps are parted by "\" or "/", and each names the entry that
/// is there whatever its letter case; a step that is not there yet keeps its spelling. Throws values::Error
/// for a step that would lead out of the folder.
QString resolvePath(const QString& folder, const QString& relative);

/// A typed or stored name made fit to be one step of a path.
QString safeFileName(const QString& name);

/// Why a write to the file failed, for a message.
QString writeFailure(const QFileDevice& file);
/// Whether a write to the file failed because its disk is full.
bool lacksRoom(const QFileDevice& file);

} // namespace desktop
