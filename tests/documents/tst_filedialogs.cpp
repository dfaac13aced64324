// File types as dialog filters, patterns and list positions, and the Open and
// Save dialogs with the results they leave, answered by the system dialogs'
// test hook.

#include "core/DataTables.h"
#include "core/ProgramSettings.h"
#include "core/RecentJournals.h"
#include "documents/DocumentTable.h"
#include "documents/FileDialogs.h"
#include "documents/LanguageTables.h"
#include "mainwindow/frmMain.h"
#include "filebrowse/QuFSOTree.h"
#include "filebrowse/QuFSOList.h"
#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/frmFileSave.h"
#include "controls/ComboBox.h"
#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Builds one row of the file type table. The words are extensions without a dot, and the word "*"
// stands for files of any kind. They are added to the empty list of a fresh entry, so the result
// holds exactly `words`, in the order given.
FileFilterEntry FileType(const QString &name, const QString &default_ext, const QString &syntax,
                         const QStringList &words)
{
    FileFilterEntry type;
    type.name = name;
    type.default_ext = default_ext;
    type.syntax = syntax;
    type.extensions += words;
    return type;
}

// Types 1 HTML (html htm), 2 all files (*), 3 XML (xml), 4 a type without
// words, 5 a second type of the HTML language.
void UseFileTypes()
{
    // The assignment replaces the whole table. Position 0 is an empty placeholder, so a type's
    // number is also its index: XML is FileFilters[3]. The rows below count on these numbers, and
    // a type inserted before the end would shift them.
    programTables().FileFilters = {FileFilterEntry{},
                                   FileType("HTML", "html", "HTML", {"html", "htm"}),
                                   FileType("All", "txt", "Text", {"*"}),
                                   FileType("XML", "xml", "XML", {"xml"}),
                                   FileType("Bare", "", "", {}),
                                   FileType("HTML again", "shtml", "HTML", {"shtml"})};
}

// Languages 1 HTML, 2 Text, 3 CSS (which no file type names).
void UseLanguages()
{
    // The table outlives a single test, so it is emptied before the names are appended. The order
    // of appending gives the language numbers used below, starting at 1. A language is tied to its
    // file types by equal text: "HTML" here and "HTML" as `syntax` in UseFileTypes().
    LanguageTables &t = languageTables();
    t = LanguageTables{};
    for (const char *name : {"HTML", "Text", "CSS"}) {
        LanguageCommon common;
        common.SyntaxName = QString::fromLatin1(name);
        t.language_common.append(common);
    }
}

// The journal grows at its end, so the newest path is the last one. Entry 0 is a placeholder: a
// size of 1 means that no file was remembered, and the result is then an empty string.
QString NewestRecentFile()
{
    const QVector<RecentEntry> &journal = recentJournals().RecentFiles;
    return journal.size() > 1 ? journal.last().path() : QString();
}

} // namespace

// Each test runs between init() and cleanup(), which reset the program-wide tables. No system
// dialog appears: the hook records the request, which is what the user would have seen, and hands
// back a prepared answer. The tests then compare the request, the dialog results and the
// remembered folders. The program's own save dialog does not pass through that hook, so
// ownSaveDialogForADocument() works its controls from a timer.
class TestFileDialogs : public QObject
{
    Q_OBJECT

private:
    // Made anew for each test, because the dialog routines read the lists of its file panel and
    // its active document.
    std::unique_ptr<frmMain> m_main;
    // The folder the main window's file panel shows: the panel stores its
    // folder into path_open whenever it refills.
    QTemporaryDir m_panelFolder;
    // The folder settings end with a slash, which QTemporaryDir::path() leaves out. Without it the
    // comparisons with path_open would fail.
    QString panelFolder() const { return m_panelFolder.path() + QLatin1Char('/'); }
    // Requests in the order in which the dialogs were shown. The size tells how often a dialog
    // came up, and entry 1 is the one shown a second time.
    QList<SystemDialogs::Request> m_requests;
    // The system dialogs' answers in turn; once used up, `m_answer`.
    QList<SystemDialogs::Answer> m_answers;
    // A default answer means that the dialog was cancelled. As the fallback it also ends a dialog
    // that is shown again after the queue has run out.
    SystemDialogs::Answer m_answer;

