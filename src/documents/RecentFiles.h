#pragma once

#include <QString>

// Upkeep of the journals of recent files and projects (RecentJournals.h): a
// path that is added becomes the newest entry, and a journal is cut to its
// length setting (max_magazine, max_magazinepr) when a new path enters it.
namespace mdlFile {

// Puts `path` into RecentFiles as its newest entry. A path that is already
// there (compared exactly, letter case included) is moved to the newest place
// without cutting the journal; a new one is appended and the journal cut.
// Paths shorter than 4 characters are ignored.
void AddRecentFile(const QString &path);
// Cuts RecentFiles to its newest max_magazine entries.
void TrimRecentFiles();

// The same for RecentProjects with max_magazinepr.
void AddRecentProject(const QString &path);
void TrimRecentProjects();

} // namespace mdlFile
