// The file list: what a folder shows (folders first, then the files matching
// its own pattern), the events of a change of Path and their order, the
// refusals that raise nothing, going up, refreshing a vanished folder,
// selection by name, right clicks, keys, dragging and the shared view type.

#include "filebrowse/BrowsingState.h"
#include "filebrowse/QuFSOList.h"
#include "filebrowse/QuLibFSO.h"

#include "RawNames.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QMimeData>
#include <QMimeDatabase>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using QuFSOBrowse::KeyRole;

namespace {

// Records every item event of a list as "Event path type".
class Recorder
{
public:
    // The lambdas hold this and are connected without a context object, so they stay connected
    // until the list is destroyed. The list must raise no event once its recorder is gone.
    explicit Recorder(QuFSOList &list)
    {
        QObject::connect(&list, &QuFSOList::ItemClick, [this](const QString &p, int t) { add("Click", p, t); });
        QObject::connect(&list, &QuFSOList::ItemGoto, [this](const QString &p, int t) { add("Goto", p, t); });
        QObject::connect(&list, &QuFSOList::ItemDblClick, [this](const QString &p, int t) { add("Dbl", p, t); });
        QObject::connect(&list, &QuFSOList::ItemRightClick,
                         [this](const QString &p, int t, int x, int y) {
                             add("Right", p, t);
                             // The coordinates are appended to the entry that add has just
                             // written, giving for example "Right /t/note.txt 4 5,6".
                             events.last() += QStringLiteral(" %1,%2").arg(x).arg(y);
                         });
        QObject::connect(&list, &QuFSOList::KeyDown,
                         [this](int code, int shift) { events << QStringLiteral("Key %1 %2").arg(code).arg(shift); });
    }
    QStringList events;

private:
    void add(const char *what, const QString &path, int type)
    {
        // An empty path leaves two spaces in a row, so the drives' view is recorded as "Goto  1".
        // Expected strings have to keep both.
        events << QStringLiteral("%1 %2 %3").arg(QLatin1String(what), path).arg(type);
    }
};

// QVERIFY returns only from the function it stands in, so after a failed open the calling test is
// marked as failed but runs on. The file is closed, and its bytes are flushed, when it goes out of
// scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The single byte written here is what makes the size column read "1" in the tests below.
void touch(const QString &path)
{
    writeFile(path, "x");
}

// Reads the keys from column 0 in row order, so comparing the result checks content and order at
// once. A subfolder's key is its name with "/" at the end, a file's its bare name, and the drive's
// "/".
QStringList keys(const QuFSOList &list)
{
    QStringList out;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        out << list.model()->item(row, 0)->data(KeyRole).toString();
    return out;
}

} // namespace

class TestQuFSOList : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole run, and files that a test adds stay for the later ones. Tests
    // that compare the full content of m_root therefore have to stand before those that add files
    // to it, and A_docs has to stay empty for the tests of an empty folder.
    QTemporaryDir m_dir;
    QString m_root; // ends in "/"

