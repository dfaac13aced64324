// The colour, phrase and script trees: insertion into the active document with
// and without a selection, the colour preview and its swatch, the popup menus,
// the script description and run, and the Refresh commands that reload the
// data files.

#include "TempProgramFolder.h"

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/SimpleTables.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"
#include "documents/frmContent.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"
#include "settings/ColorExchange.h"
#include "settings/frmSelColor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using Handler = void (frmMain::*)();

// A line starting with "+" opens a group and one starting with "-" adds an entry, holding the
// colour, a bar and the caption. One colour carries "#" and the other does not, because insertion
// must keep the stored form while the preview adds the missing "#".
const QString kColours = QStringLiteral("+Группа\n"
                                        "   -#ff0000 | красный\n"
                                        "   -00FF80 | весенний\n"
                                        "+Пустая группа\n");

// The tab-indented lines under an entry are its text, and ".." marks the place of the selection.
// The four entries cover the marker inside the text, the marker at the very start, no marker at
// all, and a text of several lines.
const QString kPhrases = QStringLiteral("+Фразы\n"
                                        "   -Обрамление\n"
                                        "\t<b>..</b>\n"
                                        "   -Начало\n"
                                        "\t..конец\n"
                                        "   -Без метки\n"
                                        "\t<hr>\n"
                                        "   -Две строки\n"
                                        "\t<ul>\n"
                                        "\t<li>..</li>\n"
                                        "\t</ul>\n");

// Each line holds caption, path and description. A group's path is a folder that precedes the
// paths of its entries, so "sub/" and "a.js" lead to scripts/sub/a.js. "%n" in a description is
// shown as a line break.
const QString kScripts = QStringLiteral("+Группа | sub/ | Описание группы\n"
                                        "   -Вставка | a.js | Описание вставки%nвторая строка\n"
                                        "-Верхний | b.js | Верхний сценарий\n");

// The label's text while no colour is shown; the preview and refresh tests both compare with it.
const QString kNoColour = QStringLiteral("Цвет не выбран");

// Turns the command name of a test row into a pointer to the frame's method. An unknown name
// yields a null pointer, which the tests call without a check, so a new row needs its name in the
// table below.
Handler handlerNamed(const QString &name)
{
    // The keys of the menu commands leave out the ending "_Click". A key must keep "Color" or
    // "Phrase" in it where it belongs to one of those trees, as treeOfHandler picks the tree by
    // that word.
    static const QHash<QString, Handler> handlers{
        {QStringLiteral("trvColor_DblClick"), &frmMain::trvColor_DblClick},
        {QStringLiteral("mnuPopupColor_Paste"), &frmMain::mnuPopupColor_Paste_Click},
        {QStringLiteral("mnuPopupColor_PasteTag"), &frmMain::mnuPopupColor_PasteTag_Click},
        {QStringLiteral("mnuPopupColor_Paste2"), &frmMain::mnuPopupColor_Paste2_Click},
        {QStringLiteral("trvPhrase_DblClick"), &frmMain::trvPhrase_DblClick},
        {QStringLiteral("mnuPopupPhrase_Paste"), &frmMain::mnuPopupPhrase_Paste_Click},
        {QStringLiteral("mnuPopupPhrase_Paste2"), &frmMain::mnuPopupPhrase_Paste2_Click},
        {QStringLiteral("mnuPopupScript_Paste2"), &frmMain::mnuPopupScript_Paste2_Click},
    };
    return handlers.value(name);
}

} // namespace

// Runs the frame's tree commands by calling their handlers directly, against data files written
// into a temporary program folder. Before each test init builds that folder, fresh settings and
// tables and a new frame, then fills the three trees; cleanup takes all this down again. A typical
// test makes a document with a known selection, selects a node by its caption, calls a handler and
// compares the document's text or the state of the panel. The handlers find the document through
// the frame's document_active, so that number and the document table are state shared by the
// helpers and the frame.
class TestTrees : public QObject
{
    Q_OBJECT

private:
    // Made first in init and released last in cleanup, so that the frame never outlives the files
    // it reads.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<frmMain> m_frame;
    // The polling timer of answerChooser. It is kept here because it must go on ticking after that
    // helper has returned.
    std::unique_ptr<QTimer> m_answer;
    // Menus reported through popupMenuHook, in the order they were asked for; init empties the
    // list before each test.
    QList<QAction *> m_popups;

