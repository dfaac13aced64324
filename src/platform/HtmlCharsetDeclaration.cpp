#include "platform/HtmlCharsetDeclaration.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QStringDecoder>

namespace {

// A meta element found past this many bytes counts only while the head goes on.
constexpr qsizetype kBytesAlwaysSearched = 1024;

using Attributes = QList<QPair<QByteArray, QByteArray>>;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool startsWithAt(QByteArrayView text, qsizetype at, QByteArrayView prefix)
{
    return at + prefix.size() <= text.size()
           && text.sliced(at, prefix.size()).compare(prefix, Qt::CaseInsensitive) == 0;
}

// Where `word` next stands in `text` from `from` on, letter case ignored; -1 when nowhere.
qsizetype indexOfWord(QByteArrayView text, QByteArrayView word, qsizetype from)
{
    for (qsizetype at = from; at + word.size() <= text.size(); ++at) {
        if (startsWithAt(text, at, word))
            return at;
    }
    return -1;
}

qsizetype skipSpaces(QByteArrayView text, qsizetype at)
{
    while (at < text.size() && isSpace(text[at]))
        ++at;
    return at;
}

// The charset named in the content of an http-equiv meta element ("text/html; charset=x").
QByteArray charsetInContent(QByteArrayView content)
{
    qsizetype at = 0;
    while ((at = indexOfWord(content, "charset", at)) >= 0) {
        at = skipSpaces(content, at + 7);
        if (at >= content.size() || content[at] != '=')
            continue;
        at = skipSpaces(content, at + 1);
        if (at >= content.size())
            return {};
        const char quote = content[at];
        if (quote == '"' || quote == '\'') {
            const qsizetype end = content.indexOf(quote, at + 1);
            return end < 0 ? QByteArray() : content.sliced(at + 1, end - at - 1).toByteArray();
        }
        qsizetype end = at;
        while (end < content.size() && !isSpace(content[end]) && content[end] != ';')
            ++end;
        return content.sliced(at, end - at).toByteArray();
    }
    return {};
}

bool isKnownCharset(const QByteArray &name)
{
    return !name.isEmpty() && QStringDecoder(name.constData()).isValid();
}

// Whether the attributes of a meta element name a known charset.
bool metaNamesCharset(const Attributes &attributes)
{
    bool contentType = false;
    bool fromContent = false;
    QByteArray charset;
    for (const auto &[name, value] : attributes) {
        if (name == "http-equiv") {
            contentType = contentType || value.compare("content-type", Qt::CaseInsensitive) == 0;
        } else if (charset.isEmpty() && name == "charset") {
            charset = value;
        } else if (charset.isEmpty() && name == "content") {
            charset = charsetInContent(value);
            fromContent = !charset.isEmpty();
        }
    }
    return (!fromContent || contentType) && isKnownCharset(charset.trimmed());
}

// Whether a tag leaves the page in its head.
bool keepsTheHead(const QByteArray &name, bool endTag)
{
    for (const char *inHead : {"script", "noscript", "style", "link", "meta", "object", "title", "base"}) {
        if (name == inHead)
            return true;
    }
    return !endTag && (name == "html" || name == "head");
}

// The elements whose text holds no tags, up to their end tag.
bool holdsText(const QByteArray &name)
{
    for (const char *element : {"script", "style", "title", "textarea", "xmp", "iframe", "noembed", "noframes"}) {
        if (name == element)
            return true;
    }
    return false;
}

// Reads the page's tags in order, as the engine's tokenizer does, passing over comments and
// text.
class TagReader
{
public:
    explicit TagReader(QByteArrayView page)
        : m_page(page)
    {
    }

    // The next tag; false at the end of the page. `start` is where the tag begins.
    bool next(QByteArray &name, bool &endTag, Attributes &attributes, qsizetype &start)
    {
        while ((start = m_page.indexOf('<', m_at)) >= 0) {
            m_at = start + 1;
            if (startsWithAt(m_page, start, "<!--")) {
                skipComment(start + 4);
            } else if (startsWithAt(m_page, start, "<!") || startsWithAt(m_page, start, "<?")) {
                skipPast('>');
            } else if (startsWithAt(m_page, start, "</")) {
                m_at = start + 2;
                if (m_at < m_page.size() && isLetter(m_page[m_at])) {
                    endTag = true;
                    return readTag(name, attributes);
                }
                skipPast('>');
            } else if (m_at < m_page.size() && isLetter(m_page[m_at])) {
                endTag = false;
                return readTag(name, attributes);
            }
        }
        return false;
    }

