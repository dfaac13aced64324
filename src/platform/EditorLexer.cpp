/*
 * Colours the text of a QScintilla editor by a language definition chosen at run time.
 * setLanguage() turns the definition into lookup tables (Grammar); styleText() widens the
 * requested range to whole lines and runs a LineScanner over the UTF-8 bytes, which fills a buffer
 * with one style per byte. What a line leaves open, such as a comment, a string, a tag or an
 * embedded block, is held in a LexState, which is packed, numbered and stored as that line's
 * state, so that styling can resume at the next line. The stored states refer to entries of the
 * tables, so both are replaced together.
 */
#include "platform/EditorLexer.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

char styleOf(EditorToken token)
{
    return static_cast<char>(token);
}

// Byte classes. Everything is scanned as UTF-8 bytes: every byte of a
// multi-byte character counts as a letter.
enum ByteClass : quint8 {
    WordByte = 1,  // identifiers and keywords: letters, digits, '_', '$'
    NameByte = 2,  // element, attribute and entity names
    NameStart = 4, // first byte of an element name
    DigitByte = 8,
    SpaceByte = 16,
    HexByte = 32,
};

// Built at compile time and indexed by the unsigned byte value. The classes overlap: 'a' is 1 + 2
// + 4 + 32 = 39 (word, name, name start, hex), and '7' is 1 + 2 + 8 + 32 = 43.
constexpr std::array<quint8, 256> kByteClasses = [] {
    std::array<quint8, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
        const bool digit = c >= '0' && c <= '9';
        quint8 bits = 0;
        if (letter || digit || c == '_' || c == '$')
            bits |= WordByte;
        if (letter || digit || c == '-' || c == '_' || c == ':' || c == '.')
            bits |= NameByte;
        if (letter || c == '_' || c == ':')
            bits |= NameStart;
        if (digit)
            bits |= DigitByte;
        // CR and LF are left out because scanLine() gets its line without them.
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v')
            bits |= SpaceByte;
        if (digit || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))
            bits |= HexByte;
        table[c] = bits;
    }
    return table;
}();

bool is(char c, ByteClass byteClass)
{
    // The cast matters: where char is signed, a byte of a multi-byte character would otherwise be
    // a negative index.
    return kByteClasses[static_cast<uchar>(c)] & byteClass;
}

// Changes ASCII capitals and nothing else, so the text keeps its length and multi-byte characters
// stay whole.
char foldAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
}

const char *skip(const char *p, const char *end, ByteClass byteClass)
{
    while (p < end && is(*p, byteClass))
        ++p;
    return p;
}

// `lowerText` must already be in lower case, since only the scanned side is folded. Text that runs
// out before `lowerText` does is no match.
bool startsWithIgnoringCase(const char *p, const char *end, const char *lowerText)
{
    for (; *lowerText; ++p, ++lowerText) {
        if (p == end || foldAscii(*p) != *lowerText)
            return false;
    }
    return true;
}

// A fixed piece of text the scanner looks for: an operator, a comment marker,
// a string delimiter, or a keyword that is not a plain word.
struct Marker
{
    QByteArray text;   // folded to lower case when the table ignores case
    QByteArray closer; // block comments: the text that ends them
    char style = 0;
    // With this set, a marker "#if" does not match at the start of "#ifdef".
    bool endsInWord = false; // then it must not run on into a word
};

// Markers by their first byte, the longest first.
class MarkerTable
{
public:
    // Marker ids are kept in the scanner's state in one byte each.
    static constexpr int kCapacity = 255;

    // Has to be called before the first add(), because entries are folded as they are stored.
    void setIgnoreCase(bool ignoreCase) { m_ignoreCase = ignoreCase; }

    // Adds a marker, or restyles the one with the same text. Empty texts and
    // markers beyond the capacity are left out.
    void add(const QString &text, char style, const QString &closer = {})
    {
        const QByteArray bytes = fold(text.toUtf8());
        if (bytes.isEmpty())
            return;
        // A repeated text keeps its place, its id and its first closer; only the style changes.
        for (Marker &marker : m_markers) {
            if (marker.text == bytes) {
                marker.style = style;
                return;
            }
        }
        // Ids run from 1 to 255, so one more marker would no longer fit the byte that holds an id.
        if (m_markers.size() >= kCapacity)
            return;
        m_markers.push_back({bytes, fold(closer.toUtf8()), style, is(bytes.back(), WordByte)});
        const int index = static_cast<int>(m_markers.size()) - 1;
        addToIndex(static_cast<uchar>(bytes.front()), index);
        // match() looks up the byte as it stands in the text, so a folded marker that begins with
        // a letter is listed under both cases: "begin-x" under 'b' and under 'B'.
        if (m_ignoreCase && bytes.front() >= 'a' && bytes.front() <= 'z')
            addToIndex(static_cast<uchar>(bytes.front() - ('a' - 'A')), index);
    }

    bool mayStart(char c) const { return !m_byFirstByte[static_cast<uchar>(c)].empty(); }
    // A byte as the stored texts have it.
    char key(char c) const { return m_ignoreCase ? foldAscii(c) : c; }

    // The longest marker that stands at p, or nullptr.
    const Marker *match(const char *p, const char *end) const
    {
        // The list runs from long to short, so the first marker that fits is the longest: "<=" is
        // tried before "<". A long marker turned down for running on into a word still leaves the
        // shorter ones their chance.
        for (const int index : m_byFirstByte[static_cast<uchar>(*p)]) {
            const Marker &marker = m_markers[index];
            const qsizetype size = marker.text.size();
            if (!standsAt(marker.text, p, end))
                continue;
            if (marker.endsInWord && p + size < end && is(p[size], WordByte))
                continue;
            return &marker;
        }
        return nullptr;
    }

    // Whether `text` (as stored in a marker) stands at p.
    bool standsAt(const QByteArray &text, const char *p, const char *end) const
    {
        const qsizetype size = text.size();
        if (end - p < size)
            return false;
        if (!m_ignoreCase)
            return std::memcmp(p, text.constData(), size) == 0;
        // The stored text was folded by add(), so only the bytes of the document are folded here.
        for (qsizetype i = 0; i < size; ++i) {
            if (foldAscii(p[i]) != text[i])
                return false;
        }
        return true;
    }

