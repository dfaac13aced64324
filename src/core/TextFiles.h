#pragma once

#include <QByteArray>
#include <QString>

// Whole-file text access. Every text file is 8-bit: one byte per character of
// the ANSI code page (AnsiCodec). No byte-order mark, line ends kept as they are.
// None of these routines shows a message; failures give False or "".
namespace mdlLibrary {

bool FileExistsFSO(const QString &path);
bool FolderExistsFSO(const QString &path);
// The path is a regular file (not a folder, pipe or device) that can be read.
bool FileCanOpen(const QString &path);
// The whole text of the file, or "" when FileCanOpen would say no.
QString FileOpenText(const QString &path);
// The whole text of the file into `text`; False when the file could not be
// read (`text` is then left as it was), so that an empty file and a failed
// read are told apart.
bool FileReadText(const QString &path, QString &text);
// The same with the file's bytes as they stand, for callers that keep the
// 8-bit text as bytes.
bool FileReadBytes(const QString &path, QByteArray &bytes);
// Writes exactly `text` as the whole file. The old file is replaced only once
// the new content is safely written: a failed write leaves it as it was.
bool FileSaveText(const QString &path, const QString &text);
// Writes `bytes` as a new scratch file of the program (a preview copy) at
// `path`: what stood at the name is removed first, a symbolic or hard link
// included, so no other file is ever written through it. There is no safe
// replace as in FileSaveText, which waits for the disk: a scratch file holds
// nothing that a failed write could lose, and is written again before it is
// used.
bool FileWriteScratch(const QString &path, const QByteArray &bytes);

} // namespace mdlLibrary