private slots:
    void init()
    {
        // Pattern and view type are shared between lists, so a value set in one test could reach
        // the next. The reset comes before a test makes its lists.
        QuFSOFiles::ResetState();
        QVERIFY(m_dir.isValid());
        m_root = m_dir.path() + QLatin1Char('/');
        QDir().mkpath(m_root + QStringLiteral("b_site/img"));
        QDir().mkpath(m_root + QStringLiteral("A_docs"));
        touch(m_root + QStringLiteral("index.html"));
        touch(m_root + QStringLiteral("Page.HTM"));
        touch(m_root + QStringLiteral("note.txt"));
        touch(m_root + QStringLiteral("noext"));
    }

    void folderShowsFoldersThenFilesWithEventsInOrder()
    {
        QuFSOList list;
        Recorder rec(list);
        list.setPath(m_dir.path()); // without its trailing "/"
        QCOMPARE(list.Path(), m_root);
        // Letter case does not count in the order: Page.HTM comes last, after note.txt, where a
        // plain comparison of character codes would put it before index.html.
        QCOMPARE(keys(list), (QStringList{"A_docs/", "b_site/", "index.html", "noext", "note.txt", "Page.HTM"}));
        // The change of Path is reported first, then the click on the first row, which becomes the
        // selected one.
        QCOMPARE(rec.events, (QStringList{"Goto " + m_root + " 3", "Click " + m_root + "A_docs/ 3"}));

        rec.events.clear();
        list.setPath(m_root);
        // Unlike the combo, the list takes its own folder without the ending "/" as no change.
        list.setPath(m_dir.path());
        list.setPath(m_root + QStringLiteral("missing/"));
        QCOMPARE(rec.events, QStringList());
        QCOMPARE(list.Path(), m_root);
    }

    void emptyPathShowsTheDrives()
    {
        QuFSOList list;
        // A new list shows the drives its empty Path stands for.
        QCOMPARE(list.Path(), QString());
        QVERIFY(keys(list).contains(QStringLiteral("/")));
        list.setPath(m_root);
        Recorder rec(list);
        list.setPath(QString());
        QCOMPARE(list.Path(), QString());
        QVERIFY(keys(list).contains(QStringLiteral("/")));
        QCOMPARE(rec.events.first(), QStringLiteral("Goto  1"));
        // A drive's key is already its full path, so the event carries "/" itself with type 2.
        QCOMPARE(rec.events.at(1), QStringLiteral("Click / 2"));
    }

    // Qt Test runs the test of the same name once for each row added here, with init before each
    // run.
    void patternReadsBackSharedButFiltersItsOwnList_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("html") << "*.htm;*.html" << QStringList{"index.html", "Page.HTM"};
        // noext has no dot and still matches, so "*.*" stands for every file. The row below shows
        // that letter case is ignored, as *.TXT finds note.txt.
        QTest::newRow("every file") << "*.*" << QStringList{"index.html", "noext", "note.txt", "Page.HTM"};
        QTest::newRow("text") << "*.TXT" << QStringList{"note.txt"};
    }

    void patternReadsBackSharedButFiltersItsOwnList()
    {
        QFETCH(QString, pattern);
        QFETCH(QStringList, files);
        QuFSOList list;
        QuFSOList other;
        // The order matters: other sets its pattern first and list sets another after it. The
        // shared value is then the later one, while other must still filter by "*.txt".
        other.setPattern(QStringLiteral("*.txt"));
        list.setPath(m_root);
        list.setPattern(pattern);
        // The pattern applies to files alone; both folders stay, whatever it is.
        QCOMPARE(keys(list), (QStringList{"A_docs/", "b_site/"} + files));
        QCOMPARE(other.Pattern(), pattern);
        // The other list goes on filtering by its own pattern, at a change of
        // Path and at a refresh alike.
        other.setPath(m_root);
        QCOMPARE(keys(other), (QStringList{"A_docs/", "b_site/", "note.txt"}));
        other.Refresh();
        QCOMPARE(keys(other), (QStringList{"A_docs/", "b_site/", "note.txt"}));
        // And the first list by its own, after the other's was set.
        other.setPattern(QStringLiteral("*.html"));
        list.Refresh();
        QCOMPARE(keys(list), (QStringList{"A_docs/", "b_site/"} + files));
    }

    // Subfolders stand in the order of a comparison without regard to letter
    // case, in any script and beyond the 16-bit characters.
    void foldersInOrderWithoutLetterCase()
    {
        // A folder of its own keeps these names out of m_root, whose exact content other tests
        // compare.
        QTemporaryDir dir;
        // The names are chosen for the places where orderings differ. "_x" comes before "a" but
        // after "A", "10" comes before "9" as text, and U+1F600 comes before U+FF01 by 16-bit
        // units but after it by whole code points.
        const QStringList names{"b", "A_", "a", "Ёлка", "ель", "Жук", "ZZ", "_x", "straße", "STRASSE", "\U00010400x",
                                "\U00010429y", "\U0001F600", "\uFF01", "\u00C4", "\u00E4b", "10", "9"};
        for (const QString &name : names)
            QVERIFY(QDir(dir.path()).mkdir(name));
        QStringList expected = names;
        // No two of the names are equal without letter case, so the expected order is the only
        // one, although std::sort is not stable.
        std::sort(expected.begin(), expected.end(),
                  [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
        QStringList folders;
        // The library function is called without a list, and its names come without the "/" that a
        // list's keys carry.
        QVERIFY(QuFSOFiles::FillListFolders(dir.path() + QLatin1Char('/'), folders));
        QCOMPARE(folders, expected);
    }

    void viewTypeIsSharedAndUnknownValuesChangeNothing()
    {
        QuFSOList list;
        QuFSOList other;
        list.setPath(m_root);
        list.setTypeView(4);
        QCOMPARE(other.TypeView(), 4);
        // isHidden tells whether the view itself was hidden. isVisible would be false here in
        // every case, as the list is never shown.
        QVERIFY(!list.detailsView()->isHidden());
        // The report columns of a file: extension and size; of a folder: none.
        const int row = keys(list).indexOf(QStringLiteral("note.txt"));
        QCOMPARE(list.model()->item(row, 1)->text(), QStringLiteral("txt"));
        QCOMPARE(list.model()->item(row, 2)->text(), QStringLiteral("1"));
        QCOMPARE(list.model()->item(0, 1)->text(), QString());
        QCOMPARE(list.model()->item(0, 2)->text(), QString());

        list.setTypeView(7);
        // The unknown value is kept and read back as 7 by both lists, but the view on show stays
        // the one chosen by 4.
        QCOMPARE(other.TypeView(), 7);
        QVERIFY(!list.detailsView()->isHidden());
        other.setPath(m_root);
        QCOMPARE(other.TypeView(), 7);

        list.setTypeView(3);
        QVERIFY(list.detailsView()->isHidden());
        QCOMPARE(list.listView()->viewMode(), QListView::ListMode);
    }

    // Every report cell and the row's picture say what the library says of
    // its entry, however many rows share a text, and no cell can be edited.
    // The type is the database's by content and name also where the content
    // tells it (XHTML named .html, a script without extension).
    void reportColumnsAreTheLibrarys()
    {
        touch(m_root + QStringLiteral("other.html"));
        writeFile(m_root + QStringLiteral("strict.html"),
                  "<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"><body/></html>\n");
        writeFile(m_root + QStringLiteral("run"), "#!/bin/sh\necho hi\n");
        QFile old(m_root + QStringLiteral("other.html"));
        QVERIFY(old.open(QIODevice::ReadWrite));
        // setFileTime needs an open file, and ReadWrite, unlike WriteOnly alone, does not empty
        // it. The fixed time in 2001 sets this row's date apart from those of the files just
        // written.
        QVERIFY(old.setFileTime(QDateTime(QDate(2001, 2, 3), QTime(16, 5, 6)), QFileDevice::FileModificationTime));
        old.close();
        QuFSOList list;
        list.setPath(m_root);
        list.setTypeView(4);
        const QuLibFSO lib;
        const auto date = [](const QDateTime &time) { return QLocale().toString(time, QLocale::ShortFormat); };
        for (int row = 0; row < list.model()->rowCount(); ++row) {
            const QString key = list.model()->item(row, 0)->data(KeyRole).toString();
            const QString path = m_root + key;
            // The expected texts stand in the order of columns 1 to 4: extension, size, type and
            // date. A folder leaves the first two empty.
            const QStringList expected = key.endsWith(QLatin1Char('/'))
                ? QStringList{QString(), QString(), lib.GetFolderInfoStr(path, 7), date(lib.GetFolderInfoDate(path, 2))}
                : QStringList{lib.GetFileInfoStr(path, 4), QString::number(lib.GetFileInfoSize(path)),
                              QMimeDatabase().mimeTypeForFile(path).comment(), date(lib.GetFileInfoDate(path, 2))};
            const QImage picture = lib.GetElementIcon(path, QuLibFSO::IconSmall, QuLibFSO::IconPlain).toImage();
            QCOMPARE(list.model()->item(row, 0)->icon().pixmap(16, 16).toImage(), picture);
            for (int column = 1; column <= 4; ++column) {
                const QStandardItem *cell = list.model()->item(row, column);
                QCOMPARE(cell->text(), expected.at(column - 1));
                QVERIFY(!cell->isEditable());
            }
        }
    }

    // A name that is not UTF-8 is no item. An entry gone since the fill
    // leaves only its own report cells empty; the rows after it are filled.
    void everyRowThatCanBeReadIsDescribed()
    {
        QTemporaryDir dir;
        RawNames raw;
        const QString root = dir.path() + QLatin1Char('/');
        QVERIFY(QDir().mkpath(root + QStringLiteral("sub")));
        QVERIFY(raw.makeFolder(dir.path(), kCp1251FolderName));
        QVERIFY(raw.makeFile(dir.path(), kCp1251FileName));
        touch(root + QStringLiteral("gone.txt"));
        touch(root + QStringLiteral("note.txt"));
        QuFSOList list;
        list.setPath(root);
        QCOMPARE(keys(list), (QStringList{"sub/", "gone.txt", "note.txt"}));

        // The file goes after the fill and before the report view is chosen, so its row 1 still
        // exists when the details are read.
        QVERIFY(QFile::remove(root + QStringLiteral("gone.txt")));
        list.setTypeView(4);
        // Reading through the index gives an empty text where a row has no cell at all;
        // model()->item() would return a null pointer there.
        const auto cells = [&](int row) {
            QStringList texts;
            for (int column = 1; column <= 4; ++column)
                texts << list.model()->index(row, column).data().toString();
            return texts;
        };
        for (int row : {0, 2}) {
            const QStringList texts = cells(row);
            // Positions 2 and 3 are the type and the date, the two texts that the folder in row 0
            // has as well as the file in row 2.
            QVERIFY2(!texts.at(2).isEmpty() && !texts.at(3).isEmpty(), qPrintable(texts.join('|')));
        }
        QCOMPARE(cells(1), QStringList(4, QString()));
        QCOMPARE(cells(2).mid(0, 2), (QStringList{"txt", "1"}));
    }

    // Every report text and heading shows whole in its column, the list
    // being narrower than all of them.
    void reportTextsShowWhole()
    {
        touch(m_root + QStringLiteral("a rather long name of a page.html"));
        QuFSOList list;
        // The list is made narrow before it is filled, so columns merely squeezed into its width
        // would cut texts off.
        list.resize(250, 200);
        list.setPath(m_root);
        list.setTypeView(4);
        const auto *view = list.findChild<QTreeView *>(QStringLiteral("lstDetails"));
        QVERIFY(view);
        const QFontMetrics metrics = view->fontMetrics();
        const QStandardItemModel *model = list.model();
        for (int column = 0; column < model->columnCount(); ++column) {
            // The first column also holds the picture, so its width is taken off: a column 200
            // wide with 16 for the picture leaves 184 for the text.
            const int room = view->columnWidth(column) - (column == 0 ? view->iconSize().width() : 0);
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            QVERIFY2(view->header()->sectionSizeHint(column) <= view->columnWidth(column), qPrintable(heading));
            for (int row = 0; row < model->rowCount(); ++row) {
                const QString text = model->item(row, column)->text();
                QVERIFY2(metrics.horizontalAdvance(text) < room, qPrintable(text));
            }
        }
    }

    // The view type is shared, but every list loads the details of its own items.
    void eachListLoadsItsOwnDetails()
    {
        touch(m_root + QStringLiteral("b_site/page.html"));
        QuFSOList list;
        QuFSOList other;
        // Both lists are filled under a view type other than 4, so the details have to come from
        // the calls of setTypeView(4) below.
        list.setTypeView(1);
        list.setPath(m_root);
        other.setPath(m_root + QStringLiteral("b_site/"));
        list.setTypeView(4);
        // The shared value is already 4 at this point. A setter that returned early on an equal
        // value would leave other without its details.
        other.setTypeView(4);
        const int row = keys(other).indexOf(QStringLiteral("page.html"));
        QVERIFY(row >= 0);
        const QStandardItem *extension = other.model()->item(row, 1);
        QVERIFY(extension != nullptr);
        QCOMPARE(extension->text(), QStringLiteral("html"));
    }

    void gotoUp()
    {
        QuFSOList list;
        list.setPath(m_root + QStringLiteral("b_site/img/"));
        QVERIFY(list.GotoUp());
        QCOMPARE(list.Path(), m_root + QStringLiteral("b_site/"));
        list.setPath(QStringLiteral("/"));
        // Above a drive lies the list of drives with its empty Path. From there nothing is higher,
        // and GotoUp returns false.
        QVERIFY(list.GotoUp());
        QCOMPARE(list.Path(), QString());
        QVERIFY(!list.GotoUp());
    }

    void refreshOfAVanishedFolderShowsItsNearestAncestor()
    {
        QuFSOList list;
        list.setPath(m_root + QStringLiteral("b_site/img/"));
        // Deleting b_site takes img with it, so Refresh has to climb two levels to m_root.
        QVERIFY(QDir(m_root + QStringLiteral("b_site")).removeRecursively());
        Recorder rec(list);
        list.Refresh();
        QCOMPARE(list.Path(), m_root);
        QCOMPARE(rec.events.first(), "Goto " + m_root + " 3");
        // A folder that vanished is refused, and the list falls back to the drives.
        QDir().mkpath(m_root + QStringLiteral("gone"));
        list.setPath(m_root + QStringLiteral("gone"));
        QDir(m_root + QStringLiteral("gone")).removeRecursively();
        // Here both the folder shown and the one asked for are missing, so Path becomes empty.
        // While the folder shown still exists, a missing target leaves Path as it was.
        list.setPath(m_root + QStringLiteral("also-missing"));
        QCOMPARE(list.Path(), QString());
    }

    void refreshShowsNewFilesWithF5ButNotCtrlShiftR()
    {
        QuFSOList list;
        list.setPath(m_root);
        Recorder rec(list);
        touch(m_root + QStringLiteral("later.txt"));
        QTest::keyClick(list.listView(), Qt::Key_R, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(!keys(list).contains(QStringLiteral("later.txt")));
        // The key is reported although nothing is refreshed. 82 is the code for R, and 3 stands
        // for Ctrl and Shift held together.
        QVERIFY(rec.events.contains(QStringLiteral("Key 82 3")));
        QTest::keyClick(list.listView(), Qt::Key_F5);
        QVERIFY(keys(list).contains(QStringLiteral("later.txt")));
        // The key event comes last, after whatever the refresh itself reports.
        QCOMPARE(rec.events.last(), QStringLiteral("Key 116 0"));
    }

    void selectedAndSelecting()
    {
        QuFSOList list;
        list.setPath(m_root + QStringLiteral("A_docs/"));
        // Starting from -1 shows that Selected writes the type even when nothing is selected; 0
        // then means no item.
        int type = -1;
        QCOMPARE(list.Selected(&type), QString());
        QCOMPARE(type, 0);
        QVERIFY(!list.Selecting(QStringLiteral("anything")));

        list.setPath(m_root);
        Recorder rec(list);
        // With true as second argument the text is taken as a path. Its ending "/" does not hide
        // the name b_site, and Selected returns that name without the separator, while the event
        // keeps it.
        QVERIFY(list.Selecting(m_root + QStringLiteral("b_site/"), true));
        QCOMPARE(list.Selected(&type), QStringLiteral("b_site"));
        QCOMPARE(type, 3);
        QCOMPARE(rec.events, QStringList{"Click " + m_root + "b_site/ 3"});
        // Of a path only its name counts, wherever it lies.
        QVERIFY(list.Selecting(QStringLiteral("/elsewhere/note.txt"), true));
        QCOMPARE(list.Selected(), QStringLiteral("note.txt"));
        QVERIFY(!list.Selecting(QStringLiteral("/elsewhere/absent.txt"), true));
        QVERIFY(list.Selecting(QStringLiteral("note.txt")));
        QCOMPARE(list.Selected(&type), QStringLiteral("note.txt"));
        QCOMPARE(type, 4);
        // Names are matched with regard to letter case here, unlike in the pattern and in the
        // order of the rows.
        QVERIFY(!list.Selecting(QStringLiteral("NOTE.TXT")));
        // Selecting the same item again reports no second click.
        rec.events.clear();
        QVERIFY(list.Selecting(QStringLiteral("note.txt")));
        QCOMPARE(rec.events, QStringList());

        list.setPath(QString());
        // The root has no name after its last separator, so "/" has to be found as a whole.
        QVERIFY(list.Selecting(QStringLiteral("/"), true));
        QCOMPARE(list.Selected(&type), QStringLiteral("/"));
        QCOMPARE(type, 2);
    }

    void rightClickAndEnter()
    {
        QuFSOList list;
        list.resize(400, 300);
        // The list is shown and its view type set before visualRect is asked, so that the item has
        // a real place in the visible view.
        list.show();
        list.setTypeView(3);
        list.setPath(m_root);
        // note.txt is selected before the recorder is made. The press on it then changes no
        // selection, and Right is the only event.
        QVERIFY(list.Selecting(QStringLiteral("note.txt")));
        Recorder rec(list);
        const QRect rect = list.listView()->visualRect(list.model()->index(keys(list).indexOf("note.txt"), 0));
        // The press goes to the viewport, because visualRect gives viewport coordinates; the event
        // reports the same ones.
        QTest::mousePress(list.listView()->viewport(), Qt::RightButton, {}, rect.center());
        QCOMPARE(rec.events, (QStringList{QStringLiteral("Right %1note.txt 4 %2,%3")
                                              .arg(m_root).arg(rect.center().x()).arg(rect.center().y())}));
        rec.events.clear();
        QTest::keyClick(list.listView(), Qt::Key_Return);
        // Enter is reported as a key first and then as a double click on the selected item.
        QCOMPARE(rec.events, (QStringList{"Key 13 0", "Dbl " + m_root + "note.txt 4"}));

        // An empty folder: the press reports an empty path and type 0.
        list.setPath(m_root + QStringLiteral("A_docs/"));
        rec.events.clear();
        QTest::mousePress(list.listView()->viewport(), Qt::RightButton, {}, QPoint(5, 6));
        // Both events carry an empty path, which is why two spaces stand before the type 0. Click
        // comes before Right.
        QCOMPARE(rec.events, (QStringList{"Click  0", "Right  0 5,6"}));
    }

    void onlyAFileIsDraggedOut()
    {
        QuFSOList list;
        list.setPath(m_root);
        QStandardItemModel *model = list.model();
        const QModelIndex file = model->index(keys(list).indexOf("note.txt"), 0);
        // mimeData hands a new object to its caller, so the unique_ptr has to delete it.
        std::unique_ptr<QMimeData> data(model->mimeData({file}));
        QVERIFY(data);
        QCOMPARE(data->urls(), QList<QUrl>{QUrl::fromLocalFile(m_root + "note.txt")});
        QCOMPARE(model->supportedDragActions(), Qt::CopyAction);
        // Row 0 is the folder A_docs. It is refused twice: the item has no drag flag, and the
        // model gives no data for it even when asked directly.
        QVERIFY(!model->item(0, 0)->isDragEnabled());
        QVERIFY(!model->mimeData({model->index(0, 0)}));
    }
};

QTEST_MAIN(TestQuFSOList)
#include "tst_qufsolist.moc"
