#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QFile;

// What a page asks a local file for, as the request says: a worker asks for the script it runs.
enum class FileKind { Document, Script, Worker, StyleSheet, Picture, Font, Media };

// Opens the file at `path` to be served to a page; none unless what was opened is a regular
// file, still linked into a real file system, and its path, after every link, lies outside
// /dev. The pseudo-files of proc, sysfs, devpts and their kin pass for regular files and hold
// what a page must never read (the program's environment, the engine's shared memory),
// wherever they are mounted; so it is the opened file that is judged, not the path asked
// for, and nothing is opened again afterwards. Links are followed, but not the magic links of
// proc, which reach files open in the program.
std::unique_ptr<QFile> openServableFile(const QString &path);

// The path of an opened file, after every link.
QString pathOfOpenedFile(const QFile &file);

// The type that the opened file is served with as `kind`, or empty when it is not of that
// kind. A file is run as a script, by a document or a worker, or applied as a style sheet only
// when the name of the file served is of that type; a picture, a font or a media file also
// when its name has no type and its content is of that kind. A document is served as the type
// of its name.
QByteArray typeOfFileAs(FileKind kind, QFile &file);
