#include "platform/FileTypes.h"

#include <QHash>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QSet>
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

bool isWildcard(QChar ch)
{
    return ch == QLatin1Char('*') || ch == QLatin1Char('?') || ch == QLatin1Char('[') || ch == QLatin1Char(']')
           || ch == QLatin1Char('\\');
}

// The characters of the last bracket of a pattern that ends in one ("[1-9j]");
// empty when it is not a plain list of characters and ranges.
QString lastBracketCharacters(const QString &pattern)
{
    const qsizetype open = pattern.lastIndexOf(QLatin1Char('['));
    if (open < 0 || open + 2 >= pattern.size() || pattern.at(open + 1) == QLatin1Char('!')
        || pattern.at(open + 1) == QLatin1Char('^'))
        return QString();
    QString characters;
    for (qsizetype i = open + 1; i + 1 < pattern.size(); ++i) {
        if (i + 3 < pattern.size() && pattern.at(i + 1) == QLatin1Char('-')) {
            for (char16_t ch = pattern.at(i).unicode(); ch <= pattern.at(i + 2).unicode(); ++ch)
                characters.append(QChar(ch));
            i += 2;
        } else {
            characters.append(pattern.at(i));
        }
    }
    return characters;
}

// The longest run of a pattern without wildcards.
QString longestLiteral(const QString &pattern)
{
    QString longest;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= pattern.size(); ++i) {
        if (i < pattern.size() && !isWildcard(pattern.at(i)))
            continue;
        if (i - start > longest.size())
            longest = pattern.mid(start, i - start);
        start = i + 1;
    }
    return longest;
}

// The patterns of the database. Of the plain extensions ("*.html"), which
// types have each. The others are put in one expression, together with what
// a name must show for one of them to match it, letter case aside: the whole
// name, its beginning, its end, a piece of it, or its last character. Only a
// name that shows one of these is put to the expression, which takes
// thousands of steps per name.
class Patterns
{
public:
    Patterns()
    {
        QStringList parts;
        for (const QMimeType &type : QMimeDatabase().allMimeTypes()) {
            for (const QString &pattern : type.globPatterns()) {
                if (isPlainExtension(pattern)) {
                    m_extensionTypes[pattern.mid(2).toLower()].insert(type.name());
                } else if (!pattern.isEmpty()) {
                    parts.append(QRegularExpression::wildcardToRegularExpression(pattern));
                    addClue(pattern.toLower());
                }
            }
        }
        parts.removeDuplicates();
        const QString joined = parts.isEmpty() ? QStringLiteral("(?!)") : parts.join(QLatin1Char('|'));
        m_expression = QRegularExpression(joined, QRegularExpression::CaseInsensitiveOption);
    }

    // The number of types that have a pattern for the extension, in any letter case.
    qsizetype typesOfExtension(const QString &extension) const
    {
        return m_extensionTypes.value(extension.toLower()).size();
    }

    // Whether a pattern other than a plain extension matches the name.
    bool matchOther(const QString &name) const { return mayMatch(name) && m_expression.match(name).hasMatch(); }

private:
    void addClue(const QString &pattern)
    {
        const bool ascii = std::all_of(pattern.begin(), pattern.end(), [](QChar ch) { return ch.unicode() < 0x80; });
        const auto wildcard = std::find_if(pattern.begin(), pattern.end(), isWildcard);
        const QString lastBracket = pattern.endsWith(QLatin1Char(']')) ? lastBracketCharacters(pattern) : QString();
        if (!ascii || pattern.contains(QLatin1Char('\\'))) {
            m_always = true;
        } else if (wildcard == pattern.end()) {
            m_names.insert(pattern);
        } else if (wildcard != pattern.begin()) {
            m_beginnings.append(pattern.left(wildcard - pattern.begin()));
        } else if (!isWildcard(pattern.back())) {
            const auto last = std::find_if(pattern.rbegin(), pattern.rend(), isWildcard);
            m_endings[pattern.back()].append(pattern.right(last - pattern.rbegin()));
        } else if (!lastBracket.isEmpty()) {
            m_lastCharacters += lastBracket;
        } else {
            const QString piece = longestLiteral(pattern);
            if (piece.isEmpty())
                m_always = true;
            else
                m_pieces.append(piece);
        }
    }

    // Letter case aside, only these characters outside ASCII can stand for
    // an ASCII letter of a pattern (the Kelvin sign for "k", the long s, the
    // dotted and dotless i).
    static bool hasAsciiLookalike(const QString &name)
    {
        return std::any_of(name.begin(), name.end(), [](QChar ch) {
            const char16_t code = ch.unicode();
            return code == 0x212A || code == 0x017F || code == 0x0130 || code == 0x0131;
        });
    }

    bool mayMatch(const QString &name) const
    {
        if (m_always || name.isEmpty() || hasAsciiLookalike(name))
            return true;
        const QString lower = name.toLower();
        if (m_names.contains(lower) || m_lastCharacters.contains(lower.back()))
            return true;
        for (const QString &beginning : m_beginnings) {
            if (lower.startsWith(beginning))
                return true;
        }
        const auto endings = m_endings.constFind(lower.back());
        if (endings != m_endings.constEnd()) {
            for (const QString &ending : *endings) {
                if (lower.endsWith(ending))
                    return true;
            }
        }
        return std::any_of(m_pieces.begin(), m_pieces.end(), [&](const QString &piece) { return lower.contains(piece); });
    }

    QHash<QString, QSet<QString>> m_extensionTypes;
    QRegularExpression m_expression;
    QSet<QString> m_names;
    QStringList m_beginnings;
    QHash<QChar, QStringList> m_endings; // by their last character
    QStringList m_pieces;
    QString m_lastCharacters;
    bool m_always = false;
};

const Patterns &patterns()
{
    static const Patterns all;
    return all;
}

// The type of a name that the one type with a pattern for its extension
// matches, and no other pattern; an invalid type for any other name. The
// database goes by such a name alone, whatever the file holds.
QMimeType soleTypeByName(const QString &name, const QString &extension)
{
    if (patterns().typesOfExtension(extension) != 1)
        return QMimeType();
    // The one pattern may hold the extension in another letter case and
    // match only that.
    const QMimeType byName = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
    return byName.isDefault() ? QMimeType() : byName;
}

// The type that a file's name decides, kept per extension; an invalid type
// where the file's content may decide it.
QMimeType decidedByName(const QString &name)
{
    // A name that is all extension (".html") matches no "*.html" there.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || patterns().matchOther(name))
        return QMimeType();
    static QHash<QString, QMimeType> kept;
    const QString extension = name.mid(dot + 1);
    auto type = kept.constFind(extension);
    if (type == kept.constEnd())
        type = kept.insert(extension, soleTypeByName(name, extension));
    return *type;
}

} // namespace

namespace FileTypes {

QMimeType ofEntry(const QFileInfo &entry)
{
    if (entry.isDir()) {
        static const QMimeType folder = QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory"));
        return folder;
    }
    if (entry.isFile()) {
        const QMimeType decided = decidedByName(entry.fileName());
        if (decided.isValid())
            return decided;
    }
    return QMimeDatabase().mimeTypeForFile(entry);
}

const QMimeType &TypedEntry::type() const
{
    if (!m_type)
        m_type = ofEntry(m_info);
    return *m_type;
}

} // namespace FileTypes
