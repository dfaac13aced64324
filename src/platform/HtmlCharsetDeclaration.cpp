#include "platform/HtmlCharsetDeclaration.h"

#include "platform/EncodingLabels.h"

#include <QByteArray>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// A meta element found past this many bytes counts only while the head goes on.
constexpr qsizetype kBytesAlwaysSearched = 1024;

// Stands in an attribute value for a character outside ASCII that a reference or a NUL
// gives: it neither belongs to an encoding's name nor counts as a blank.
constexpr char kNonAscii = '\x80';

// The blanks between a tag's name and its attributes.
bool isTagSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}

char asciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Whether `text` is `lower`, ASCII letter case ignored; `lower` is in lower case.
bool equalsIgnoringCase(QByteArrayView text, QByteArrayView lower)
{
    if (text.size() != lower.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (asciiLower(text[i]) != lower[i])
            return false;
    }
    return true;
}

bool startsWithAt(QByteArrayView text, qsizetype at, QByteArrayView lower)
{
    return at + lower.size() <= text.size() && equalsIgnoringCase(text.sliced(at, lower.size()), lower);
}

// Whether a tag whose name is `lower` begins at `at`, "<" or "</" passed: the name stands
// whole, followed by a blank, "/" or ">".
bool tagNameAt(QByteArrayView text, qsizetype at, QByteArrayView lower)
{
    const qsizetype after = at + lower.size();
    return startsWithAt(text, at, lower) && after < text.size()
           && (isTagSpace(text[after]) || text[after] == '/' || text[after] == '>');
}

// A character reference in an attribute value, "&#45;", "&#x2D;" or "&quot;": the
// character it stands for and the bytes it takes.
struct Reference
{
    char character;
    qsizetype length;
};

// A number's reference; std::nullopt when no digit follows "&#".
std::optional<Reference> numericReference(QByteArrayView text, qsizetype at)
{
    constexpr char32_t kBeyondUnicode = 0x110000;
    qsizetype end = at + 2;
    const bool hex = end < text.size() && (text[end] == 'x' || text[end] == 'X');
    if (hex)
        ++end;
    const qsizetype digits = end;
    char32_t code = 0;
    for (; end < text.size(); ++end) {
        const char c = asciiLower(text[end]);
        int digit = -1;
        if (isAsciiDigit(c))
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        if (digit < 0)
            break;
        code = std::min<char32_t>(code * (hex ? 16 : 10) + char32_t(digit), kBeyondUnicode);
    }
    if (end == digits)
        return std::nullopt;
    if (end < text.size() && text[end] == ';')
        ++end;
    // NUL, numbers past Unicode and those of 0x80 to 0x9F (read as Windows-1252) all give
    // characters outside ASCII.
    const char character = code > 0 && code < 0x80 ? char(code) : kNonAscii;
    return Reference{character, end - at};
}

// A named reference to a character that an encoding's name or the "charset=" part of a
// content attribute may hold; any other leaves characters that no name holds, whether it
// is replaced or not. "&quot" needs no semicolon, unless a letter, a digit or "=" follows.
std::optional<Reference> namedReference(QByteArrayView text, qsizetype at)
{
    struct Name
    {
        QByteArrayView name;
        char character;
    };
    static constexpr std::array<Name, 13> kNames = {{
        {"quot;", '"'},     {"QUOT;", '"'},   {"apos;", '\''},   {"semi;", ';'},
        {"equals;", '='},   {"Tab;", '\t'},   {"NewLine;", '\n'}, {"lowbar;", '_'},
        {"UnderBar;", '_'}, {"period;", '.'}, {"colon;", ':'},   {"quot", '"'},
        {"QUOT", '"'},
    }};
    const QByteArrayView rest = text.sliced(at + 1);
    for (const Name &name : kNames) {
        if (!rest.startsWith(name.name))
            continue;
        const qsizetype end = at + 1 + name.name.size();
        const bool withoutSemicolon = !name.name.endsWith(';');
        if (withoutSemicolon && end < text.size()
            && (isAsciiLetter(text[end]) || isAsciiDigit(text[end]) || text[end] == '='))
            return std::nullopt;
        return Reference{name.character, end - at};
    }
    return std::nullopt;
}

