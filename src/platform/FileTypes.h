#pragma once

#include <QFileInfo>
#include <QMimeType>
#include <QString>

// The desktop's type of a file told by its name alone, never by reading it:
// what QMimeDatabase gives for the name with MatchExtension, looked up once
// per extension where the extension decides it.
namespace FileTypes {

// Names that only a plain extension pattern ("*.html") can match share the
// answer of their last extension, which is looked up once and kept; any other
// name (a whole name, a name's beginning or a double extension in the
// database) is looked up on its own.
QMimeType ofName(const QString &name);
// The same as QMimeDatabase gives for the entry with MatchExtension: a folder,
// a device, a pipe or a socket has a type of its own, and among several types
// that a name matches this form may pick another than the one by name.
QMimeType ofEntry(const QFileInfo &entry);

} // namespace FileTypes
