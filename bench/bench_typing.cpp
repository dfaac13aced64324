// Times typing into a 20 MB HTML document: a document window of the main
// window, offscreen, with the HTML syntax language of a program folder (the one
// given as the first argument, or by default the folder of this executable).
// Each of 200 keys is a press and a release sent to the editor; a key's
// handling is the key events with the window's key handlers, the text-changed
// event and the status-bar panels. Prints the mean and the worst milliseconds
// per key, then the same with the pending events (painting, styling) run
// after each key. The first key after the caret has jumped into the middle of
// the text also pays for the editor moving its text buffer's gap there; the
// worst of the other keys is printed apart.
//
// The floor is the least work that shows the same typing on the same display:
// a bare QsciScintilla (BareEditor.h) of the same size holding the same text, with
// QScintilla's own HTML lexer, typed into with the same keys at the same
// place, the two interleaved. Prints the floor's figures too and the ratios
// of the means.
#include "BareEditor.h"
#include "BenchProgram.h"
#include "BenchTimes.h"

#include "core/CodePages.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentTabs.h"
#include "documents/LanguageApply.h"
#include "documents/LanguageFiles.h"
#include "documents/frmContent.h"
#include "controls/StatusBar.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr qsizetype kTextSize = 20 * 1024 * 1024;
constexpr int kKeys = 200;
constexpr double kWantedHandling = 2.0;
constexpr double kWantedWithEvents = 2.0;

QString PageText(qsizetype size)
{
    const QString paragraph = QStringLiteral(
        "<p class=\"text\">Съешь же ещё этих мягких французских булок, да выпей чаю. "
        "<a href=\"page.html\">Ссылка</a> &nbsp; <b>жирный</b> текст.</p>\n");
    QString text;
    text.reserve(size + paragraph.size());
    while (text.size() < size)
        text += paragraph;
    text.truncate(size);
    return text;
}

frmContent *OpenDocument(const QString &text)
{
    const int n = mdlFile::AppendDocument();
    DocumentRecord &record = documentTable().document_records[n];
    record.file_name = QStringLiteral("big.html");
    record.file_path = QStringLiteral("/tmp/big.html");
    record.code_file = 1;
    record.code_view = 1;
    auto *window = new frmContent;
    documentTable().documents[n] = window;
    window->SetTag(QString::number(n));
    window->Load();
    mdlFile::AddWindowMenuItem();
    window->show();
    window->SetFocusForm();
    window->txtContent->setText(text);
    mdlLanguage::SetLanguage(window->txtContent, 0, QStringLiteral("HTML"), true);
    documentTable().document_records[n].state = 2;
    return window;
}

struct Timing
{
    double mean = 0;
    double worst = 0;
    double first = 0;
    double worstAfterFirst = 0;
};

// Types kKeys letters at a place in the middle of the text.
Timing Type(QsciScintilla &editor, bool runPendingEvents)
{
    // What the editors left to do before starts nobody's time.
    QApplication::processEvents();
    editor.setCursorPosition(editor.lines() / 2, 3);
    Timing timing;
    double total = 0;
    for (int i = 0; i < kKeys; ++i) {
        const int key = Qt::Key_A + i % 26;
        const QString character = QString(QChar(u'a' + i % 26));
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, character);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, character);
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(&editor, &press);
        QApplication::sendEvent(&editor, &release);
        if (runPendingEvents)
            QApplication::processEvents();
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        total += ms;
        timing.worst = std::max(timing.worst, ms);
        if (i == 0)
            timing.first = ms;
        else
            timing.worstAfterFirst = std::max(timing.worstAfterFirst, ms);
    }
    timing.mean = total / kKeys;
    return timing;
}

// The floor's editor: the same text and size, shown, with QScintilla's lexer.
std::unique_ptr<QsciScintilla> ShownBareEditor(const QString &text, QSize size)
{
    std::unique_ptr<QsciScintilla> editor = benchtimes::MakeBareEditor();
    editor->setLexer(new QsciLexerHTML(editor.get()));
    editor->setText(text);
    // Room to type in, as the document's editor makes when it takes a text.
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    editor->SendScintilla(QsciScintillaBase::SCI_ALLOCATE, length + 65536L);
    editor->resize(size);
    editor->show();
    QApplication::processEvents();
    return editor;
}

void PrintTiming(const char *name, const Timing &t)
{
    std::printf("  %-32s mean %7.3f   worst %7.3f   (first key %7.3f, worst of the rest %7.3f)\n",
                name, t.mean, t.worst, t.first, t.worstAfterFirst);
}

} // namespace

int main(int argc, char **argv)
{
    benchprogram::UseOffscreenUnlessChosen();
    QApplication app(argc, argv);
    benchprogram::UseProgramFolderOfTheArguments();
    mdlLoad::LoadCodes(programPaths().file_codes);
    mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);

    frmMain frame;
    frame.resize(1024, 768);
    frame.show();
    ProgramLoaded() = true;
    const QString text = PageText(kTextSize);
    frmContent *window = OpenDocument(text);
    QApplication::processEvents();
    EditorControl &editor = *window->txtContent;
    std::unique_ptr<QsciScintilla> bare = ShownBareEditor(text, editor.size());

    const Timing handling = Type(editor, false);
    const Timing floorHandling = Type(*bare, false);
    const Timing withEvents = Type(editor, true);
    const Timing floorWithEvents = Type(*bare, true);
    if (editor.textLength() != kTextSize + 2 * kKeys
        || documentTable().document_records[1].state != 3) {
        std::fprintf(stderr, "bench_typing: the keys did not reach the document\n");
        return 1;
    }
    if (bare->text() != editor.text()) {
        std::fprintf(stderr, "bench_typing: the floor's editor holds another text\n");
        return 1;
    }
    std::printf("Typing into a 20 MB HTML document (%d keys each), ms per key:\n", kKeys);
    PrintTiming("key handling", handling);
    PrintTiming("floor, key handling", floorHandling);
    PrintTiming("with pending events run", withEvents);
    PrintTiming("floor, with pending events run", floorWithEvents);
    benchtimes::PrintRatio("key handling, ratio of the means:           ",
                           handling.mean / floorHandling.mean, kWantedHandling);
    benchtimes::PrintRatio("with pending events run, ratio of the means:",
                           withEvents.mean / floorWithEvents.mean, kWantedWithEvents);
    std::printf("  status bar: %s|%s\n", qPrintable(frame.sttMain->PanelText(2)),
                qPrintable(frame.sttMain->PanelText(3)));
    bare.reset();
    ProgramLoaded() = false;
    return 0;
}
