#pragma once

#include <QString>

// The testers list testers.txt: groups in the section "[group]" (key | heading)
// and people in the section "[man]" (group key | name | e-mail | web address).
namespace mdlLoad {

// Fills TesterGroups from the file; the table is reset first, and a file that
// cannot be read leaves it empty. A person line needs a non-empty key, name
// and e-mail and a group defined above it; other lines are skipped. A leading
// "mailto:" of the e-mail and "http://" of the web address are removed (any
// letter case); a secure address keeps its "https://". No message.
void LoadTesters(const QString &path);

// The number of the first group whose key equals `name` exactly (letter case
// counts); 0 when there is none.
int FindTesterGroup(const QString &name);

} // namespace mdlLoad
