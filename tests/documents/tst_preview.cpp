// Preview files, server mapping, the preview pane and the outer browser.

#include "TempProgramFolder.h"

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/TextFiles.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentTabs.h"
#include "documents/PreviewFiles.h"
#include "documents/frmContent.h"
#include "controls/ToolBar.h"
#include "mainwindow/frmMain.h"
#include "platform/AnsiCodec.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"
#include "platform/HtmlViewer.h"
#include "platform/Shell.h"
#include "platform/VirtualKeys.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStringEncoder>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

#include <signal.h>

namespace {

// Milliseconds. Waits return as soon as their condition holds, so the large value costs time only
// when a check is about to fail.
constexpr int kTimeout = 30000;

// Builds a mapping table in the program's layout, where real records start at index 1. Given two
// pairs it returns three records, with the pairs at 1 and 2.
QVector<ServerMapping> table(std::initializer_list<ServerMapping> records)
{
    // Record 0 is blank and must not count as a mapping. Its empty source would otherwise match
    // any path, and the "no match" row of mapServerPath would fail.
    QVector<ServerMapping> result{ServerMapping{}};
    result.append(records);
    return result;
}

// Looks a code page up by its short name in the table that init() loads. The comparison is exact,
// letter case included.
int codePageNamed(const QString &shortName)
{
    // The loop below starts at 1 because index 0 is not a code page, which leaves 0 free to mean
    // "not found".
    const QVector<CodePageEntry> &pages = programTables().CodePages;
    for (int i = 1; i < pages.size(); ++i) {
        if (pages[i].short_name == shortName)
            return i;
    }
    return 0;
}

} // namespace

// Drives real document windows inside a real main window and checks what the preview writes, shows
// and opens. Qt Test runs init() and cleanup() around each test and each data row, so a test
// starts with one fresh program folder, default settings and an empty document table. Tests open
// documents through openDocument(), switch with ChangeView() or ViewBrowser(), then read the pane
// through shownText() and evaluate(), or the addresses handed to the outer browser from m_opened.
class TestPreview : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    // Declared after m_folder, so it is also destroyed before the folder if a test object goes
    // away without cleanup().
    std::unique_ptr<frmMain> m_frame;
    // Addresses the program asked the shell to open, in order. The hook set in init() fills it.
    QList<QUrl> m_opened;

    // Opens a document the way the tests need it: table record first, then the window tied to it
    // by number, then the text and the state. Numbers start at 1 in each test because init()
    // clears the table, which is why tests with one document address record 1 directly. A state of
    // 2 or more goes with a path, 0 and 1 with an empty one.
    frmContent *openDocument(const QString &name, const QString &path, const QString &text,
                             int state)
    {
        const int n = mdlFile::AppendDocument();
        DocumentRecord &record = documentTable().document_records[n];
        record.file_name = name;
        record.file_path = path;
        // Both code pages are the same here, so the text counts as not converted. Tests about
        // charsets overwrite these two fields before they call ChangeView().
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
        // Set last, so that the state asked for stands whatever loading the window and filling the
        // editor did to it. The record is looked up by number again rather than through the
        // earlier reference.
        documentTable().document_records[n].state = state;
        // Where ChangeView() and ViewBrowser() write the copy. Some tests replace this path
        // afterwards to make writing fail.
        window->filetmp_path = mdlFile::PreviewFilePath(n, name);
        return window;
    }

    // The text of the page the preview shows, once it has loaded.
    static QString shownText(frmContent *window)
    {
        // Waits for a load that ends after this call, so call it right after the step that starts
        // the load. For a page that finished loading earlier use evaluate(), or this wait runs
        // out. The two texts in angle brackets tell a failed load from a silent page in the test's
        // output.
        if (!pageLoaded(window))
            return QStringLiteral("<not loaded>");
        const QVariant text = evaluate(window, QStringLiteral("document.body ? document.body.innerText : ''"));
        return text.isValid() ? text.toString().trimmed() : QStringLiteral("<no answer>");
    }

    // True only if a load ends within the timeout and reports success. The spy starts empty on
    // each call, so earlier loads do not count. If several loads end during the wait, the last one
    // decides.
    static bool pageLoaded(frmContent *window, int timeout = kTimeout)
    {
        QSignalSpy finished(window->brwIE, &HtmlViewer::loadFinished);
        return finished.wait(timeout) && finished.last().at(0).toBool();
    }

    // What a script gives in the shown page; invalid when the page does not answer.
    static QVariant evaluate(frmContent *window, const QString &script)
    {
        // The viewer wraps the web engine's view as a child widget, and scripts need that inner
        // view's page.
        auto *view = window->brwIE->findChild<QWebEngineView *>();
        // The answer may come after this function has given up.
        struct Answer
        {
            QVariant value;
            // A flag of its own is needed because a script may rightly answer with an invalid
            // value, for example for undefined, which would look like no answer yet.
            bool done = false;
        };
        // Held by both this function and the callback, so a late answer is written to memory that
        // still exists.
        const auto answer = std::make_shared<Answer>();
        view->page()->runJavaScript(script, [answer](const QVariant &value) {
            answer->value = value;
            answer->done = true;
        });
        // The wait runs the event loop, and the answer can only be delivered there.
        if (!QTest::qWaitFor([answer] { return answer->done; }, kTimeout))
            return {};
        return answer->value;
    }