    // Passes over the text of an element that holds no tags, up to its end tag.
    void skipTextOf(const QByteArray &name)
    {
        qsizetype at = m_at;
        while ((at = m_page.indexOf("</", at)) >= 0) {
            const qsizetype after = at + 2 + name.size();
            if (startsWithAt(m_page, at + 2, name)
                && (after >= m_page.size() || isSpace(m_page[after]) || m_page[after] == '/' || m_page[after] == '>')) {
                m_at = at;
                return;
            }
            at += 2;
        }
        m_at = m_page.size();
    }

private:
    void skipComment(qsizetype from)
    {
        // "<!-->" and "<!--->" are whole comments.
        if (startsWithAt(m_page, from, ">") || startsWithAt(m_page, from, "->")) {
            skipPast('>');
            return;
        }
        const qsizetype end = m_page.indexOf("-->", from);
        m_at = end < 0 ? m_page.size() : end + 3;
    }

    void skipPast(char c)
    {
        const qsizetype end = m_page.indexOf(c, m_at);
        m_at = end < 0 ? m_page.size() : end + 1;
    }

    // The tag whose name begins at m_at; false when the page ends inside it.
    bool readTag(QByteArray &name, Attributes &attributes)
    {
        name = readWhile([](char c) { return !isSpace(c) && c != '/' && c != '>'; }).toLower();
        attributes.clear();
        while (true) {
            while (m_at < m_page.size() && (isSpace(m_page[m_at]) || m_page[m_at] == '/'))
                ++m_at;
            if (m_at >= m_page.size())
                return false;
            if (m_page[m_at] == '>') {
                ++m_at;
                return true;
            }
            // A name may begin with "=".
            QByteArray attribute = m_page.sliced(m_at++, 1).toByteArray();
            attribute += readWhile([](char c) { return !isSpace(c) && c != '/' && c != '>' && c != '='; });
            m_at = skipSpaces(m_page, m_at);
            QByteArray value;
            if (m_at < m_page.size() && m_page[m_at] == '=') {
                m_at = skipSpaces(m_page, m_at + 1);
                value = readValue();
            }
            addAttribute(attributes, attribute.toLower(), value);
        }
    }

    QByteArray readValue()
    {
        if (m_at >= m_page.size())
            return {};
        const char quote = m_page[m_at];
        if (quote != '"' && quote != '\'')
            return readWhile([](char c) { return !isSpace(c) && c != '>'; });
        const qsizetype end = m_page.indexOf(quote, m_at + 1);
        const qsizetype stop = end < 0 ? m_page.size() : end;
        QByteArray value = m_page.sliced(m_at + 1, stop - m_at - 1).toByteArray();
        m_at = end < 0 ? m_page.size() : end + 1;
        return value;
    }

    // The first of two attributes of one name counts.
    static void addAttribute(Attributes &attributes, const QByteArray &name, const QByteArray &value)
    {
        for (const auto &attribute : attributes) {
            if (attribute.first == name)
                return;
        }
        attributes.append({name, value});
    }

    template<typename Predicate>
    QByteArray readWhile(Predicate accept)
    {
        const qsizetype from = m_at;
        while (m_at < m_page.size() && accept(m_page[m_at]))
            ++m_at;
        return m_page.sliced(from, m_at - from).toByteArray();
    }

    QByteArrayView m_page;
    qsizetype m_at = 0;
};

bool startsWithByteOrderMark(QByteArrayView page)
{
    return page.startsWith("\xEF\xBB\xBF") || page.startsWith("\xFE\xFF") || page.startsWith("\xFF\xFE");
}

} // namespace

bool HtmlDeclaresCharset(QByteArrayView page)
{
    if (startsWithByteOrderMark(page))
        return true;
    TagReader tags(page);
    QByteArray name;
    bool endTag = false;
    Attributes attributes;
    qsizetype start = 0;
    bool inHead = true;
    while (tags.next(name, endTag, attributes, start)) {
        if (!inHead && start >= kBytesAlwaysSearched)
            return false;
        if (!endTag && name == "meta" && metaNamesCharset(attributes))
            return true;
        if (!endTag && name == "plaintext")
            return false;
        if (!endTag && holdsText(name))
            tags.skipTextOf(name);
        inHead = inHead && keepsTheHead(name, endTag);
    }
    return false;
}