    // Ids count from 1, so that 0 can stand for none in the scanner's state.
    quint8 id(const Marker *marker) const { return static_cast<quint8>(marker - m_markers.data() + 1); }
    // The id must not be 0, which stands for none and would index before the first marker. Callers
    // test the id first.
    const Marker &marker(quint8 id) const { return m_markers[id - 1]; }

private:
    QByteArray fold(QByteArray bytes) const
    {
        if (m_ignoreCase) {
            for (char &c : bytes)
                c = foldAscii(c);
        }
        return bytes;
    }

    // Inserts behind the entries that are at least as long, which keeps the list sorted from long
    // to short: adding a length of 2 to lengths 3, 2, 1 gives 3, 2, 2, 1. Markers of equal length
    // need no order, as their texts differ and cannot both stand at one place.
    void addToIndex(uchar first, int index)
    {
        std::vector<int> &list = m_byFirstByte[first];
        const qsizetype size = m_markers[index].text.size();
        const auto longer = [this, size](int other) { return m_markers[other].text.size() >= size; };
        list.insert(std::partition_point(list.begin(), list.end(), longer), index);
    }

    bool m_ignoreCase = false;
    std::vector<Marker> m_markers;
    std::array<std::vector<int>, 256> m_byFirstByte;
};

// Plain words (keywords, element names, ...) with a value each.
class WordTable
{
public:
    // As in MarkerTable, this must be settled before the first add().
    void setIgnoreCase(bool ignoreCase) { m_ignoreCase = ignoreCase; }

    void add(const QString &word, char value)
    {
        // Keys are folded by the full Unicode rules, not just ASCII, so find() has to fold words
        // with non-ASCII letters in the same way.
        const QByteArray key = (m_ignoreCase ? word.toCaseFolded() : word).toUtf8();
        if (key.isEmpty())
            return;
        // Replaces the value of a word that is already there, which is how a later list of the
        // definition overrides an earlier one.
        m_words.insert(key, value);
        m_longest = std::max(m_longest, key.size());
        m_hasNonAscii = m_hasNonAscii || std::any_of(key.begin(), key.end(), [](char c) { return c & 0x80; });
    }

    bool isEmpty() const { return m_words.isEmpty(); }

    // The value of the word [p, p + size), or -1.
    int find(const char *p, qsizetype size) const
    {
        // No key is longer than m_longest, so long identifiers are turned down without hashing.
        if (size > m_longest)
            return -1;
        // fromRawData() wraps the bytes without copying them; that is enough because the key is
        // needed just for the lookup.
        if (!m_ignoreCase)
            return valueOf(QByteArray::fromRawData(p, size));
        // Words of up to 64 bytes are folded on the stack, so the usual lookup allocates nothing.
        QVarLengthArray<char, 64> folded(size);
        bool ascii = true;
        for (qsizetype i = 0; i < size; ++i) {
            ascii = ascii && !(p[i] & 0x80);
            folded[i] = foldAscii(p[i]);
        }
        if (ascii)
            return valueOf(QByteArray::fromRawData(folded.constData(), size));
        // The costly conversion through QString is made only if the table holds a key with
        // non-ASCII bytes.
        if (!m_hasNonAscii)
            return -1;
        return valueOf(QString::fromUtf8(p, size).toCaseFolded().toUtf8());
    }

private:
    int valueOf(const QByteArray &key) const
    {
        const auto it = m_words.constFind(key);
        return it == m_words.constEnd() ? -1 : *it;
    }

    bool m_ignoreCase = false;
    bool m_hasNonAscii = false;
    qsizetype m_longest = 0;
    QHash<QByteArray, char> m_words;
};

// What a code byte may begin.
enum CodeStart : quint8 {
    LineCommentStart = 1,
    BlockCommentStart = 2,
    StringStart = 4,
    NumberStart = 8,
    SymbolStart = 16,
    WordStart = 32,
};

// Where the scanner is. Markup is scanned as text and tags; the others are
// code, which ends at their boundary (None has none).
enum class Region : quint8 {
    None,
    Markup,
    Script,         // <script> element content
    Style,          // <style> element content
    ServerQuestion, // <? ... ?>
    ServerPercent,  // <% ... %>
};

// Saved in two bits by LexState::pack(), so at most four values fit. Likewise the values of Region
// must stay below 8.
enum class MarkupContext : quint8 {
    Text,
    Tag,      // inside a tag, before or between attributes
    TagValue, // after an attribute's '='
};

// Comment and string ids are marker ids; 0 for none.
struct CodeState
{
    quint8 comment = 0;
    quint8 string = 0;
};

// The scanner's whole state, carried from line to line. Markup lies at the
// bottom, an element's script or style code on it, and a server block on top.
struct LexState
{
    MarkupContext markup = MarkupContext::Text;
    Region pending = Region::None;  // the region the open tag leads into
    Region embedded = Region::None; // Script or Style
    Region server = Region::None;   // ServerQuestion or ServerPercent
    // Ids into Grammar::markupComments and Grammar::strings, while the ids in a CodeState belong
    // to Grammar::blockComments and Grammar::strings.
    quint8 markupComment = 0;
    quint8 markupString = 0;
    CodeState code; // a procedural language's code, or the embedded code
    CodeState serverCode;

    // Layout from the lowest bit: 2 bits of markup context, three regions of 3 bits, then six ids
    // of 8 bits, 59 bits in all. The default state packs to 0. With embedded = Script (2) and all
    // else at its default the result is 2 << 5 = 64. The shifts and widths must agree with those
    // in unpack().
    quint64 pack() const
    {
        return quint64(markup) | quint64(pending) << 2 | quint64(embedded) << 5 | quint64(server) << 8
               | quint64(markupComment) << 11 | quint64(markupString) << 19 | quint64(code.comment) << 27
               | quint64(code.string) << 35 | quint64(serverCode.comment) << 43
               | quint64(serverCode.string) << 51;
    }

