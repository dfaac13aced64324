/*
 * Holds the shared journals and resets one to its empty slot.
 */
#include "core/RecentJournals.h"

RecentJournals &recentJournals()
{
    static RecentJournals journals;
    return journals;
}

void ClearRecentJournal(QVector<RecentEntry> &journal)
{
    journal.clear();
    journal.append(RecentEntry{});
}
