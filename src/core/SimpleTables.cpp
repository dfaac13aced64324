/*
 * Turns line-based data files into the tables that programTables() holds. Each Read function
 * parses its file through the FilesRead it is given and returns a fresh result without touching
 * programTables(), so a worker can run it ahead; the matching Load function stores the result that
 * ahead.take gives. LoadAdvices has no such pair and fills its table directly. Results start with
 * a placeholder at index 0, so real records count from 1, and an unreadable file yields just what
 * the result started with.
 */
#include "core/SimpleTables.h"

#include "core/DataFileLines.h"
#include "core/DataTables.h"
#include "core/PathRoutines.h"

namespace {

const QLatin1Char kTab('\t');
const QLatin1Char kBar('|');
const QLatin1String kLineBreak("\r\n");

// The version named in the subject of the mail link (the project's version).
constexpr int kVersionMajor = 1;
constexpr int kVersionMinor = 0;
const QLatin1String kAuthorMailbox("author@quillet.example.org");
const QLatin1String kProgramSite("http://quillet.example.org/quillet/");

// The text before the first "|" and the text after it, both trimmed of blanks.
std::pair<QString, QString> SplitAtFirstBar(const QString &line)
{
    // Without a bar indexOf gives -1 and both halves would be the whole line, so callers test for
    // the bar first. Later bars stay in the second half: "a | b|c" gives "a" and "b|c".
    const qsizetype bar = line.indexOf(kBar);
    return {mdlLoad::TrimBlanks(line.left(bar)), mdlLoad::TrimBlanks(line.mid(bar + 1))};
}

// Names are matched exactly, letter case included. The pointer leads into the caller's tables and
// is valid only as long as they are; an unknown name gives nullptr.
QVector<ServerMapping> *ServerTableOfSection(mdlLoad::ServerTables &tables, const QString &section)
{
    if (section == QLatin1String("path_to_url"))
        return &tables.path_to_url;
    if (section == QLatin1String("in_path"))
        return &tables.in_path;
    if (section == QLatin1String("in_url"))
        return &tables.in_url;
    return nullptr;
}

bool IsViewHttpComment(const QString &line)
{
    // Just one leading tab is passed over: a ";" after a blank or a second tab does not make a
    // comment.
    const QString rest = line.startsWith(kTab) ? line.mid(1) : line;
    return rest.startsWith(QLatin1Char(';'));
}

QVector<HelpLink> BuiltInHelpLinks()
{
    const QString subject = QStringLiteral("?subject=Quillet_Tarnwick_%1_%2")
                                .arg(kVersionMajor)
                                .arg(kVersionMinor);
    // The empty entry takes index 0, so the built-in links stand at 1 to 4 and what ReadHelp adds
    // starts at 5.
    return {
        HelpLink{},
        HelpLink{QStringLiteral("Справка по программе"), QStringLiteral("quillet.chm")},
        HelpLink{QStringLiteral("Написать письмо автору"),
                 QLatin1String("mailto:") + kAuthorMailbox + subject},
        HelpLink{QStringLiteral("Сайт программы"), kProgramSite},
        HelpLink{QStringLiteral("Гостевая книга программы"),
                 kProgramSite + QLatin1String("guestbook.php")},
    };
}

} // namespace

