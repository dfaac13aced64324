#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <QVector>

#include <array>
#include <memory>
#include <vector>

// Conversion of text between the code pages of CodePages. Text in memory is
// 8-bit: each character stands for the byte that the ANSI code page gives it.
// Converting from code page a to code page b maps a byte that a code page
// gives a character row to the byte that b gives the same row; a byte with no
// such partner stays as it is, so that a file shown in another code page and
// saved back keeps the bytes the user never touched.

// The exchange through which RecodeText hands a job to the recoding window
// frmRecode and takes its result back. Empty, 0 and False while no job runs.
struct RecodeExchange
{
    QString recode_text;   // the text to convert
    QString recode_result; // the converted text
    int recode_from = 0;   // index of the source code page in CodePages
    int recode_to = 0;     // index of the target code page
    QString recode_char;   // the replacement the caller gave; it does not change the conversion
    bool recode_ok = false; // the window finished and recode_result holds its result
};

// The one exchange. Tests reset it by assigning RecodeExchange{}.
RecodeExchange &recodeExchange();

// The translation from one code page of CodePages to another, as a table over
// the 256 bytes of the ANSI code page.
class CodePageTranslation
{
public:
    // The translation between the entries `from` and `to` of CodePages; null
    // when either is not a code page (below 1 or past the last entry) or when
    // they are equal. Built on first use and kept while the two entries keep
    // their bytes.
    static std::shared_ptr<const CodePageTranslation> find(int from, int to);

    explicit CodePageTranslation(const QVector<int> &fromBytes, const QVector<int> &toBytes);

    // Translates `count` characters (8-bit bytes) from `in` to `out`, which
    // may be `in`: a byte whose row the target list gives a byte becomes that
    // byte; every other stays as it is (bytes the source list does not hold,
    // rows the target lacks or does not reach, and characters outside the
    // ANSI code page).
    void translate(const char16_t *in, char16_t *out, qsizetype count) const;
    void translate(const char *in, char *out, qsizetype count) const;
    QString translate(QStringView text) const;

private:
    // What every ANSI byte becomes, and what every UTF-16 code unit becomes,
    // so that a long text costs one look-up per character.
    std::array<unsigned char, 256> m_bytes;
    std::vector<char16_t> m_units;
};

namespace mdlFile {

// The text converted from code page `from` to code page `to` (indices into
// CodePages), with the progress window frmRecode shown modally while it runs.
// Equal indices, or an index that is no code page, give the text unchanged
// without a window; so does a job that does not finish. `replacement` (the
// callers give "?") is kept in the exchange and changes nothing.
QString RecodeText(const QString &text, int from, int to, const QString &replacement);

// The same conversion, with the same window, of the 8-bit bytes of a file,
// in place. False, with the bytes unchanged, where RecodeText would give its
// text unchanged.
bool RecodeBytes(QByteArray &bytes, int from, int to);

} // namespace mdlFile