private slots:
    // The order matters: the folder comes first because the program's paths lead into it, and the
    // hooks are in place before the main window exists, so nothing it does can stop on a box or
    // start a browser.
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        programSettings() = ProgramSettings{};
        // Nothing modal: boxes answer Cancel, dialogs are cancelled.
        MessageBox::installTestHook(
            [](const MessageBox::Request &) { return MessageBox::Answer::Cancel; });
        SystemDialogs::installTestHook(
            [](const SystemDialogs::Request &) { return SystemDialogs::Answer{}; });
        // The tables are emptied and only the code pages are loaded again. A test that needs
        // server mappings fills ServerPathToUrl itself.
        programTables() = ProgramTables{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        mdlFile::ClearDocumentTable();
        m_opened.clear();
        Shell::installTestHook([this](const Shell::Request &request) {
            m_opened.append(request.url);
            return true;
        });
        m_frame = std::make_unique<frmMain>();
        m_frame->show();
        // Raised only once the main window is shown. cleanup() lowers it before the window is
        // destroyed.
        ProgramLoaded() = true;
    }

    // Takes down what init() set up. The main window goes while the document table and the program
    // tables still hold their data, and the folder goes last, after whatever may use files in it.
    void cleanup()
    {
        MessageBox::removeTestHook();
        SystemDialogs::removeTestHook();
        Shell::removeTestHook();
        ProgramLoaded() = false;
        m_frame.reset();
        mdlFile::ClearDocumentTable();
        programTables() = ProgramTables{};
        m_folder.reset();
    }

    // The copy's name is made of the document number between tildes, the document's name and
    // ".html". The ending is added even to a name that has one, so document 12 named page.htm
    // gives ~12~page.htm.html. The number keeps apart two documents of the same name.
    void previewFileName()
    {
        QCOMPARE(mdlFile::PreviewFilePath(12, QStringLiteral("page.htm")),
                 m_folder->filePath(QStringLiteral("tmp/~12~page.htm.html")));
        QCOMPARE(mdlFile::PreviewFilePath(3, QStringLiteral("new")),
                 m_folder->filePath(QStringLiteral("tmp/~3~new.html")));
    }

    void mapServerPath_data()
    {
        QTest::addColumn<bool>("useServer");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("address");
        // "" for no address: the page is shown from its file.
        QTest::newRow("off") << false << "/home/u/site/a.html" << "";
        QTest::newRow("off, a backslash in a name") << false << "/home/u/site\\a.html" << "";
        // The source /home/u/site/ matches without regard to letter case. Its 13 characters are
        // replaced by the address, and the rest, docs/a.html, keeps its own case.
        QTest::newRow("prefix in other case")
            << true << "/home/U/Site/docs/a.html" << "http://localhost/docs/a.html";
        // The conversion goes one way: backslashes in a table's source stand for slashes, while
        // those in a document's path are ordinary characters. This path therefore has no folder
        // that could match.
        QTest::newRow("a backslash in a name is no separator")
            << true << "\\home\\u\\site\\b.html" << "";
        // What follows the matched source is percent-encoded, so each backslash of the name
        // becomes %5C.
        QTest::newRow("a backslash in a name of the rest")
            << true << "/home/u/site/d\\a\\b.html" << "http://localhost/d%5Ca%5Cb.html";
        QTest::newRow("a source written with backslashes, first matching record wins")
            << true << "/srv/www/x/i.html" << "http://www/x/i.html";
        QTest::newRow("no match") << true << "/elsewhere/a.html" << "";
    }
    void mapServerPath()
    {
        QFETCH(bool, useServer);
        QFETCH(QString, path);
        QFETCH(QString, address);
        programTables().ServerPathToUrl =
            table({{QStringLiteral("/home/u/site/"), QStringLiteral("http://localhost/")},
                   {QStringLiteral("\\srv\\www\\"), QStringLiteral("http://www/")},
                   {QStringLiteral("/srv/"), QStringLiteral("http://other/")}});
        // No match comes back as an empty optional. It is turned into an empty string here so that
        // it compares equal to the "" in the rows.
        QCOMPARE(mdlFile::MapServerPath(path, useServer).value_or(QString()), address);
    }

    void emptySourceMatchesEveryPath()
    {
        programTables().ServerPathToUrl = table({{QString(), QStringLiteral("http://h")}});
        QCOMPARE(mdlFile::MapServerPath(QStringLiteral("/a/b.html"), true),
                 std::optional<QString>(QStringLiteral("http://h/a/b.html")));
    }

    // The pairs work one after another on the result so far. /cgi/a/cgi/x becomes
    // /cgi-bin/a/cgi-bin/x, the pair with an empty source is passed over, cgi-bin becomes scripts
    // in both places, and X leaves the small x alone.
    void serverReplacements()
    {
        const QVector<ServerMapping> pairs =
            table({{QStringLiteral("/cgi/"), QStringLiteral("/cgi-bin/")},
                   {QString(), QStringLiteral("never")},
                   {QStringLiteral("cgi-bin"), QStringLiteral("scripts")},
                   {QStringLiteral("X"), QStringLiteral("y")}});
        // In order, every occurrence, letter case significant.
        QCOMPARE(mdlFile::ApplyServerReplacements(QStringLiteral("/cgi/a/cgi/x"), pairs),
                 QStringLiteral("/scripts/a/scripts/x"));
    }

    void codePageCharsets_data()
    {
        QTest::addColumn<QString>("shortName");
        QTest::addColumn<QString>("charset");
        QTest::newRow("WIN") << "WIN" << "windows-1251";
        QTest::newRow("KOI8-R") << "KOI8-R" << "KOI8-R";
        QTest::newRow("KOI8-U") << "KOI8-U" << "KOI8-U";
        QTest::newRow("DOS") << "DOS" << "IBM866";
        QTest::newRow("ISO") << "ISO" << "ISO-8859-5";
        QTest::newRow("MAC") << "MAC" << "x-mac-cyrillic";
    }
    void codePageCharsets()
    {
        QFETCH(QString, shortName);
        QFETCH(QString, charset);
        const int index = codePageNamed(shortName);
        // Without this check a missing table entry would give index 0, and the next comparison
        // would fail without showing why.
        QVERIFY(index > 0);
        QCOMPARE(mdlFile::CodePageCharset(index), charset);
        // Index 0 and the index just past the end are the nearest values that name no code page.
        // Both must give an empty charset and not read a record.
        QCOMPARE(mdlFile::CodePageCharset(0), QString());
        QCOMPARE(mdlFile::CodePageCharset(programTables().CodePages.size()), QString());
    }

    void outerBrowser_data()
    {
        QTest::addColumn<bool>("tmpFile");
        QTest::addColumn<bool>("server");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("opened"); // "tmp", "path" or the server's address
        QTest::newRow("saved file through the server")
            << false << true << 2 << "index.html" << "http://localhost/index.html";
        // With the server off, the saved file itself is opened, not the copy.
        QTest::newRow("saved file as its path") << false << false << 3 << "index.html" << "path";
        // The wish for a temporary file wins over the server, although the folder has a mapping
        // that would match.
        QTest::newRow("temporary file wanted") << true << true << 2 << "index.html" << "tmp";
        // State 1 has no path, so there is neither a file to open nor anything to map, and only
        // the copy is left.
        QTest::newRow("never saved") << false << true << 1 << "index.html" << "tmp";
        // "\" is a character of a name here, not a separator.
        QTest::newRow("a backslash in the name, server off") << false << false << 3 << "a\\b.html" << "path";
        QTest::newRow("a backslash in the name, through the server")
            << false << true << 3 << "a\\b.html" << "http://localhost/a%5Cb.html";
    }
    void outerBrowser()
    {
        QFETCH(bool, tmpFile);
        QFETCH(bool, server);
        QFETCH(int, state);
        QFETCH(QString, name);
        QFETCH(QString, opened);
        programSettings().browser_tmpfile = tmpFile;
        programSettings().server_browser = server;
        const QString folder = m_folder->filePath(QStringLiteral("Site/"));
        QVERIFY(QDir().mkpath(folder));
        // The folder is put in the table in capitals, so the server rows pass only if the source
        // is matched without regard to letter case.
        programTables().ServerPathToUrl =
            table({{folder.toUpper(), QStringLiteral("http://localhost/")}});
        const QString path = state >= 2 ? folder + name : QString();
        if (!path.isEmpty())
            QVERIFY(mdlLibrary::FileSaveText(path, QStringLiteral("<p>text</p>")));
        frmContent *window = openDocument(name, path, QStringLiteral("<p>text</p>"), state);
        window->ViewBrowser();
        // Exactly one address may be opened, whichever kind it is.
        QCOMPARE(m_opened.size(), 1);
        // The encoded form is compared so that a backslash shows as %5C, as the rows spell it.
        if (opened.startsWith(QLatin1String("http")))
            QCOMPARE(m_opened[0].toString(QUrl::FullyEncoded), opened);
        else if (opened == QLatin1String("path"))
            QCOMPARE(m_opened[0].toLocalFile(), path);
        else
            QCOMPARE(m_opened[0].toLocalFile(), window->filetmp_path);
        // The copy is written with the editor's text in each case, even when the saved file or the
        // server's address is what gets opened.
        QCOMPARE(mdlLibrary::FileOpenText(window->filetmp_path), QStringLiteral("<p>text</p>"));
    }

    void outerBrowserOpensNothingWhenTheCopyFails()
    {
        programSettings().browser_tmpfile = true;
        frmContent *window =
            openDocument(QStringLiteral("a.html"), QString(), QStringLiteral("x"), 1);
        // The folder "missing" does not exist, so the copy cannot be created. The browser must
        // then not be sent to a file that is not there.
        window->filetmp_path = m_folder->filePath(QStringLiteral("missing/~1~a.html.html"));
        window->ViewBrowser();
        QVERIFY(m_opened.isEmpty());
    }

    // The preview copy is the program's own file: F12 and F11 replace a link
    // put at its name and leave the file it led to as it was.
    void previewCopyIsNeverWrittenThroughALink_data()
    {
        QTest::addColumn<bool>("pane");
        QTest::newRow("pane (F12)") << true;
        QTest::newRow("outer browser (F11)") << false;
    }
    void previewCopyIsNeverWrittenThroughALink()
    {
        QFETCH(bool, pane);
        programSettings().browser_tmpfile = true;
        const QString other = m_folder->filePath(QStringLiteral("other.txt"));
        QVERIFY(mdlLibrary::FileSaveText(other, QStringLiteral("user's own")));
        frmContent *window =
            openDocument(QStringLiteral("page.html"), QString(), QStringLiteral("<p>page</p>"), 1);
        // A link cannot be made at a name already in use, so a copy that may be there is removed
        // first. A missing file does no harm, as the result is not checked.
        QFile::remove(window->filetmp_path);
        // Leaves a symbolic link at the copy's name that leads to other.txt. Plain writing would
        // follow it and overwrite that file.
        QVERIFY(QFile::link(other, window->filetmp_path));
        if (pane)
            window->ChangeView();
        else
            window->ViewBrowser();
        // Three things must hold together: the file the link led to is unchanged, the name is no
        // longer a link, and it now holds the page.
        QCOMPARE(mdlLibrary::FileOpenText(other), QStringLiteral("user's own"));
        QVERIFY(!QFileInfo(window->filetmp_path).isSymLink());
        QCOMPARE(mdlLibrary::FileOpenText(window->filetmp_path), QStringLiteral("<p>page</p>"));
    }

    void paneStaysClosedWhenTheCopyFails()
    {
        frmContent *window =
            openDocument(QStringLiteral("a.html"), QString(), QStringLiteral("x"), 1);
        // The copy's folder does not exist, so writing fails and the switch must be given up as a
        // whole: view mode unchanged, no viewer created, editor still visible.
        window->filetmp_path = m_folder->filePath(QStringLiteral("missing/~1~a.html.html"));
        window->ChangeView();
        QVERIFY(!window->browse_mode);
        QCOMPARE(window->brwIE, nullptr);
        QVERIFY(window->txtContent->isVisible());
    }

    // A saved document shows the saved file or the editor's text as
    // view_tmpfile says; a new one always shows the editor's text.
    void paneShowsTheChosenText_data()
    {
        QTest::addColumn<bool>("viewTmpFile");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("file"); // in the program folder
        QTest::addColumn<bool>("server");
        QTest::newRow("saved file") << false << 3 << "saved" << "page.html" << false;
        QTest::newRow("temporary copy") << true << 3 << "unsaved" << "page.html" << false;
        QTest::newRow("new document") << false << 1 << "unsaved" << "page.html" << false;
        // "\" is a character of a name here, not a separator.
        QTest::newRow("saved file with a backslash in its name")
            << false << 3 << "saved" << "a\\b.html" << false;
        // Only the slash separates here: the folder is named "dir\" and the file page.html. Taking
        // the backslash as a separator would look in a folder "dir".
        QTest::newRow("saved file in a folder with a backslash in its name")
            << false << 3 << "saved" << "dir\\/page.html" << false;
        // With the server wanted but no record matching, the pane must fall back to the saved file
        // and still find it by its exact name.
        QTest::newRow("backslash, server mapping on but not matching")
            << false << 3 << "saved" << "a\\b.html" << true;
    }
    // The file on disk says "saved" and the editor says "unsaved", so the text in the pane tells
    // which of the two was loaded.
    void paneShowsTheChosenText()
    {
        QFETCH(bool, viewTmpFile);
        QFETCH(int, state);
        QFETCH(QString, shown);
        QFETCH(QString, file);
        QFETCH(bool, server);
        programSettings().view_tmpfile = viewTmpFile;
        programSettings().server_view = server;
        // No test path lies under /nowhere/, so this table never gives an address, even in the row
        // that turns the server on.
        programTables().ServerPathToUrl =
            table({{QStringLiteral("/nowhere/"), QStringLiteral("http://localhost/")}});
        const QString path = m_folder->filePath(file);
        // Needed for the row whose file lies in a folder of its own. For the others the folder is
        // already there.
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(mdlLibrary::FileSaveText(path, QStringLiteral("<p>saved</p>")));
        frmContent *window =
            openDocument(QFileInfo(path).fileName(), state >= 2 ? path : QString(),
                         QStringLiteral("<p>unsaved</p>"), state);
        window->ChangeView();
        QVERIFY(window->browse_mode);
        QVERIFY(window->brwIE != nullptr);
        QVERIFY(window->picBrowser->isVisible());
        QVERIFY(!window->txtContent->isVisible());
        // The copy is made from the editor's text even when the pane shows the saved file.
        QCOMPARE(mdlLibrary::FileOpenText(window->filetmp_path), QStringLiteral("<p>unsaved</p>"));
        QCOMPARE(shownText(window), shown);
    }

    // The copy holds the editor's bytes, which are in the view code page; the
    // pane is told so.
    void paneReadsTheViewCodePage()
    {
        const int koi8 = codePageNamed(QStringLiteral("KOI8-R"));
        QVERIFY(koi8 > 0);
        // The editor is given these bytes through AnsiCodec::decode(), so its text looks garbled
        // but stands for the same bytes. They read as Russian only if the pane takes the page as
        // KOI8-R.
        const QByteArray bytes = QStringEncoder("KOI8-R").encode(QStringLiteral("<p>Привет</p>"));
        frmContent *window =
            openDocument(QStringLiteral("k.html"), QString(), AnsiCodec::decode(bytes), 1);
        // Must come before ChangeView(), which chooses the pane's encoding.
        documentTable().document_records[1].code_view = koi8;
        window->ChangeView();
        QCOMPARE(window->brwIE->encoding(), QStringLiteral("KOI8-R"));
        QCOMPARE(shownText(window), QStringLiteral("Привет"));
    }

    // Text that was not converted holds the file's own bytes: the charset the
    // page declares wins. Converted text, or a page that declares none, is
    // read in the view code page, also one that the engine would not fall back
    // on by itself (Mac Cyrillic, KOI8-U).
    void paneHonoursTheDeclaredCharset_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("codeFile");
        QTest::addColumn<QString>("codeView");
        QTest::addColumn<QString>("text");
        const QString greeting = QStringLiteral("<p>Привет</p>");
        // File and view code page are equal, which marks the text as not converted. The bytes are
        // UTF-8, so taking them as WIN would show two wrong characters for each Russian letter.
        QTest::newRow("UTF-8 page declaring meta charset")
            << (QByteArray("<meta charset=\"utf-8\">") + greeting.toUtf8()) << "WIN" << "WIN" << "Привет";
        QTest::newRow("UTF-8 page declaring by http-equiv")
            << (QByteArray("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">")
                + greeting.toUtf8())
            << "WIN" << "WIN" << "Привет";
        QTest::newRow("page declaring nothing")
            << QByteArray(QStringEncoder("KOI8-R").encode(greeting)) << "KOI8-R" << "KOI8-R" << "Привет";
        QTest::newRow("Mac Cyrillic page declaring nothing")
            << QByteArray(QStringEncoder("x-mac-cyrillic").encode(greeting)) << "MAC" << "MAC" << "Привет";
        // Mostly Russian words: the engine, guessing, would read the page as KOI8-R.
        const QString ukrainian = QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. "
                                                 "Съешь же ещё этих мягких французских булок, да выпей чаю. "
                                                 "Привіт: ґанок, їжак, єнот.");
        QTest::newRow("KOI8-U page declaring nothing")
            << QByteArray(QStringEncoder("KOI8-U").encode("<p>" + ukrainian + "</p>")) << "KOI8-U" << "KOI8-U"
            << ukrainian;
        // The pages differ, so the text was converted. Its bytes are now in the view code page,
        // and following the koi8-r that the page still declares would garble them.
        QTest::newRow("converted: the declaration no longer holds")
            << AnsiCodec::encode(QStringLiteral("<meta charset=\"koi8-r\">") + greeting) << "KOI8-R"
            << "WIN" << "Привет";
    }
    void paneHonoursTheDeclaredCharset()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, codeFile);
        QFETCH(QString, codeView);
        QFETCH(QString, text);
        frmContent *window =
            openDocument(QStringLiteral("p.html"), QString(), AnsiCodec::decode(bytes), 1);
        // Set after openDocument(), which gives both fields the value 1, and before the switch
        // that reads them. Whether the two are equal decides if the page's own declaration counts.
        documentTable().document_records[1].code_file = codePageNamed(codeFile);
        documentTable().document_records[1].code_view = codePageNamed(codeView);
        window->ChangeView();
        QCOMPARE(shownText(window), text);
    }

    // A long page shows as a short one: its style sheet and picture come from
    // the document's own folder, and converted text is read in the view code
    // page whatever the page declares, to its end. The long text is hidden:
    // laying out megabytes of it would only measure the engine, which on a
    // busy machine takes minutes for it.
    void longPageKeepsItsPlaceAndCharset_data()
    {
        QTest::addColumn<QString>("declaration");
        QTest::addColumn<QString>("codeFile");
        QTest::addColumn<QString>("codeView");
        QTest::newRow("3 MB of Russian text") << QString() << "WIN" << "WIN";
        QTest::newRow("3 MB converted from KOI8-R")
            << QStringLiteral("<meta charset=\"koi8-r\">") << "KOI8-R" << "WIN";
    }
    void longPageKeepsItsPlaceAndCharset()
    {
        QFETCH(QString, declaration);
        QFETCH(QString, codeFile);
        QFETCH(QString, codeView);
        const QString site = m_folder->filePath(QStringLiteral("site"));
        QVERIFY(QDir().mkpath(site));
        QVERIFY(mdlLibrary::FileSaveText(site + "/look.css", QStringLiteral("h1 { color: rgb(1, 2, 3); }")));
        // Three pixels wide, so that the width read back from the page proves the picture was
        // loaded. A picture that fails to load has a natural width of 0.
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(site + "/picture.png"));
        // The style sheet and the picture have relative addresses. They are found only if the page
        // counts as lying in the site folder, although its text comes from a copy elsewhere.
        QString text = declaration + QStringLiteral("<link rel=\"stylesheet\" href=\"look.css\">"
                                                    "<h1>Привет</h1><img src=\"picture.png\"><p hidden>");
        const QString sentence = QStringLiteral("Съешь же ещё этих мягких французских булок.");
        // Grows to at least 3,145,728 characters in whole sentences, which makes as many bytes in
        // a one-byte code page. Because the last sentence is whole, the end of the page can be
        // compared with it.
        while (text.size() < 3 * 1024 * 1024)
            text += sentence + u' ';
        text += QStringLiteral("</p>");

        programSettings().view_tmpfile = true;
        // No page.html is ever written to the site folder, so the text shown can come only from
        // the copy. The path serves to place the page.
        frmContent *window = openDocument(QStringLiteral("page.html"), site + "/page.html", text, 3);
        documentTable().document_records[1].code_file = codePageNamed(codeFile);
        documentTable().document_records[1].code_view = codePageNamed(codeView);
        window->ChangeView();
        // Drawing a page of some megabytes takes the engine a while on a busy machine.
        QVERIFY(pageLoaded(window, 4 * kTimeout));
        QCOMPARE(evaluate(window, QStringLiteral("document.querySelector('h1').innerText")).toString(),
                 QStringLiteral("Привет"));
        // An unusual colour that no default style gives, so it shows that look.css was applied.
        QCOMPARE(evaluate(window, QStringLiteral("getComputedStyle(document.querySelector('h1')).color")).toString(),
                 QStringLiteral("rgb(1, 2, 3)"));
        QCOMPARE(evaluate(window, QStringLiteral("document.images[0].naturalWidth")).toInt(), 3);
        // Takes as many characters from the end as the sentence has, after trimming the space
        // behind it. A page cut short or misread near its end would differ.
        QCOMPARE(evaluate(window, QStringLiteral("document.querySelector('p').textContent.trim().slice(-%1)")
                                      .arg(sentence.size()))
                     .toString(),
                 sentence);
    }

    // The page gave the focus away: the window takes it back in edit view
    // only, where the editor has it.
    void returnedFocusGoesBackToTheEditor()
    {
        frmContent *window =
            openDocument(QStringLiteral("a.html"), QString(), QStringLiteral("<p>a</p>"), 1);
        auto *elsewhere = new QLineEdit(m_frame.get());
        elsewhere->show();
        // A widget reports focus only while its window is active, so the checks below depend on
        // this wait.
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));

        window->ChangeView();
        elsewhere->setFocus();
        QTRY_VERIFY(elsewhere->hasFocus());
        // The signal is sent by hand while the page is shown. The window must then leave the focus
        // where the user put it.
        emit window->brwIE->returnFocus();
        QVERIFY(elsewhere->hasFocus());

        window->ChangeView();
        elsewhere->setFocus();
        QTRY_VERIFY(elsewhere->hasFocus());
        // Called directly, because going back to edit view has removed the viewer that would send
        // the signal.
        window->brwIE_ReturnFocus();
        // The focus may rest on a widget inside the editor, so its ancestry is checked rather than
        // the editor's own focus.
        QVERIFY(window->txtContent->isAncestorOf(QApplication::focusWidget()));
    }

    void switchingBackRemovesThePreview()
    {
        frmContent *window =
            openDocument(QStringLiteral("a.html"), QString(), QStringLiteral("<p>a</p>"), 1);
        window->ChangeView();
        // Becomes null by itself when the viewer is destroyed, which makes the deletion visible to
        // the test.
        QPointer<HtmlViewer> first = window->brwIE;
        QVERIFY(first);
        window->ChangeView();
        QVERIFY(!window->browse_mode);
        QCOMPARE(window->brwIE, nullptr);
        QVERIFY(window->txtContent->isVisible());
        QVERIFY(!window->picBrowser->isVisible());
        // The window drops its pointer at once, but the viewer itself may be deleted later from
        // the event loop, so this check waits.
        QTRY_VERIFY(first.isNull());
        window->ChangeView();
        QVERIFY(window->brwIE != nullptr);
        // The panel button shows the view and switches it.
        ToolBar *panel = window->tlbPanel;
        // The third switch left the page on view, so the button must be pressed. Clicking it must
        // go the same way as ChangeView() and release it.
        QVERIFY(panel->Pressed(panel->IndexOf(QStringLiteral("viewmode"))));
        panel->ClickButton(panel->IndexOf(QStringLiteral("viewmode")));
        QVERIFY(!window->browse_mode);
        QVERIFY(!panel->Pressed(panel->IndexOf(QStringLiteral("viewmode"))));
    }

    // When the process that draws the page ends, the message in its place has the focus,
    // and Ctrl+R there reloads the page as in the page.
    void reloadKeyBringsThePageBackAfterTheDrawingProcessEnds()
    {
        frmContent *window =
            openDocument(QStringLiteral("a.html"), QString(), QStringLiteral("<p>page</p>"), 1);
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        window->ChangeView();
        QCOMPARE(shownText(window), QStringLiteral("page"));
        auto *view = window->brwIE->findChild<QWebEngineView *>();
        // The web view hands its focus to an inner widget, which is the one that receives keys.
        // Waiting for it ensures that the focus was in the page before the process ends.
        QTRY_VERIFY_WITH_TIMEOUT(view->focusProxy() && view->focusProxy()->hasFocus(), kTimeout);

        const qint64 pid = view->page()->renderProcessPid();
        // Guards the next line: kill() with 0 or a negative number addresses a group of processes,
        // the test itself among them.
        QVERIFY(pid > 0);
        // SIGKILL cannot be caught or ignored, so the drawing process is sure to end as in a
        // crash.
        QVERIFY(::kill(pid_t(pid), SIGKILL) == 0);
        // The view is hidden when the message takes its place. Only then is the widget with the
        // focus the one the message put there.
        QTRY_VERIFY_WITH_TIMEOUT(!view->isVisible(), kTimeout);
        QWidget *focused = QApplication::focusWidget();
        QVERIFY(focused);
        // Created before the key is pressed, so that even a quick reload is counted.
        QSignalSpy finished(window->brwIE, &HtmlViewer::loadFinished);
        QTest::keyClick(focused, Qt::Key_R, Qt::ControlModifier);
        QVERIFY(finished.wait(kTimeout));
        QVERIFY(finished.last().at(0).toBool());
        QVERIFY(view->isVisible());
        // The load has already been waited for, so the page is asked directly. shownText() would
        // wait for another load that never comes.
        QCOMPARE(evaluate(window, QStringLiteral("document.body.innerText")).toString().trimmed(),
                 QStringLiteral("page"));
    }

    // Ctrl+R in the pane reloads the page shown: after a link to another local page, that page,
    // read anew.
    void reloadKeyReloadsThePageALinkLedTo()
    {
        const QString site = m_folder->filePath(QStringLiteral("site"));
        QVERIFY(QDir().mkpath(site));
        QVERIFY(mdlLibrary::FileSaveText(site + "/second.html", QStringLiteral("<p>second</p>")));
        programSettings().view_tmpfile = true;
        // The link covers the area from 0,0 to 200,100, so the click at 20,20 hits it whatever the
        // fonts are. Its relative address leads to second.html beside the document's path.
        frmContent *window = openDocument(
            QStringLiteral("page.html"), site + "/page.html",
            QStringLiteral("<a href=\"second.html\" style=\"position: absolute; left: 0; top: 0; width: 200px; "
                           "height: 100px; display: block\">first</a>"),
            3);
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        window->ChangeView();
        QCOMPARE(shownText(window), QStringLiteral("first"));
        auto *view = window->brwIE->findChild<QWebEngineView *>();
        QTRY_VERIFY_WITH_TIMEOUT(view->focusProxy() && view->focusProxy()->hasFocus(), kTimeout);
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(shownText(window), QStringLiteral("second"));

        // Changed on disk while it is shown. "second again" can appear only if the reload stays on
        // the linked page and reads the file anew; going back to the document would show "first".
        QVERIFY(mdlLibrary::FileSaveText(site + "/second.html", QStringLiteral("<p>second again</p>")));
        QTest::keyClick(view->focusProxy(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(shownText(window), QStringLiteral("second again"));
    }

    // A page the server tables map to an address of the network is shown from there as a browser
    // shows it: its pictures and script's requests come from the server, its links lead on in
    // the pane, and a link that asks for a new window opens in the outer browser.
    void serverMappedPageIsShownWhole()
    {
        // Listens on this machine only, at a port the system chooses, so the address is put
        // together later from serverPort().
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QByteArray png;
        QBuffer pngBuffer(&png);
        QVERIFY(pngBuffer.open(QIODevice::WriteOnly) && picture.save(&pngBuffer, "PNG"));
        // Both links get a fixed size and are taken out of the text flow, so clicks can aim at
        // known places.
        const QByteArray link = "style=\"position: absolute; left: 0; width: 200px; height: 50px; display: block\"";
        // The whole site by request path. The script in page.html moves the second link down to
        // 100 pixels, which keeps the two apart and also shows that scripts run.
        const QHash<QByteArray, QByteArray> site{
            {"/site/page.html", "<a target=\"_blank\" href=\"blank.html\" " + link + ">blank</a>"
                                "<a href=\"next.html\" " + link + ">next</a><img src=\"dot.png\">"
                                "<script>document.links[1].style.top = '100px';</script>"},
            {"/site/next.html", "<p>next</p>"},
            {"/site/data", "from the server"},
            {"/site/dot.png", png},
        };
        connect(&server, &QTcpServer::newConnection, this, [&] {
            QTcpSocket *client = server.nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, client, [client, &site] {
                // A request starts with a line such as "GET /site/next.html HTTP/1.1", so the
                // second part between spaces is the path. If there is none, the path is empty and
                // the answer is 404.
                const QByteArray path = client->readAll().split(' ').value(1);
                const QByteArray body = site.value(path);
                client->write((site.contains(path) ? "HTTP/1.0 200 OK\r\n" : "HTTP/1.0 404 Not Found\r\n")
                              + QByteArray(path.endsWith(".png") ? "Content-Type: image/png" : "Content-Type: text/html")
                              + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                // Closes only after the waiting bytes are sent. Each connection thus serves one
                // request, in keeping with the HTTP/1.0 answer.
                client->disconnectFromHost();
            });
        });
        const QString folder = m_folder->filePath(QStringLiteral("site"));
        QVERIFY(QDir().mkpath(folder));
        // The local file and the editor both say "local", so neither can be mistaken for the page
        // from the server.
        QVERIFY(mdlLibrary::FileSaveText(folder + "/page.html", QStringLiteral("<p>local</p>")));
        const QString address = QStringLiteral("http://127.0.0.1:%1/site/").arg(server.serverPort());
        programSettings().view_tmpfile = false;
        programSettings().server_view = true;
        // The folder is replaced by the server's address, so page.html in it becomes page.html
        // under /site/ there.
        programTables().ServerPathToUrl = table({{folder + "/", address}});
        frmContent *window = openDocument(QStringLiteral("page.html"), folder + "/page.html", QStringLiteral("<p>local</p>"), 3);
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        window->ChangeView();
        QCOMPARE(shownText(window), QStringLiteral("blank\nnext"));
        auto *view = window->brwIE->findChild<QWebEngineView *>();
        QCOMPARE(view->url(), QUrl(address + "page.html"));
        QCOMPARE(evaluate(window, QStringLiteral("document.images[0].naturalWidth")).toInt(), 3);
        // The request ends after the script has returned, so its outcome is left in window.read,
        // either the server's text or "refused". The loop below asks for it until it is there.
        evaluate(window, QStringLiteral("fetch('data').then(r => r.text()).then(t => window.read = t, e => window.read = 'refused')"));
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(window, QStringLiteral("window.read")).toString(),
                                  QStringLiteral("from the server"), kTimeout);

        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(20, 20));
        // The link with target "_blank" arrives at the shell hook as a full address. The pane
        // keeps its page, which the next click relies on.
        QTRY_COMPARE_WITH_TIMEOUT(m_opened, QList<QUrl>{QUrl(address + "blank.html")}, kTimeout);
        // At a height of 120 the click falls in the second link, which the script placed from 100
        // to 150. An ordinary link loads in the pane.
        QTest::mouseClick(view->focusProxy(), Qt::LeftButton, {}, QPoint(20, 120));
        QCOMPARE(shownText(window), QStringLiteral("next"));
    }

    void paneKeysSwitchDocuments()
    {
        openDocument(QStringLiteral("a.html"), QString(), QString(), 0);
        frmContent *second = openDocument(QStringLiteral("b.html"), QString(), QString(), 0);
        frmContent *third = openDocument(QStringLiteral("c.html"), QString(), QString(), 0);
        // The document opened last is the active one, here number 3, so the jump to 2 below is a
        // real change.
        third->ChangeView();
        QCOMPARE(m_frame->document_active, 3);
        // Calls the window's key handler directly with Ctrl+2, so this covers the handler alone,
        // without the page or the focus.
        third->brwIE_KeyDown(VirtualKeys::digit(2), VirtualKeys::CtrlBit);
        QCOMPARE(m_frame->document_active, 2);
        Q_UNUSED(second);
    }

    // The keys the pane handles work in the page, and the page does not get them.
    void paneKeysDoNotReachThePage()
    {
        openDocument(QStringLiteral("a.html"), QString(), QString(), 0);
        openDocument(QStringLiteral("b.html"), QString(), QString(), 0);
        // The page notes each key press it receives in a list, which is read back at the end.
        frmContent *third = openDocument(
            QStringLiteral("c.html"), QString(),
            QStringLiteral("<script>var keys = []; addEventListener('keydown', e => keys.push(e.key));</script><p>c</p>"), 0);
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        third->ChangeView();
        QCOMPARE(shownText(third), QStringLiteral("c"));
        auto *view = third->brwIE->findChild<QWebEngineView *>();
        QTRY_VERIFY_WITH_TIMEOUT(view->focusProxy() && view->focusProxy()->hasFocus(), kTimeout);
        QTest::keyClick(view->focusProxy(), Qt::Key_X);
        // With this modifier the test library presses Control first and then 2. The pane does not
        // take Control alone, so the page sees that, while the 2 is used to switch documents.
        QTest::keyClick(view->focusProxy(), Qt::Key_2, Qt::ControlModifier);
        // Sent to the old page although document 2 is now active. Its arrival shows that the page
        // was still listening, so the missing 2 was held back and not merely late.
        QTest::keyClick(view->focusProxy(), Qt::Key_Y);
        QCOMPARE(m_frame->document_active, 2);
        QTRY_COMPARE_WITH_TIMEOUT(evaluate(third, QStringLiteral("keys.join()")).toString(),
                                  QStringLiteral("x,Control,y"), kTimeout);
    }
};

QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