    // References to program-wide objects, not copies: what a test writes through r() and s() is
    // what the dialog routines find.
    static mdlFile::FileDialogResults &r() { return mdlFile::fileDialogResults(); }
    static ProgramSettings &s() { return programSettings(); }

    // The file panel's lists: a heading at position 0, then the entries.
    void fillFilePanelLists()
    {
        // With the heading at position 0, a list position equals the type's index in FileFilters.
        // Position 3 is therefore XML in both.
        m_main->cmbFilter->AddItem(QStringLiteral("ТИП ФАЙЛОВ:"));
        for (qsizetype t = 1; t < programTables().FileFilters.size(); ++t)
            m_main->cmbFilter->AddItem(programTables().FileFilters[t].name);
        // Both code page lists get the same items, so position 1 is Windows-1251 and position 2 is
        // KOI8-R in either of them.
        for (ComboBox *codes : {m_main->cmbCode, m_main->cmbCode2}) {
            for (const char *item : {"КОДИРОВКА:", "Windows-1251", "KOI8-R", "CP866"})
                codes->AddItem(QString::fromUtf8(item));
        }
    }

    // Makes document 1 the active document, named `name`.
    void activateDocumentNamed(const QString &name)
    {
        // The table was cleared by init(), so the first call gives number 1. No document window is
        // made: a record and the active number are enough for the dialog to find the document's
        // type.
        const int n = mdlFile::AppendDocument();
        documentTable().document_records[n].file_name = name;
        m_main->document_active = n;
    }

private slots:
    // Order matters here: settings and tables are put back first, then the main window is built on
    // them, then its panel is pointed at the empty temporary folder and filled. The hook comes
    // last and refers to this object, so cleanup() has to remove it.
    void init()
    {
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        recentJournals() = RecentJournals{};
        mdlFile::ClearDocumentTable();
        r() = mdlFile::FileDialogResults{};
        UseFileTypes();
        UseLanguages();
        m_main = std::make_unique<frmMain>();
        // A remembered filter past the end keeps the heading when it is chosen.
        programSettings().filter_main = QStringLiteral("999");
        m_main->cmbDrive->setPath(panelFolder());
        m_main->trvDir->setPath(panelFolder());
        m_main->lstDirFiles->setPath(panelFolder());
        fillFilePanelLists();
        m_requests.clear();
        m_answers.clear();
        m_answer = SystemDialogs::Answer{};
        // Queued answers go first, one per dialog. Once the queue is empty, `m_answer` serves for
        // as many further dialogs as come up.
        SystemDialogs::installTestHook([this](const SystemDialogs::Request &request) {
            m_requests.append(request);
            return m_answers.isEmpty() ? m_answer : m_answers.takeFirst();
        });
    }

    // The save dialog is deleted while the main window it was loaded for still exists. Deleting a
    // null pointer does nothing, so a test that left no dialog behind needs no special case.
    void cleanup()
    {
        SystemDialogs::removeTestHook();
        delete fileSaveDialog();
        m_main.reset();
        mdlFile::ClearDocumentTable();
        languageTables() = LanguageTables{};
    }

    // ---- File types ---------------------------------------------------------

    void filterPatterns()
    {
        // The separator is built from a character, because a "\0" inside a C string literal would
        // end the text there. Each type gives its name, a separator, its patterns joined by
        // semicolons, and another separator. "Bare" has no patterns, which leaves two separators
        // in a row, and the word "*" turns into "*.*".
        const QString nul(QChar(u'\0'));
        QCOMPARE(mdlFile::GetFilterPatterns(),
                 "HTML" + nul + "*.html;*.htm" + nul + "All" + nul + "*.*" + nul + "XML" + nul + "*.xml"
                     + nul + "Bare" + nul + nul + "HTML again" + nul + "*.shtml" + nul);
        // With the placeholder alone there is no type to list, so the result is empty, without
        // even a separator.
        programTables().FileFilters = {FileFilterEntry{}};
        QCOMPARE(mdlFile::GetFilterPatterns(), QString());
    }

