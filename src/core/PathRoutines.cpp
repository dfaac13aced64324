#include "core/PathRoutines.h"

#include <QLatin1StringView>

#include <algorithm>
#include <initializer_list>

namespace {

// A leading form and how much of it is cut. A file address keeps the "/" that
// begins its absolute path, so "file:///home/x" strips to "/home/x".
struct Prefix
{
    QLatin1StringView begins;
    qsizetype strippedLength;
};

constexpr Prefix kFile{QLatin1StringView("file:///"), 7};
constexpr Prefix kNetwork{QLatin1StringView("//"), 2};
constexpr Prefix kHttp{QLatin1StringView("http://"), 7};
constexpr Prefix kFtp{QLatin1StringView("ftp://"), 6};

bool isSeparator(QChar ch)
{
    return ch == u'/';
}

qsizetype lastSeparator(const QString &path)
{
    return path.lastIndexOf(u'/');
}

// Strips each prefix in turn, each test made on what the previous one left.
QString stripPrefixes(QString path, std::initializer_list<Prefix> order)
{
    for (const Prefix &prefix : order) {
        if (path.startsWith(prefix.begins))
            path.remove(0, prefix.strippedLength);
    }
    return path;
}

// The length of the prefix a path begins with, 0 for none.
qsizetype prefixLength(const QString &path)
{
    for (const Prefix &prefix : {kFile, kNetwork, kHttp, kFtp}) {
        if (path.startsWith(prefix.begins))
            return prefix.strippedLength;
    }
    return 0;
}

// The prefix that prefix modes 3 to 6 put in front; "" for any other mode.
QString prefixOfMode(int prefixMode)
{
    switch (prefixMode) {
    case 3: return QStringLiteral("file://");
    case 4: return QStringLiteral("//");
    case 5: return QStringLiteral("http://");
    case 6: return QStringLiteral("ftp://");
    default: return {};
    }
}

// Position of the separator numbered `number` (from 1) at or after `from`,
// counted from the start or from the end; -1 when there are fewer.
qsizetype nthSeparator(const QString &path, qsizetype from, int number, bool fromStart)
{
    int count = 0;
    const qsizetype size = path.size();
    for (qsizetype step = 0; step < size - from; ++step) {
        const qsizetype i = fromStart ? from + step : size - 1 - step;
        if (isSeparator(path.at(i)) && ++count == number)
            return i;
    }
    return -1;
}

QString firstPart(const QString &path, int rootMode)
{
    if (rootMode == 1)
        return path.startsWith(u'/') ? QStringLiteral("/") : path;
    if (rootMode >= 2 && rootMode <= 4) {
        const qsizetype slash = path.indexOf(u'/');
        return slash < 0 ? path : path.left(slash);
    }
    return path;
}

} // namespace

namespace mdlLibrary {

QString GetFileName(const QString &path)
{
    return path.mid(lastSeparator(path) + 1);
}

QString GetFileExtension(const QString &name)
{
    QString path = name;
    if (path.endsWith(u'.'))
        path.chop(1);
    const QString last = path.mid(lastSeparator(path) + 1);
    const qsizetype dot = last.lastIndexOf(u'.');
    return dot < 0 ? QString() : last.mid(dot + 1);
}

QString GetFileNameNoExt(const QString &name)
{
    QString result = name;
    if (result.endsWith(u'.'))
        result.chop(1);
    result.chop(GetFileExtension(result).size());
    if (result.endsWith(u'.'))
        result.chop(1);
    return result;
}

QString PathConvert(const QString &path, int /*separatorMode*/, int trailingMode, int prefixMode)
{
    if (path.isEmpty())
        return {};
    QString result = path;
    if (trailingMode == 2 && result.endsWith(u'/'))
        result.chop(1);
    else if (trailingMode == 3 && !result.endsWith(u'/'))
        result.append(u'/');
    if (prefixMode == 0 || prefixMode == 1)
        return result;
    return prefixOfMode(prefixMode) + stripPrefixes(result, {kFile, kHttp, kFtp, kNetwork});
}

QString PathPart(const QString &path, int kind, int rootMode, int levels, int direction,
                 int prefixMode)
{
    if (path.isEmpty())
        return {};
    const bool keepPrefix = prefixMode == 1;
    const QString part = keepPrefix ? path : stripPrefixes(path, {kFile, kNetwork, kHttp, kFtp});
    if (kind == 2)
        return firstPart(part, rootMode == 0 ? 1 : rootMode);
    if (kind != 0 && kind != 1)
        return part;
    const qsizetype from = keepPrefix ? prefixLength(part) : 0;
    const qsizetype cut = nthSeparator(part, from, std::max(levels, 0) + 1, direction == 1);
    const QString result = cut < 0 ? part : part.left(cut + 1);
    return keepPrefix ? result : prefixOfMode(prefixMode) + result;
}

} // namespace mdlLibrary