    // Any name other than "color" and "phrase" gives the script tree, so a misspelt row would test
    // that tree instead of failing here.
    TreeView *treeNamed(const QString &name) const
    {
        if (name == QLatin1String("color"))
            return m_frame->trvColor();
        if (name == QLatin1String("phrase"))
            return m_frame->trvPhrase();
        return m_frame->trvScript;
    }

    // The tree for a handler's name ("trvColor_...", "mnuPopupPhrase_...").
    TreeView *treeOfHandler(const QString &handler) const
    {
        if (handler.contains(QLatin1String("Color")))
            return m_frame->trvColor();
        if (handler.contains(QLatin1String("Phrase")))
            return m_frame->trvPhrase();
        return m_frame->trvScript;
    }

    // Searches all levels and takes the first match, or null if there is none. The match is on the
    // whole caption: "Группа" does not find "Пустая группа". Captions in the test data should stay
    // unique within a tree.
    static QTreeWidgetItem *node(const TreeView *tree, const QString &caption)
    {
        const QList<QTreeWidgetItem *> found =
            tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }

    // Selects the node of that caption; "" selects none.
    static void select(TreeView *tree, const QString &caption)
    {
        QTreeWidgetItem *item = caption.isEmpty() ? nullptr : node(tree, caption);
        // A caption that is missing from the tree fails the test here, but the check returns only
        // from this helper: the caller goes on, with the earlier selection still in place.
        QVERIFY(caption.isEmpty() || item);
        tree->SetSelectedNode(item);
    }

    // Fills the trees by the way a user would, through the Refresh commands. The files have to be
    // written first, since the commands read them at the moment of the call.
    void loadTrees()
    {
        m_folder->writeAnsi(QStringLiteral("superstructures/treecolors.txt"), kColours);
        m_folder->writeAnsi(QStringLiteral("superstructures/treeautotext.txt"), kPhrases);
        m_folder->writeAnsi(QStringLiteral("superstructures/treescripts.txt"), kScripts);
        // The place of a.js follows from the group's path "sub/" in kScripts, while b.js belongs
        // to the top-level entry and lies directly in scripts.
        QDir().mkpath(m_folder->filePath(QStringLiteral("scripts/sub")));
        m_folder->writeAnsi(QStringLiteral("scripts/sub/a.js"), QStringLiteral("alert(1);"));
        m_folder->writeAnsi(QStringLiteral("scripts/b.js"), QStringLiteral("var b;"));
        m_frame->mnuPopupColor_Refresh_Click();
        m_frame->mnuPopupPhrase_Refresh_Click();
        m_frame->mnuPopupScript_Refresh_Click();
    }

    // A new document holding `text`, with columns `from` to `to` of its first
    // line selected (the caret at `to`).
    frmContent *newDocument(const QString &text, int from = 0, int to = 0)
    {
        mdlFile::NewDocument(QStringLiteral("new"), QStringLiteral("html"), QStringLiteral("HTML"),
                             false);
        // The new document is looked up by the active number, so this relies on NewDocument making
        // its document the active one. If none is found the result is null, which the callers
        // check.
        frmContent *document = documentTable().documents.value(m_frame->document_active);
        if (document) {
            document->txtContent->setText(text);
            document->txtContent->setSelectionRange({0, from, 0, to});
        }
        return document;
    }

    // Gives an empty string when there is no active document. The tests compare with text that is
    // never empty, so a lost document shows up as a mismatch and not as a crash.
    QString activeText() const
    {
        const frmContent *document = documentTable().documents.value(m_frame->document_active);
        return document ? document->txtContent->text() : QString();
    }

    // The swatch shows its colour as the window background of its palette, so the palette is read
    // and no pixels are needed.
    QColor swatchColour() const
    {
        return m_frame->picServiseColorSelect()->palette().color(QPalette::Window);
    }

    // The colour a swatch without a colour must blend into.
    QColor panelColour() const { return m_frame->picServise->palette().color(QPalette::Window); }