    // The position counts from 0, one less than the type's number. HTML is named by types 1 and 5,
    // and the later one wins: 5 - 1 = 4. Text is type 2 and gives 1. An unmatched language gives
    // 0, which is also the position of the first type, so the result alone does not tell the two
    // apart.
    void fileTypeOfLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("position");
        QTest::newRow("two types: the later one") << 1 << 4;
        QTest::newRow("the second type") << 2 << 1;
        QTest::newRow("no type names it") << 3 << 0;
        QTest::newRow("no such language") << 9 << 0;
        QTest::newRow("negative") << -1 << 0;
    }

    void fileTypeOfLanguage()
    {
        QFETCH(int, language);
        QFETCH(int, position);
        QCOMPARE(mdlFile::GetFileTypeOfLanguage(language), position);
    }

    void typePatterns_data()
    {
        QTest::addColumn<int>("listIndex");
        QTest::addColumn<QStringList>("expected");
        // The list as it was before the call. Rows that expect it show that the heading, a type
        // without words and an empty selection leave the caller's list untouched.
        const QStringList before{"keep"};
        QTest::newRow("a type") << 1 << QStringList{"html", "htm"};
        QTest::newRow("the catch-all type") << 2 << QStringList{"*"};
        QTest::newRow("the heading") << 0 << before;
        QTest::newRow("a type without words") << 4 << before;
        QTest::newRow("nothing selected") << -1 << before;
    }

    void typePatterns()
    {
        QFETCH(int, listIndex);
        QFETCH(QStringList, expected);
        // Position -1 clears the selection.
        m_main->cmbFilter->setListIndex(listIndex);
        QStringList patterns{"keep"};
        mdlFile::GetTypePatterns(patterns, m_main->cmbFilter, 2);
        QCOMPARE(patterns, expected);
        // The second call gets the list that the first one left. Without a list control the
        // content is replaced by the catch-all word and not added to, so {"html", "htm"} becomes
        // {"*"}.
        mdlFile::GetTypePatterns(patterns, nullptr, 2);
        QCOMPARE(patterns, QStringList{"*"});
    }

    // ---- Open dialog --------------------------------------------------------

    void openDialogKinds_data()
    {
        // Code pages are offered for kind 1 alone. An unknown kind still shows the dialog, with an
        // empty title, unlike ShowSaveDialog(), which refuses one.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("withCode");
        QTest::newRow("documents") << 1 << "Открытие файла" << true;
        QTest::newRow("projects") << 2 << "Открытие проекта" << false;
        QTest::newRow("a file to insert") << 3 << "Выбор файла" << false;
        QTest::newRow("unknown kind") << 7 << "" << false;
    }

    // A cancelled dialog: no paths, the folders as they were, the file
    // panel's code pages as the defaults.
    void openDialogKinds()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(bool, withCode);
        // The two folders differ and path_os_equal is on, so a folder stored in spite of the
        // cancel would show in at least one of them.
        s().path_open = panelFolder();
        s().path_save = QStringLiteral("/save/");
        s().path_os_equal = true;
        // Different positions in the two lists, so that a mix-up of the file's and the editor's
        // code page would be noticed.
        m_main->cmbCode->setListIndex(2);
        m_main->cmbCode2->setListIndex(1);
        m_main->cmbFilter->setListIndex(3);
        // A result left by an earlier dialog. The cancelled one has to clear it down to the empty
        // entry at position 0.
        r().open_files = QStringList{QString(), "/old/a.txt"};

        QVERIFY(!mdlFile::ShowOpenDialog(kind, QStringLiteral("/start/")));
        QCOMPARE(m_requests.size(), 1);
        const SystemDialogs::Request &request = m_requests.front();
        QCOMPARE(request.kind, SystemDialogs::Request::Kind::Open);
        QCOMPARE(request.title, title);
        // The dialog opens in the folder passed by the caller, not in the remembered path_open.
        QCOMPARE(request.folder, QStringLiteral("/start/"));
        QCOMPARE(request.filterIndex, 3);
        // Five types without the placeholder, so the first filter is type 1 while filterIndex
        // still counts from 1.
        QCOMPARE(request.filters.size(), 5);
        QCOMPARE(request.filters.front().patterns, QStringLiteral("*.html;*.htm"));
        QCOMPARE(r().open_with_code, withCode);
        QVERIFY(!r().dialog_ok);
        // The lists of results keep an empty entry at position 0 even without files, so a loop
        // over them starts at 1.
        QCOMPARE(r().open_files, QStringList{QString()});
        QCOMPARE(r().open_names, QStringList{QString()});
        QCOMPARE(r().open_code_file, 2);
        QCOMPARE(r().open_code_view, 1);
        QCOMPARE(s().path_open, panelFolder());
        QCOMPARE(s().path_save, QStringLiteral("/save/"));
        QCOMPARE(m_main->cmbFilter->ListIndex(), 3);
    }

    void openDialogWithThreeFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + QLatin1Char('/');
        QStringList chosen;
        for (const char *name : {"one.html", "two.xml", "three.txt"}) {
            // Opening for writing creates an empty file, which is closed when `file` goes out of
            // scope at the end of the round.
            QFile file(folder + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            chosen.append(file.fileName());
        }
        s().path_os_equal = true;
        m_main->cmbFilter->setListIndex(0); // the heading
        // The fields are: confirmed, the chosen paths, and the number of the type chosen in the
        // dialog.
        m_answer = {true, chosen, 3};

        QVERIFY(mdlFile::ShowOpenDialog(1, folder));
        QCOMPARE(m_requests.front().filterIndex, 0);
        QVERIFY(r().dialog_ok);
        // The empty entry comes first, so open_files[1] is one.html and open_names[1] is its bare
        // name. Both lists keep the order of the answer.
        QCOMPARE(r().open_files, QStringList{QString()} + chosen);
        QCOMPARE(r().open_names, QStringList({"", "one.html", "two.xml", "three.txt"}));
        QCOMPARE(s().path_open, folder);
        // path_save follows path_open because path_os_equal is on.
        QCOMPARE(s().path_save, folder);
        QCOMPARE(m_main->cmbFilter->ListIndex(), 3); // the type chosen in the dialog
        QCOMPARE(r().open_code_file, 0);
    }

    // ---- Save dialog --------------------------------------------------------

    void saveDialogUnknownKind_data()
    {
        // The known kinds are 1 to 5, and these two values lie just outside them.
        QTest::addColumn<int>("kind");
        QTest::newRow("0") << 0;
        QTest::newRow("6") << 6;
    }

    void saveDialogUnknownKind()
    {
        QFETCH(int, kind);
        // Results of an earlier save. The refused call returns false before it resets anything, so
        // save_ok stays true. After an unknown kind the return value is what counts, not save_ok.
        r().save_ok = true;
        r().save_path = QStringLiteral("/a/b.html");
        r().save_code_file = 2;
        s().path_save = QStringLiteral("/kept/");
        QVERIFY(!mdlFile::ShowSaveDialog(kind, QStringLiteral("/x/y.html"), QStringLiteral("y.html")));
        QVERIFY(m_requests.isEmpty());
        QVERIFY(r().save_ok);
        QCOMPARE(r().save_path, QStringLiteral("/a/b.html"));
        QCOMPARE(r().save_code_file, 2);
        QCOMPARE(s().path_save, QStringLiteral("/kept/"));
    }

    void saveDialogCancelled()
    {
        // Preset so that the reset to 0 can be seen. A confirmed dialog keeps this value, as
        // saveDialogConfirmed() shows.
        r().save_code_file = 3;
        s().path_save = QStringLiteral("/kept/");
        QVERIFY(!mdlFile::ShowSaveDialog(1, QStringLiteral("/docs/page.html"), QStringLiteral("page.html")));
        QCOMPARE(m_requests.size(), 1);
        // The folder is cut from the proposed path, slash included, while the name comes from its
        // own argument.
        QCOMPARE(m_requests.front().folder, QStringLiteral("/docs/"));
        QCOMPARE(m_requests.front().name, QStringLiteral("page.html"));
        QVERIFY(!r().save_ok);
        QCOMPARE(r().save_path, QString());
        QCOMPARE(r().save_folder, QString());
        QCOMPARE(r().save_name, QString());
        QCOMPARE(r().save_code_file, 0);
        QCOMPARE(s().path_save, QStringLiteral("/kept/"));
        QCOMPARE(RecentJournalCount(recentJournals().RecentFiles), 0);
    }

    void saveDialogConfirmed_data()
    {
        // Both type columns count from 1. An extension is added when the part after the last slash
        // has no dot: "/chosen.d/page" with type 3 becomes "/chosen.d/page.xml". A name with a dot
        // stays even if its extension does not belong to the type, as "page.txt" under HTML.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("typeShown");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("typeChosen");
        QTest::addColumn<QString>("path");

        // Kinds 1 and 2 show the type of the active document (page.htm),
        // kinds 3 and 4 that of the element selected in the project tree
        // (none: the catch-all type), kind 5 that of the proposed project
        // name (project.xml).
        QTest::newRow("name without a dot gets the default extension")
            << 1 << "Сохранение файла" << 1 << "/chosen/page" << 1 << "/chosen/page.html";
        QTest::newRow("name with a dot stays")
            << 2 << "Сохранение копии файла" << 1 << "/chosen/page.txt" << 1 << "/chosen/page.txt";
        QTest::newRow("a dot in the folder does not count")
            << 1 << "Сохранение файла" << 1 << "/chosen.d/page" << 3 << "/chosen.d/page.xml";
        QTest::newRow("project")
            << 3 << "Сохранение проекта" << 2 << "/chosen/site.xml" << 3 << "/chosen/site.xml";
        QTest::newRow("copy of a project")
            << 4 << "Сохранение копии проекта" << 2 << "/chosen/copy.xml" << 3 << "/chosen/copy.xml";
        QTest::newRow("new project")
            << 5 << "Создание проекта" << 3 << "/chosen/new" << 3 << "/chosen/new.xml";
    }

    // The chosen path and its name and folder come back, the folder is the
    // one the user chose (not the proposal's), both remembered folders follow
    // it, and the path becomes the newest recent file.
    void saveDialogConfirmed()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(int, typeShown);
        QFETCH(QString, chosen);
        QFETCH(int, typeChosen);
        QFETCH(QString, path);
        // "htm" is a word of type 1, which explains typeShown 1 for kinds 1 and 2. The completed
        // name still gets "html", the type's default extension.
        activateDocumentNamed(QStringLiteral("page.htm"));
        s().path_os_equal = true;
        r().save_code_file = 3;
        m_answer = {true, {chosen}, typeChosen};

        QVERIFY(mdlFile::ShowSaveDialog(kind, QStringLiteral("/proposed/page.htm"), QStringLiteral("page.htm")));
        QCOMPARE(m_requests.size(), 1);
        const SystemDialogs::Request &request = m_requests.front();
        QCOMPARE(request.kind, SystemDialogs::Request::Kind::Save);
        QCOMPARE(request.title, title);
        QCOMPARE(request.folder, QStringLiteral("/proposed/"));
        QCOMPARE(request.name, QStringLiteral("page.htm"));
        QCOMPARE(request.filterIndex, typeShown);
        QVERIFY(r().save_ok);
        QCOMPARE(r().save_path, path);
        // Name and folder are derived by cutting after the last slash: "/chosen/page.html" gives
        // "page.html" and "/chosen/".
        QCOMPARE(r().save_name, path.mid(path.lastIndexOf(u'/') + 1));
        QCOMPARE(r().save_folder, path.left(path.lastIndexOf(u'/') + 1));
        QCOMPARE(r().save_code_file, 3);
        QCOMPARE(s().path_save, r().save_folder);
        QCOMPARE(s().path_open, r().save_folder);
        QCOMPARE(NewestRecentFile(), path);
    }

    // The system dialog's name gets the chosen type's extension before it is
    // written; the question about an existing file is about that completed
    // path. "No" leaves the file alone and shows the dialog again, on the
    // completed name.
    void systemSaveDialogAsksAboutTheCompletedPath_data()
    {
        // On disk are victim.html and runscript. "runscript" with type 2 is completed to
        // runscript.txt, which does not exist, so no question comes. Rows without a question
        // answer No, so that a question asked by mistake would block the save and fail the row.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::addColumn<MessageBox::Answer>("answer");
        QTest::addColumn<QString>("askedAbout"); // "" for no question
        QTest::addColumn<QStringList>("again");  // the dialog shown again: folder and name
        QTest::addColumn<QString>("path");       // "" for no path chosen
        using A = MessageBox::Answer;
        QTest::newRow("completed name exists, Yes")
            << "victim" << 1 << A::Yes << "victim.html" << QStringList() << "victim.html";
        QTest::newRow("completed name exists, No")
            << "victim" << 1 << A::No << "victim.html" << QStringList{"", "victim.html"} << "";
        QTest::newRow("name with a dot exists")
            << "victim.html" << 2 << A::No << "victim.html" << QStringList{"", "victim.html"} << "";
        QTest::newRow("typed name exists, completed name does not")
            << "runscript" << 2 << A::No << "" << QStringList() << "runscript.txt";
        QTest::newRow("nothing there")
            << "fresh" << 3 << A::No << "" << QStringList() << "fresh.xml";
    }
    void systemSaveDialogAsksAboutTheCompletedPath()
    {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(MessageBox::Answer, answer);
        QFETCH(QString, askedAbout);
        QFETCH(QStringList, again);
        QFETCH(QString, path);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + QLatin1Char('/');
        for (const char *name : {"victim.html", "runscript"}) {
            QFile file(folder + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("old") == 3);
        }
        s().dialogsave_standard = true;
        // One confirmed answer is queued. If the dialog is shown again it falls back to the
        // cancelling `m_answer`; a second confirmation would bring up the same question again and
        // again.
        m_answers = {{true, {folder + typed}, type}};
        QList<MessageBox::Request> asked;
        // The hook refers to local variables, so it must not outlive this function.
        MessageBox::installTestHook([&](const MessageBox::Request &request) {
            asked.append(request);
            return answer;
        });

        const bool saved =
            mdlFile::ShowSaveDialog(1, folder + QStringLiteral("page.htm"), QStringLiteral("page.htm"));
        // Removed before the first comparison, because a failing QCOMPARE returns at once and
        // would leave a hook that refers to dead variables.
        MessageBox::removeTestHook();
        QCOMPARE(saved, !path.isEmpty());
        QCOMPARE(r().save_path, path.isEmpty() ? QString() : folder + path);
        if (askedAbout.isEmpty()) {
            QCOMPARE(asked.size(), 0);
        } else {
            QCOMPARE(asked.size(), 1);
            QCOMPARE(asked[0].text, QStringLiteral("Файл ") + folder + askedAbout
                                        + QStringLiteral(" уже существует.\r\nПерезаписать файл?"));
            QCOMPARE(asked[0].buttons, MessageBox::Buttons::YesNo);
            // No is preset, so that a hasty Enter does not overwrite the file.
            QCOMPARE(asked[0].defaultButton, MessageBox::Answer::No);
        }
        QCOMPARE(m_requests.size(), again.isEmpty() ? 1 : 2);
        if (!again.isEmpty()) {
            // again[0] is relative to the temporary folder, so "" means the same folder as before.
            QCOMPARE(m_requests[1].folder, folder + again[0]);
            QCOMPARE(m_requests[1].name, again[1]);
            QCOMPARE(m_requests[1].filterIndex, type);
        }
    }

    // The own dialog for a document presets the code page that save_code
    // chooses (the file's, the editor's, or the last choice kept), the type
    // of the document's language, and opens in the document's own folder;
    // a document never saved gives no folder.
    void ownSaveDialogForADocument_data()
    {
        // codeShown is a code page number, but typeShown is a list position counted from 0.
        // Language 1 is HTML, whose later type 5 gives 4; language 2 gives 1; CSS has no type and
        // gives 0.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("save_code");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("codeShown");
        QTest::addColumn<int>("typeShown");
        // The document is in code page 2 on disk and 3 in the editor; the
        // dialog's list last showed code page 1.
        QTest::newRow("save as, the file's code page") << 1 << 1 << 2 << true << 2 << 1;
        QTest::newRow("save copy, the editor's code page") << 2 << 2 << 1 << true << 3 << 4;
        QTest::newRow("the last choice kept") << 1 << 3 << 3 << true << 1 << 0;
        QTest::newRow("never saved") << 1 << 2 << 2 << false << 3 << 1;
    }
    void ownSaveDialogForADocument()
    {
        QFETCH(int, kind);
        QFETCH(int, save_code);
        QFETCH(int, language);
        QFETCH(bool, saved);
        QFETCH(int, codeShown);
        QFETCH(int, typeShown);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = dir.path() + QStringLiteral("/docs/");
        QVERIFY(QDir().mkpath(folder));
        // The placeholder and three code pages, so that pages 1 to 3 can be chosen.
        programTables().CodePages = {CodePageEntry{}, CodePageEntry{}, CodePageEntry{},
                                     CodePageEntry{}};
        s().dialogsave_standard = false;
        s().save_code = save_code;
        // A folder other than the document's, so that the change to the document's folder can be
        // seen.
        s().path_save = panelFolder();
        // The dialog is loaded before it is shown, in order to give its list a last choice.
        // Position 0 is code page 1.
        frmFileSave::LoadHidden(m_main.get())->cmbCode->setListIndex(0);
        activateDocumentNamed(QStringLiteral("page.htm"));
        DocumentRecord &document = documentTable().document_records[m_main->document_active];
        document.file_path = saved ? folder + document.file_name : QString();
        document.code_file = 2;
        document.code_view = 3;
        document.syntax = language;

        // Start values that no row expects. If the timer did not run while the dialog was open,
        // the comparisons would fail.
        int code = -1;
        int type = -1;
        QString pathSave = QStringLiteral("unset");
        QString listed = QStringLiteral("unset");
        // ShowSaveDialog() does not return until its dialog is closed, so the steps are queued
        // beforehand and run in the dialog's event loop. The click at the end is essential:
        // without it the test would wait forever.
        QTimer::singleShot(0, [&] {
            frmFileSave *dialog = fileSaveDialog();
            code = dialog->cmbCode->isVisible() ? dialog->cmbCode->ListIndex() + 1 : 0;
            type = dialog->cmbFilter->ListIndex();
            // Read while the dialog is open, since a confirmed save stores the folder again.
            pathSave = s().path_save;
            listed = dialog->lstDirFiles->Path();
            dialog->txtFileName->setText(QStringLiteral("copy"));
            // Without a folder the dialog cannot save, so that one is cancelled.
            (saved ? dialog->cmmSave : dialog->cmmCancel)->click();
        });
        QCOMPARE(mdlFile::ShowSaveDialog(kind, document.file_path, document.file_name), saved);
        QCOMPARE(code, codeShown);
        QCOMPARE(type, typeShown);
        QCOMPARE(pathSave, saved ? folder : QString());
        QCOMPARE(listed, pathSave);
        if (saved) {
            QCOMPARE(r().save_code_file, codeShown);
            // The list position counts from 0 and the table from 1, hence the + 1. Position 4 is
            // FileFilters[5], so "copy" is saved as "copy.shtml".
            QCOMPARE(r().save_path, folder + QStringLiteral("copy.")
                                        + programTables().FileFilters[typeShown + 1].default_ext);
        }
    }

    // A document never saved proposes no folder; the dialog's folder then
    // becomes the remembered one.
    void saveDialogWithoutProposedFolder()
    {
        // A remembered folder that must not be offered: the request's folder stays empty and does
        // not fall back to this one.
        s().path_save = QStringLiteral("/kept/");
        const QString openBefore = s().path_open;
        m_answer = {true, {QStringLiteral("/chosen/untitled1.html")}, 1};
        QVERIFY(mdlFile::ShowSaveDialog(1, QString(), QStringLiteral("untitled1.html")));
        QCOMPARE(m_requests.front().folder, QString());
        QCOMPARE(m_requests.front().filterIndex, 2); // no active document: the catch-all type
        QCOMPARE(r().save_folder, QStringLiteral("/chosen/"));
        QCOMPARE(s().path_save, QStringLiteral("/chosen/"));
        QCOMPARE(s().path_open, openBefore); // path_os_equal is off
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below for the
// meta-object to be defined.
QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
