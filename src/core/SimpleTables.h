#pragma once

#include <QString>

// Loaders of the data files whose every line becomes one record: the server
// mappings, the tips of the day, the file types, the help links, the kinds of
// new files and the document templates. Each resets its table(s) first; a file
// that cannot be read leaves them empty, a malformed line is skipped, and no
// loader shows a message.
namespace mdlLoad {

// viewhttp.txt into ServerPathToUrl, ServerInPath and ServerInUrl.
void LoadViewHttp(const QString &path);
// advices.txt into Advices.
void LoadAdvices(const QString &path);
// filtersfiles.txt into FileFilters.
void LoadFiltersFiles(const QString &path);
// The four built-in links, then help.txt, into HelpLinks.
void LoadHelp(const QString &path);
// newfiles.txt into NewFileKinds.
void LoadNewFiles(const QString &path);
// templates.txt into Templates.
void LoadTemplates(const QString &path);

} // namespace mdlLoad
