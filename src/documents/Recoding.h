#pragma once

#include <QString>
#include <QStringView>
#include <QVector>

#include <array>
#include <memory>
#include <vector>

// Conversion of text between the code pages of CodePages. Text in memory is
// 8-bit: each character stands for the byte that the ANSI code page gives it.
// Converting from code page a to code page b maps a byte that a code page
// gives a character row to the byte that b gives the same row.

// The exchange through which RecodeText hands a job to the recoding window
// frmRecode and takes its result back. Empty, 0 and False while no job runs.
struct RecodeExchange
{
    QString recode_text;   // the text to convert
    QString recode_result; // the converted text
    int recode_from = 0;   // index of the source code page in CodePages
    int recode_to = 0;     // index of the target code page
    QString recode_char;   // what stands for a character the target lacks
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

    // Appends the translation of `text` to `out`, one character for each: a
    // character the target code page lacks becomes `replacement`; characters
    // that the source code page does not list, or whose place the target list
    // does not tell, and characters outside the ANSI code page stay as they are.
    void appendTo(QString &out, QStringView text, const QString &replacement) const;

    QString translate(QStringView text, const QString &replacement) const;

private:
    static constexpr int kKeep = -1;
    static constexpr int kNoPlace = -2;

    // What every UTF-16 code unit becomes with a one-character replacement,
    // so that a long text costs one look-up per character. Kept for the last
    // replacement asked for.
    const std::vector<char16_t> &unitTable(char16_t replacement) const;

    // What each ANSI byte becomes: a UTF-16 code unit, kKeep or kNoPlace.
    // The last entry stands for every character outside the ANSI code page.
    std::array<int, 257> m_table;
    mutable std::vector<char16_t> m_unitTable;
    mutable char16_t m_unitReplacement = 0;
};

namespace mdlFile {

// The text converted from code page `from` to code page `to` (indices into
// CodePages), with the progress window frmRecode shown modally while it runs.
// Equal indices, or an index that is no code page, give the text unchanged
// without a window; so does a job that does not finish. A character the target
// code page lacks becomes `replacement` (the callers give "?").
QString RecodeText(const QString &text, int from, int to, const QString &replacement);

} // namespace mdlFile
