#pragma once

#include <QString>

// The start data user.txt: start_count and viewform, two members of
// ProgramSettings kept in their own file. A relative path is taken against the
// program folder.
namespace mdlLoad {

// start_count = 0 and viewform = True, then the file's "start_count=" and
// "viewform=" lines when it can be read; a count above 100000 or below 0 starts
// again from 0; then start_count grows by 1 for this start. No message.
void LoadUser(const QString &path);

} // namespace mdlLoad

namespace mdlExit {

// Writes "start_count=<n>" CR LF "viewform=True|False" as the whole file; a
// failed write is silent.
void SaveStartFile(const QString &path);

} // namespace mdlExit