// An attribute's value as the engine reads it: its character references replaced.
QByteArray attributeValue(QByteArrayView raw)
{
    if (!raw.contains('&') && !raw.contains('\0'))
        return raw.toByteArray();
    QByteArray value;
    value.reserve(raw.size());
    for (qsizetype at = 0; at < raw.size();) {
        const char c = raw[at];
        std::optional<Reference> reference;
        if (c == '&')
            reference = at + 1 < raw.size() && raw[at + 1] == '#' ? numericReference(raw, at)
                                                                  : namedReference(raw, at);
        if (reference) {
            value += reference->character;
            at += reference->length;
        } else {
            value += c == '\0' ? kNonAscii : c;
            ++at;
        }
    }
    return value;
}

// The engine passes over control characters as well as blanks in a content attribute.
bool isContentBlank(char c)
{
    return uchar(c) <= ' ';
}

qsizetype skipContentBlanks(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && isContentBlank(text[at]))
        ++at;
    return at;
}

// The charset named in the content of an http-equiv meta element ("text/html; charset=x"),
// as the engine finds it; empty when none is named.
QByteArray charsetInContent(QByteArrayView content)
{
    for (qsizetype at = 0; at + 7 <= content.size(); ++at) {
        if (!startsWithAt(content, at, "charset"))
            continue;
        qsizetype value = skipContentBlanks(content, at + 7);
        if (value >= content.size() || content[value] != '=')
            continue;
        value = skipContentBlanks(content, value + 1);
        const char quote = value < content.size() ? content[value] : '\0';
        const bool quoted = quote == '"' || quote == '\'';
        if (quoted)
            ++value;
        qsizetype end = value;
        while (end < content.size()
               && (quoted ? content[end] != quote
                          : !isContentBlank(content[end]) && content[end] != ';' && content[end] != '"'
                                && content[end] != '\''))
            ++end;
        if (value >= content.size() || (quoted && end >= content.size()))
            return {};
        return content.sliced(value, end - value).toByteArray();
    }
    return {};
}

// What the attributes of a meta element declare, as the engine takes them: the last charset
// attribute, when there is one, names the encoding; otherwise the last content attribute
// does, when an http-equiv attribute says "Content-Type".
class MetaDeclaration
{
public:
    void take(QByteArrayView name, QByteArrayView rawValue)
    {
        if (equalsIgnoringCase(name, "http-equiv"))
            m_contentType = m_contentType || equalsIgnoringCase(attributeValue(rawValue), "content-type");
        else if (equalsIgnoringCase(name, "charset"))
            m_charset = rawValue;
        else if (equalsIgnoringCase(name, "content"))
            m_content = rawValue;
    }

    bool namesEncoding() const
    {
        if (m_charset)
            return IsEncodingLabel(attributeValue(*m_charset));
        return m_content && m_contentType && IsEncodingLabel(charsetInContent(attributeValue(*m_content)));
    }

private:
    std::optional<QByteArrayView> m_charset;
    std::optional<QByteArrayView> m_content;
    bool m_contentType = false;
};

// A tag as the engine's tokenizer reads it.
struct Tag
{
    QByteArray name; // in lower case
    bool endTag = false;
    qsizetype start = 0;
    bool declaresEncoding = false; // a meta element that names a known encoding
};

// Whether a tag leaves the page in its head.
bool keepsTheHead(const Tag &tag)
{
    for (const char *inHead : {"script", "noscript", "style", "link", "meta", "object", "title", "base"}) {
        if (tag.name == inHead)
            return true;
    }
    return !tag.endTag && (tag.name == "html" || tag.name == "head");
}

// The elements whose text holds no tags, up to their end tag; a script's text apart.
bool holdsPlainText(const QByteArray &name)
{
    for (const char *element : {"style", "title", "textarea", "xmp", "iframe", "noembed", "noframes"}) {
        if (name == element)
            return true;
    }
    return false;
}

// Reads the page's tags in order, as the engine's tokenizer does, passing over comments,
// text, and the text of elements that hold no tags. Each byte is looked at a bounded
// number of times.
class TagReader
{
public:
    explicit TagReader(QByteArrayView page)
        : m_page(page)
    {
    }

