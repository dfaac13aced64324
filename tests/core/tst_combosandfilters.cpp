/*
 * Checks the mdlLoad helpers that turn the shared file type and code page tables into combo lists,
 * file patterns and default extensions, and that load the document-tab pictures. init() rebuilds
 * the table of three file types before each test, and the tests change it in place where they need
 * another shape. The picture tests need a main frame as well, because LoadTabImages() takes no
 * argument and adds to the imgFiles list of the existing frame.
 */
#include "core/CombosAndFilters.h"
#include "core/DataTables.h"
#include "documents/DocumentTabImages.h"
#include "controls/ComboBox.h"
#include "mainwindow/frmMain.h"

#include "TempProgramFolder.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

// Puts an empty string in front of the extensions, because the first real one is expected at index
// 1. An entry made with no extensions therefore still has a list of one.
FileFilterEntry fileType(const QString &name, const QString &defaultExt, const QStringList &exts)
{
    FileFilterEntry entry;
    entry.name = name;
    entry.default_ext = defaultExt;
    entry.extensions = QStringList{QString()} + exts;
    return entry;
}

CodePageEntry codePage(const QString &name)
{
    CodePageEntry entry;
    entry.name = name;
    return entry;
}

} // namespace

// Combos of the code pages and file types, file patterns, default extensions
// and the document-tab pictures.
class TestCombosAndFilters : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        programTables() = ProgramTables{};
        programTables().FileFilters
            << fileType("Страницы HTML", "html", {"htm", "html"})
            << fileType("Буква", "", {"a"})
            << fileType("Без расширений", "txt", {});
    }

    void pattern_data()
    {
        // n counts from 0 here, whereas GetFilterExtension counts its entries from 1. A number
        // outside the table gives the pattern for every file, not an error.
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("first entry") << 0 << "*.htm;*.html";
        QTest::newRow("single extension") << 1 << "*.a";
        QTest::newRow("no extension") << 2 << "*.*";
        QTest::newRow("past the last entry") << 3 << "*.*";
        QTest::newRow("negative") << -2 << "*.*";
    }
    void pattern()
    {
        QFETCH(int, n);
        QFETCH(QString, pattern);
        QCOMPARE(mdlLoad::GetFilterPattern(n), pattern);
    }

    void singleEmptyExtensionIsEveryFile()
    {
        // The first empty string is the placeholder and the second is an extension that is empty;
        // the result must be "*.*" and not "*.".
        programTables().FileFilters[2].extensions = QStringList{QString(), QString()};
        QCOMPARE(mdlLoad::GetFilterPattern(2), QStringLiteral("*.*"));
    }

    void defaultExtension_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("result");
        // Entry 1 is the first file type, so "html" is added. Entries 0 and 4 lie outside the
        // table of three and leave the path as it is.
        QTest::newRow("added") << 1 << "/docs/page" << "/docs/page.html";
        QTest::newRow("dot in a folder name does not count")
            << 1 << "/my.docs/page" << "/my.docs/page.html";
        QTest::newRow("has an extension") << 1 << "/docs/page.htm" << "/docs/page.htm";
        // A leading dot in the file name is enough to count as an extension, so nothing is added.
        QTest::newRow("hidden name") << 1 << "/docs/.page" << "/docs/.page";
        QTest::newRow("empty default extension") << 2 << "/docs/page" << "/docs/page";
        QTest::newRow("third entry") << 3 << "page" << "page.txt";
        QTest::newRow("entry past the table") << 4 << "/docs/page" << "/docs/page";
        QTest::newRow("entry 0") << 0 << "/docs/page" << "/docs/page";
    }
    void defaultExtension()
    {
        QFETCH(int, entry);
        QFETCH(QString, path);
        QFETCH(QString, result);
        QCOMPARE(mdlLoad::GetFilterExtension(entry, path), result);
    }

    void openErrorText()
    {
        QCOMPARE(mdlLoad::ShowOpenError(QStringLiteral("/a/b.htm")),
                 QStringLiteral("Не удается открыть файл:\r\n/a/b.htm\r\nВозможно файл не "
                                "существует\r\nили не является текстовым."));
    }

    void combosListEveryEntryWithoutSelecting()
    {
        programTables().CodePages << codePage("Windows-1251") << codePage("KOI8-R");
        ComboBox combo;
        combo.AddItem(QStringLiteral("old"));
        combo.setListIndex(0);
        // The spy starts after setListIndex(0), so it counts just the clicks raised by filling.
        // The old item and its selection must go without one.
        QSignalSpy clicks(&combo, &ComboBox::Click);

        mdlLoad::FillComboCodes(combo, QStringLiteral("- "));
        QCOMPARE(combo.ListCount(), 2);
        QCOMPARE(combo.List(0), QStringLiteral("- Windows-1251"));
        QCOMPARE(combo.List(1), QStringLiteral("- KOI8-R"));

        mdlLoad::FillComboFilters(combo, QString());
        QCOMPARE(combo.ListCount(), 3);
        QCOMPARE(combo.List(2), QStringLiteral("Без расширений"));
        QCOMPARE(combo.ListIndex(), -1);
        QCOMPARE(clicks.count(), 0);

        // A table with a single entry is expected to give an empty list, although three entries
        // gave three items.
        programTables().FileFilters.resize(1);
        mdlLoad::FillComboFilters(combo, QString());
        QCOMPARE(combo.ListCount(), 0);
    }

    void tabImagesFollowThePicturesAlreadyThere()
    {
        TempProgramFolder folder;
        // The check on remove() also proves that the folder supplied open.gif, so the gap tested
        // below is real.
        QVERIFY(QFile::remove(folder.filePath(QStringLiteral("services/open.gif"))));
        frmMain frame;
        frame.imgFiles.add(QStringLiteral(":/mainwindow/icons/quillet.svg"));
        const int before = frame.imgFiles.count();
        // One picture is already in the list, so indexes that started again from 1 would be
        // noticed.
        QVERIFY(before >= 1);
        // A leftover index that the load must overwrite with 0, the value for no picture.
        documentTabImages().tabimage_open = 9;

        mdlLoad::LoadTabImages();
        const DocumentTabImages &images = documentTabImages();
        QCOMPARE(images.tabimage_new, before + 1);
        QCOMPARE(images.tabimage_newchange, before + 2);
        QCOMPARE(images.tabimage_open, 0);
        // The missing file uses up no number: openchange directly follows newchange, so three
        // pictures were added and not four.
        QCOMPARE(images.tabimage_openchange, before + 3);
        QCOMPARE(frame.imgFiles.count(), before + 3);
        QCOMPARE(frame.imgFiles.picture(before + 1).size(), QSize(16, 16));
    }

    void aFileThatIsNoPictureGetsNoIndex()
    {
        TempProgramFolder folder;
        // The file exists but holds text, so it can be read and still not be decoded. It gets 0
        // like a missing one, and the next picture takes before + 2.
        folder.writeAnsi(QStringLiteral("services/newchange.gif"), QStringLiteral("не картинка"));
        frmMain frame;
        const int before = frame.imgFiles.count();
        mdlLoad::LoadTabImages();
        QCOMPARE(documentTabImages().tabimage_new, before + 1);
        QCOMPARE(documentTabImages().tabimage_newchange, 0);
        QCOMPARE(documentTabImages().tabimage_open, before + 2);
        QCOMPARE(documentTabImages().tabimage_openchange, before + 3);
    }
};

QTEST_MAIN(TestCombosAndFilters)
#include "tst_combosandfilters.moc"
