#pragma once

#include <QString>

// QDir::cleanPath for paths that are mostly clean already, as the paths built
// from a folder and the names in it are: looking at the path costs far less
// than cleaning it.
namespace CleanPath {

// The same as QDir::cleanPath(path).
QString of(const QString &path);

} // namespace CleanPath