    static LexState unpack(quint64 packed)
    {
        const auto bits = [packed](int shift, int width) {
            // Moves the field down and masks it: for the packed value 64, bits(5, 3) gives (64 >>
            // 5) & 7 = 2, which is Script.
            return static_cast<quint8>((packed >> shift) & ((1u << width) - 1));
        };
        LexState state;
        state.markup = static_cast<MarkupContext>(bits(0, 2));
        state.pending = static_cast<Region>(bits(2, 3));
        state.embedded = static_cast<Region>(bits(5, 3));
        state.server = static_cast<Region>(bits(8, 3));
        state.markupComment = bits(11, 8);
        state.markupString = bits(19, 8);
        state.code = {bits(27, 8), bits(35, 8)};
        state.serverCode = {bits(43, 8), bits(51, 8)};
        return state;
    }
};

bool opensServerBlock(const char *p, const char *end)
{
    // Both characters must stand on the same line; a '<' at its end opens nothing.
    return p + 1 < end && p[0] == '<' && (p[1] == '?' || p[1] == '%');
}

bool closesElement(const char *p, const char *end, const char *name)
{
    if (end - p < 2 || p[0] != '<' || p[1] != '/' || !startsWithIgnoringCase(p + 2, end, name))
        return false;
    const char *after = p + 2 + std::strlen(name);
    // The name has to end here: "</script>" and "</script" at the end of a line close a script,
    // "</scripts>" does not.
    return after == end || !is(*after, NameByte);
}

// Compares the whole name and ignores case whatever the language's own case rule, so "SCRIPT"
// leads into a script and "scripts" does not.
Region regionOfElement(const char *name, const char *end)
{
    const auto isName = [&](const char *lower) {
        return end - name == qsizetype(std::strlen(lower)) && startsWithIgnoringCase(name, end, lower);
    };
    if (isName("script"))
        return Region::Script;
    if (isName("style"))
        return Region::Style;
    return Region::None;
}

} // namespace

// The language definition in the form the scanner uses: markers by first byte, words by hash, and
// a table of what a byte may begin. It is filled once by the constructor and then only read,
// through a const reference. The order in the constructor counts: first the case rule, which add()
// folds by, then the lists, and last the summary table, which is made from the filled tables.
class EditorLexer::Grammar
{
public:
    explicit Grammar(const EditorLanguage &language)
        : markup(language.style == 1)
    {
        const bool ignoreCase = !language.caseSensitive;
        for (MarkerTable *table : {&lineComments, &blockComments, &markupComments, &strings, &symbols})
            table->setIgnoreCase(ignoreCase);
        for (WordTable *table : {&words, &elements, &attributes, &entities})
            table->setIgnoreCase(ignoreCase);

        // Only the first character counts, and only if it is ASCII, as strings are scanned byte by
        // byte. Otherwise `escape` stays -1, which no byte equals.
        if (!language.escapeChar.isEmpty() && language.escapeChar.front().unicode() < 0x80)
            escape = static_cast<char>(language.escapeChar.front().unicode());
        addComments(language);
        for (const QString &starter : language.lineCommentStarters)
            lineComments.add(starter, styleOf(EditorToken::Comment));
        for (const QString &delimiter : language.stringDelimiters)
            strings.add(delimiter, styleOf(EditorToken::String));
        // Later lists win where an entry stands in several.
        addVocabulary(language.operators, EditorToken::Operator);
        addVocabulary({language.terminator}, EditorToken::Operator);
        addVocabulary(language.keywords, EditorToken::Keyword);
        addVocabulary(language.scopeOpeners, EditorToken::ScopeKeyword);
        addVocabulary(language.scopeClosers, EditorToken::ScopeKeyword);
        equalsIsOperator = language.operators.contains(QStringLiteral("="));
        for (const QString &name : language.tagElementNames)
            elements.add(name, 1);
        for (const QString &name : language.tagAttributeNames)
            attributes.add(name, 1);
        // Stored as the bare name, the form in which entity() looks it up.
        for (const QString &entity : language.tagEntities)
            entities.add(entityName(entity), 1);
        // Has to come after the tables are filled, because it asks each marker table which bytes
        // may start an entry.
        fillCodeStarts();
    }

    bool markup;
    bool equalsIsOperator = false;
    int escape = -1; // the escape byte of code strings
    MarkerTable lineComments;
    MarkerTable blockComments;  // of code
    MarkerTable markupComments; // of markup text: the pairs that open with '<'
    MarkerTable strings;
    MarkerTable symbols; // operators, and keywords that are not plain words
    WordTable words;     // keywords, scope keywords and operators that are words
    WordTable elements;
    WordTable attributes;
    WordTable entities;
    std::array<quint8, 256> codeStarts{};

private:
    // Openers and closers pair by position; an opener without a closer makes
    // a comment that runs to the end of its line.
    void addComments(const EditorLanguage &language)
    {
        for (qsizetype i = 0; i < language.blockCommentOpeners.size(); ++i) {
            const QString &opener = language.blockCommentOpeners[i];
            // value() gives an empty string past the end of the closers, so a shorter list is
            // allowed.
            const QString closer = language.blockCommentClosers.value(i);
            MarkerTable &table = markup && opener.startsWith(u'<') ? markupComments : blockComments;
            table.add(opener, styleOf(EditorToken::Comment), closer);
        }
    }

    void addVocabulary(const QStringList &entries, EditorToken token)
    {
        for (const QString &entry : entries) {
            const QByteArray bytes = entry.toUtf8();
            // Splits the entries by how they are found: "begin" is a whole word and is looked up
            // by hash, while "&&" or "end-if" must be matched at a position. An empty entry passes
            // as a plain word and is then dropped by WordTable::add(), so an empty terminator adds
            // nothing.
            const bool plainWord = std::all_of(bytes.begin(), bytes.end(), [](char c) { return is(c, WordByte); });
            if (plainWord)
                words.add(entry, styleOf(token));
            else
                symbols.add(entry, styleOf(token));
        }
    }

    // Entities may be listed as "amp" or as "&amp;".
    static QString entityName(QString entity)
    {
        if (entity.startsWith(u'&'))
            entity.remove(0, 1);
        if (entity.endsWith(u';'))
            entity.chop(1);
        return entity;
    }

    void fillCodeStarts()
    {
        for (int c = 0; c < 256; ++c) {
            const char ch = static_cast<char>(c);
            quint8 starts = 0;
            if (lineComments.mayStart(ch))
                starts |= LineCommentStart;
            if (blockComments.mayStart(ch))
                starts |= BlockCommentStart;
            if (strings.mayStart(ch))
                starts |= StringStart;
            // A '.' is merely a candidate; codeToken() also wants a digit behind it.
            if (is(ch, DigitByte) || ch == '.')
                starts |= NumberStart;
            if (symbols.mayStart(ch))
                starts |= SymbolStart;
            if (is(ch, WordByte))
                starts |= WordStart;
            codeStarts[c] = starts;
        }
    }
};

