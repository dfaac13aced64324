#pragma once

#include <QString>

namespace mdlLoad {

// codes.txt into CodePages: the section "codes" lists the code pages (short
// name | display name), the section "symbols" one character row a line (code |
// byte of code page 1 | byte of code page 2 | ...). Entry 0 of CodePages keeps
// the symbol code of each row. A file that cannot be read leaves entry 0 alone.
void LoadCodes(const QString &path);

} // namespace mdlLoad