    // The next tag; std::nullopt at the end of the page, or where the rest is text.
    std::optional<Tag> next()
    {
        qsizetype start = 0;
        while ((start = m_page.indexOf('<', m_at)) >= 0) {
            m_at = start + 1;
            if (startsWithAt(m_page, start, "<!--")) {
                skipComment(start + 4);
            } else if (startsWithAt(m_page, start, "<!") || startsWithAt(m_page, start, "<?")) {
                skipPast('>');
            } else if (startsWithAt(m_page, start, "</")) {
                m_at = start + 2;
                if (m_at < m_page.size() && isAsciiLetter(m_page[m_at]))
                    return readTag(start, true);
                skipPast('>');
            } else if (m_at < m_page.size() && isAsciiLetter(m_page[m_at])) {
                std::optional<Tag> tag = readTag(start, false);
                if (tag)
                    skipTextOf(*tag);
                return tag;
            }
        }
        return std::nullopt;
    }

private:
    // A comment ends at the first "-->" or "--!>"; "<!-->" and "<!--->" are whole ones.
    void skipComment(qsizetype from)
    {
        if (startsWithAt(m_page, from, ">") || startsWithAt(m_page, from, "->")) {
            skipPast('>');
            return;
        }
        for (qsizetype at = m_page.indexOf("--", from); at >= 0; at = m_page.indexOf("--", at + 1)) {
            if (startsWithAt(m_page, at + 2, ">")) {
                m_at = at + 3;
                return;
            }
            if (startsWithAt(m_page, at + 2, "!>")) {
                m_at = at + 4;
                return;
            }
        }
        m_at = m_page.size();
    }

    void skipPast(char c)
    {
        const qsizetype end = m_page.indexOf(c, m_at);
        m_at = end < 0 ? m_page.size() : end + 1;
    }

    // Passes over the text of an element that holds no tags, up to its end tag; a
    // plaintext element's text goes on to the end of the page.
    void skipTextOf(const Tag &tag)
    {
        if (tag.endTag)
            return;
        if (tag.name == "plaintext")
            m_at = m_page.size();
        else if (tag.name == "script")
            m_at = endOfScript(m_at);
        else if (holdsPlainText(tag.name))
            m_at = endTagFrom(m_at, tag.name);
    }

    // Where the end tag `name` next stands from `from` on; the end of the page when nowhere.
    qsizetype endTagFrom(qsizetype from, const QByteArray &name) const
    {
        for (qsizetype at = m_page.indexOf("</", from); at >= 0; at = m_page.indexOf("</", at + 2)) {
            if (tagNameAt(m_page, at + 2, name))
                return at;
        }
        return m_page.size();
    }

    // Where a script's end tag stands. Within "<!--" a "<script" begins text in which its
    // end tag only closes that inner "<script", up to "-->".
    qsizetype endOfScript(qsizetype from) const
    {
        enum class State { Text, Escaped, DoubleEscaped };
        State state = State::Text;
        int dashes = 0; // the dashes just before, up to two, within "<!--"
        for (qsizetype at = from; at < m_page.size(); ++at) {
            const char c = m_page[at];
            if (state == State::Text) {
                if (c == '<' && startsWithAt(m_page, at + 1, "/") && tagNameAt(m_page, at + 2, "script"))
                    return at;
                if (c == '<' && startsWithAt(m_page, at + 1, "!--")) {
                    state = State::Escaped;
                    dashes = 2;
                    at += 3;
                }
                continue;
            }
            if (c == '-') {
                dashes = std::min(dashes + 1, 2);
                continue;
            }
            if (c == '>' && dashes == 2) {
                state = State::Text;
            } else if (c == '<' && state == State::Escaped) {
                if (startsWithAt(m_page, at + 1, "/") && tagNameAt(m_page, at + 2, "script"))
                    return at;
                if (tagNameAt(m_page, at + 1, "script")) {
                    state = State::DoubleEscaped;
                    at += 7;
                }
            } else if (c == '<' && startsWithAt(m_page, at + 1, "/") && tagNameAt(m_page, at + 2, "script")) {
                state = State::Escaped;
                at += 8;
            }
            dashes = 0;
        }
        return m_page.size();
    }

    // The tag whose name begins at m_at; std::nullopt when the page ends inside it.
    std::optional<Tag> readTag(qsizetype start, bool endTag)
    {
        const QByteArrayView tagName = readWhile([](char c) { return !isTagSpace(c) && c != '/' && c != '>'; });
        Tag tag{tagName.toByteArray().toLower(), endTag, start};
        const bool meta = !endTag && tag.name == "meta";
        MetaDeclaration declaration;
        while (true) {
            while (m_at < m_page.size() && (isTagSpace(m_page[m_at]) || m_page[m_at] == '/'))
                ++m_at;
            if (m_at >= m_page.size())
                return std::nullopt;
            if (m_page[m_at] == '>') {
                ++m_at;
                tag.declaresEncoding = meta && declaration.namesEncoding();
                return tag;
            }
            // A name may begin with "=".
            const qsizetype nameStart = m_at++;
            readWhile([](char c) { return !isTagSpace(c) && c != '/' && c != '>' && c != '='; });
            const QByteArrayView name = m_page.sliced(nameStart, m_at - nameStart);
            skipTagSpaces();
            QByteArrayView value;
            if (m_at < m_page.size() && m_page[m_at] == '=') {
                ++m_at;
                skipTagSpaces();
                value = readValue();
            }
            if (meta)
                declaration.take(name, value);
        }
    }

