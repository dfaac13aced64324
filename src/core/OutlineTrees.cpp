/*
 * Turns three indented text files into flat tables whose rows keep their level, from which the
 * main window later builds its trees. Each reader takes the lines of one file, has the marker of
 * each line decoded by one shared function and returns a new table. The readers touch no shared
 * state, so a worker thread can run them ahead of time; only the Load functions replace the
 * program's tables. Row 0 is a blank placeholder, and the tree filling starts at row 1.
 */
#include "core/OutlineTrees.h"

#include "core/ColorValues.h"
#include "core/DataFileLines.h"
#include "core/DataTables.h"

namespace {

const QLatin1Char kBar('|');
const QLatin1String kLineBreak("\r\n");

struct OutlineMarker
{
    int level = 0;
    bool is_node = false;
    QString rest; // the text after the marker
};

// The marker of an item line: "+" (a group, levels 1 to 4) or "-" (an entry,
// levels 1 to 5) after three blanks per level below the first.
std::optional<OutlineMarker> ReadOutlineMarker(const QString &line)
{
    constexpr qsizetype kIndentPerLevel = 3;
    constexpr int kDeepestLevel = 5;
    qsizetype blanks = 0;
    while (blanks < line.size() && line.at(blanks) == QLatin1Char(' '))
        ++blanks;
    // An empty or all-blank line has no marker, and an indent that is no multiple of three is
    // rejected, not rounded: 6 blanks give level 3, 7 give no item.
    if (blanks == line.size() || blanks % kIndentPerLevel != 0)
        return std::nullopt;
    const int level = int(blanks / kIndentPerLevel) + 1;
    if (level > kDeepestLevel)
        return std::nullopt;
    const QChar marker = line.at(blanks);
    const bool isNode = marker == QLatin1Char('+');
    if ((isNode && level == kDeepestLevel) || (!isNode && marker != QLatin1Char('-')))
        return std::nullopt;
    return OutlineMarker{level, isNode, line.mid(blanks + 1)};
}

// The phrase item being read: written out when the next item line or the end
// of the file comes.
struct PhraseInProgress
{
    TreeItem item;
    QString text;
    // Kept apart from text because a first line may be empty: a lone tab followed by a tab and
    // "abc" must give a line break and then "abc".
    bool has_text = false;

    void writeOut(QVector<TreeItem> &table) const
    {
        TreeItem record = item;
        // An entry without text lines inserts its own caption; a group without them keeps an empty
        // value.
        record.value = text.isEmpty() && !item.is_node ? item.caption : text;
        table.append(record);
    }
    void startItem(const OutlineMarker &marker)
    {
        item = TreeItem{QString(), mdlLoad::TrimBlanks(marker.rest), marker.level, marker.is_node};
        text.clear();
        has_text = false;
    }
    // A text line loses its tab; under an item of level 3 or deeper also the
    // character after it.
    void addTextLine(const QString &line)
    {
        // With two tabs before "abc", an item of level 2 keeps the second tab and one of level 3
        // does not. A line shorter than the cut gives an empty text line.
        const QString part = line.mid(item.level <= 2 ? 1 : 2);
        text = has_text ? text + kLineBreak + part : part;
        has_text = true;
    }
};

std::optional<TreeItem> ReadColorItem(const OutlineMarker &marker)
{
    TreeItem item{QString(), QString(), marker.level, marker.is_node};
    if (marker.is_node) {
        item.caption = mdlLoad::TrimBlanks(marker.rest);
        return item;
    }
    // Only the first bar separates, so later ones stay in the caption.
    const qsizetype bar = marker.rest.indexOf(kBar);
    if (bar < 0)
        return std::nullopt;
    const QString value = mdlLoad::TrimBlanks(marker.rest.left(bar));
    if (!mdlLibrary::IsColorValue(value))
        return std::nullopt;
    item.value = mdlLoad::UnescapeField(value);
    item.caption = mdlLoad::TrimBlanks(marker.rest.mid(bar + 1));
    return item;
}

// Script file items use the host's path separator; one trailing ";" goes.
QString NormaliseScriptFiles(QString files)
{
    files.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (files.endsWith(QLatin1Char(';')))
        files.chop(1);
    return files;
}

QString ScriptDescription(QString text)
{
    // Line breaks must be replaced before "%p": "%pn" then ends as the plain text "%n", where the
    // reverse order would turn it into a line break.
    text.replace(QLatin1String("%n"), kLineBreak, Qt::CaseInsensitive);
    text.replace(QLatin1String("%p"), QLatin1String("%"));
    return text;
}

ScriptItem ReadScriptItem(const OutlineMarker &marker)
{
    ScriptItem item{QString(), QString(), QString(), marker.level, marker.is_node};
    const qsizetype bar = marker.rest.indexOf(kBar);
    // Without a bar an entry keeps only its level, yet it still takes a row in the table.
    if (bar < 0) {
        if (marker.is_node)
            item.caption = mdlLoad::TrimBlanks(marker.rest);
        return item;
    }
    item.caption = mdlLoad::UnescapeField(mdlLoad::TrimBlanks(marker.rest.left(bar)));
    const QString after = marker.rest.mid(bar + 1);
    const qsizetype second = after.indexOf(kBar);
    // Trimming comes first so that a ";" followed by blanks is still at the end when it is
    // removed. For "Run|a\b.js;|One%nTwo" the files become "a/b.js" and the description has two
    // lines.
    item.files = NormaliseScriptFiles(mdlLoad::TrimBlanks(second < 0 ? after : after.left(second)));
    if (second >= 0)
        item.description = ScriptDescription(mdlLoad::TrimBlanks(after.mid(second + 1)));
    return item;
}

} // namespace

