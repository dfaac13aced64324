// Creating documents from new-file kinds and templates, opening files in
// every code page, files that are open already or cannot be read, opening the
// files of a folder, the report of opened files and the file types.

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/RecentJournals.h"
#include "core/SimpleTables.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageApply.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"
#include "documents/frmContent.h"
#include "filebrowse/frmFileNew.h"
#include "mainwindow/frmMain.h"
#include "platform/AnsiCodec.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"

#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <memory>

#include <unistd.h>

namespace {

const QString kRussian = QStringLiteral("Съешь же ещё этих мягких французских булок,\r\nда выпей чаю.");

// `text` (characters of the first code page, Windows-1251) as the bytes of
// code page `page`: each byte replaced by the byte of the same row.
QByteArray InCodePage(const QString &text, int page)
{
    const QVector<CodePageEntry> &pages = programTables().CodePages;
    QByteArray out;
    for (QChar c : text) {
        const int byte = AnsiCodec::toAnsi(c);
        const qsizetype row = pages.at(1).bytes.indexOf(byte);
        out.append(char(row > 0 && byte >= 0x80 ? pages.at(page).bytes.at(row) : byte));
    }
    return out;
}

} // namespace

class TestDocumentOpen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<frmMain> m_frame;
    QList<MessageBox::Request> m_boxes;

    static DocumentRecord &record(int n) { return documentTable().document_records[n]; }
    static frmContent *window(int n) { return documentTable().documents.value(n); }
    static int last() { return mdlFile::LastDocumentNumber(); }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_folder->filePath(QStringLiteral("files/") + name);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

    static QString newestRecentFile()
    {
        const QVector<RecentEntry> &journal = recentJournals().RecentFiles;
        return journal.size() > 1 ? journal.last().path() : QString();
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        recentJournals() = RecentJournals{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        mdlLoad::LoadFiltersFiles(programPaths().file_filtersfiles);
        languageTables() = LanguageTables{};
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
        QVERIFY(mdlLanguage::FindLanguage(QStringLiteral("HTML")) > 0);
        mdlFile::ClearDocumentTable();
        m_boxes.clear();
        MessageBox::installTestHook([this](const MessageBox::Request &request) {
            m_boxes.append(request);
            return MessageBox::Answer::Ok;
        });
        m_frame = std::make_unique<frmMain>();
        m_frame->resize(900, 700);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        ProgramLoaded() = true;
    }

    void cleanup()
    {
        ProgramLoaded() = false;
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        MessageBox::removeTestHook();
        m_folder.reset();
    }

    // ---- New documents ------------------------------------------------------------

    void newDocumentsAreNumbered()
    {
        mdlFile::NewDocument(QStringLiteral("style"), QStringLiteral("css"), QStringLiteral("CSS"), false);
        mdlFile::NewDocument(QStringLiteral("text"), QStringLiteral("txt"), QStringLiteral("Text"), false);
        for (int expected : {3, 4}) {
            mdlFile::NewDocument(QStringLiteral("new"), QStringLiteral("html"), QStringLiteral("HTML"),
                                 true);
            QCOMPARE(last(), expected);
            const DocumentRecord &r = record(expected);
            QCOMPARE(r.file_name, QStringLiteral("new%1.html").arg(expected));
            QCOMPARE(r.file_path, QString());
            QCOMPARE(r.state, 0);
            QCOMPARE(r.code_file, 1);
            QCOMPARE(r.code_view, 1);
            QCOMPARE(r.syntax, mdlLanguage::FindLanguage(QStringLiteral("HTML")));
            QVERIFY(!r.closed);
            // The preview copy is named after the base name, not the numbered one.
            const QString preview =
                programPaths().folder_tmp + QStringLiteral("~%1~new.html").arg(expected);
            QCOMPARE(window(expected)->filetmp_path, preview);
            QVERIFY(QFileInfo::exists(preview));
            QCOMPARE(window(expected)->txtContent->text(), QString());
            QCOMPARE(m_frame->document_active, expected);
        }
        // A kind without an extension still gets the dot after its number.
        mdlFile::NewDocument(QStringLiteral("note"), QString(), QStringLiteral("Text"), true);
        QCOMPARE(record(last()).file_name, QStringLiteral("note5."));
        QVERIFY(m_boxes.isEmpty());
    }

    void newDocumentFromTemplate()
    {
        const QString text = QStringLiteral("<!DOCTYPE html>\r\n<title>Пример</title>\r\n");
        m_folder->writeAnsi(QStringLiteral("templates/sample.html"), text);
        mdlFile::NewDocumentFromTemplate(QStringLiteral("index"), QStringLiteral("html"),
                                         QStringLiteral("HTML"), QStringLiteral("sample.html"), true);
        QCOMPARE(last(), 1);
        QCOMPARE(record(1).file_name, QStringLiteral("index1.html"));
        QCOMPARE(record(1).state, 0);
        QCOMPARE(window(1)->txtContent->text(), text);
        QCOMPARE(window(1)->filetmp_path, programPaths().folder_tmp + QStringLiteral("~1~index.html"));
    }

    void missingTemplateCreatesNothing()
    {
        mdlFile::NewDocumentFromTemplate(QStringLiteral("index"), QStringLiteral("html"),
                                         QStringLiteral("HTML"), QStringLiteral("gone.html"), true);
        QCOMPARE(last(), 0);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.at(0).text, QStringLiteral("К сожалению, требуемый шаблон не найден.\r\n"
                                                     "Проверьте настройки шаблонов."));
        QCOMPARE(m_boxes.at(0).title, QStringLiteral("Ошибка чтения"));
        QCOMPARE(m_boxes.at(0).icon, MessageBox::Icon::Critical);
        QCOMPARE(m_frame->tbsFiles->Key(1), QStringLiteral("nothing"));
    }

    void newDialogClosesOnlyWhenADocumentIsMade()
    {
        QPointer<frmFileNew> dialog = new frmFileNew(m_frame.get());
        dialog->show();
        mdlFile::NewDocumentFromTemplate(QStringLiteral("index"), QStringLiteral("html"),
                                         QStringLiteral("HTML"), QStringLiteral("gone.html"), true);
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(fileNewDialog(), dialog.data());

        mdlFile::NewDocument(QStringLiteral("new"), QStringLiteral("html"), QStringLiteral("HTML"), true);
        QCOMPARE(last(), 1);
        QCOMPARE(fileNewDialog(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
    }

    // ---- Opening files --------------------------------------------------------------

    void opensInEveryCodePage_data()
    {
        QTest::addColumn<int>("filePage");
        QTest::addColumn<int>("viewPage");
        QTest::addColumn<int>("shownPage"); // the code page of the text the editor shows
        // codes.txt of the program folder lists six code pages.
        for (int page = 1; page <= 6; ++page)
            QTest::addRow("file in %d", page) << page << 1 << 1;
        QTest::newRow("no code pages given") << 0 << 0 << 1;
        QTest::newRow("past the table") << 99 << 99 << 1;
        QTest::newRow("shown in KOI8-R") << 1 << 2 << 2;
        QTest::newRow("equal pages") << 3 << 3 << 3;
    }
    void opensInEveryCodePage()
    {
        QFETCH(int, filePage);
        QFETCH(int, viewPage);
        QFETCH(int, shownPage);
        QCOMPARE(programTables().CodePages.size(), 7);
        const int stored = filePage >= 1 && filePage <= 6 ? filePage : 1;
        const QString path = writeFile(QStringLiteral("page.html"), InCodePage(kRussian, stored));
        QVERIFY(mdlFile::OpenFileByPath(path, filePage, viewPage));
        QCOMPARE(last(), 1);
        const DocumentRecord &r = record(1);
        QCOMPARE(r.file_name, QStringLiteral("page.html"));
        QCOMPARE(r.file_path, path);
        QCOMPARE(r.state, 2);
        QCOMPARE(r.code_file, stored);
        QCOMPARE(r.code_view, viewPage >= 1 && viewPage <= 6 ? viewPage : 1);
        QCOMPARE(r.syntax, mdlLanguage::FindLanguage(QStringLiteral("HTML")));
        const QString shown = AnsiCodec::decode(InCodePage(kRussian, shownPage));
        QCOMPARE(window(1)->txtContent->text(), shown);
        QCOMPARE(window(1)->Caption(), QStringLiteral("page.html"));
        // The preview copy holds the editor's text.
        QCOMPARE(window(1)->filetmp_path, programPaths().folder_tmp + QStringLiteral("~1~page.html.html"));
        QCOMPARE(m_folder->readAnsi(QStringLiteral("tmp/~1~page.html.html")), shown);
        QCOMPARE(newestRecentFile(), path);
        QVERIFY(m_boxes.isEmpty());
    }

    // The preview copy written at open is a file of its own: a link put at its
    // name is replaced, and the file it led to keeps its bytes.
    void openReplacesALinkAtThePreviewCopy_data()
    {
        QTest::addColumn<bool>("symbolic");
        QTest::newRow("symbolic link") << true;
        QTest::newRow("hard link") << false;
    }
    void openReplacesALinkAtThePreviewCopy()
    {
        QFETCH(bool, symbolic);
        const QString other = writeFile(QStringLiteral("other.txt"), "user's own");
        const QString copy = programPaths().folder_tmp + QStringLiteral("~1~page.html.html");
        QVERIFY(QDir().mkpath(programPaths().folder_tmp));
        QVERIFY(symbolic ? QFile::link(other, copy)
                         : ::link(QFile::encodeName(other).constData(), QFile::encodeName(copy).constData()) == 0);
        const QString path = writeFile(QStringLiteral("page.html"), "<p>page</p>");
        QVERIFY(mdlFile::OpenFileByPath(path, 1, 1));
        QCOMPARE(m_folder->readAnsi(QStringLiteral("files/other.txt")), QStringLiteral("user's own"));
        QCOMPARE(m_folder->readAnsi(QStringLiteral("tmp/~1~page.html.html")), QStringLiteral("<p>page</p>"));
    }

    void emptyFileOpensAsAnEmptyDocument()
    {
        const QString path = writeFile(QStringLiteral("empty.txt"), QByteArray());
        QVERIFY(mdlFile::OpenFileByPath(path, 0, 0));
        QCOMPARE(record(1).state, 2);
        QCOMPARE(window(1)->txtContent->text(), QString());
        QCOMPARE(record(1).syntax, mdlLanguage::FindLanguage(QStringLiteral("Text")));
    }

    void alreadyOpenFileGetsTheFocus()
    {
        const QString first = writeFile(QStringLiteral("a.html"), "a");
        const QString second = writeFile(QStringLiteral("b.html"), "b");
        QVERIFY(mdlFile::OpenFileByPath(first, 0, 0));
        QVERIFY(mdlFile::OpenFileByPath(second, 0, 0));
        QCOMPARE(m_frame->document_active, 2);
        QCOMPARE(newestRecentFile(), second);

        QVERIFY(!mdlFile::OpenFileByPath(first, 0, 0));
        QCOMPARE(last(), 2);
        QCOMPARE(m_frame->document_active, 1);
        QCOMPARE(newestRecentFile(), first);
        QVERIFY(m_boxes.isEmpty());

        // Once closed, the file opens again under a new number.
        QVERIFY(window(1)->close());
        QVERIFY(mdlFile::OpenFileByPath(first, 0, 0));
        QCOMPARE(last(), 3);
    }

    void unreadableFileGivesTheOpenError_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "gone.html";
        QTest::newRow("a folder") << "folder.html";
    }
    void unreadableFileGivesTheOpenError()
    {
        QFETCH(QString, name);
        QDir().mkpath(m_folder->filePath(QStringLiteral("files/folder.html")));
        const QString path = m_folder->filePath(QStringLiteral("files/") + name);
        QVERIFY(!mdlFile::OpenFileByPath(path, 0, 0));
        QCOMPARE(last(), 0);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.at(0).text, QStringLiteral("Не удается открыть файл:\r\n") + name
                                         + QStringLiteral("\r\nВозможно файл не существует\r\n"
                                                          "или не является текстовым."));
        QCOMPARE(m_boxes.at(0).title, QStringLiteral("Ошибка чтения"));
        QCOMPARE(m_boxes.at(0).icon, MessageBox::Icon::Critical);
        QCOMPARE(m_boxes.at(0).buttons, MessageBox::Buttons::Ok);
    }

    // A file that vanished after its caller looked at it must not become an
    // empty document that stands for the file: a keystroke and a save would
    // write over the file with nothing.
    void vanishedFileMakesNoDocument()
    {
        const QString path = writeFile(QStringLiteral("page.html"), "<p>text</p>");
        QVERIFY(QFile::remove(path));
        QVERIFY(!mdlFile::OpenFileWindow(path, QStringLiteral("page.html"), 0, 0));
        QCOMPARE(last(), 0);
        QCOMPARE(mdlFile::CountOpenDocuments(), 0);
        QCOMPARE(m_boxes.size(), 1);
        QVERIFY(m_boxes.at(0).text.startsWith(QStringLiteral("Не удается открыть файл:\r\npage.html")));
        QCOMPARE(m_frame->tbsFiles->Key(1), QStringLiteral("nothing"));
        // The path entered the journal before the reading, as for any opening.
        QCOMPARE(newestRecentFile(), path);
    }

    void folderFilesOpenAndAreReported()
    {
        const QString a = writeFile(QStringLiteral("a.html"), "a");
        const QString b = writeFile(QStringLiteral("b.HTM"), "b");
        const QString c = writeFile(QStringLiteral("c.html"), "c");
        writeFile(QStringLiteral("d.txt"), "d");
        const QString folder = m_folder->filePath(QStringLiteral("files"));
        // c.html is open already: it is not opened again nor reported.
        QVERIFY(mdlFile::OpenFileByPath(c, 0, 0));
        mdlFile::OpenFileList(folder, {QStringLiteral("html"), QStringLiteral("htm")}, 0, 0);
        QCOMPARE(last(), 3);
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes.at(0).text, QStringLiteral("Были открыты следующие файлы:\r\n") + a
                                         + QStringLiteral("\r\n") + b);
        QCOMPARE(m_boxes.at(0).title, QStringLiteral("Открытие файлов"));
        QCOMPARE(m_boxes.at(0).icon, MessageBox::Icon::Information);

        // One file opened: no report.
        m_boxes.clear();
        mdlFile::OpenFileList(folder, {QStringLiteral("*")}, 0, 0);
        QCOMPARE(last(), 4);
        QCOMPARE(record(4).file_name, QStringLiteral("d.txt"));
        QVERIFY(m_boxes.isEmpty());
    }

    void report_data()
    {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<bool>("created");
        QTest::addColumn<QString>("message"); // "" for none
        QTest::newRow("one path") << QStringList{"", "/a"} << false << "";
        QTest::newRow("empty entries skipped") << QStringList{"", "/a", "", ""} << false << "";
        QTest::newRow("opened") << QStringList{"", "/a", "/b", "/c"} << false
                                << "Были открыты следующие файлы:\r\n/a\r\n/b\r\n/c";
        QTest::newRow("created") << QStringList{"", "new1.html", "new2.css"} << true
                                 << "Были созданы следующие документы:\r\nnew1.html\r\nnew2.css";
    }
    void report()
    {
        QFETCH(QStringList, paths);
        QFETCH(bool, created);
        QFETCH(QString, message);
        mdlFile::NewDocument(QStringLiteral("new"), QStringLiteral("html"), QStringLiteral("HTML"), false);
        mdlFile::NewDocument(QStringLiteral("new"), QStringLiteral("html"), QStringLiteral("HTML"), false);
        m_frame->document_active = 1; // the report gives the active document the focus back
        mdlFile::ShowOpenedFilesReport(paths, created);
        QCOMPARE(m_boxes.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(m_boxes.at(0).text, message);
        QCOMPARE(m_frame->document_active, 1);
    }

    // ---- File types -----------------------------------------------------------------

    void fileTypes_data()
    {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("language");
        QTest::newRow("html") << "html" << 1 << "HTML";
        QTest::newRow("letter case") << "HTM" << 1 << "HTML";
        QTest::newRow("later type") << "svg" << 5 << "XML";
        QTest::newRow("catch-all") << "zzz" << 9 << "Text";
        QTest::newRow("no extension") << "" << 9 << "Text";
    }
    void fileTypes()
    {
        QFETCH(QString, extension);
        QFETCH(int, index);
        QFETCH(QString, language);
        QCOMPARE(mdlFile::GetFileTypeIndexByExt(extension), index);
        QCOMPARE(mdlFile::GetFileTypeByExt(extension), language);
    }

    void unknownTypeWithoutCatchAllTakesTheDefaults()
    {
        programTables().FileFilters.removeLast(); // the "*" type
        QCOMPARE(mdlFile::GetFileTypeIndexByExt(QStringLiteral("zzz")), 0);
        QCOMPARE(mdlFile::GetFileTypeByExt(QStringLiteral("zzz")), QString());
        const QString path = writeFile(QStringLiteral("data.zzz"), "x");
        QVERIFY(mdlFile::OpenFileByPath(path, 0, 0));
        QCOMPARE(record(1).syntax, 0);
    }

    void whitespaceDisplayFromSettingOrLanguage_data()
    {
        QTest::addColumn<bool>("view_space");
        QTest::addColumn<bool>("view_space_reg");
        QTest::addColumn<bool>("languageFlag");
        QTest::addColumn<bool>("shown");
        QTest::newRow("setting kept") << true << true << false << true;
        QTest::newRow("setting kept, off") << false << true << true << false;
        QTest::newRow("language decides") << false << false << true << true;
        QTest::newRow("language decides, off") << true << false << false << false;
    }
    void whitespaceDisplayFromSettingOrLanguage()
    {
        QFETCH(bool, view_space);
        QFETCH(bool, view_space_reg);
        QFETCH(bool, languageFlag);
        QFETCH(bool, shown);
        programSettings().view_space = view_space;
        programSettings().view_space_reg = view_space_reg;
        const int html = mdlLanguage::FindLanguage(QStringLiteral("HTML"));
        languageTables().language_common[html].SpaceTabView = languageFlag;
        mdlFile::NewDocument(QStringLiteral("new"), QStringLiteral("html"), QStringLiteral("HTML"), false);
        QCOMPARE(record(1).view_space, shown);
        const QString path = writeFile(QStringLiteral("page.html"), "x");
        QVERIFY(mdlFile::OpenFileByPath(path, 0, 0));
        QCOMPARE(record(2).view_space, shown);
    }
};

QTEST_MAIN(TestDocumentOpen)
#include "tst_documentopen.moc"
