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

/// The name under which the program writes a file until it is whole, beside it and hidden. Only this program
/// makes such names, so that what a killed run left can be told from the user's own files.
QString unfinishedPath(const QString& path);
/// Whether the name is one that unfinishedPath() gives.
bool isUnfinishedName(const QString& fileName);

/// Why a write to the file failed, for a message.
QString writeFailure(const QFileDevice& file);
/// Whether a write to the file failed because its disk is full.
bool lacksRoom(const QFileDevice& file);
/// Whether the disk of the folder has less room left than a large document takes: the likely cause when
/// another program failed to write there, which does not say why.
bool isNearlyFull(const QString& folder);

} // namespace desktop
