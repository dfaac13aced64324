/*
 * Reads data files into lines and supplies the small steps with which their parsers take a line
 * apart. Bytes are read, decoded by AnsiCodec and split by TextLines; reading is kept apart from
 * splitting, so a caller that already has the bytes can start at DataFileLines. A std::nullopt for
 * an unreadable file passes through to the caller. Field helpers neither trim nor unescape on
 * their own, so a parser has to split first and unescape last.
 */
#include "core/DataFileLines.h"

#include "core/TextFiles.h"
#include "platform/AnsiCodec.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace mdlLoad {

namespace {

bool isLineEnd(QChar ch)
{
    return ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
}

// The line without its NUL characters: a NUL would cut a window title, a menu
// caption or a file name short. Every other character stays as written.
QString withoutNul(QStringView line)
{
    QString kept = line.toString();
    kept.remove(QChar(QChar::Null));
    return kept;
}

} // namespace

std::optional<QStringList> ReadDataFileLines(const QString &path)
{
    return DataFileLines(ReadDataFileBytes(path));
}

std::optional<QByteArray> ReadDataFileBytes(const QString &path)
{
    if (QByteArray bytes; mdlLibrary::FileReadBytes(path, bytes))
        return bytes;
    // A failed read alone does not show that the file is missing, so opening it is tried before
    // giving std::nullopt.
    if (!mdlLibrary::FileCanOpen(path))
        return std::nullopt;
    return QByteArray();
}

std::optional<QStringList> DataFileLines(const std::optional<QByteArray> &bytes)
{
    if (!bytes)
        return std::nullopt;
    return TextLines(AnsiCodec::decode(*bytes));
}

QStringList TextLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    // After a final line end start equals the size and the loop stops, while an empty line between
    // two others is kept.
    while (start < text.size()) {
        const qsizetype end = std::find_if(text.begin() + start, text.end(), isLineEnd) - text.begin();
        QString line = withoutNul(text.sliced(start, end - start));
        if (end == text.size()) {
            // The last line, with no line end after it; one that held NULs
            // only is no line.
            if (!line.isEmpty())
                lines.append(std::move(line));
            break;
        }
        lines.append(std::move(line));
        // CR LF has to be stepped over as a pair, or each such line end would add an empty line.
        const bool crLf = text.at(end) == QLatin1Char('\r') && end + 1 < text.size()
                          && text.at(end + 1) == QLatin1Char('\n');
        start = end + (crLf ? 2 : 1);
    }
    return lines;
}

QString TrimBlanks(const QString &text)
{
    // The explicit view picks the other overload; passing the QString itself would call this
    // function again without end.
    const QStringView trimmed = TrimBlanks(QStringView(text));
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

QStringView TrimBlanks(QStringView text)
{
    while (text.startsWith(QLatin1Char(' ')))
        text = text.sliced(1);
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QString UnescapeField(const QString &text)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    QString result = text;
    // The order matters: "%pv" must end as the plain text "%v", but with "%p" replaced first it
    // would turn into "|".
    result.replace(QLatin1String("%v"), QLatin1String("|"), Qt::CaseInsensitive);
    result.replace(QLatin1String("%p"), QLatin1String("%"), Qt::CaseInsensitive);
    return result;
}

std::optional<QStringList> SplitRequiredFields(const QString &line, int separators)
{
    QStringList fields;
    qsizetype start = 0;
    for (int i = 0; i < separators; ++i) {
        const qsizetype bar = line.indexOf(QLatin1Char('|'), start);
        // One test covers both failures: indexOf gives -1 for a missing bar, and start itself for
        // an empty field.
        if (bar <= start)
            return std::nullopt; // missing, or an empty field before it
        fields.append(line.mid(start, bar - start));
        start = bar + 1;
    }
    fields.append(line.mid(start));
    return fields;
}

SectionLineKind SectionLine(const QString &line, QString *name)
{
    // The line is not trimmed, so "[codes]" followed by a blank is no section line.
    if (line.size() < 2 || !line.startsWith(QLatin1Char('['))
        || !line.endsWith(QLatin1Char(']')))
        return SectionLineKind::NotSection;
    if (line.size() == 2)
        return SectionLineKind::Empty;
    if (name)
        *name = line.mid(1, line.size() - 2);
    return SectionLineKind::Named;
}

int LeadingNumber(const QString &word)
{
    qsizetype end = 0;
    if (end < word.size() && (word.at(end) == QLatin1Char('+') || word.at(end) == QLatin1Char('-')))
        ++end;
    const auto skipDigits = [&word, &end] {
        while (end < word.size() && word.at(end) >= QLatin1Char('0')
               && word.at(end) <= QLatin1Char('9'))
            ++end;
    };
    skipDigits();
    if (end < word.size() && word.at(end) == QLatin1Char('.')) {
        ++end;
        skipDigits();
    }
    bool ok = false;
    // Only the scanned prefix is converted: "12.5px" gives 12.5 and then 13, and "1e5" gives 1.
    // Halves round away from zero, so "-2.5" gives -3.
    const double value = word.left(end).toDouble(&ok);
    if (!ok)
        return 0;
    const double rounded = std::round(value);
    // The range is checked before the cast, since casting a double beyond int is undefined.
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(rounded);
}

QStringList BlankSeparatedWords(const QString &text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace mdlLoad
