#include "platform/FileTypes.h"

#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace {

// "*." and an extension without dots or wildcards.
bool isPlainExtension(const QString &pattern)
{
    if (!pattern.startsWith(QLatin1String("*.")) || pattern.size() == 2)
        return false;
    return std::none_of(pattern.begin() + 2, pattern.end(), [](QChar ch) {
        return ch == QLatin1Char('.') || ch == QLatin1Char('*') || ch == QLatin1Char('?')
               || ch == QLatin1Char('[');
    });
}

// One expression that matches every name that some other pattern of the
// database matches, letter case aside, so that it errs only towards asking.
const QRegularExpression &otherPatterns()
{
    static const QRegularExpression expression = [] {
        QStringList parts;
        for (const QMimeType &type : QMimeDatabase().allMimeTypes()) {
            for (const QString &pattern : type.globPatterns()) {
                if (!isPlainExtension(pattern))
                    parts.append(QRegularExpression::wildcardToRegularExpression(pattern));
            }
        }
        parts.removeDuplicates();
        const QString joined = parts.isEmpty() ? QStringLiteral("(?!)") : parts.join(QLatin1Char('|'));
        return QRegularExpression(joined, QRegularExpression::CaseInsensitiveOption);
    }();
    return expression;
}

// The type of a name that only plain extensions can match is that of its
// last extension, kept in `kept` once looked up.
template <typename LookUp>
QMimeType byExtension(QHash<QString, QMimeType> &kept, const QString &name, LookUp lookUp)
{
    // A name that is all extension (".html") matches no "*.html" there.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot == 0 || otherPatterns().match(name).hasMatch())
        return lookUp();
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
    auto type = kept.constFind(extension);
    if (type == kept.constEnd())
        type = kept.insert(extension, lookUp());
    return *type;
}

} // namespace

namespace FileTypes {

QMimeType ofName(const QString &name)
{
    static QHash<QString, QMimeType> kept;
    return byExtension(kept, name, [&] {
        return QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    });
}

QMimeType ofEntry(const QFileInfo &entry)
{
    const auto lookUp = [&] { return QMimeDatabase().mimeTypeForFile(entry, QMimeDatabase::MatchExtension); };
    if (entry.isDir()) {
        static const QMimeType folder = QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory"));
        return folder;
    }
    if (!entry.isFile())
        return lookUp();
    static QHash<QString, QMimeType> kept;
    return byExtension(kept, entry.fileName(), lookUp);
}

} // namespace FileTypes
