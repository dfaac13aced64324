#pragma once

#include <QString>
#include <QVector>

// One entry of a journal of recent files or projects.
struct RecentEntry
{
    QString Name;   // the file name without its folder
    QString Folder; // the folder with its trailing separator ("" for a bare name)

    // The entry's full path: Folder followed by Name.
    QString path() const { return Folder + Name; }
};

// The two journals. Each is 1-based: slot 0 always exists and stays empty, the
// entries stand at 1 (oldest) to size() - 1 (newest), so the highest index is
// the number of entries and an empty journal is slot 0 alone.
struct RecentJournals
{
    QVector<RecentEntry> RecentFiles{RecentEntry{}};
    QVector<RecentEntry> RecentProjects{RecentEntry{}};
};

// The one instance of the journals. Tests reset it by assigning RecentJournals{}.
RecentJournals &recentJournals();

// Empties a journal down to its slot 0.
void ClearRecentJournal(QVector<RecentEntry> &journal);
// The number of entries of a journal (its highest index).
inline qsizetype RecentJournalCount(const QVector<RecentEntry> &journal)
{
    return journal.isEmpty() ? 0 : journal.size() - 1;
}
