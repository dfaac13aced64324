// Applying the HTML syntax language to an editor holding a large document and
// scrolling through it, against QScintilla's built-in HTML lexer on a bare
// editor, measured in the same run:
// - ours: mdlLanguage::ApplyLanguage with the program folder's HTML language
//   on an EditorControl, then a scroll from top to bottom a page at a time,
//   styling each page as showing it would;
// - floor: a bare QsciScintilla given QsciLexerHTML (which styles the whole
//   text at once), then the same scroll.
// Also times loading every syntax language (InitLanguages) and building and
// registering every language's definition (BuildLanguageKeywords), as at
// start.
//
// The program folder is the one next to this executable.
// Usage: bench_applylanguage [megabytes]

#include "core/ProgramPaths.h"
#include "documents/LanguageApply.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"
#include "platform/EditorControl.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 3;
constexpr int kLoadRuns = 50;
constexpr long kPageLines = 50;

// One part of the generated page: markup with attributes, entities and
// comments, Cyrillic text, and a script, a style and a PHP block.
QString pageSection(int n)
{
    const QString number = QString::number(n);
    return QStringLiteral(
               "<div class=\"section\" id=\"s%1\">\n"
               "  <!-- section %1: header and text -->\n"
               "  <h2 title='Раздел %1'>Заголовок раздела %1 &mdash; обзор</h2>\n"
               "  <p>Съешь же ещё этих мягких французских булок, да выпей чаю. "
               "Text with <b>bold</b>, <i>italic</i> &amp; <a href=\"page%1.html#top\" "
               "target=\"_blank\">a link</a>&nbsp;and &#169; 2024.</p>\n"
               "  <table border=\"1\" cellpadding=\"2\" width=\"100%\">\n"
               "    <tr><td align=left>Ячейка %1</td><td>&lt;code&gt;</td><td>%1.5</td></tr>\n"
               "  </table>\n"
               "  <img src=\"images/pic%1.png\" alt=\"Картинка\" width=\"120\" height=\"80\">\n"
               "  <style type=\"text/css\">\n"
               "    #s%1 p { font-size: 12px; color: #336699; margin: 0 0 4px 0; } /* note */\n"
               "  </style>\n"
               "  <script type=\"text/javascript\">\n"
               "    // counts the clicks of section %1\n"
               "    var clicks%1 = 0;\n"
               "    function onClick%1(event) {\n"
               "      if (event.button == 0 && clicks%1 < 10) { clicks%1 += 1; }\n"
               "      return \"Нажато: \" + clicks%1 + ' раз';\n"
               "    }\n"
               "    /* a block comment\n"
               "       over two lines */\n"
               "  </script>\n"
               "  <p class=\"php\"><?php echo \"Строка \" . $row['name']; // %1 ?></p>\n"
               "</div>\n")
        .arg(number);
}

QString generatePage(qsizetype bytes)
{
    QString page = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>Пример</title>\n</head>\n<body>\n");
    qsizetype size = page.toUtf8().size();
    for (int n = 1; size < bytes; ++n) {
        const QString section = pageSection(n);
        size += section.toUtf8().size();
        page += section;
    }
    return page + QStringLiteral("</body>\n</html>\n");
}

// Scrolls from the top to the bottom a page at a time, styling each page as
// showing it would: from the start of the line where styling stopped to the
// end of the page.
void scrollThrough(QsciScintilla &editor)
{
    const long lines = editor.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    for (long first = 0; first < lines; first += kPageLines) {
        editor.SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, first);
        const long last = std::min(first + kPageLines, lines - 1);
        const long endStyled = editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
        const long pageEnd = editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, last);
        if (pageEnd <= endStyled)
            continue;
        const long from = editor.SendScintilla(
            QsciScintillaBase::SCI_POSITIONFROMLINE,
            editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, endStyled));
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, from, pageEnd);
    }
}

double millisecondsSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void checkStyledToEnd(const QsciScintilla &editor)
{
    if (editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) < editor.length())
        std::fprintf(stderr, "warning: the document was not styled to its end\n");
}

// Applies and scrolls on `editor`, which holds the page already; loading the
// text is not timed.
double timeApplyAndScroll(QsciScintilla &editor, const std::function<void()> &apply)
{
    QElapsedTimer timer;
    timer.start();
    apply();
    scrollThrough(editor);
    const double ms = millisecondsSince(timer);
    checkStyledToEnd(editor);
    return ms;
}

double timeOurs(const QString &page, int html)
{
    EditorControl editor;
    editor.setText(page);
    return timeApplyAndScroll(editor, [&] { mdlLanguage::ApplyLanguage(&editor, html, false); });
}

double timeBuiltIn(const QString &page)
{
    QsciScintilla editor;
    editor.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
    editor.setText(page);
    return timeApplyAndScroll(editor, [&] { editor.setLexer(new QsciLexerHTML(&editor)); });
}

// Loading every language and building every definition, as at start: the
// mean and slowest of several runs.
void timeLoading()
{
    double total = 0;
    double slowest = 0;
    for (int run = 0; run < kLoadRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
        for (int n = 0; n <= mdlLanguage::LanguageCount(); ++n)
            mdlLanguage::BuildLanguageKeywords(n);
        const double ms = millisecondsSince(timer);
        total += ms;
        slowest = std::max(slowest, ms);
    }
    std::printf("loading %d languages with their definitions: mean %.2f ms, slowest %.2f ms "
                "(%d runs; target at most 20 ms)\n",
                mdlLanguage::LanguageCount(), total / kLoadRuns, slowest, kLoadRuns);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    mdlLoad::SetProgramPaths(QCoreApplication::applicationDirPath());

    timeLoading();
    const int html = mdlLanguage::FindLanguage(QStringLiteral("HTML"));
    if (html == 0) {
        std::fprintf(stderr, "bench_applylanguage: no HTML language in %s\n",
                     qPrintable(programPaths().folder_syntaxes));
        return 1;
    }

    const QString page = generatePage(megabytes * 1024 * 1024);
    double ours = 1e300;
    double builtIn = 1e300;
    for (int round = 0; round < kRounds; ++round) {
        builtIn = std::min(builtIn, timeBuiltIn(page));
        ours = std::min(ours, timeOurs(page, html));
    }
    std::printf("apply HTML and scroll through %lld MB, best of %d rounds: QsciLexerHTML %.1f ms, "
                "ApplyLanguage on EditorControl %.1f ms, ratio %.2f (required: at most 3)\n",
                static_cast<long long>(megabytes), kRounds, builtIn, ours, ours / builtIn);
    return 0;
}
