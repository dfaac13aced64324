#pragma once

#include <QFileInfo>
#include <QMimeType>
#include <QString>

// The desktop's type of a file.
namespace FileTypes {

// What QMimeDatabase gives for the entry by its content and name: a folder, a
// device, a pipe or a socket has a type of its own. A file whose name only the
// one type with a pattern for its extension matches ("*.css") has that type
// whatever it holds, so the database does not read it; that answer is looked
// up once per extension and kept. Any other file is looked at afresh.
QMimeType ofEntry(const QFileInfo &entry);

} // namespace FileTypes