namespace mdlLoad {

ServerTables ReadViewHttp(FilesRead &files, const QString &path)
{
    ServerTables tables;
    const std::optional<QStringList> lines = DataFileLines(files.read(path));
    if (!lines)
        return tables;
    QVector<ServerMapping> *table = nullptr;
    for (const QString &line : *lines) {
        // Tested before the section, so a commented-out section line does not change the current
        // table.
        if (IsViewHttpComment(line))
            continue;
        QString section;
        const SectionLineKind kind = SectionLine(line, &section);
        // The table stays chosen until the next named section. Lines before the first one, or
        // under an unknown name, have no table and are dropped.
        if (kind == SectionLineKind::Named)
            table = ServerTableOfSection(tables, section);
        if (kind != SectionLineKind::NotSection || !table || !line.contains(kBar))
            continue;
        const auto [source, target] = SplitAtFirstBar(line);
        table->append(ServerMapping{source, target});
    }
    return tables;
}

void LoadViewHttp(const QString &path, const ReadAhead<ServerTables> &ahead)
{
    ServerTables read = ahead.take(path, ReadViewHttp);
    ProgramTables &tables = programTables();
    tables.ServerPathToUrl = std::move(read.path_to_url);
    tables.ServerInPath = std::move(read.in_path);
    tables.ServerInUrl = std::move(read.in_url);
}

void LoadAdvices(const QString &path)
{
    QVector<AdviceEntry> &advices = programTables().Advices;
    ResetTable(advices);
    const std::optional<QStringList> lines = ReadDataFileLines(path);
    if (!lines)
        return;
    for (const QString &line : *lines) {
        if (TrimBlanks(line).isEmpty())
            continue;
        // A line without a leading tab is a title, kept untrimmed, and opens a new entry; the
        // tabbed lines after it make up its text.
        if (!line.startsWith(kTab)) {
            advices.append(AdviceEntry{line, QString()});
            continue;
        }
        // Text lines before the first title go to entry 0, which no reader shows.
        QString &text = advices.last().text;
        // A text that is still empty takes the line without a break before it: tabbed lines "A"
        // and "B" give "A", CR LF, "B".
        if (text.isEmpty())
            text = line.mid(1);
        else
            text += kLineBreak + line.mid(1);
    }
}

QVector<FileFilterEntry> ReadFiltersFiles(FilesRead &files, const QString &path)
{
    QVector<FileFilterEntry> filters{FileFilterEntry{}};
    const std::optional<QStringList> lines = DataFileLines(files.read(path));
    if (!lines)
        return filters;
    for (const QString &line : *lines) {
        // The 3 is the highest field index read below; the two must change together. A line that
        // does not split is skipped and takes up no index.
        const std::optional<QStringList> fields = SplitRequiredFields(line, 3);
        if (!fields)
            continue;
        FileFilterEntry entry;
        entry.name = UnescapeField(TrimBlanks(fields->at(0)));
        entry.default_ext = TrimBlanks(fields->at(1));
        entry.syntax = TrimBlanks(fields->at(2));
        // Adds to the extensions a new entry starts with rather than replacing them.
        entry.extensions += BlankSeparatedWords(fields->at(3));
        filters.append(entry);
    }
    return filters;
}

void LoadFiltersFiles(const QString &path, const ReadAhead<QVector<FileFilterEntry>> &ahead)
{
    programTables().FileFilters = ahead.take(path, ReadFiltersFiles);
}

QVector<HelpLink> ReadHelp(FilesRead &files, const QString &path)
{
    QVector<HelpLink> links = BuiltInHelpLinks();
    const std::optional<QStringList> lines = DataFileLines(files.read(path));
    if (!lines)
        return links;
    // A separator never follows the built-in links directly, and a run of
    // lines without a link gives one separator.
    bool lastIsSeparator = true;
    for (const QString &line : *lines) {
        // A tabbed line is ignored altogether and does not count as a gap between links.
        if (line.startsWith(kTab))
            continue;
        if (line.contains(kBar)) {
            const auto [target, caption] = SplitAtFirstBar(line);
            // The file gives the target first, HelpLink takes the caption first.
            links.append(HelpLink{caption, target});
            lastIsSeparator = false;
        } else if (!lastIsSeparator) {
            // Lines "a|A", "", "", "b|B" add A, one "-" and B. A line without a bar after the last
            // link leaves a separator at the end of the list.
            links.append(HelpLink{QStringLiteral("-"), QString()});
            lastIsSeparator = true;
        }
    }
    return links;
}

void LoadHelp(const QString &path, const ReadAhead<QVector<HelpLink>> &ahead)
{
    programTables().HelpLinks = ahead.take(path, ReadHelp);
}

QVector<NewFileKind> ReadNewFiles(FilesRead &files, const QString &path)
{
    QVector<NewFileKind> kinds{NewFileKind{}};
    const std::optional<QStringList> lines = DataFileLines(files.read(path));
    if (!lines)
        return kinds;
    for (const QString &line : *lines) {
        const std::optional<QStringList> fields = SplitRequiredFields(line, 3);
        if (!fields)
            continue;
        NewFileKind kind;
        kind.icon_file = TrimBlanks(fields->at(0));
        kind.syntax = TrimBlanks(fields->at(1));
        const QString fileName = TrimBlanks(fields->at(2));
        kind.new_name = mdlLibrary::GetFileNameNoExt(fileName);
        kind.new_ext = mdlLibrary::GetFileExtension(fileName);
        kind.title = TrimBlanks(fields->at(3));
        // Position matters: createStartDocument picks a kind by its index, and numbers past the
        // last kind run on into the templates. With 3 kinds, new_file 4 is the first template, so
        // a line added or skipped here shifts the templates' numbers.
        kinds.append(kind);
    }
    return kinds;
}

void LoadNewFiles(const QString &path, const ReadAhead<QVector<NewFileKind>> &ahead)
{
    programTables().NewFileKinds = ahead.take(path, ReadNewFiles);
}

QVector<TemplateEntry> ReadTemplates(FilesRead &files, const QString &path)
{
    QVector<TemplateEntry> templates{TemplateEntry{}};
    const std::optional<QStringList> lines = DataFileLines(files.read(path));
    if (!lines)
        return templates;
    for (const QString &line : *lines) {
        const std::optional<QStringList> fields = SplitRequiredFields(line, 4);
        if (!fields)
            continue;
        TemplateEntry entry;
        entry.icon_file = TrimBlanks(fields->at(0));
        entry.syntax = TrimBlanks(fields->at(1));
        const QString fileName = TrimBlanks(fields->at(2));
        entry.new_name = mdlLibrary::GetFileNameNoExt(fileName);
        entry.new_ext = mdlLibrary::GetFileExtension(fileName);
        // Unlike the title of a new-file kind, this one is unescaped, and only after trimming.
        entry.title = UnescapeField(TrimBlanks(fields->at(3)));
        entry.template_file = TrimBlanks(fields->at(4));
        templates.append(entry);
    }
    return templates;
}

void LoadTemplates(const QString &path, const ReadAhead<QVector<TemplateEntry>> &ahead)
{
    programTables().Templates = ahead.take(path, ReadTemplates);
}

} // namespace mdlLoad
