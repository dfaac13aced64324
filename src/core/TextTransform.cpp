#include "core/TextTransform.h"

#include "platform/AnsiCodec.h"

#include <QList>
#include <QStringView>

#include <algorithm>

namespace {

// ---- lines ----------------------------------------------------------------

// One line and the line end that closes it ("" for the last line).
struct Line
{
    QString text;
    QString end;
};

QList<Line> splitLines(const QString &text)
{
    QList<Line> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch != u'\r' && ch != u'\n')
            continue;
        const qsizetype endLength = (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ? 2 : 1;
        lines.append({text.mid(start, i - start), text.mid(i, endLength)});
        i += endLength - 1;
        start = i + 1;
    }
    lines.append({text.mid(start), QString()});
    return lines;
}

QString joinLines(const QList<Line> &lines)
{
    QString text;
    for (const Line &line : lines)
        text += line.text + line.end;
    return text;
}

qsizetype leadingSpaces(const QString &text)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n) == u' ')
        ++n;
    return n;
}

QString withoutLeadingSpaces(const QString &text)
{
    return text.mid(leadingSpaces(text));
}

QString withoutTrailingSpaces(const QString &text)
{
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1) == u' ')
        --n;
    return text.left(n);
}

QString collapseSpaces(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == u' ' && (result.isEmpty() || result.back() == u' '))
            continue;
        result.append(ch);
    }
    return result;
}

// ---- letter case ----------------------------------------------------------

// Case changes that would leave the code page (such as µ to Greek Μ) are not made.
QChar upperInCodePage(QChar ch)
{
    const QChar upper = ch.toUpper();
    return AnsiCodec::canEncode(upper) ? upper : ch;
}

QChar lowerInCodePage(QChar ch)
{
    const QChar lower = ch.toLower();
    return AnsiCodec::canEncode(lower) ? lower : ch;
}

QString toUpperCase(QString text)
{
    for (QChar &ch : text)
        ch = upperInCodePage(ch);
    return text;
}

QString toLowerCase(QString text)
{
    for (QChar &ch : text)
        ch = lowerInCodePage(ch);
    return text;
}

bool isWordSeparator(QChar ch)
{
    return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r' || ch == u'\v' || ch == u'\f'
        || ch == QChar(0);
}

QString toTitleCase(QString text)
{
    bool wordStart = true;
    for (QChar &ch : text) {
        ch = wordStart ? upperInCodePage(ch) : lowerInCodePage(ch);
        wordStart = isWordSeparator(ch);
    }
    return text;
}

// Lower case, then upper case for the character after every "." (or after
// the one space that follows it).
QString toSentenceCase(const QString &text)
{
    QString result = toLowerCase(text);
    for (qsizetype dot = result.indexOf(u'.'); dot >= 0; dot = result.indexOf(u'.', dot + 1)) {
        qsizetype next = dot + 1;
        if (next < result.size() && result.at(next) == u' ')
            ++next;
        if (next < result.size())
            result[next] = upperInCodePage(result.at(next));
    }
    return result;
}

constexpr int kCapitalYo = 168; // Ё
constexpr int kSmallYo = 184;   // ё

bool isLatinCapital(int code) { return code >= 65 && code <= 90; }
bool isLatinSmall(int code) { return code >= 97 && code <= 122; }
bool isCyrillicCapital(int code) { return code >= 192 && code <= 223; }
bool isCyrillicSmall(int code) { return code >= 224 && code <= 255; }

QChar ansiChar(int code)
{
    return AnsiCodec::toUnicode(static_cast<unsigned char>(code));
}

QChar toggledCase(QChar ch)
{
    const int code = AnsiCodec::toAnsi(ch);
    if (isLatinCapital(code) || isCyrillicCapital(code))
        return ansiChar(code + 32);
    if (isLatinSmall(code) || isCyrillicSmall(code))
        return ansiChar(code - 32);
    if (code == kCapitalYo)
        return ansiChar(kSmallYo);
    if (code == kSmallYo)
        return ansiChar(kCapitalYo);
    return ch;
}

