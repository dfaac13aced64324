#pragma once

#include <QString>

// QDir::cleanPath for paths that are mostly clean already, as the paths built
// from a folder and the names in it are: looking at the path costs far less
// than cleaning it.
namespace CleanPath {

// The same as QDir::cleanPath(path).
QString of(const QString &path);

// The path as the file system reads it, without "//", "." or "x/..", its
// trailing "/" kept. A ".." after a symbolic link goes up from the link's
// target, as the file system does, in place of cutting the link away; after
// a link to nothing it stays, as the path then names nothing. A relative path
// has no place on disk yet: it keeps its "..".
QString onDisk(const QString &path);

} // namespace CleanPath
