#include "documents/Recoding.h"

#include "core/DataTables.h"
#include "documents/frmRecode.h"
#include "platform/AnsiCodec.h"
#include "platform/LargeBuffers.h"

#include <algorithm>
#include <cstdint>
#include <map>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>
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
    for (int b = 0; b < 256; ++b)
        m_bytes[b] = static_cast<unsigned char>(b);
    // Byte 0 is never translated; a later row overrides an earlier one with the
    // same source byte, a row the target lacks (0) undoing its translation; a
    // row the target list does not reach says nothing.
    const qsizetype rows = std::min(fromBytes.size(), toBytes.size());
    for (qsizetype k = 1; k < rows; ++k) {
        const int source = fromBytes.at(k);
        if (source < 1 || source > 255)
            continue;
        const int target = toBytes.at(k);
        m_bytes[source] = static_cast<unsigned char>(target >= 1 && target <= 255 ? target : source);
    }
    const std::array<quint16, 65536> &index = AnsiIndex();
    m_units.resize(index.size());
    for (std::size_t unit = 0; unit < index.size(); ++unit) {
        m_units[unit] = index[unit] == kNotAnsi
                            ? static_cast<char16_t>(unit)
                            : AnsiCodec::toUnicode(m_bytes[index[unit]]).unicode();
    }
}

void CodePageTranslation::translate(const char16_t *in, char16_t *out, qsizetype count) const
{
    const char16_t *table = m_units.data();
    qsizetype i = 0;
#if defined(__SSE2__)
    // The result of a long text does not fit in the cache: it is written past
    // the cache, eight units at a time, so that its fresh memory is not read
    // in first only to be overwritten.
    constexpr qsizetype kStreamed = 64 * 1024;
    if (count >= kStreamed && out != in) {
        for (; i < count && reinterpret_cast<std::uintptr_t>(out + i) % 16 != 0; ++i)
            out[i] = table[in[i]];
        for (; i + 8 <= count; i += 8) {
            const __m128i units = _mm_setr_epi16(
                short(table[in[i]]), short(table[in[i + 1]]), short(table[in[i + 2]]),
                short(table[in[i + 3]]), short(table[in[i + 4]]), short(table[in[i + 5]]),
                short(table[in[i + 6]]), short(table[in[i + 7]]));
            _mm_stream_si128(reinterpret_cast<__m128i *>(out + i), units);
        }
        _mm_sfence();
    }
#endif
    for (; i < count; ++i)
        out[i] = table[in[i]];
}

void CodePageTranslation::translate(const char *in, char *out, qsizetype count) const
{
    const unsigned char *table = m_bytes.data();
    for (qsizetype i = 0; i < count; ++i)
        out[i] = static_cast<char>(table[static_cast<unsigned char>(in[i])]);
}

QString CodePageTranslation::translate(QStringView text) const
{
    QString out(text.size(), Qt::Uninitialized);
    translate(text.utf16(), reinterpret_cast<char16_t *>(out.data()), text.size());
    return out;
}

namespace {

// Shows the recoding window for `job`, a conversion from code page `from` to
// `to`, with `exchange` filled for it; answers whether the job finished. The
// exchange is empty again afterwards.
bool RunRecodeWindow(RecodeExchange exchange, int from, int to, RecodeJob job,
                     QString *result = nullptr)
{
    RecodeExchange &shared = recodeExchange();
    shared = std::move(exchange);
    shared.recode_from = from;
    shared.recode_to = to;
    {
        frmRecode window(std::move(job));
        window.exec();
    }
    const bool done = shared.recode_ok;
    if (done && result)
        *result = shared.recode_result;
    shared = RecodeExchange{};
    return done;
}

} // namespace

namespace mdlFile {

QString RecodeText(const QString &text, int from, int to, const QString &replacement)
{
    const std::shared_ptr<const CodePageTranslation> translation = CodePageTranslation::find(from, to);
    if (!translation)
        return text;
    RecodeExchange exchange;
    exchange.recode_text = text;
    exchange.recode_char = replacement;
    exchange.recode_result = QString(text.size(), Qt::Uninitialized);
    const auto *in = reinterpret_cast<const char16_t *>(text.utf16());
    char16_t *out = reinterpret_cast<char16_t *>(exchange.recode_result.data());
    LargeBuffers::PreferHugePages(out, text.size() * qsizetype(sizeof(char16_t)));
    QString result = text;
    RunRecodeWindow(std::move(exchange), from, to,
                    {text.size(),
                     [=](qsizetype start, qsizetype count) {
                         translation->translate(in + start, out + start, count);
                     }},
                    &result);
    return result;
}

bool RecodeBytes(QByteArray &bytes, int from, int to)
{
    const std::shared_ptr<const CodePageTranslation> translation = CodePageTranslation::find(from, to);
    if (!translation)
        return false;
    // In place: the window converts in one go once it is up, so the bytes are
    // either all converted or, when it never got to the job, all unchanged.
    char *data = bytes.data();
    return RunRecodeWindow(RecodeExchange{}, from, to,
                           {bytes.size(), [=](qsizetype start, qsizetype count) {
                                translation->translate(data + start, data + start, count);
                            }});
}

} // namespace mdlFile