    // Runs `answer` on the colour chooser once it shows.
    void answerChooser(std::function<void(frmSelColor *)> answer)
    {
        // Call this before the step that opens the chooser. The timer ticks every 10 ms while
        // events are processed, looks for a visible frmSelColor among the top-level windows and
        // hands it to the answer, which has to close it.
        m_answer = std::make_unique<QTimer>();
        m_answer->setInterval(10);
        connect(m_answer.get(), &QTimer::timeout, this, [this, answer] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *chooser = qobject_cast<frmSelColor *>(w);
                if (chooser && chooser->isVisible()) {
                    // Stopped before the answer runs, so that a tick arriving while the answer is
                    // at work cannot answer the same chooser twice.
                    m_answer->stop();
                    answer(chooser);
                    return;
                }
            }
        });
        m_answer->start();
    }

private slots:
    // The order matters: the folder comes first because the paths lead into it, then the tables
    // are reset and loaded, then the frame is built, and the trees are filled last because their
    // Refresh commands are methods of the frame.
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        // Settings and tables are shared by the whole process, so each test starts from defaults;
        // otherwise a template or colour set by one test would leak into the next.
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        colorExchange() = ColorExchange{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        mdlLoad::LoadFiltersFiles(programPaths().file_filtersfiles);
        languageTables() = LanguageTables{};
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
        mdlFile::ClearDocumentTable();
        // Every message box is answered No at once, so a question raised along the way, for
        // example when a changed document closes, cannot hold up the run.
        MessageBox::installTestHook([](const MessageBox::Request &) { return MessageBox::Answer::No; });
        m_popups.clear();
        // The hook is static and holds this test object, so cleanup has to take it away again.
        frmMain::popupMenuHook = [this](QAction *menu) { m_popups << menu; };
        m_frame = std::make_unique<frmMain>();
        m_frame->resize(900, 700);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        ProgramLoaded() = true;
        loadTrees();
    }

    void cleanup()
    {
        // Goes first: if no chooser appeared, the timer is still running, and its answer refers to
        // local variables of the test function that has already ended.
        m_answer.reset();
        ProgramLoaded() = false;
        m_frame.reset();
        // Windows marked with deleteLater are destroyed here, before the document table is
        // cleared, and not at some point during the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        MessageBox::removeTestHook();
        frmMain::popupMenuHook = nullptr;
        programTables() = ProgramTables{};
        m_folder.reset();
    }

    // ---- Insertion ---------------------------------------------------------------

    void insertion_data()
    {
        // Each row names a command, the node to select, whether "SEL" is selected and the text
        // expected afterwards. All rows start from "xSELy", so the result shows both what went in
        // and whether the selection was replaced, wrapped or left alone.
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("selected"); // "SEL" of "xSELy" selected, else the caret after "x"
        QTest::addColumn<QString>("expected");

        QTest::newRow("colour with # as stored") << "trvColor_DblClick" << "красный" << false
                                                << "x#ff0000SELy";
        QTest::newRow("colour replaces the selection") << "trvColor_DblClick" << "красный" << true
                                                       << "x#ff0000y";
        // The stored value goes in unchanged: no "#" is added, unlike in the preview label.
        QTest::newRow("colour without # stays without")
            << "mnuPopupColor_Paste" << "весенний" << false << "x00FF80SELy";
        // A group has no colour of its own. The selection must survive too, so the handler may not
        // replace it with an empty string.
        QTest::newRow("colour group inserts nothing") << "trvColor_DblClick" << "Группа" << true
                                                      << "xSELy";
        // The second paste command inserts the caption, not the value behind it.
        QTest::newRow("colour name") << "mnuPopupColor_Paste2" << "красный" << true
                                     << "xкрасныйy";
        // With nothing selected, ".." in the template becomes nothing, so the opening and closing
        // tags meet at the caret.
        QTest::newRow("colour tag at the caret")
            << "mnuPopupColor_PasteTag" << "красный" << false
            << "x<font color=\"#ff0000\"></font>SELy";
        QTest::newRow("colour tag around the selection")
            << "mnuPopupColor_PasteTag" << "весенний" << true
            << "x<font color=\"00FF80\">SEL</font>y";
        // The text "<b>..</b>" is split at the marker and the selection goes between the halves:
        // "<b>" + "SEL" + "</b>".
        QTest::newRow("phrase wraps the selection") << "trvPhrase_DblClick" << "Обрамление" << true
                                                    << "x<b>SEL</b>y";
        QTest::newRow("phrase at the caret") << "mnuPopupPhrase_Paste" << "Обрамление" << false
                                             << "x<b></b>SELy";
        // In a phrase, a leading ".." is ordinary text: both dots are inserted and the selection
        // is replaced. A colour template treats a leading ".." as the marker; see the matching row
        // of colourTagTemplates_data.
        QTest::newRow("phrase beginning with .. goes in whole")
            << "trvPhrase_DblClick" << "Начало" << true << "x..конецy";
        QTest::newRow("phrase without .. replaces the selection")
            << "trvPhrase_DblClick" << "Без метки" << true << "x<hr>y";
        QTest::newRow("phrase group inserts nothing") << "trvPhrase_DblClick" << "Фразы" << true
                                                      << "xSELy";
        QTest::newRow("phrase title") << "mnuPopupPhrase_Paste2" << "Обрамление" << true
                                      << "xОбрамлениеy";
        QTest::newRow("script name") << "mnuPopupScript_Paste2" << "Вставка" << false
                                     << "xВставкаSELy";
    }
    void insertion()
    {
        QFETCH(QString, handler);
        QFETCH(QString, caption);
        QFETCH(bool, selected);
        QFETCH(QString, expected);
        // "SEL" covers columns 1 to 4. With both ends at 1 the range is empty and leaves just the
        // caret after "x".
        QVERIFY(newDocument(QStringLiteral("xSELy"), 1, selected ? 4 : 1));
        // The node is selected only after the document exists; the handlers take no argument and
        // work on the tree's current selection.
        select(treeOfHandler(handler), caption);
        (m_frame.get()->*handlerNamed(handler))();
        QCOMPARE(activeText(), expected);
    }

    void colourTagTemplates_data()
    {
        // In pastecolor_tag each "|" stands for the colour and ".." for the selected text.
        QTest::addColumn<QString>("pastecolor_tag");
        QTest::addColumn<QString>("expected");

        // Without ".." there is no place for the selection, so "color: #ff0000;" takes the place
        // of "SEL".
        QTest::newRow("no .. replaces the selection") << "color: |;" << "xcolor: #ff0000;y";
        QTest::newRow("every bar gets the colour")
            << "<i title=\"|\" style=\"color:|\">..</i>"
            << "x<i title=\"#ff0000\" style=\"color:#ff0000\">SEL</i>y";
        // Here the leading ".." is a marker: "SEL" comes first and the comment with the colour
        // follows it.
        QTest::newRow(".. at the start") << "..<!-- | -->" << "xSEL<!-- #ff0000 -->y";
        // An empty template must leave the selection in place and not delete it.
        QTest::newRow("empty template inserts nothing") << "" << "xSELy";
    }
    void colourTagTemplates()
    {
        QFETCH(QString, pastecolor_tag);
        QFETCH(QString, expected);
        programSettings().pastecolor_tag = pastecolor_tag;
        QVERIFY(newDocument(QStringLiteral("xSELy"), 1, 4));
        select(m_frame->trvColor(), QStringLiteral("красный"));
        m_frame->mnuPopupColor_PasteTag_Click();
        QCOMPARE(activeText(), expected);
    }

    // The phrase file's CR LF line ends go in as the document's own line end.
    void phraseTakesTheDocumentsLineEnd_data()
    {
        QTest::addColumn<QString>("eol");
        QTest::newRow("LF") << "\n";
        QTest::newRow("CR LF") << "\r\n";
        QTest::newRow("CR") << "\r";
    }
    void phraseTakesTheDocumentsLineEnd()
    {
        QFETCH(QString, eol);
        // The second line is there to give the document a line end of the kind under test; a
        // single line would hold none for the phrase to follow.
        QVERIFY(newDocument(QStringLiteral("SEL") + eol + QStringLiteral("end"), 0, 3));
        select(m_frame->trvPhrase(), QStringLiteral("Две строки"));
        m_frame->trvPhrase_DblClick();
        // The phrase has three lines but brings only two line ends, as its last line gets none.
        // The third line end here is the document's own, before "end".
        const QString expected = QStringLiteral("<ul>") + eol + QStringLiteral("<li>SEL</li>") + eol
                                 + QStringLiteral("</ul>") + eol + QStringLiteral("end");
        QCOMPARE(activeText(), expected);
    }

    // With no open document, or an active number whose document has closed,
    // nothing is inserted and nothing breaks.
    void noDocumentInsertsNothing()
    {
        const QStringList handlers{QStringLiteral("trvColor_DblClick"),
                                   QStringLiteral("mnuPopupColor_PasteTag"),
                                   QStringLiteral("mnuPopupColor_Paste2"),
                                   QStringLiteral("trvPhrase_DblClick"),
                                   QStringLiteral("mnuPopupPhrase_Paste2"),
                                   QStringLiteral("mnuPopupScript_Paste2")};
        // Nodes are selected in all three trees, so that the lack of a document is the only reason
        // for the commands to do nothing.
        select(m_frame->trvColor(), QStringLiteral("красный"));
        select(m_frame->trvPhrase(), QStringLiteral("Обрамление"));
        select(m_frame->trvScript, QStringLiteral("Вставка"));
        for (const QString &handler : handlers)
            (m_frame.get()->*handlerNamed(handler))();
        // None of these commands may create a document to insert into. Running a script differs in
        // this; see scriptRunsWithoutDocument.
        QCOMPARE(mdlFile::LastDocumentNumber(), 0);

        frmContent *document = newDocument(QStringLiteral("x"));
        QVERIFY(document);
        const int n = m_frame->document_active;
        QVERIFY(document->close());
        // The closed window is really destroyed before the commands run, so a handler that still
        // reached for it would be caught.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The old number is put back by hand, because closing may have changed it. It now points
        // to a record whose document is gone.
        m_frame->document_active = n;
        for (const QString &handler : handlers)
            (m_frame.get()->*handlerNamed(handler))();
        QVERIFY(documentTable().document_records[n].closed);
    }

    // ---- Colour preview and swatch -----------------------------------------------

    void colourPreview_data()
    {
        // The label must always show "#", so "00FF80" reads "#00FF80" with its letter case kept;
        // hexadecimal 80 gives the blue value 128. An invalid QColor in a row means that no colour
        // is shown.
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QColor>("colour"); // invalid: the panel's colour

        QTest::newRow("colour with #") << "красный" << "#ff0000" << QColor(255, 0, 0);
        QTest::newRow("colour without #") << "весенний" << "#00FF80" << QColor(0, 255, 128);
        QTest::newRow("group") << "Группа" << kNoColour << QColor();
        QTest::newRow("nothing selected") << "" << kNoColour << QColor();
    }
    void colourPreview()
    {
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QFETCH(QColor, colour);
        // Start from a colour shown, so that the group rows show the reset.
        select(m_frame->trvColor(), QStringLiteral("весенний"));
        // The argument is null: the preview has to follow the node selected in the tree. Selecting
        // alone is not relied on to update it, so the handler is called after each selection.
        m_frame->trvColor_NodeClick(nullptr);
        select(m_frame->trvColor(), caption);
        m_frame->trvColor_NodeClick(nullptr);
        QCOMPARE(m_frame->lblServiseColor()->text(), label);
        // The swatch is enabled only while it shows a colour.
        QCOMPARE(m_frame->picServiseColorSelect()->isEnabled(), colour.isValid());
        QCOMPARE(swatchColour(), colour.isValid() ? colour : panelColour());
    }

    void swatchOpensTheChooserWithItsColour()
    {
        frmContent *document = newDocument(QStringLiteral("x"), 1, 1);
        QVERIFY(document);
        select(m_frame->trvColor(), QStringLiteral("весенний"));
        m_frame->trvColor_NodeClick(nullptr);
        QString started;
        // Notes the colour the chooser opened with, then enters another one and confirms it, as a
        // user would.
        answerChooser([&started](frmSelColor *chooser) {
            started = chooser->txtColorSelect->text();
            chooser->txtColorSelect->setText(QStringLiteral("#123ABC"));
            chooser->cmmSelect_Click();
        });
        m_frame->picServiseColorSelect_Click();
        // Compared in lower case, since the chooser may write the letters of the colour in either
        // case.
        QCOMPARE(started.toLower(), QStringLiteral("#00ff80"));
        // Confirming has two effects: the colour is remembered in the settings, and it is inserted
        // at the caret after "x".
        QCOMPARE(programSettings().color_pink, QStringLiteral("#123ABC"));
        QCOMPARE(document->txtContent->text(), QStringLiteral("x#123ABC"));
    }

    void disabledSwatchOpensNothing()
    {
        bool shown = false;
        answerChooser([&shown](frmSelColor *chooser) {
            shown = true;
            chooser->cmmCancel_Click();
        });
        select(m_frame->trvColor(), QStringLiteral("Группа"));
        m_frame->trvColor_NodeClick(nullptr);
        // The handler is called directly although the widget is disabled, so it has to check for a
        // missing colour itself and cannot count on the widget to block the click.
        m_frame->picServiseColorSelect_Click();
        QVERIFY(!shown);
        // The value is still the default set by the reset in init.
        QCOMPARE(programSettings().color_pink, QStringLiteral("#ffffff"));
    }

    // ---- Popup menus ------------------------------------------------------------

    void popupsWithoutDocumentOfferOnlyRefresh()
    {
        // A node is selected in every tree, so the missing document alone accounts for the
        // disabled items.
        select(m_frame->trvColor(), QStringLiteral("красный"));
        select(m_frame->trvPhrase(), QStringLiteral("Фразы"));
        select(m_frame->trvScript, QStringLiteral("Вставка"));
        m_frame->mnuPopupColor_Click();
        m_frame->mnuPopupPhrase_Click();
        m_frame->mnuPopupScript_Click();
        // A colour is selected, yet the caption keeps its neutral form, because without a document
        // there is nothing to paste the tag into.
        QCOMPARE(m_frame->mnuPopupColor_PasteTag->text(), QStringLiteral("Вставить как ..."));
        for (QAction *popup : {m_frame->mnuPopupColor, m_frame->mnuPopupPhrase, m_frame->mnuPopupScript}) {
            for (QAction *item : popup->menu()->actions()) {
                // Separators carry no text and would fail the comparison below, so they are passed
                // over.
                if (!item->isSeparator())
                    QCOMPARE(item->isEnabled(), item->text() == QStringLiteral("Обновить содержание"));
            }
        }
    }

    void colourPopup()
    {
        QVERIFY(newDocument(QStringLiteral("x")));
        // The "&" is here on purpose: in a menu caption a single one marks the shortcut letter, so
        // it must be doubled to be seen. The bar is replaced by the colour, while ".." stays as it
        // is.
        programSettings().pastecolor_tag = QStringLiteral("<font color=\"|\">..</font>&nbsp;");
        const frmMain &f = *m_frame;
        select(m_frame->trvColor(), QStringLiteral("красный"));
        m_frame->mnuPopupColor_Click();
        QVERIFY(f.mnuPopupColor_Paste->isEnabled());
        QVERIFY(f.mnuPopupColor_PasteTag->isEnabled());
        QVERIFY(f.mnuPopupColor_Paste2->isEnabled());
        // An entry has no children, so it can be neither expanded nor collapsed.
        QVERIFY(!f.mnuPopupColor_Expand->isEnabled());
        QVERIFY(!f.mnuPopupColor_Coll->isEnabled());
        // The caption shows the template as it is, "&" included.
        QCOMPARE(f.mnuPopupColor_PasteTag->text(),
                 QStringLiteral("Вставить как <font color=\"#ff0000\">..</font>&&nbsp;"));

        QTreeWidgetItem *group = node(m_frame->trvColor(), QStringLiteral("Группа"));
        // Expanded explicitly, so the checks do not depend on how a refresh leaves the groups.
        group->setExpanded(true);
        select(m_frame->trvColor(), QStringLiteral("Группа"));
        m_frame->mnuPopupColor_Click();
        QVERIFY(!f.mnuPopupColor_Paste->isEnabled());
        QVERIFY(!f.mnuPopupColor_PasteTag->isEnabled());
        // A group has no colour to paste but it does have a name, so this command stays available.
        QVERIFY(f.mnuPopupColor_Paste2->isEnabled());
        QCOMPARE(f.mnuPopupColor_PasteTag->text(), QStringLiteral("Вставить как ..."));
        QVERIFY(f.mnuPopupColor_Coll->isEnabled());
        QVERIFY(!f.mnuPopupColor_Expand->isEnabled());

        m_frame->mnuPopupColor_Coll_Click();
        QVERIFY(!group->isExpanded());
        // The popup is asked for again after collapsing, as that is the step which sets its items
        // to the node's present state.
        m_frame->mnuPopupColor_Click();
        QVERIFY(f.mnuPopupColor_Expand->isEnabled());
        QVERIFY(!f.mnuPopupColor_Coll->isEnabled());
        m_frame->mnuPopupColor_Expand_Click();
        QVERIFY(group->isExpanded());
    }

    void phraseAndScriptPopups()
    {
        QVERIFY(newDocument(QStringLiteral("x")));
        const frmMain &f = *m_frame;
        select(m_frame->trvPhrase(), QStringLiteral("Фразы"));
        m_frame->mnuPopupPhrase_Click();
        QVERIFY(!f.mnuPopupPhrase_Paste->isEnabled());
        QVERIFY(f.mnuPopupPhrase_Paste2->isEnabled());
        // Whether the group is open after loading is left open here; what must hold is that
        // exactly one of the two commands is offered.
        QVERIFY(f.mnuPopupPhrase_Expand->isEnabled() != f.mnuPopupPhrase_Coll->isEnabled());
        select(m_frame->trvPhrase(), QStringLiteral("Обрамление"));
        m_frame->mnuPopupPhrase_Click();
        QVERIFY(f.mnuPopupPhrase_Paste->isEnabled());
        QVERIFY(!f.mnuPopupPhrase_Expand->isEnabled());
        QVERIFY(!f.mnuPopupPhrase_Coll->isEnabled());

        select(m_frame->trvScript, QStringLiteral("Верхний"));
        m_frame->mnuPopupScript_Click();
        QVERIFY(f.mnuPopupScript_Paste->isEnabled());
        QVERIFY(f.mnuPopupScript_Paste2->isEnabled());
        QVERIFY(f.mnuPopupScript_Refresh->isEnabled());
    }

    void rightButtonShowsTheTreesPopup_data()
    {
        QTest::addColumn<QString>("tree");
        QTest::newRow("colour") << "color";
        QTest::newRow("phrase") << "phrase";
        QTest::newRow("script") << "script";
    }
    void rightButtonShowsTheTreesPopup()
    {
        QFETCH(QString, tree);
        const QHash<QString, QAction *> popups{{QStringLiteral("color"), m_frame->mnuPopupColor},
                                               {QStringLiteral("phrase"), m_frame->mnuPopupPhrase},
                                               {QStringLiteral("script"), m_frame->mnuPopupScript}};
        using MouseDown = void (frmMain::*)(int, int, double, double);
        // The first argument of these handlers is the mouse button: 1 is the left one, which must
        // show nothing, and 2 the right one, which shows the menu.
        const QHash<QString, MouseDown> handlers{{QStringLiteral("color"), &frmMain::trvColor_MouseDown},
                                                 {QStringLiteral("phrase"), &frmMain::trvPhrase_MouseDown},
                                                 {QStringLiteral("script"), &frmMain::trvScript_MouseDown}};
        TreeView *view = treeNamed(tree);
        QTreeWidgetItem *selected = view->Node(1);
        view->SetSelectedNode(selected);
        (m_frame.get()->*handlers.value(tree))(1, 0, 0, 0);
        QVERIFY(m_popups.isEmpty());
        (m_frame.get()->*handlers.value(tree))(2, 0, 0, 0);
        // Exactly one menu was asked for, and it is the one that belongs to this tree.
        QCOMPARE(m_popups, QList<QAction *>{popups.value(tree)});
        QCOMPARE(view->SelectedNode(), selected);
    }

    // ---- Scripts -------------------------------------------------------------------

    void scriptClickShowsTheDescription()
    {
        // The node is passed in directly and not selected first, unlike in the colour preview.
        m_frame->trvScript_NodeClick(node(m_frame->trvScript, QStringLiteral("Вставка")));
        QCOMPARE(m_frame->txtServiseScript->toPlainText(),
                 QStringLiteral("Описание вставки\nвторая строка"));
        // A single click only shows the description. Had it run the script, a new document would
        // have been opened for the text, as no document exists here.
        QCOMPARE(mdlFile::LastDocumentNumber(), 0);
    }

    void scriptRun_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("expected");

        // The group's sub-folder is found through the node's parent.
        QTest::newRow("entry of a group") << "Вставка" << "Описание вставки\nвторая строка"
                                          << "x alert(1);";
        QTest::newRow("top-level entry") << "Верхний" << "Верхний сценарий" << "x var b;";
        QTest::newRow("group runs nothing") << "Группа" << "Описание группы" << "x ";
    }
    void scriptRun()
    {
        QFETCH(QString, caption);
        QFETCH(QString, description);
        QFETCH(QString, expected);
        // The caret stands at the end of "x ", so the text of the script follows it: "x " +
        // "alert(1);".
        QVERIFY(newDocument(QStringLiteral("x "), 2, 2));
        select(m_frame->trvScript, caption);
        m_frame->trvScript_DblClick();
        QCOMPARE(m_frame->txtServiseScript->toPlainText(), description);
        QCOMPARE(activeText(), expected);
    }

    void scriptRunsWithoutDocument()
    {
        select(m_frame->trvScript, QStringLiteral("Верхний"));
        m_frame->mnuPopupScript_Paste_Click();
        // With no document open, running a script creates the first one and puts the script's text
        // into it.
        QCOMPARE(mdlFile::LastDocumentNumber(), 1);
        QCOMPARE(activeText(), QStringLiteral("var b;"));
    }

    // ---- Refresh -------------------------------------------------------------------

    void refreshReloadsTheFile_data()
    {
        // The replacement files hold a single top-level entry. One node after the refresh
        // therefore proves both that the new file was read and that the old nodes are gone.
        QTest::addColumn<QString>("tree");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("caption");

        QTest::newRow("colour") << "color" << "superstructures/treecolors.txt"
                                << "-#0000ff | синий\n" << "синий";
        QTest::newRow("phrase") << "phrase" << "superstructures/treeautotext.txt"
                                << "-Новая\n\tтекст\n" << "Новая";
        QTest::newRow("script") << "script" << "superstructures/treescripts.txt"
                                << "-Новый | b.js | Новый сценарий\n" << "Новый";
    }
    void refreshReloadsTheFile()
    {
        QFETCH(QString, tree);
        QFETCH(QString, file);
        QFETCH(QString, content);
        QFETCH(QString, caption);
        const QHash<QString, Handler> refresh{
            {QStringLiteral("color"), &frmMain::mnuPopupColor_Refresh_Click},
            {QStringLiteral("phrase"), &frmMain::mnuPopupPhrase_Refresh_Click},
            {QStringLiteral("script"), &frmMain::mnuPopupScript_Refresh_Click}};
        TreeView *view = treeNamed(tree);
        m_folder->writeAnsi(file, content);
        (m_frame.get()->*refresh.value(tree))();
        QCOMPARE(view->NodeCount(), 1);
        QCOMPARE(view->Node(1)->text(0), caption);

        // A missing file leaves the tree empty, and its commands do nothing.
        QVERIFY(QFile::remove(m_folder->filePath(file)));
        (m_frame.get()->*refresh.value(tree))();
        QCOMPARE(view->NodeCount(), 0);
        // A document is open now, so the commands are stopped by the lack of a node or colour and
        // not by the lack of a place to insert.
        QVERIFY(newDocument(QStringLiteral("x")));
        m_frame->trvColor_DblClick();
        m_frame->trvPhrase_DblClick();
        m_frame->trvScript_DblClick();
        m_frame->picServiseColorSelect_Click();
        QCOMPARE(activeText(), QStringLiteral("x"));
    }

    void colourRefreshResetsThePreview()
    {
        // The file has not changed, but a refresh rebuilds the nodes all the same. The selection
        // is dropped, and the label and swatch must not go on showing a colour whose node no
        // longer exists.
        select(m_frame->trvColor(), QStringLiteral("красный"));
        m_frame->trvColor_NodeClick(nullptr);
        QVERIFY(m_frame->picServiseColorSelect()->isEnabled());
        m_frame->mnuPopupColor_Refresh_Click();
        QCOMPARE(m_frame->trvColor()->SelectedNode(), nullptr);
        QVERIFY(!m_frame->picServiseColorSelect()->isEnabled());
        QCOMPARE(m_frame->lblServiseColor()->text(), kNoColour);
        QCOMPARE(swatchColour(), panelColour());
    }

    void scriptRefreshEmptiesTheDescription()
    {
        m_frame->trvScript_NodeClick(node(m_frame->trvScript, QStringLiteral("Верхний")));
        QVERIFY(!m_frame->txtServiseScript->toPlainText().isEmpty());
        m_frame->mnuPopupScript_Refresh_Click();
        QCOMPARE(m_frame->txtServiseScript->toPlainText(), QString());
        // The group, its entry and the top-level entry of kScripts.
        QCOMPARE(m_frame->trvScript->NodeCount(), 3);
    }
};

QTEST_MAIN(TestTrees)
#include "tst_trees.moc"
