#pragma once

#include <QString>
#include <QVector>

#include <optional>

struct ServerMapping;

// The preview temporary files of the documents and the mapping of local
// paths to server addresses through the tables of viewhttp.txt.
namespace mdlFile {

// The preview copy of document `number`: the tmp folder of the program
// folder, "~", the number, "~", `name` and ".html". `name` is the file's name
// for an opened file and the base name for a new document.
QString PreviewFilePath(int number, const QString &name);

// The server address of a local path, when `useServer` is set and a record of
// ServerPathToUrl maps it: the path's beginning replaced by the target of the
// first record whose source (written with "/" or "\" as separators) begins
// it, letter case ignored; a record with an empty source matches every path.
// The rest of the path keeps its characters, "\" (a character of a file name
// here) written as "%5C". No address when nothing maps the path.
std::optional<QString> MapServerPath(const QString &path, bool useServer);

// The text after every pair of `table` (entries 1 on, in order) has replaced
// all occurrences of its source by its target, letter case significant.
// Pairs with an empty source are passed over.
QString ApplyServerReplacements(const QString &text, const QVector<ServerMapping> &table);

// The charset name (as a web page declares it, "windows-1251", "KOI8-R") of
// entry `index` of CodePages, found by comparing the entry's bytes with the
// charsets the program knows; "" when none matches or the index is no code
// page.
QString CodePageCharset(int index);

} // namespace mdlFile