// Scans the lines of one block of text in order, changing the shared LexState as it goes. `text`
// is the start of the block and `styles` a buffer of the same length, so a byte and its style have
// the same offset. The scan methods paint the bytes they take and return the first one they leave.
// A few return p unmoved, but then they have changed the state, so the next round takes another
// path. For each line scanLine() must be followed by endLine().
class EditorLexer::LineScanner
{
public:
    LineScanner(const Grammar &grammar, const char *text, char *styles, LexState &state)
        : m_grammar(grammar)
        , m_text(text)
        , m_styles(styles)
        , m_state(state)
    {
    }

    // Styles one line, [p, end) without its line-end characters.
    void scanLine(const char *p, const char *end)
    {
        while (p < end) {
            // The topmost layer is scanned first: a server block, then script or style, then
            // markup. What lies below keeps its state meanwhile. The choice is made anew each time
            // a scan method returns, as it may have crossed from one layer into another.
            if (m_state.server != Region::None)
                p = scanCode(p, end, m_state.serverCode, m_state.server);
            else if (m_state.embedded != Region::None)
                p = scanCode(p, end, m_state.code, m_state.embedded);
            else if (m_grammar.markup)
                p = scanMarkup(p, end);
            else
                p = scanCode(p, end, m_state.code, Region::None);
        }
    }

    // Styles the line-end characters [p, end) and ends what a line end ends:
    // line comments, comments without a closer, and code strings (unless the
    // line ends in the escape character).
    void endLine(const char *p, const char *end)
    {
        // Painted before the state is cleaned up, so the line end takes the colour of the string
        // or comment that it ends.
        paint(p, end, lineEndStyle());
        // Both layers are handled, as a script string can be left open below a server block.
        for (CodeState *code : {&m_state.code, &m_state.serverCode}) {
            // The test is by address: the string that goes on is the one whose CodeState
            // codeStringRun() noted on this line. An empty line notes none, so a string carried
            // into it ends there.
            if (code->string && code != m_continuedString)
                code->string = 0;
            if (code->comment && m_grammar.blockComments.marker(code->comment).closer.isEmpty())
                code->comment = 0;
        }
        if (m_state.markupComment && m_grammar.markupComments.marker(m_state.markupComment).closer.isEmpty())
            m_state.markupComment = 0;
        // The note holds for one line; if kept, it would carry the next line's string on as well.
        m_continuedString = nullptr;
    }

private:
    void paint(const char *from, const char *to, char style)
    {
        std::memset(m_styles + (from - m_text), style, to - from);
    }
    void paint(const char *from, const char *to, EditorToken token) { paint(from, to, styleOf(token)); }

    // Asks the layers in the same order as scanLine(). An open tag gives Text, and TagText is left
    // for the text between tags.
    EditorToken lineEndStyle() const
    {
        const auto codeStyle = [](const CodeState &code) {
            return code.comment ? EditorToken::Comment : code.string ? EditorToken::String : EditorToken::Text;
        };
        if (m_state.server != Region::None)
            return codeStyle(m_state.serverCode);
        if (m_state.embedded != Region::None || !m_grammar.markup)
            return codeStyle(m_state.code);
        if (m_state.markupComment)
            return EditorToken::Comment;
        if (m_state.markupString)
            return EditorToken::String;
        return m_state.markup == MarkupContext::Text ? EditorToken::TagText : EditorToken::Text;
    }

    // --- region boundaries ---

    // The byte that may begin the way out of a region, or -1.
    static int boundaryByte(Region region)
    {
        switch (region) {
        case Region::Markup:
        case Region::Script:
        case Region::Style:
            return '<';
        case Region::ServerQuestion:
            return '?';
        case Region::ServerPercent:
            return '%';
        case Region::None:
            break;
        }
        return -1;
    }

    // Whether a region is left (or a server block entered) at p.
    static bool atBoundary(const char *p, const char *end, Region region)
    {
        // For the server regions only the '>' is tested here: callers must first have found the
        // byte from boundaryByte() at p.
        switch (region) {
        case Region::Markup:
            return opensServerBlock(p, end);
        case Region::Script:
            return closesElement(p, end, "script") || opensServerBlock(p, end);
        case Region::Style:
            return closesElement(p, end, "style") || opensServerBlock(p, end);
        case Region::ServerQuestion:
        case Region::ServerPercent:
            return p + 1 < end && p[1] == '>';
        case Region::None:
            break;
        }
        return false;
    }

    // Crosses the boundary that atBoundary() found at p.
    const char *crossBoundary(const char *p, const char *end, Region region)
    {
        if (region == Region::ServerQuestion || region == Region::ServerPercent) {
            // Both ways out of a server block, "?>" and "%>", are two bytes long.
            paint(p, p + 2, EditorToken::TagElementName);
            m_state.server = Region::None;
            // Only the server layer is dropped. In a script with "a<?= x ?>b" the id of the open
            // string stays in `code`, so "b" is coloured as a string again.
            m_state.serverCode = {};
            return p + 2;
        }
        if (opensServerBlock(p, end))
            return enterServerBlock(p, end);
        // The element's end tag is scanned as markup.
        m_state.embedded = Region::None;
        m_state.code = {};
        // Nothing is consumed: with `embedded` cleared, scanLine() goes on in scanMarkup(), which
        // reads "</script" as a tag.
        return p;
    }

    const char *enterServerBlock(const char *p, const char *end)
    {
        const char *q = p + 2;
        // Takes "<?=" and "<%=" whole, and a word right behind "<?". After "<%" a word is already
        // code: in "<%if" only "<%" is painted here.
        if (q < end && *q == '=')
            ++q;
        else if (p[1] == '?')
            q = skip(q, end, WordByte); // <?php, <?xml
        paint(p, q, EditorToken::TagElementName);
        m_state.server = p[1] == '?' ? Region::ServerQuestion : Region::ServerPercent;
        m_state.serverCode = {};
        return q;
    }

    // --- code ---

