/*
 * Fills the TesterGroups table from a data file divided into named sections. LoadTesters keeps
 * track of the current section and passes its lines to AddGroup or AddPerson. A person is stored
 * inside the group that FindTesterGroup finds by name, so a group's line must come before those of
 * its people.
 */
#include "core/TesterTable.h"

#include "core/DataFileLines.h"
#include "core/DataTables.h"

namespace {

const QLatin1Char kBar('|');
const QLatin1String kGroupSection("group");
const QLatin1String kManSection("man");
const QLatin1String kMailScheme("mailto:");
const QLatin1String kWebScheme("http://");

// The text without `scheme` at its start, compared without regard to letter
// case. Only the whole scheme is removed, so an address that merely begins
// with its letters ("mailtoast@...", "httpbin.org") stays as written.
QString WithoutScheme(const QString &text, QLatin1String scheme)
{
    return text.startsWith(scheme, Qt::CaseInsensitive) ? text.mid(scheme.size()) : text;
}

void AddGroup(const QString &line)
{
    const qsizetype bar = line.indexOf(kBar);
    TesterGroup group;
    // LoadTesters has made sure that there is a "|". Only the first one splits: "a | b | c" gives
    // the name "a" and the title "b | c".
    group.group_name = mdlLoad::TrimBlanks(line.left(bar));
    group.group_title = mdlLoad::TrimBlanks(line.mid(bar + 1));
    programTables().TesterGroups.append(group);
}

void AddPerson(const QString &line)
{
    const std::optional<QStringList> fields = mdlLoad::SplitRequiredFields(line, 3);
    if (!fields)
        return;
    const int group = mdlLoad::FindTesterGroup(mdlLoad::TrimBlanks(fields->at(0)));
    // 0 means no such group, so the person is dropped rather than added to record 0.
    if (group == 0)
        return;
    TesterEntry person;
    person.person_name = mdlLoad::TrimBlanks(fields->at(1));
    person.email = WithoutScheme(mdlLoad::TrimBlanks(fields->at(2)), kMailScheme);
    person.web = WithoutScheme(mdlLoad::TrimBlanks(fields->at(3)), kWebScheme);
    programTables().TesterGroups[group].people.append(person);
}

} // namespace

namespace mdlLoad {

void LoadTesters(const QString &path)
{
    // Reset before reading, so a file that cannot be read leaves no groups from an earlier load.
    ResetTable(programTables().TesterGroups);
    const std::optional<QStringList> lines = ReadDataFileLines(path);
    if (!lines)
        return;
    QString section;
    for (const QString &line : *lines) {
        QString name;
        const SectionLineKind kind = SectionLine(line, &name);
        if (kind == SectionLineKind::Named)
            section = name;
        // A section line that is not Named is skipped as data and leaves the current section in
        // force.
        if (kind != SectionLineKind::NotSection)
            continue;
        if (section == kGroupSection && line.contains(kBar))
            AddGroup(line);
        else if (section == kManSection)
            AddPerson(line);
    }
}

int FindTesterGroup(const QString &name)
{
    const QVector<TesterGroup> &groups = programTables().TesterGroups;
    for (int g = 1; g < groups.size(); ++g) {
        // Letter case counts here, and of groups with equal names the first one gets the people.
        if (groups.at(g).group_name == name)
            return g;
    }
    return 0;
}

} // namespace mdlLoad
