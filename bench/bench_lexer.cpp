// Compares colouring a large HTML document with EditorLexer (our lexer fed by
// an HTML language definition) against QScintilla's built-in QsciLexerHTML,
// measured in the same run, in two scenarios:
// - apply and scroll: the lexer is applied to a 20 MB document, which is then
//   scrolled from top to bottom a page at a time, styling each page as
//   showing it would (QsciScintilla::setLexer styles the whole text at once);
// - edit and scroll: after an edit at the top, which leaves the whole text
//   to be styled again, the document is scrolled through once more, so each
//   page is styled on its own.
// Prints the best of several rounds of each and the ratios. The HTML
// definition is the one of the program folder next to this executable.
//
// Usage: bench_lexer [megabytes]

#include "BenchTimes.h"

#include "core/ProgramPaths.h"
#include "documents/LanguageApply.h"
#include "documents/LanguageFiles.h"
#include "platform/EditorLanguage.h"
#include "platform/EditorLexer.h"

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

struct Timings
{
    double applyAndScroll = 1e300; // milliseconds
    double editAndScroll = 1e300;

    void keepBest(const Timings &other)
    {
        applyAndScroll = std::min(applyAndScroll, other.applyAndScroll);
        editAndScroll = std::min(editAndScroll, other.editAndScroll);
    }
};

// Both scenarios on a fresh editor holding `page`; loading the text and
// making the edit are not timed.
Timings timeRun(const QString &page, const std::function<void(QsciScintilla &)> &applyLexer)
{
    QsciScintilla editor;
    editor.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
    editor.setText(page);
    Timings timings;
    QElapsedTimer timer;
    timer.start();
    applyLexer(editor);
    scrollThrough(editor);
    timings.applyAndScroll = millisecondsSince(timer);
    checkStyledToEnd(editor);

    editor.insertAt(QStringLiteral(" "), 0, 0);
    editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 0UL, 1L);
    timer.restart();
    scrollThrough(editor);
    timings.editAndScroll = millisecondsSince(timer);
    checkStyledToEnd(editor);
    return timings;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    // The HTML definition of the program folder next to this executable.
    mdlLoad::SetProgramPaths(QCoreApplication::applicationDirPath());
    mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
    mdlLanguage::BuildLanguageKeywords(mdlLanguage::FindLanguage(QStringLiteral("HTML")));
    const EditorLanguage *found = EditorLanguages::Find(QStringLiteral("HTML"));
    if (found == nullptr) {
        std::fprintf(stderr, "bench_lexer: no HTML language in %s\n",
                     qPrintable(programPaths().folder_syntaxes));
        return 1;
    }
    const EditorLanguage html = *found;
    const QString page = generatePage(megabytes * 1024 * 1024);
    const auto ours = [&html](QsciScintilla &editor) {
        auto *lexer = new EditorLexer(&editor);
        lexer->setLanguage(html);
        editor.setLexer(lexer);
    };
    const auto builtIn = [](QsciScintilla &editor) { editor.setLexer(new QsciLexerHTML(&editor)); };

    Timings bestOurs;
    Timings bestBuiltIn;
    for (int round = 0; round < kRounds; ++round) {
        bestBuiltIn.keepBest(timeRun(page, builtIn));
        bestOurs.keepBest(timeRun(page, ours));
    }
    std::printf("document: %lld MB of HTML, %d rounds, best of each, milliseconds\n",
                static_cast<long long>(megabytes), kRounds);
    std::printf("%-18s %16s %12s %7s\n", "scenario", "QsciLexerHTML", "EditorLexer", "ratio");
    const auto row = [](const char *name, double floor, double ours) {
        std::printf("%-18s %16.1f %12.1f %7.2f%s\n", name, floor, ours, ours / floor,
                    benchtimes::Missed(ours / floor, 3));
    };
    row("apply and scroll", bestBuiltIn.applyAndScroll, bestOurs.applyAndScroll);
    row("edit and scroll", bestBuiltIn.editAndScroll, bestOurs.editAndScroll);
    std::printf("required: ratio at most 3\n");
    return 0;
}