    // Scans code until the line ends or the region is left.
    const char *scanCode(const char *p, const char *end, CodeState &code, Region region)
    {
        const int boundary = boundaryByte(region);
        // Script and style end at their end tag even inside a string or a
        // comment, as in a browser; a server block ends only in plain code
        // or in a line comment.
        const bool boundaryInside = region == Region::Script || region == Region::Style;
        // Passed to the comment and string runs, which may stop at a boundary only in script and
        // style; -1 makes them ignore it.
        const int stopByte = boundaryInside ? boundary : -1;
        while (p < end) {
            const bool inside = code.comment || code.string;
            // Tested ahead of the tokens, or else the '%' of "%>" or the '<' of "</script" could
            // be taken for an operator.
            if (static_cast<uchar>(*p) == boundary && (boundaryInside || !inside) && atBoundary(p, end, region))
                return crossBoundary(p, end, region);
            if (code.comment)
                p = blockCommentRun(p, end, m_grammar.blockComments, code.comment, region, stopByte);
            else if (code.string)
                p = codeStringRun(p, end, code, region, stopByte);
            else
                p = codeToken(p, end, code, region, boundary);
        }
        return p;
    }

    // Reads one token of plain code at p, where scanCode() has already ruled out a boundary. The
    // order of the tests decides between readings: comments come before operators, so "//" is not
    // two divisions, and numbers before words, so "10px" is a number. A candidate that fails falls
    // through to the next test, and at least one byte is always taken.
    const char *codeToken(const char *p, const char *end, CodeState &code, Region region, int boundary)
    {
        const quint8 starts = m_grammar.codeStarts[static_cast<uchar>(*p)];
        if (starts == 0) {
            const char *q = p + 1;
            // The boundary byte need not begin a token, so the run has to stop at it explicitly
            // and let scanCode() test it.
            while (q < end && m_grammar.codeStarts[static_cast<uchar>(*q)] == 0 && static_cast<uchar>(*q) != boundary)
                ++q;
            paint(p, q, EditorToken::Text);
            return q;
        }
        if (starts & LineCommentStart) {
            if (const Marker *marker = m_grammar.lineComments.match(p, end)) {
                const char *q = lineCommentEnd(p + marker->text.size(), end, region, boundary);
                paint(p, q, EditorToken::Comment);
                return q;
            }
        }
        if (starts & BlockCommentStart) {
            if (const Marker *marker = m_grammar.blockComments.match(p, end)) {
                // Only the opener is painted now. The id in the state sends the next round to
                // blockCommentRun(), on this line or on a later one.
                code.comment = m_grammar.blockComments.id(marker);
                return paintMarker(p, marker);
            }
        }
        if (starts & StringStart) {
            if (const Marker *marker = m_grammar.strings.match(p, end)) {
                code.string = m_grammar.strings.id(marker);
                return paintMarker(p, marker);
            }
        }
        if ((starts & NumberStart) && (*p != '.' || (p + 1 < end && is(p[1], DigitByte)))) {
            const char *q = numberEnd(p, end);
            paint(p, q, EditorToken::Number);
            return q;
        }
        // Comes before the words, so that a listed "end-if" is found whole rather than as the word
        // "end".
        if (starts & SymbolStart) {
            if (const Marker *marker = m_grammar.symbols.match(p, end))
                return paintMarker(p, marker);
        }
        if (starts & WordStart) {
            // Takes the whole identifier before the lookup, so a keyword inside a longer name is
            // not coloured, nor are the digits of "x10".
            const char *q = skip(p + 1, end, WordByte);
            const int style = m_grammar.words.find(p, q - p);
            paint(p, q, style >= 0 ? static_cast<char>(style) : styleOf(EditorToken::Text));
            return q;
        }
        // Reached by a byte that could begin a token but does not here, such as a lone '.' that is
        // no operator.
        paint(p, p + 1, EditorToken::Text);
        return p + 1;
    }

    const char *paintMarker(const char *p, const Marker *marker)
    {
        const char *q = p + marker->text.size();
        paint(p, q, marker->style);
        return q;
    }

    // Without a boundary the comment takes the rest of the line. Otherwise each boundary byte is
    // tried in turn: in "// why? ok ?>" the first '?' is passed over and the comment ends before
    // "?>".
    const char *lineCommentEnd(const char *p, const char *end, Region region, int boundary)
    {
        while (boundary >= 0 && p < end) {
            p = static_cast<const char *>(std::memchr(p, boundary, end - p));
            if (!p)
                return end;
            if (atBoundary(p, end, region))
                return p;
            ++p;
        }
        return end;
    }

    // Decimal and hexadecimal numbers with fraction, exponent and a suffix
    // of letters (10px, 2L, 1.5f).
    static const char *numberEnd(const char *p, const char *end)
    {
        const char *q = p;
        // Needs a hex digit behind the 'x'. A bare "0x" goes the decimal way instead, as the
        // number 0 with the suffix "x".
        if (end - q > 2 && q[0] == '0' && (q[1] == 'x' || q[1] == 'X') && is(q[2], HexByte)) {
            q = skip(q + 2, end, HexByte);
        } else {
            q = skip(q, end, DigitByte);
            // The point belongs to the number only if a digit follows, so in "1..5" the first
            // number is just "1". For ".5" the skip before takes nothing and the digits are read
            // here.
            if (end - q > 1 && *q == '.' && is(q[1], DigitByte))
                q = skip(q + 1, end, DigitByte);
            if (q < end && (*q == 'e' || *q == 'E')) {
                // The sign is looked at through a pointer of its own, so q moves only when digits
                // follow. "1.5e-3f" is read as "1.5", "e-3" and the suffix "f"; in "1e+x" the
                // number is "1e" and the '+' is left.
                const char *exponent = q + 1;
                if (exponent < end && (*exponent == '+' || *exponent == '-'))
                    ++exponent;
                if (exponent < end && is(*exponent, DigitByte))
                    q = skip(exponent, end, DigitByte);
            }
        }
        return skip(q, end, WordByte);
    }

