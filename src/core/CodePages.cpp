/*
 * Turns the text of a code-page file into a table of pages. ReadCodes walks the lines, keeps track
 * of the current section and hands the lines of two sections to AppendCodePage or ReadSymbolRow,
 * which both work on the one list it returns; LoadCodes puts that list into the program tables.
 * Pages have to be listed before the rows, because a row is taken only when it has a byte field
 * for every page known so far.
 */
#include "core/CodePages.h"

#include "core/ColorValues.h"
#include "core/DataFileLines.h"
#include "core/DataTables.h"

namespace {

const QLatin1Char kBar('|');

void AppendCodePage(QVector<CodePageEntry> &pages, const QString &line)
{
    const qsizetype bar = line.indexOf(kBar);
    if (bar < 0)
        return;
    CodePageEntry page;
    // Unescaping comes after the split, so "%v" can put a bar into a field without ending it:
    // "a|b%vc" gives the name "b|c".
    page.short_name = mdlLoad::UnescapeField(mdlLoad::TrimBlanks(line.left(bar)));
    page.name = mdlLoad::UnescapeField(mdlLoad::TrimBlanks(line.mid(bar + 1)));
    pages.append(page);
}

// Sets the value of character row `row` in a bytes list; rows that a code page
// added after them has not seen read 0.
void SetRowValue(QVector<int> &bytes, int row, int value)
{
    if (bytes.size() <= row)
        bytes.resize(row + 1, 0);
    bytes[row] = value;
}

// Reads one row of the section "symbols"; answers whether it became row `row`.
bool ReadSymbolRow(QVector<CodePageEntry> &pages, QStringView line, int row)
{
    using mdlLibrary::HexToLong;
    using mdlLoad::TrimBlanks;
    const qsizetype pageCount = pages.size() - 1;
    // One bar stands before each page's byte, so with two pages a row needs exactly two bars.
    if (pageCount == 0 || line.count(kBar) != pageCount)
        return false;
    qsizetype bar = line.indexOf(kBar);
    const QStringView code = TrimBlanks(line.first(bar));
    if (code.size() != 4)
        return false;
    SetRowValue(pages[0].bytes, row, HexToLong(code.first(2)) * 100 + HexToLong(code.sliced(2)));
    for (qsizetype i = 1; i <= pageCount; ++i) {
        const qsizetype start = bar + 1;
        bar = line.indexOf(kBar, start);
        // The last field has no bar after it and runs to the end of the line.
        const qsizetype end = bar < 0 ? line.size() : bar;
        SetRowValue(pages[i].bytes, row, HexToLong(TrimBlanks(line.sliced(start, end - start))));
    }
    return true;
}

} // namespace

namespace mdlLoad {

QVector<CodePageEntry> ReadCodes(FilesRead &files, const QString &path)
{
    QVector<CodePageEntry> pages{CodePageEntry{}};
    const std::optional<QStringList> lines = DataFileLines(files.read(path));
    if (!lines)
        return pages;
    QString section;
    int rows = 0;
    for (const QString &line : *lines) {
        const SectionLineKind kind = SectionLine(line, &section);
        if (kind != SectionLineKind::NotSection)
            continue;
        // A refused row does not raise the count, so accepted rows are numbered from 1 without
        // gaps.
        if (section == QLatin1String("codes"))
            AppendCodePage(pages, line);
        else if (section == QLatin1String("symbols") && ReadSymbolRow(pages, line, rows + 1))
            ++rows;
    }
    return pages;
}

void LoadCodes(const QString &path, const ReadAhead<QVector<CodePageEntry>> &ahead)
{
    programTables().CodePages = ahead.take(path, ReadCodes);
}

} // namespace mdlLoad
