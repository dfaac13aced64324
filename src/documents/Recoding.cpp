#include "documents/Recoding.h"

#include "core/DataTables.h"
#include "documents/frmRecode.h"
#include "platform/AnsiCodec.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

constexpr int kNotAnsi = 256;

// The ANSI byte of every UTF-16 code unit, kNotAnsi for the others.
const std::array<quint16, 65536> &AnsiIndex()
{
    static const std::array<quint16, 65536> index = [] {
        std::array<quint16, 65536> t;
        t.fill(kNotAnsi);
        for (int b = 0; b < 256; ++b)
            t[AnsiCodec::toUnicode(static_cast<unsigned char>(b)).unicode()] = static_cast<quint16>(b);
        return t;
    }();
    return index;
}

struct CachedTranslation
{
    QVector<int> fromBytes;
    QVector<int> toBytes;
    std::shared_ptr<const CodePageTranslation> translation;
};

bool IsCodePage(int index)
{
    return index >= 1 && index < programTables().CodePages.size();
}

} // namespace

RecodeExchange &recodeExchange()
{
    static RecodeExchange exchange;
    return exchange;
}

std::shared_ptr<const CodePageTranslation> CodePageTranslation::find(int from, int to)
{
    if (from == to || !IsCodePage(from) || !IsCodePage(to))
        return nullptr;
    static std::map<std::pair<int, int>, CachedTranslation> cache;
    const QVector<int> &fromBytes = programTables().CodePages.at(from).bytes;
    const QVector<int> &toBytes = programTables().CodePages.at(to).bytes;
    CachedTranslation &cached = cache[{from, to}];
    // Copies of an unchanged table share its data, so the check is cheap.
    if (!cached.translation || cached.fromBytes != fromBytes || cached.toBytes != toBytes) {
        cached.fromBytes = fromBytes;
        cached.toBytes = toBytes;
        cached.translation = std::make_shared<const CodePageTranslation>(fromBytes, toBytes);
    }
    return cached.translation;
}

CodePageTranslation::CodePageTranslation(const QVector<int> &fromBytes, const QVector<int> &toBytes)
{
    m_table.fill(kKeep);
    // Byte 0 is never translated; a later row overrides an earlier one with the
    // same source byte; a row the target list does not reach says nothing.
    const qsizetype rows = std::min(fromBytes.size(), toBytes.size());
    for (qsizetype k = 1; k < rows; ++k) {
        const int source = fromBytes.at(k);
        if (source < 1 || source > 255)
            continue;
        const int target = toBytes.at(k);
        m_table[source] = target >= 1 && target <= 255
                              ? AnsiCodec::toUnicode(static_cast<unsigned char>(target)).unicode()
                              : kNoPlace;
    }
}

const std::vector<char16_t> &CodePageTranslation::unitTable(char16_t replacement) const
{
    if (!m_unitTable.empty() && m_unitReplacement == replacement)
        return m_unitTable;
    const std::array<quint16, 65536> &index = AnsiIndex();
    m_unitTable.resize(index.size());
    for (std::size_t unit = 0; unit < index.size(); ++unit) {
        const int mapped = m_table[index[unit]];
        m_unitTable[unit] = mapped == kKeep      ? static_cast<char16_t>(unit)
                            : mapped == kNoPlace ? replacement
                                                 : static_cast<char16_t>(mapped);
    }
    m_unitReplacement = replacement;
    return m_unitTable;
}

void CodePageTranslation::appendTo(QString &out, QStringView text, const QString &replacement) const
{
    const char16_t *in = text.utf16();
    const qsizetype count = text.size();
    if (replacement.size() == 1) {
        const char16_t *table = unitTable(replacement.at(0).unicode()).data();
        const qsizetype start = out.size();
        out.resize(start + count);
        char16_t *dst = reinterpret_cast<char16_t *>(out.data()) + start;
        for (qsizetype i = 0; i < count; ++i)
            dst[i] = table[in[i]];
        return;
    }
    const std::array<quint16, 65536> &index = AnsiIndex();
    out.reserve(out.size() + count);
    for (qsizetype i = 0; i < count; ++i) {
        const int mapped = m_table[index[in[i]]];
        if (mapped == kKeep)
            out.append(QChar(in[i]));
        else if (mapped == kNoPlace)
            out.append(replacement);
        else
            out.append(QChar(static_cast<char16_t>(mapped)));
    }
}

QString CodePageTranslation::translate(QStringView text, const QString &replacement) const
{
    QString out;
    out.reserve(text.size());
    appendTo(out, text, replacement);
    return out;
}

namespace mdlFile {

QString RecodeText(const QString &text, int from, int to, const QString &replacement)
{
    if (from == to || !IsCodePage(from) || !IsCodePage(to))
        return text;
    RecodeExchange &exchange = recodeExchange();
    exchange = RecodeExchange{};
    exchange.recode_text = text;
    exchange.recode_from = from;
    exchange.recode_to = to;
    exchange.recode_char = replacement;
    QString result = text;
    {
        frmRecode window;
        window.exec();
    }
    if (exchange.recode_ok)
        result = exchange.recode_result;
    exchange = RecodeExchange{};
    return result;
}

} // namespace mdlFile