    // The body of a block comment, up to its closer or a boundary.
    const char *blockCommentRun(const char *p, const char *end, const MarkerTable &table, quint8 &id,
                                Region region, int stopByte)
    {
        const QByteArray &closer = table.marker(id).closer;
        const char first = closer.isEmpty() ? '\0' : closer.front();
        for (const char *q = p; q < end; ++q) {
            // The closer is tried before the boundary at each byte. The comparison with its first
            // byte avoids a full comparison at most positions; an empty closer never matches.
            if (!closer.isEmpty() && table.key(*q) == first && table.standsAt(closer, q, end)) {
                q += closer.size();
                paint(p, q, EditorToken::Comment);
                id = 0;
                return q;
            }
            // Leaves `id` set. At a server block the comment therefore goes on behind it, whereas
            // at an end tag crossBoundary() clears it.
            if (static_cast<uchar>(*q) == stopByte && atBoundary(q, end, region)) {
                paint(p, q, EditorToken::Comment);
                return q;
            }
        }
        paint(p, end, EditorToken::Comment);
        return end;
    }

    // The body of a code string, up to its closing delimiter, a boundary or
    // the end of the line.
    const char *codeStringRun(const char *p, const char *end, CodeState &code, Region region, int stopByte)
    {
        // The delimiter that opened the string also closes it.
        const QByteArray &delimiter = m_grammar.strings.marker(code.string).text;
        const char first = delimiter.front();
        for (const char *q = p; q < end; ++q) {
            // An escape that equals the delimiter escapes only a doubled one.
            if (static_cast<uchar>(*q) == m_grammar.escape && (*q != first || (q + 1 < end && q[1] == first))) {
                if (q + 1 == end) {
                    // The escape is the last byte of the line, so endLine() has to leave this
                    // string open.
                    m_continuedString = &code;
                    break;
                }
                ++q;
                continue;
            }
            if (m_grammar.strings.key(*q) == first && m_grammar.strings.standsAt(delimiter, q, end)) {
                q += delimiter.size();
                paint(p, q, EditorToken::String);
                code.string = 0;
                return q;
            }
            if (static_cast<uchar>(*q) == stopByte && atBoundary(q, end, region)) {
                paint(p, q, EditorToken::String);
                return q;
            }
        }
        paint(p, end, EditorToken::String);
        return end;
    }

    // --- markup ---

    // Scans markup until the line ends or code begins.
    const char *scanMarkup(const char *p, const char *end)
    {
        while (p < end) {
            // Tested before each token, because a server block may begin in text, in a tag, in an
            // attribute value or in a comment. The runs below stop in front of one so that it is
            // found here.
            if (serverBlockStartsAt(p, end))
                return enterServerBlock(p, end);
            if (m_state.markupComment) {
                const int stopByte = inServerComment() ? -1 : '<';
                p = blockCommentRun(p, end, m_grammar.markupComments, m_state.markupComment, Region::Markup,
                                    stopByte);
            } else if (m_state.markupString) {
                p = tagStringRun(p, end);
            } else if (m_state.markup == MarkupContext::Text) {
                p = textToken(p, end);
            } else {
                p = tagToken(p, end);
                // The '>' of a script or style start tag has just been read. What follows is code,
                // so scanLine() must choose again.
                if (m_state.embedded != Region::None)
                    return p;
            }
        }
        return p;
    }

    // Server blocks run inside markup, its attribute values and comments,
    // except in a comment that itself opens like one (<%-- --%>); such a
    // comment, when the language lists it, wins over a server block.
    bool serverBlockStartsAt(const char *p, const char *end) const
    {
        if (*p != '<' || !opensServerBlock(p, end))
            return false;
        if (m_state.markupComment)
            return !inServerComment();
        const bool inText = m_state.markup == MarkupContext::Text && !m_state.markupString;
        // Comments open only in plain text, so only there can one such as "<%--" take precedence.
        // Inside a tag or a quoted value the server block is entered.
        return !(inText && m_grammar.markupComments.match(p, end));
    }

    // May be called only while a markup comment is open, as it looks up the marker by its id.
    bool inServerComment() const
    {
        const QByteArray &opener = m_grammar.markupComments.marker(m_state.markupComment).text;
        return opensServerBlock(opener.constData(), opener.constData() + opener.size());
    }

    const char *textToken(const char *p, const char *end)
    {
        if (*p == '<')
            return tagOpening(p, end);
        if (*p == '&')
            return entity(p, end);
        const char *lt = static_cast<const char *>(std::memchr(p, '<', end - p));
        const char *textEnd = lt ? lt : end;
        // Searched only as far as the next '<', so the rest of the line is not scanned again for
        // each tag. As p is neither '<' nor '&', the run is never empty.
        const char *amp = static_cast<const char *>(std::memchr(p, '&', textEnd - p));
        const char *q = amp ? amp : textEnd;
        paint(p, q, EditorToken::TagText);
        return q;
    }

    // &name; &#123; &#x7B; are entities; a name must be one the language
    // lists, when it lists any. Anything else is text.
    const char *entity(const char *p, const char *end)
    {
        const char *q = p + 1;
        bool valid = false;
        if (q < end && *q == '#') {
            ++q;
            const bool hex = q < end && (*q == 'x' || *q == 'X');
            const char *digits = hex ? q + 1 : q;
            q = skip(digits, end, hex ? HexByte : DigitByte);
            // At least one digit is needed: "&#;" and "&#x;" are text.
            valid = q > digits;
        } else {
            const char *name = q;
            q = skip(name, end, WordByte);
            valid = q > name && (m_grammar.entities.isEmpty() || m_grammar.entities.find(name, q - name) >= 0);
        }
        if (valid && q < end && *q == ';') {
            paint(p, q + 1, EditorToken::TagEntity);
            return q + 1;
        }
        // Only the '&' is taken as text. What follows is scanned afresh, so a tag or another
        // entity behind it is still found.
        paint(p, p + 1, EditorToken::TagText);
        return p + 1;
    }

