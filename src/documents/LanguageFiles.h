#pragma once

#include "core/ReadAhead.h"
#include "documents/LanguageTables.h"

#include <QString>

// Reading the syntax languages into the language tables (LanguageTables.h).
//
// The list file (syntaxes.txt) names one language per line: its menu caption,
// a "|" and its definition file, relative to the syntaxes folder. Every line
// makes a language, empty lines included. A definition file is INI-like with
// the sections [common], [language], [lines], [font], [style] and [colors];
// default.ini of the syntaxes folder, when the setting use_default_lng is on,
// is read into every language before the language's own file.
//
// Nothing is ever reported: a missing list leaves record 0 alone, a missing
// definition file leaves its language at the defaults (built-in, then
// default.ini), and a value that does not convert leaves its field as it was;
// only a real number then becomes 0, and a colour's missing or non-hexadecimal
// digits count as 0.
namespace mdlLanguage {

// Builds all six tables from the list file `list_path` (file_syntaxes) and the
// definition files of `folder` (folder_syntaxes, ending in "/"). Run once at
// start, after the settings file has been read. What a worker read ahead
// serves when it was read for the same files and the same use of default.ini,
// and every file it read still reads the same.
void InitLanguages(const QString &list_path, const QString &folder,
                   const mdlLoad::ReadAhead<LanguageTables> &ahead = {});

// The tables that InitLanguages builds, read from the files as `files` finds
// them, with default.ini when `useDefault` (the setting use_default_lng); and
// what names such a reading for ReadAhead.
LanguageTables ReadLanguages(mdlLoad::FilesRead &files, const QString &list_path,
                             const QString &folder, bool useDefault);
QString LanguagesReadingKey(const QString &list_path, const QString &folder, bool useDefault);

// Reads the list and builds every language into `t`; part of ReadLanguages.
void LoadLanguageList(LanguageTables &t, mdlLoad::FilesRead &files, const QString &list_path);

// Reads one definition file into the record numbered language_count of `t`. A
// file that cannot be read changes nothing.
void LoadLanguageFile(LanguageTables &t, mdlLoad::FilesRead &files, const QString &path);

} // namespace mdlLanguage
