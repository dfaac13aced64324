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

#include "BenchTimes.h"

#include "core/ProgramPaths.h"
#include "documents/LanguageApply.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"
#include "platform/EditorControl.h"

#include "HtmlBenchPage.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

using namespace benchpage;

constexpr int kRounds = 3;
constexpr int kLoadRuns = 50;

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
                "ApplyLanguage on EditorControl %.1f ms, ratio %.2f (required: at most 3)%s\n",
                static_cast<long long>(megabytes), kRounds, builtIn, ours, ours / builtIn,
                benchtimes::Missed(ours / builtIn, 3));
    return 0;
}