    const char *tagOpening(const char *p, const char *end)
    {
        if (const Marker *marker = m_grammar.markupComments.match(p, end)) {
            m_state.markupComment = m_grammar.markupComments.id(marker);
            return paintMarker(p, marker);
        }
        const char kind = p + 1 < end ? p[1] : '\0'; // '/' end tag, '!' declaration
        const char *name = kind == '/' || kind == '!' ? p + 2 : p + 1;
        // A '<' with no name behind it is text, as in "a < b". The name cannot begin beyond `end`,
        // since `kind` is '/' or '!' only if that byte is on the line.
        if (name == end || !is(*name, NameStart)) {
            paint(p, p + 1, EditorToken::TagText);
            return p + 1;
        }
        const char *q = skip(name, end, NameByte);
        // Declarations always count as known, and so does every element if the language lists
        // none. An unknown name is shown as Text, but its tag is scanned like the others.
        const bool known = kind == '!' || m_grammar.elements.isEmpty() || m_grammar.elements.find(name, q - name) >= 0;
        paint(p, name, EditorToken::TagElementName);
        paint(name, q, known ? EditorToken::TagElementName : EditorToken::Text);
        m_state.markup = MarkupContext::Tag;
        // Kept until the tag's '>' is read, since the attributes come first and may run over
        // several lines. End tags and declarations lead into no code.
        m_state.pending = kind == '/' || kind == '!' ? Region::None : regionOfElement(name, q);
        return q;
    }

    // Reads one token inside a tag. Spaces leave the context alone, so in "width = 100" the value
    // is still expected after the blank.
    const char *tagToken(const char *p, const char *end)
    {
        const char c = *p;
        if (is(c, SpaceByte)) {
            const char *q = skip(p + 1, end, SpaceByte);
            paint(p, q, EditorToken::Text);
            return q;
        }
        if (c == '>') {
            paint(p, p + 1, EditorToken::TagElementName);
            closeTag(m_state.pending);
            return p + 1;
        }
        if (c == '/' && p + 1 < end && p[1] == '>') {
            paint(p, p + 2, EditorToken::TagElementName);
            // Ignores the pending region, so "<script/>" does not turn the text behind it into
            // code.
            closeTag(Region::None);
            return p + 2;
        }
        if (c == '<' && p + 1 < end && (is(p[1], NameStart) || p[1] == '/' || p[1] == '!')) {
            // A tag left open ends where the next one begins.
            closeTag(Region::None);
            return p;
        }
        if (m_grammar.strings.mayStart(c)) {
            if (const Marker *marker = m_grammar.strings.match(p, end)) {
                m_state.markupString = m_grammar.strings.id(marker);
                return paintMarker(p, marker);
            }
        }
        if (c == '=') {
            paint(p, p + 1, m_grammar.equalsIsOperator ? EditorToken::Operator : EditorToken::Text);
            m_state.markup = MarkupContext::TagValue;
            return p + 1;
        }
        // Has to precede the attribute names, or the "left" of "align=left" would be looked up as
        // one.
        if (m_state.markup == MarkupContext::TagValue)
            return unquotedValue(p, end);
        if (is(c, NameByte)) {
            const char *q = skip(p + 1, end, NameByte);
            const bool known = m_grammar.attributes.isEmpty() || m_grammar.attributes.find(p, q - p) >= 0;
            paint(p, q, known ? EditorToken::TagAttributeName : EditorToken::Text);
            return q;
        }
        if (m_grammar.symbols.mayStart(c)) {
            if (const Marker *marker = m_grammar.symbols.match(p, end))
                return paintMarker(p, marker);
        }
        paint(p, p + 1, EditorToken::Text);
        return p + 1;
    }

    // Goes back to text, or into `next` if the tag leads into script or style code. That code
    // begins with a clean state, outside strings and comments.
    void closeTag(Region next)
    {
        m_state.markup = MarkupContext::Text;
        m_state.pending = Region::None;
        if (next != Region::None) {
            m_state.embedded = next;
            m_state.code = {};
        }
    }

    // An attribute value without quotes runs to a space or the tag's end.
    const char *unquotedValue(const char *p, const char *end)
    {
        // The first byte is taken unseen, so the scan moves on even at a '<' that opens nothing.
        const char *q = p + 1;
        while (q < end && !is(*q, SpaceByte) && *q != '>' && *q != '<')
            ++q;
        // The first byte decides for the whole value: "100%" is a number, "#100" a string.
        paint(p, q, is(*p, DigitByte) ? EditorToken::Number : EditorToken::String);
        m_state.markup = MarkupContext::Tag;
        return q;
    }

    // An attribute value in quotes; it may run over several lines.
    const char *tagStringRun(const char *p, const char *end)
    {
        const QByteArray &delimiter = m_grammar.strings.marker(m_state.markupString).text;
        const char first = delimiter.front();
        for (const char *q = p; q < end; ++q) {
            // No escape character applies here; the first matching delimiter ends the value.
            if (m_grammar.strings.key(*q) == first && m_grammar.strings.standsAt(delimiter, q, end)) {
                q += delimiter.size();
                paint(p, q, EditorToken::String);
                m_state.markupString = 0;
                // After a quoted value the next word is an attribute name again. A quoted text
                // that did not follow an '=' leaves the context at Tag.
                if (m_state.markup == MarkupContext::TagValue)
                    m_state.markup = MarkupContext::Tag;
                return q;
            }
            // The string stays open in the state, so the value goes on behind the server block.
            if (*q == '<' && opensServerBlock(q, end)) {
                paint(p, q, EditorToken::String);
                return q;
            }
        }
        paint(p, end, EditorToken::String);
        return end;
    }

    const Grammar &m_grammar;
    const char *m_text;
    char *m_styles;
    LexState &m_state;
    // The code string whose line ended in the escape character, noted by codeStringRun() for
    // endLine(); it points into m_state.
    const CodeState *m_continuedString = nullptr;
};

EditorLexer::EditorLexer(QObject *parent)
    : QsciLexerCustom(parent)
{
    // An empty definition gives the lexer a grammar from the start, so styleText() can rely on
    // m_grammar.
    setLanguage(EditorLanguage{});
}

EditorLexer::~EditorLexer() = default;

// Replaces the grammar and forgets the collected states, because the marker ids packed in them
// belong to the old tables. Index 0 is always the default state, which packs to 0. The line states
// in the editor still hold old indexes, so the text is restyled from its start to write them anew.
void EditorLexer::setLanguage(const EditorLanguage &language)
{
    m_language = language;
    m_grammar = std::make_unique<Grammar>(m_language);
    m_states = {0};
    m_stateIndex = {{0, 0}};
    restyleEditor();
}

// The two overloads differ only in const: a call on a non-const lexer gets the definition, a call
// on a const one the lexer's name for QScintilla.
const EditorLanguage &EditorLexer::language()
{
    return m_language;
}

const char *EditorLexer::language() const
{
    return "Quillet";
}