namespace mdlLoad {

QVector<TreeItem> ReadTreeAutoText(FilesRead &files, const QString &path)
{
    QVector<TreeItem> items{TreeItem{}};
    const std::optional<QStringList> lines = DataFileLines(files.read(path));
    if (!lines)
        return items;
    // A "+" item stays a group whatever lines follow it up to the next item.
    PhraseInProgress phrase;
    for (const QString &line : *lines) {
        if (const std::optional<OutlineMarker> marker = ReadOutlineMarker(line)) {
            // The first item line writes out the level-0 record, which thus becomes row 1; the
            // tree filling skips it for its level.
            phrase.writeOut(items);
            phrase.startItem(*marker);
        } else if (line.startsWith(QLatin1Char('\t'))) {
            phrase.addTextLine(line);
        }
    }
    // No item line follows the last item, so it is written here.
    phrase.writeOut(items);
    return items;
}

void LoadTreeAutoText(const QString &path, const ReadAhead<QVector<TreeItem>> &ahead)
{
    programTables().PhraseItems = ahead.take(path, ReadTreeAutoText);
}

QVector<TreeItem> ReadTreeColors(FilesRead &files, const QString &path)
{
    QVector<TreeItem> items{TreeItem{}};
    const std::optional<QStringList> lines = DataFileLines(files.read(path));
    if (!lines)
        return items;
    for (const QString &line : *lines) {
        // A dropped colour entry takes no row, so deeper lines after it hang under the latest kept
        // item of the level above them.
        if (const std::optional<OutlineMarker> marker = ReadOutlineMarker(line)) {
            if (const std::optional<TreeItem> item = ReadColorItem(*marker))
                items.append(*item);
        }
    }
    return items;
}

void LoadTreeColors(const QString &path, const ReadAhead<QVector<TreeItem>> &ahead)
{
    programTables().ColorItems = ahead.take(path, ReadTreeColors);
}

QVector<ScriptItem> ReadTreeScripts(FilesRead &files, const QString &path)
{
    QVector<ScriptItem> items{ScriptItem{}};
    const std::optional<QStringList> lines = DataFileLines(files.read(path));
    if (!lines)
        return items;
    for (const QString &line : *lines) {
        if (const std::optional<OutlineMarker> marker = ReadOutlineMarker(line))
            items.append(ReadScriptItem(*marker));
    }
    return items;
}

void LoadTreeScripts(const QString &path, const ReadAhead<QVector<ScriptItem>> &ahead)
{
    programTables().ScriptItems = ahead.take(path, ReadTreeScripts);
}

} // namespace mdlLoad