    QByteArrayView readValue()
    {
        if (m_at >= m_page.size())
            return {};
        const char quote = m_page[m_at];
        if (quote != '"' && quote != '\'')
            return readWhile([](char c) { return !isTagSpace(c) && c != '>'; });
        const qsizetype end = m_page.indexOf(quote, m_at + 1);
        const qsizetype stop = end < 0 ? m_page.size() : end;
        const QByteArrayView value = m_page.sliced(m_at + 1, stop - m_at - 1);
        m_at = end < 0 ? m_page.size() : end + 1;
        return value;
    }

    void skipTagSpaces()
    {
        while (m_at < m_page.size() && isTagSpace(m_page[m_at]))
            ++m_at;
    }

    template<typename Predicate>
    QByteArrayView readWhile(Predicate accept)
    {
        const qsizetype from = m_at;
        while (m_at < m_page.size() && accept(m_page[m_at]))
            ++m_at;
        return m_page.sliced(from, m_at - from);
    }

    QByteArrayView m_page;
    qsizetype m_at = 0;
};

bool startsWithByteOrderMark(QByteArrayView page)
{
    return page.startsWith("\xEF\xBB\xBF") || page.startsWith("\xFE\xFF") || page.startsWith("\xFF\xFE");
}

// The engine looks for an XML declaration only in a page of this many bytes or more.
constexpr qsizetype kXmlDeclarationLeast = 8;

// A page that begins "<?x" in UTF-16, little- or big-endian, the engine reads as UTF-16.
bool startsAsUtf16Xml(QByteArrayView page)
{
    return page.startsWith(QByteArrayView("<\0?\0x\0", 6)) || page.startsWith(QByteArrayView("\0<\0?\0x", 6));
}

// The engine passes over a control character, a blank or any byte of 0x80 or above (a
// signed char below 0) around the "=" of a declaration's encoding.
qsizetype skipDeclarationBlanks(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && (uchar(text[at]) <= ' ' || uchar(text[at]) >= 0x80))
        ++at;
    return at;
}

// An XML declaration at the page's very first byte ("<?xml", in lower case) names the
// encoding the engine reads an HTML page in too: the value of the first "encoding" within
// it, up to its first ">", quoted, taken as it stands as far as a NUL. An unknown name
// counts for nothing.
bool xmlDeclarationNamesEncoding(QByteArrayView page)
{
    if (!page.startsWith("<?xml"))
        return false;
    const qsizetype end = page.indexOf('>');
    if (end < 0)
        return false;
    const QByteArrayView declaration = page.first(end);
    const qsizetype encoding = declaration.indexOf("encoding");
    if (encoding < 0)
        return false;
    qsizetype at = skipDeclarationBlanks(declaration, encoding + 8);
    if (at >= declaration.size() || declaration[at] != '=')
        return false;
    at = skipDeclarationBlanks(declaration, at + 1);
    if (at >= declaration.size() || (declaration[at] != '"' && declaration[at] != '\''))
        return false;
    const qsizetype close = declaration.indexOf(declaration[at], at + 1);
    if (close < 0)
        return false;
    const QByteArrayView name = declaration.sliced(at + 1, close - at - 1);
    const qsizetype nul = name.indexOf('\0');
    return IsEncodingName(nul < 0 ? name : name.first(nul));
}

// Whether the engine's look at the page's first bytes finds an XML declaration's charset:
// one it names, or UTF-16 for one written in UTF-16.
bool xmlDeclarationDecides(QByteArrayView page)
{
    return page.size() >= kXmlDeclarationLeast && (startsAsUtf16Xml(page) || xmlDeclarationNamesEncoding(page));
}

} // namespace

bool HtmlDeclaresCharset(QByteArrayView page)
{
    if (startsWithByteOrderMark(page) || xmlDeclarationDecides(page))
        return true;
    TagReader tags(page);
    bool inHead = true;
    while (std::optional<Tag> tag = tags.next()) {
        if (!inHead && tag->start >= kBytesAlwaysSearched)
            return false;
        if (tag->declaresEncoding)
            return true;
        inHead = inHead && keepsTheHead(*tag);
    }
    return false;
}
