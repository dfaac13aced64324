#pragma once

#include <QString>
#include <QVector>

struct ServerMapping;

// The preview temporary files of the documents and the mapping of local
// paths to server addresses through the tables of viewhttp.txt.
namespace mdlFile {

// The preview copy of document `number`: the tmp folder of the program
// folder, "~", the number, "~", `name` and ".html". `name` is the file's name
// for an opened file and the base name for a new document.
QString PreviewFilePath(int number, const QString &name);

// The address for a local path: the path with "/" for "\", and, when
// `useServer` is set, its beginning replaced by the target of the first
// ServerPathToUrl record whose source (with "/" for "\") begins it, letter
// case ignored. A record with an empty source matches every path.
QString MapServerPath(const QString &path, bool useServer);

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
