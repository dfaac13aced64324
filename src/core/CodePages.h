#pragma once

#include "core/DataTables.h"
#include "core/ReadAhead.h"

#include <QString>

namespace mdlLoad {

// codes.txt into CodePages: the section "codes" lists the code pages (short
// name | display name), the section "symbols" one character row a line (code |
// byte of code page 1 | byte of code page 2 | ...). Entry 0 of CodePages keeps
// the symbol code of each row. A file that cannot be read leaves entry 0 alone.
// What a worker read ahead serves when the file still reads the same.
QVector<CodePageEntry> ReadCodes(FilesRead &files, const QString &path);
void LoadCodes(const QString &path, const ReadAhead<QVector<CodePageEntry>> &ahead = {});

} // namespace mdlLoad
