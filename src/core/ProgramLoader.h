#pragma once

#include "core/CodePages.h"
#include "core/OutlineTrees.h"
#include "core/SettingsFile.h"
#include "core/SimpleTables.h"
#include "core/TagButtons.h"
#include "documents/LanguageFiles.h"

#include <QSize>

struct ProgramPaths;

// The loader that the main window runs once while it starts, behind the
// splash.
namespace mdlLoad {

// Lays out the program folder's paths (from the folder that the start routine
// laid out, or the executable's), empties the document table, reads the
// settings with their checks, the start data, the syntax languages and every
// data file, then places and fills the main window and trims the journal of
// recent files. A failing step leaves its defaults and the next step runs.
void LoadProgram();

// Begins reading, on worker threads, what the load reads: the tag buttons and
// their pictures, for a picture list of `buttonPictureSize`, the settings, the
// syntax languages and the other data files. A start calls it before it builds the
// main window, so that the reading runs meanwhile; the LoadProgram that
// follows takes what was read when the files still read the same, and reads
// them itself otherwise.
void BeginLoadingAhead(QSize buttonPictureSize);

// The settings file, the syntax languages and the data files other than the
// tag buttons' as BeginLoadingAhead reads them ahead, one reading for each
// loader.
struct DataFilesAhead
{
    ReadAhead<SettingsLines> settings;
    ReadAhead<LanguageTables> languages;
    ReadAhead<QVector<FileFilterEntry>> filters;
    ReadAhead<QVector<CodePageEntry>> codes;
    ReadAhead<QVector<TagTabEntry>> tabs;
    ReadAhead<QVector<HelpLink>> help;
    ReadAhead<QVector<NewFileKind>> new_files;
    ReadAhead<QVector<TemplateEntry>> templates;
    ReadAhead<QVector<TreeItem>> phrases;
    ReadAhead<QVector<TreeItem>> colors;
    ReadAhead<QVector<ScriptItem>> scripts;
    ReadAhead<ServerTables> view_http;
};
// Reads them all with the paths `p` (full paths); BeginLoadingAhead runs it on
// a worker.
DataFilesAhead ReadDataFilesAhead(const ProgramPaths &p);

} // namespace mdlLoad