QString toggleCase(QString text)
{
    for (QChar &ch : text)
        ch = toggledCase(ch);
    return text;
}

// ---- keyboard-layout swap -------------------------------------------------

// The same keys of the English and the Russian keyboard, key by key. A
// character of both rows is found in the Latin row first.
constexpr QStringView kLatinKeys =
    u"@#$^&QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>?qwertyuiop[]asdfghjkl;'zxcvbnm,./`~";
constexpr QStringView kCyrillicKeys =
    u"\"№;:?ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮ,йцукенгшщзхъфывапролджэячсмитьбю.ёЁ";
static_assert(kLatinKeys.size() == kCyrillicKeys.size());

QString swapLayout(QString text)
{
    for (QChar &ch : text) {
        if (const qsizetype latin = kLatinKeys.indexOf(ch); latin >= 0)
            ch = kCyrillicKeys.at(latin);
        else if (const qsizetype cyrillic = kCyrillicKeys.indexOf(ch); cyrillic >= 0)
            ch = kLatinKeys.at(cyrillic);
    }
    return text;
}

// ---- transliteration ------------------------------------------------------

// Single Latin small letters and the Cyrillic small letters they become.
constexpr QStringView kLatinLetters = u"abvgdezijklmnoprstufhxcyq";
constexpr QStringView kLatinAsCyrillic = u"абвгдезийклмнопрстуфххцыэ";
static_assert(kLatinLetters.size() == kLatinAsCyrillic.size());

// Latin for а to я, in code order.
constexpr const char *kCyrillicAsLatin[32] = {
    "a", "b", "v", "g", "d", "e", "zh", "z", "i", "j", "k", "l", "m", "n", "o", "p",
    "r", "s", "t", "u", "f", "x", "c", "ch", "sh", "sch", "'", "y", "'", "e'", "yu", "ya"};

QString latinOfCyrillicSmall(int code)
{
    if (code == kSmallYo)
        return QStringLiteral("yo");
    return QString::fromLatin1(kCyrillicAsLatin[code - 224]);
}

// One character by the letter table; characters it does not hold stay.
QString transliteratedLetter(QChar ch)
{
    const int code = AnsiCodec::toAnsi(ch);
    if (isLatinSmall(code) || isLatinCapital(code)) {
        const qsizetype at = kLatinLetters.indexOf(ch.toLower());
        if (at < 0)
            return QString(ch);
        const int cyrillic = AnsiCodec::toAnsi(kLatinAsCyrillic.at(at));
        return QString(ansiChar(isLatinCapital(code) ? cyrillic - 32 : cyrillic));
    }
    if (isCyrillicSmall(code) || code == kSmallYo)
        return latinOfCyrillicSmall(code);
    if (isCyrillicCapital(code))
        return latinOfCyrillicSmall(code + 32).toUpper();
    if (code == kCapitalYo)
        return latinOfCyrillicSmall(kSmallYo).toUpper();
    return QString(ch);
}

// The Cyrillic letter of a two-letter Latin group, or a null character.
QChar transliteratedPair(QChar first, QChar second)
{
    const QChar lower = second.toLower();
    if (lower == u'\'') {
        if (first == u'e') return u'э';
        if (first == u'E') return u'Э';
    } else if (lower == u'h') {
        switch (first.unicode()) {
        case u'c': return u'ч';
        case u'C': return u'Ч';
        case u's': return u'ш';
        case u'S': return u'Ш';
        case u'z': return u'ж';
        case u'Z': return u'Ж';
        default: break;
        }
    } else if (lower == u'a' || lower == u'o' || lower == u'u') {
        constexpr QStringView small = u"яёю";
        constexpr QStringView capital = u"ЯЁЮ";
        const qsizetype vowel = QStringView(u"aou").indexOf(lower);
        if (first == u'y' || first == u'j') return small.at(vowel);
        if (first == u'Y' || first == u'J') return capital.at(vowel);
    }
    return QChar();
}

