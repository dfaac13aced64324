#pragma once

#include "core/DataTables.h"
#include "core/ReadAhead.h"

#include <QString>

// Loaders of the data files whose every line becomes one record: the server
// mappings, the tips of the day, the file types, the help links, the kinds of
// new files and the document templates. Each resets its table(s) first; a file
// that cannot be read leaves them empty, a malformed line is skipped, and no
// loader shows a message.
//
// A loader given what a worker read ahead (ReadAhead.h) takes it when the file
// still reads the same; each Read function is the reading that both run.
namespace mdlLoad {

// The three tables of viewhttp.txt.
struct ServerTables
{
    QVector<ServerMapping> path_to_url{ServerMapping{}};
    QVector<ServerMapping> in_path{ServerMapping{}};
    QVector<ServerMapping> in_url{ServerMapping{}};
};

// viewhttp.txt into ServerPathToUrl, ServerInPath and ServerInUrl.
ServerTables ReadViewHttp(FilesRead &files, const QString &path);
void LoadViewHttp(const QString &path, const ReadAhead<ServerTables> &ahead = {});
// advices.txt into Advices.
void LoadAdvices(const QString &path);
// filtersfiles.txt into FileFilters.
QVector<FileFilterEntry> ReadFiltersFiles(FilesRead &files, const QString &path);
void LoadFiltersFiles(const QString &path, const ReadAhead<QVector<FileFilterEntry>> &ahead = {});
// The four built-in links, then help.txt, into HelpLinks.
QVector<HelpLink> ReadHelp(FilesRead &files, const QString &path);
void LoadHelp(const QString &path, const ReadAhead<QVector<HelpLink>> &ahead = {});
// newfiles.txt into NewFileKinds.
QVector<NewFileKind> ReadNewFiles(FilesRead &files, const QString &path);
void LoadNewFiles(const QString &path, const ReadAhead<QVector<NewFileKind>> &ahead = {});
// templates.txt into Templates.
QVector<TemplateEntry> ReadTemplates(FilesRead &files, const QString &path);
void LoadTemplates(const QString &path, const ReadAhead<QVector<TemplateEntry>> &ahead = {});

} // namespace mdlLoad
