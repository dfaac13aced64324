#pragma once

#include <QMimeType>
#include <QString>

// A page is served the regular files of real file systems only: neither the path as written
// nor where it leads may lie under a pseudo-file system, and a path that leads nowhere that
// can be told (a link to a deleted file) is refused.
bool isServableFile(const QString &path);

// The type a local file is served as, by its name.
QMimeType typeOfFile(const QString &path);