bool startsSch(const QString &text, qsizetype at)
{
    return at + 2 < text.size() && text.at(at).toLower() == u's'
        && text.at(at + 1).toLower() == u'c' && text.at(at + 2).toLower() == u'h';
}

// Latin to Cyrillic and Cyrillic to Latin in one pass; the longest Latin
// group at each place wins ("sch", then two letters, then one).
QString transliterate(const QString &text)
{
    QString result;
    result.reserve(text.size() * 2);
    qsizetype i = 0;
    while (i < text.size()) {
        if (startsSch(text, i)) {
            result += text.at(i) == u'S' ? u'Щ' : u'щ';
            i += 3;
            continue;
        }
        if (i + 1 < text.size()) {
            if (const QChar pair = transliteratedPair(text.at(i), text.at(i + 1)); !pair.isNull()) {
                result += pair;
                i += 2;
                continue;
            }
        }
        result += transliteratedLetter(text.at(i));
        ++i;
    }
    return result;
}

} // namespace

namespace mdlLibrary {

QString TrimSpaceTab(const QString &text)
{
    const QString spacesTrimmed = withoutTrailingSpaces(withoutLeadingSpaces(text));
    const auto isBlank = [](QChar ch) { return ch == u' ' || ch == u'\t'; };
    qsizetype first = 0;
    while (first < spacesTrimmed.size() && isBlank(spacesTrimmed.at(first)))
        ++first;
    if (first == spacesTrimmed.size())
        return spacesTrimmed;
    qsizetype last = spacesTrimmed.size() - 1;
    while (isBlank(spacesTrimmed.at(last)))
        --last;
    return spacesTrimmed.mid(first, last - first + 1);
}

QString SpaceDel(const QString &text, int mode)
{
    if (mode == 1)
        return collapseSpaces(text);
    if (mode != 2 && mode != 3)
        return text;
    QList<Line> lines = splitLines(text);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (mode == 2 && i > 0)
            lines[i].text = withoutLeadingSpaces(lines[i].text);
        else if (mode == 3 && !lines[i].end.isEmpty())
            lines[i].text = withoutTrailingSpaces(lines[i].text);
    }
    return joinLines(lines);
}

QString TextIndentBlock(const QString &text, int count)
{
    // The count comes from a language file and may be huge: the leading
    // blanks are counted rather than compared with a string of that many.
    QList<Line> lines = splitLines(text);
    for (Line &line : lines) {
        if (line.text.startsWith(u'\t'))
            line.text.remove(0, 1);
        else if (count > 0 && leadingSpaces(line.text) >= count)
            line.text.remove(0, count);
    }
    return joinLines(lines);
}

QString TextTabLines(const QString &text, bool remove)
{
    QList<Line> lines = splitLines(text);
    for (Line &line : lines) {
        if (!remove)
            line.text.prepend(u'\t');
        else if (line.text.startsWith(u'\t'))
            line.text.remove(0, 1);
    }
    return joinLines(lines);
}

QString ChangeLineBreaks(const QString &text, const QString &lineBreak)
{
    QList<Line> lines = splitLines(text);
    for (Line &line : lines) {
        if (!line.end.isEmpty())
            line.end = lineBreak;
    }
    return joinLines(lines);
}

QString Translit(const QString &text, int mode)
{
    switch (mode) {
    case 1: return swapLayout(text);
    case 0:
    case 2: return toSentenceCase(text);
    case 3: return toUpperCase(text);
    case 4: return toLowerCase(text);
    case 5: return toTitleCase(text);
    case 6: return toggleCase(text);
    case 7: return transliterate(text);
    default: return text;
    }
}

} // namespace mdlLibrary
