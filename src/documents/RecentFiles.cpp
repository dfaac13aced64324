#include "documents/RecentFiles.h"

#include "core/PathRoutines.h"
#include "core/ProgramSettings.h"
#include "core/RecentJournals.h"

#include <algorithm>

namespace {

// A journal always keeps its empty slot 0.
void EnsureSlotZero(QVector<RecentEntry> &journal)
{
    if (journal.isEmpty())
        journal.append(RecentEntry{});
}

// The index of the last entry whose path equals `path` exactly; 0 when none.
qsizetype FindRecentEntry(const QVector<RecentEntry> &journal, const QString &path)
{
    qsizetype found = 0;
    for (qsizetype i = 1; i < journal.size(); ++i) {
        if (journal[i].path() == path)
            found = i;
    }
    return found;
}

// Drops the oldest entries until at most `length` remain; the newest keep
// their order. A negative length counts as 0.
void TrimJournal(QVector<RecentEntry> &journal, int length)
{
    const qsizetype excess = RecentJournalCount(journal) - std::max(length, 0);
    if (excess < 1)
        return;
    journal.remove(1, excess);
}

void AddToJournal(QVector<RecentEntry> &journal, const QString &path, int length)
{
    if (path.size() < 4)
        return;
    EnsureSlotZero(journal);
    const qsizetype found = FindRecentEntry(journal, path);
    if (found > 0) {
        // Moving an entry keeps the journal's length: no cut here.
        journal.move(found, journal.size() - 1);
        return;
    }
    // The folder is everything before the name, up to and including the last
    // separator ("" for a bare name), so the entry's path is `path` again.
    const QString name = mdlLibrary::GetFileName(path);
    journal.append(RecentEntry{name, path.chopped(name.size())});
    TrimJournal(journal, length);
}

} // namespace

namespace mdlFile {

void AddRecentFile(const QString &path)
{
    AddToJournal(recentJournals().RecentFiles, path, programSettings().max_magazine);
}

void TrimRecentFiles()
{
    TrimJournal(recentJournals().RecentFiles, programSettings().max_magazine);
}

void AddRecentProject(const QString &path)
{
    AddToJournal(recentJournals().RecentProjects, path, programSettings().max_magazinepr);
}

void TrimRecentProjects()
{
    TrimJournal(recentJournals().RecentProjects, programSettings().max_magazinepr);
}

} // namespace mdlFile
