#include "documents/PreviewFiles.h"

#include "core/DataTables.h"
#include "core/ProgramPaths.h"

#include <QStringDecoder>

#include <array>

namespace {

// The single-byte charsets a code page of codes.txt can be shown in.
constexpr std::array kKnownCharsets{"windows-1251", "KOI8-R",     "KOI8-U",
                                    "IBM866",       "ISO-8859-5", "x-mac-cyrillic"};

// A path of the server table, which may be written with "\\" as separator.
QString withSlashes(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

// The rest of a local path as it goes into a server address. On this host "\\"
// is a character of a name, which a web address would read as "/".
QString addressPart(const QString &rest)
{
    QString part = rest;
    part.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return part;
}

// The symbol code that codes.txt gives a character: the value of the first two
// hexadecimal digits of its code times 100 plus the value of the last two.
int symbolCode(char16_t character)
{
    return (character >> 8) * 100 + (character & 0xFF);
}

// How many of the code page's bytes from 0x80 up the charset decodes to the
// character of their row; -1 when some byte decodes to another character.
int matchingBytes(const QVector<int> &symbols, const QVector<int> &bytes, const char *charset)
{
    QStringDecoder decoder(charset);
    if (!decoder.isValid())
        return -1;
    int matches = 0;
    const qsizetype rows = std::min(symbols.size(), bytes.size());
    for (qsizetype k = 1; k < rows; ++k) {
        const int byte = bytes.at(k);
        if (byte < 0x80 || byte > 0xFF)
            continue;
        const char raw = static_cast<char>(byte);
        const QString decoded = decoder.decode(QByteArrayView(&raw, 1));
        if (decoded.size() != 1 || symbolCode(decoded.at(0).unicode()) != symbols.at(k))
            return -1;
        ++matches;
    }
    return matches;
}

} // namespace

namespace mdlFile {

QString PreviewFilePath(int number, const QString &name)
{
    return programPaths().folder_tmp + QLatin1Char('~') + QString::number(number)
           + QLatin1Char('~') + name + QStringLiteral(".html");
}

std::optional<QString> MapServerPath(const QString &path, bool useServer)
{
    if (!useServer)
        return std::nullopt;
    const QVector<ServerMapping> &table = programTables().ServerPathToUrl;
    for (qsizetype i = 1; i < table.size(); ++i) {
        const QString source = withSlashes(table.at(i).source);
        if (path.startsWith(source, Qt::CaseInsensitive))
            return table.at(i).target + addressPart(path.mid(source.size()));
    }
    return std::nullopt;
}

QString ApplyServerReplacements(const QString &text, const QVector<ServerMapping> &table)
{
    QString result = text;
    for (qsizetype i = 1; i < table.size(); ++i) {
        if (!table.at(i).source.isEmpty())
            result.replace(table.at(i).source, table.at(i).target, Qt::CaseSensitive);
    }
    return result;
}

QString CodePageCharset(int index)
{
    const QVector<CodePageEntry> &pages = programTables().CodePages;
    if (index < 1 || index >= pages.size())
        return {};
    const QVector<int> &symbols = pages.at(0).bytes;
    const QVector<int> &bytes = pages.at(index).bytes;
    QString best;
    int bestMatches = 0;
    for (const char *charset : kKnownCharsets) {
        const int matches = matchingBytes(symbols, bytes, charset);
        if (matches > bestMatches) {
            bestMatches = matches;
            best = QString::fromLatin1(charset);
        }
    }
    return best;
}

} // namespace mdlFile