// An empty description tells QScintilla that the style number is not in use.
QString EditorLexer::description(int style) const
{
    switch (static_cast<EditorToken>(style)) {
    case EditorToken::Text:
        return QStringLiteral("Text");
    case EditorToken::Number:
        return QStringLiteral("Number");
    case EditorToken::Keyword:
        return QStringLiteral("Keyword");
    case EditorToken::Operator:
        return QStringLiteral("Operator");
    case EditorToken::ScopeKeyword:
        return QStringLiteral("Scope keyword");
    case EditorToken::Comment:
        return QStringLiteral("Comment");
    case EditorToken::String:
        return QStringLiteral("String");
    case EditorToken::TagText:
        return QStringLiteral("Tag text");
    case EditorToken::TagEntity:
        return QStringLiteral("Tag entity");
    case EditorToken::TagElementName:
        return QStringLiteral("Tag element name");
    case EditorToken::TagAttributeName:
        return QStringLiteral("Tag attribute name");
    }
    return {};
}

bool EditorLexer::caseSensitive() const
{
    return m_language.caseSensitive;
}

QColor EditorLexer::defaultColor(int style) const
{
    switch (static_cast<EditorToken>(style)) {
    case EditorToken::Number:
        return QColor(0x00, 0x80, 0x80);
    case EditorToken::Keyword:
        return QColor(0x00, 0x00, 0xFF);
    case EditorToken::Operator:
        return QColor(0x80, 0x00, 0x80);
    case EditorToken::ScopeKeyword:
    case EditorToken::TagElementName:
        return QColor(0x00, 0x00, 0x80);
    case EditorToken::Comment:
        return QColor(0x00, 0x80, 0x00);
    case EditorToken::String:
        return QColor(0x80, 0x00, 0x00);
    case EditorToken::TagEntity:
        return QColor(0x80, 0x00, 0x80);
    case EditorToken::TagAttributeName:
        return QColor(0xFF, 0x00, 0x00);
    case EditorToken::Text:
    case EditorToken::TagText:
        break;
    }
    // Plain text, tag text and numbers outside the enumeration are black.
    return QColor(Qt::black);
}

void EditorLexer::setEditor(QsciScintilla *editor)
{
    // Must run first, as restyleEditor() works on editor(), which is the new editor only after
    // this call. Detaching with a null editor restyles nothing.
    QsciLexerCustom::setEditor(editor);
    restyleEditor();
}

// Marks the whole text as unstyled; Scintilla asks again for what it shows.
void EditorLexer::restyleEditor()
{
    if (editor())
        editor()->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, 0L);
}

// A line starts in the state the line before it ended in, and the first line in the default state.
// Scintilla's line state is an int, too small for the 59 packed bits, so it holds an index into
// m_states. An index outside the list counts as the default state.
quint64 EditorLexer::stateAtLineStart(int line) const
{
    if (line <= 0)
        return 0;
    const long index = editor()->SendScintilla(QsciScintillaBase::SCI_GETLINESTATE, line - 1);
    return index > 0 && index < m_states.size() ? m_states[index] : 0;
}

// Gives equal states the same index, so m_states grows with the number of distinct states and not
// with the number of lines. m_states and m_stateIndex are inverse to each other and must be
// changed together.
int EditorLexer::internState(quint64 packed)
{
    const auto it = m_stateIndex.constFind(packed);
    if (it != m_stateIndex.constEnd())
        return *it;
    m_states.append(packed);
    m_stateIndex.insert(packed, static_cast<int>(m_states.size() - 1));
    return static_cast<int>(m_states.size() - 1);
}

void EditorLexer::styleText(int start, int end)
{
    QsciScintilla *ed = editor();
    if (!ed)
        return;
    // Whole lines: from the start of start's line to the end of end's line.
    const long lineCount = ed->SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    const long length = ed->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    const int firstLine = static_cast<int>(ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, start));
    const long from = ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, firstLine);
    // `end` is exclusive, so end - 1 keeps out a line that begins exactly at `end`; the lower
    // limit covers an empty range.
    const long lastLine = ed->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, std::max<long>(end - 1, from));
    const long to = lastLine + 1 < lineCount
                        ? ed->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine + 1)
                        : length;
    if (to <= from)
        return;

    // Points into Scintilla's own buffer, so the document must not be edited while the loop below
    // reads it.
    const auto *text = reinterpret_cast<const char *>(
        ed->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, from, to - from));
    const char *const stop = text + (to - from);
    std::vector<char> styles(to - from);
    LexState state = LexState::unpack(stateAtLineStart(firstLine));
    LineScanner scanner(*m_grammar, text, styles.data(), state);

    // Lines end in LF, CR LF or CR. The next LF and CR are searched for only
    // once they lie behind, which keeps the search linear whatever the line end.
    const char *nextLf = nullptr;
    const char *nextCr = nullptr;
    // `stop` stands for not found. It never lies before p, so a character missing from the rest of
    // the text is searched for only once.
    const auto nextOf = [stop](const char *p, char c, const char *&found) {
        if (!found || found < p) {
            found = static_cast<const char *>(std::memchr(p, c, stop - p));
            found = found ? found : stop;
        }
        return found;
    };
    int line = firstLine;
    for (const char *p = text; p < stop; ++line) {
        const char *eol = std::min(nextOf(p, '\n', nextLf), nextOf(p, '\r', nextCr));
        const char *next = eol;
        // Passes over CR, LF or the pair as one line end: in "a\r\nb" eol is at 1 and next at 3.
        // The count in `line` depends on this, since each pass stores the state of one line. A
        // last line without a line end has eol and next both at `stop`.
        if (next < stop && *next == '\r')
            ++next;
        if (next < stop && *next == '\n')
            ++next;
        scanner.scanLine(p, eol);
        scanner.endLine(eol, next);
        // Stored after endLine(), so that it holds what the next line begins with, without the
        // strings and comments that ended here.
        ed->SendScintilla(QsciScintillaBase::SCI_SETLINESTATE, line, internState(state.pack()));
        p = next;
    }
    // The styles are handed over in one call, one byte for each byte of text, beginning at the
    // start of the first line rather than at `start`.
    startStyling(static_cast<int>(from));
    ed->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, static_cast<uintptr_t>(styles.size()),
                      styles.data());
}
