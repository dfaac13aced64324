// The general controls every form is built from: key-addressed tab strips
// and toolbars with 1-based positions, menu item arrays, the list combo, the
// hidden file list box, keyed trees and the twips geometry helpers.

#include "controls/ComboBox.h"
#include "controls/ControlGeometry.h"
#include "controls/FileListBox.h"
#include "controls/MenuArray.h"
#include "controls/TabStrip.h"
#include "controls/ToolBar.h"
#include "controls/TreeView.h"
#include "platform/ImageList.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

// Qt Test runs each private slot as a separate test, so each builds its own controls and none
// relies on what another left behind. A slot ending in _data supplies the rows for the test of the
// same name.
class TestControls : public QObject
{
    Q_OBJECT

private slots:
    // Runs before the first test and registers the resources from which the picture tests load
    // their icons.
    void initTestCase() { Q_INIT_RESOURCE(mainwindow); }

    // Fixes the conventions of the strip: positions count from 1, and 0 stands for "append" when
    // passed to Add and for "none" when returned.
    void tabStripKeysAndPositions()
    {
        TabStrip strip;
        QSignalSpy clicks(&strip, &TabStrip::Click);
        QCOMPARE(strip.Add(0, "a", "A"), 1);
        QCOMPARE(strip.Add(0, "c", "C"), 2);
        // Inserts before the tab now at position 2, so "c" moves from 2 to 3.
        QCOMPARE(strip.Add(2, "b", "B"), 2);
        // A refused tab must leave the strip unchanged, hence the count of 3 on the next line.
        QCOMPARE(strip.Add(0, "b", "again"), 0); // a taken key
        QCOMPARE(strip.Count(), 3);
        QCOMPARE(strip.Key(1), QStringLiteral("a"));
        QCOMPARE(strip.Key(2), QStringLiteral("b"));
        QCOMPARE(strip.Key(3), QStringLiteral("c"));
        QCOMPARE(strip.IndexOf("c"), 3);
        QCOMPARE(strip.IndexOf("x"), 0);
        QCOMPARE(strip.Caption(2), QStringLiteral("B"));
        QCOMPARE(clicks.count(), 0); // adding raises nothing
        strip.SetToolTipText(3, "tip");
        QCOMPARE(strip.ToolTipText(3), QStringLiteral("tip"));
        strip.Select(3);
        QCOMPARE(strip.SelectedIndex(), 3);
        QCOMPARE(strip.SelectedKey(), QStringLiteral("c"));
        QCOMPARE(clicks.count(), 1);
        // Click reports the act of selecting, not a change of selection, so choosing the current
        // tab counts too.
        strip.Select(3); // the selected one again
        QCOMPARE(clicks.count(), 2);
        // Removing "b" closes the gap: "c" moves from 3 back to 2.
        strip.Remove(2);
        QCOMPARE(strip.Count(), 2);
        QCOMPARE(strip.Key(2), QStringLiteral("c"));
        // No tab has position 0, and asking for its key gives an empty string instead of failing.
        QCOMPARE(strip.Key(0), QString());
        strip.Clear();
        QCOMPARE(strip.Count(), 0);
        QCOMPARE(strip.SelectedIndex(), 0);
    }

    // Picture numbers count from 1 with 0 for no picture, whereas the underlying QTabBar counts
    // its tabs from 0. That is why tab 1 of the strip is checked through tabIcon(0).
    void tabStripPicturesAndClientArea()
    {
        ImageList images(QSize(16, 16));
        QVERIFY(images.add(":/mainwindow/icons/new.svg"));
        TabStrip strip;
        strip.SetImageList(&images);
        strip.Add(0, "nothing", "файлов нет", 1);
        QCOMPARE(strip.Image(1), 1);
        QVERIFY(!strip.tabBar()->tabIcon(0).isNull());
        strip.SetImage(1, 0);
        QVERIFY(strip.tabBar()->tabIcon(0).isNull());
        Ctl::Move(&strip, 300, 150, 3000, 1500);
        // The client area is given in the parent's coordinates: it starts at the strip's own left
        // edge, 300, and below the tabs. The row height is asked from the strip because it depends
        // on font and style.
        QCOMPARE(strip.ClientLeft(), 300.0);
        QCOMPARE(strip.ClientTop(), 150.0 + strip.TabRowHeight());
        QCOMPARE(strip.ClientHeight(), 1500.0 - strip.TabRowHeight());
        // Placement 1 puts the tabs at the bottom, so the client area starts at the strip's own
        // top, 150.
        strip.SetPlacement(1);
        QCOMPARE(strip.ClientTop(), 150.0);
        QCOMPARE(strip.tabBar()->shape(), QTabBar::RoundedSouth);
    }

    // Tabs in rows in a strip that keeps a least client height: as many rows
    // as the tabs need where the height leaves room for them, else the tabs
    // shared out in order over the rows that leave the client its height,
    // down to one row. Every tab stays in the strip and a click selects it.
    void tabStripRowsLeaveTheClientItsHeight_data()
    {
        QTest::addColumn<int>("roomForRows");
        QTest::addColumn<QList<int>>("tabsInRows");
        // Five tabs are shared out evenly and the first rows take the remainder: 5 over 2 rows is
        // 3 and 2, 5 over 4 rows is 2, 1, 1, 1. Room for a sixth row changes nothing, as five tabs
        // need no more than five.
        QTest::newRow("room for every row") << 6 << QList<int>{1, 1, 1, 1, 1};
        QTest::newRow("room for two rows") << 2 << QList<int>{3, 2};
        QTest::newRow("room for four rows") << 4 << QList<int>{2, 1, 1, 1};
        QTest::newRow("no room at all") << 0 << QList<int>{5};
    }
    void tabStripRowsLeaveTheClientItsHeight()
    {
        QFETCH(int, roomForRows);
        QFETCH(QList<int>, tabsInRows);
        ImageList images(QSize(16, 16));
        QVERIFY(images.add(":/mainwindow/icons/new.svg"));
        QWidget owner;
        owner.resize(400, 800);
        auto *strip = new TabStrip(&owner);
        strip->SetImageList(&images);
        strip->SetMultiRow(true);
        // Tabs too wide to stand two in a row of the strip's width.
        for (const char *caption : {"Менеджер файлов", "Управление проектов", "Дерево скриптов",
                                    "Дерево автотекста", "Дерево цветов"})
            strip->Add(0, QString(), QString::fromUtf8(caption), 1);
        // The tabs are measured below, so the window has to be on screen with its layout done
        // first.
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        const int least = 3000;
        const int row = strip->tabBar()->tabRect(0).height();
        strip->SetLeastClientHeight(least);
        // The half row of slack absorbs rounding without making room for another row. With rows of
        // 24 pixels and room for two, the height is 200 + 48 + 12 = 260 pixels.
        strip->setGeometry(0, 0, 180, Ctl::ToPixels(least) + roomForRows * row + row / 2);

        QList<int> rows;
        // Starting above the strip makes the first tab open a row, so rows.last() below never
        // meets an empty list.
        int top = -1;
        for (int i = 1; i <= strip->Count(); ++i) {
            const QRect tab = strip->TabRect(i);
            QVERIFY2(strip->rect().contains(tab), qPrintable(strip->Caption(i)));
            // A tab lower than the one before it begins a new row. The comparison has to come
            // before top is updated.
            if (tab.top() > top)
                rows.append(0);
            QVERIFY(tab.top() >= top); // in order, row after row
            top = tab.top();
            ++rows.last();
            // TabRect is in the strip's coordinates while the click is sent to the tab bar, so the
            // bar's offset is subtracted. The next rectangle is read after this click, so
            // selecting a tab must not reshuffle the rows.
            QTest::mouseClick(strip->tabBar(), Qt::LeftButton, {}, tab.center() - strip->tabBar()->pos());
            QCOMPARE(strip->SelectedIndex(), i);
        }
        QCOMPARE(rows, tabsInRows);
        // Without room the one remaining row is taken from the client: 200 + 12 - 24 = 188 pixels
        // in the example above, less than the 200 asked for.
        if (roomForRows > 0)
            QVERIFY(strip->ClientHeight() >= least);
        // TabRowHeight covers all rows together, in twips, not a single one.
        QCOMPARE(strip->TabRowHeight(), Ctl::FromPixels(row * int(rows.size())));
    }

    // The toolbar follows the tab strip's rules for positions and keys; this test adds separators,
    // disabled buttons and the pressed state.
    void toolBarKeysPositionsAndClicks()
    {
        ToolBar bar;
        QSignalSpy clicks(&bar, &ToolBar::ButtonClick);
        QCOMPARE(bar.Add(0, "one"), 1);
        QCOMPARE(bar.Add(0, "three"), 2);
        QCOMPARE(bar.Add(2, "two"), 2);
        // Style 3 makes a separator. It takes a position and a key like a button and has a width,
        // but there is no button object behind it.
        QCOMPARE(bar.Add(0, "sep", QString(), 3), 4);
        QCOMPARE(bar.Add(0, "two"), 0);
        QCOMPARE(bar.Count(), 4);
        QCOMPARE(bar.Key(3), QStringLiteral("three"));
        QCOMPARE(bar.IndexOf("sep"), 4);
        QVERIFY(bar.Button(4) == nullptr); // a separator is no button
        QVERIFY(bar.ButtonWidth(4) > 0);
        bar.ClickButton(2);
        QCOMPARE(clicks.count(), 1);
        // The signal carries the key first and the 1-based position second.
        QCOMPARE(clicks.at(0).at(0).toString(), QStringLiteral("two"));
        QCOMPARE(clicks.at(0).at(1).toInt(), 2);
        // ClickButton respects the disabled state, so the count stays at 1.
        bar.SetButtonEnabled(2, false);
        bar.ClickButton(2);
        QCOMPARE(clicks.count(), 1);
        bar.SetPressed(1, true);
        QVERIFY(bar.Pressed(1));
        bar.SetPressed(1, false);
        QVERIFY(!bar.Pressed(1));
        bar.SetToolTipText(1, "tip");
        QCOMPARE(bar.ToolTipText(1), QStringLiteral("tip"));
        bar.Remove(1);
        QCOMPARE(bar.Key(1), QStringLiteral("two"));
        bar.Clear();
        QCOMPARE(bar.Count(), 0);
        // An empty bar still reports a button height, so a caller can size it before adding
        // anything.
        QVERIFY(bar.ButtonHeight() > 0);
    }

    void toolBarWrapsAtItsWidth()
    {
        QWidget holder;
        ToolBar bar(&holder);
        for (int i = 0; i < 20; ++i)
            bar.Add(0, QString::number(i), QString(), 0, 0);
        // 100000 twips are about 6667 pixels, against 60 for the narrow case. Comparing the two
        // heights avoids relying on the button size of the current style.
        const int wide = bar.HeightForWidth(100000);
        const int narrow = bar.HeightForWidth(Ctl::FromPixels(60));
        QVERIFY(narrow > wide * 3);
        Ctl::Move(&bar, 0, 0, Ctl::FromPixels(80), 100);
        // The bar was given a height of 100 twips; Refresh replaces it with what the wrapped rows
        // need at 80 pixels and returns that height.
        const int h = bar.Refresh();
        QCOMPARE(h, Ctl::Height(&bar));
        QVERIFY(h > wide);
    }

    // Item 0 exists from construction on and cannot be unloaded; further items are kept in index
    // order between the menu's other actions, whatever the order of loading.
    void menuArrayLoadsInIndexOrder()
    {
        QMenu menu;
        QAction *before = menu.addAction("before");
        MenuArray array(&menu, "(пусто)");
        QAction *after = menu.addAction("after");
        QCOMPARE(array.UBound(), 0);
        array.Load(2, "second");
        array.Load(1, "first");
        // UBound is the highest index and Count the number of items: indexes 0, 1 and 2 give 2 and
        // 3.
        QCOMPARE(array.UBound(), 2);
        QCOMPARE(array.Count(), 3);
        QList<QAction *> items = menu.actions();
        QVERIFY(items.indexOf(before) < items.indexOf(array.item(0)));
        QVERIFY(items.indexOf(array.item(0)) < items.indexOf(array.item(1)));
        QVERIFY(items.indexOf(array.item(1)) < items.indexOf(array.item(2)));
        QVERIFY(items.indexOf(array.item(2)) < items.indexOf(after));
        QCOMPARE(array.Load(3)->text(), QStringLiteral("(пусто)")); // item 0's caption

        QSignalSpy clicks(&array, &MenuArray::Click);
        array.item(2)->trigger();
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 2);

        array.Unload(0); // item 0 stays
        QVERIFY(array.exists(0));
        array.UnloadAbove0();
        QCOMPARE(array.UBound(), 0);
        QVERIFY(array.item(1) == nullptr);
        array.setCaption(0, "-");
        QVERIFY(array.item(0)->isSeparator());
        // A separator shows no text beside its line, and its caption stays "-".
        QCOMPARE(array.item(0)->text(), QString());
        QCOMPARE(array.caption(0), QStringLiteral("-"));
        // A new item without a caption takes item 0's, and with it the separator state that "-"
        // stands for.
        QVERIFY(array.Load(1)->isSeparator());
        array.setCaption(0, "back");
        QVERIFY(!array.item(0)->isSeparator());
        QCOMPARE(array.item(0)->text(), QStringLiteral("back"));
    }

    // Qt toggles a checkable action when it is triggered. The array has to undo that, so that a
    // mark changes only when the program sets it.
    void menuArrayChecksStayWithTheProgram()
    {
        QMenu menu;
        MenuArray array(&menu, "(пусто)", true);
        array.Load(1, "A");
        array.item(1)->trigger();
        QVERIFY(!array.item(1)->isChecked()); // a click sets no mark
        array.item(1)->setChecked(true);
        array.item(1)->trigger();
        QVERIFY(array.item(1)->isChecked());
        // Built without the third argument, an array can still carry a mark set through
        // setChecked.
        MenuArray plain(&menu, "(пусто)");
        plain.Load(1, "B");
        plain.setChecked(1, true);
        QVERIFY(plain.checked(1));
    }

    void comboListIndexRaisesClick()
    {
        ComboBox combo;
        QSignalSpy clicks(&combo, &ComboBox::Click);
        combo.AddItem("heading");
        combo.AddItem("- one");
        combo.AddItem("- two");
        // Adding to an empty list selects nothing, unlike a plain QComboBox, which would make the
        // first item current.
        QCOMPARE(combo.ListIndex(), -1);
        QCOMPARE(combo.ListCount(), 3);
        QCOMPARE(clicks.count(), 0);
        QVERIFY(combo.setListIndex(2));
        QCOMPARE(combo.ListIndex(), 2);
        QCOMPARE(clicks.count(), 1);
        // As with the tab strip, setting the current index again raises Click again.
        QVERIFY(combo.setListIndex(2));
        QCOMPARE(clicks.count(), 2);
        // The last valid index is 2. A larger one is refused: the result is false, the selection
        // stays and no Click follows.
        QVERIFY(!combo.setListIndex(3));
        QCOMPARE(combo.ListIndex(), 2);
        QCOMPARE(clicks.count(), 2);
        combo.AddItem("top", 0);
        QCOMPARE(combo.List(0), QStringLiteral("top"));
        combo.Clear();
        QCOMPARE(combo.ListCount(), 0);
        // Clear drops the selection silently.
        QCOMPARE(clicks.count(), 2);
    }

    void fileListBoxMatchesItsPattern()
    {
        QTemporaryDir dir;
        // Each name tests one rule: letter case in the extension, both patterns of the list, a
        // foreign extension, no extension at all and a leading dot.
        for (const char *name : {"b.HTM", "a.htm", "c.html", "d.txt", "noext", ".hidden.htm"}) {
            QFile f(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // A folder whose name fits the pattern must not be listed as a file.
        QDir(dir.path()).mkdir("sub.htm");
        FileListBox box;
        box.setPattern("*.htm;*.html");
        box.setPath(dir.path() + "/");
        QStringList names;
        for (int i = 0; i < box.ListCount(); ++i)
            names << box.List(i);
        // Matching and sorting both ignore case, so "b.HTM" is found and stands between the
        // lower-case names.
        QCOMPARE(names, (QStringList{"a.htm", "b.HTM", "c.html"}));
        box.setPattern("*.*");
        // "*.*" also takes names without a dot: the five are the three above, "d.txt" and "noext".
        // Setting the pattern alone refreshes the list.
        QCOMPARE(box.ListCount(), 5);
        // A missing folder gives an empty list, and reading past its end gives an empty string.
        box.setPath(dir.filePath("none"));
        QCOMPARE(box.ListCount(), 0);
        QCOMPARE(box.List(0), QString());
    }

    void treeNodesByKey()
    {
        ImageList images(QSize(16, 16));
        images.add(":/mainwindow/icons/tree_group.svg");
        TreeView tree;
        tree.SetImageList(&images);
        // An empty parent key makes a top-level node; otherwise the parent must already be in the
        // tree.
        QVERIFY(tree.AddNode("", "k1", "group", 1));
        QVERIFY(tree.AddNode("k1", "k2", "entry", 2));
        QVERIFY(tree.AddNode("", "k3", "other", 1));
        // An unknown parent and a taken key are both refused, and neither leaves a node behind:
        // the count below stays at 3.
        QVERIFY(!tree.AddNode("k9", "k4", "orphan", 2));
        QVERIFY(!tree.AddNode("", "k3", "taken", 2));
        QCOMPARE(tree.NodeCount(), 3);
        QCOMPARE(TreeView::NodeKey(tree.Node(2)), QStringLiteral("k2"));
        QCOMPARE(tree.Node(2)->parent(), tree.Node(1));
        QCOMPARE(tree.NodeByKey("k3")->text(0), QStringLiteral("other"));
        QVERIFY(!tree.Node(1)->icon(0).isNull());
        // The node keeps the picture number it was given, although the list holds just one
        // picture.
        QCOMPARE(TreeView::NodeImage(tree.Node(2)), 2);
        QVERIFY(tree.SelectedNode() == nullptr);
        tree.SetSelectedNode(tree.Node(3));
        QCOMPARE(tree.SelectedNode(), tree.Node(3));
        // A null node clears the selection.
        tree.SetSelectedNode(nullptr);
        QVERIFY(tree.SelectedNode() == nullptr);
        tree.ClearNodes();
        QCOMPARE(tree.NodeCount(), 0);
        QVERIFY(tree.Node(1) == nullptr);
    }

    // A press in a Qt item view normally selects the item under it. Here a right press has to be
    // reported while the earlier selection stays.
    void aRightPressKeepsTheSelection()
    {
        TreeView tree;
        tree.resize(200, 200);
        tree.AddNode("", "a", "A");
        tree.AddNode("", "b", "B");
        tree.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tree));
        tree.SetSelectedNode(tree.Node(1));
        QSignalSpy downs(&tree, &TreeView::MouseDown);
        // visualItemRect gives viewport coordinates, so the press goes to the viewport and not to
        // the tree itself.
        const QPoint onB = tree.visualItemRect(tree.Node(2)).center();
        QTest::mousePress(tree.viewport(), Qt::RightButton, {}, onB);
        QCOMPARE(downs.count(), 1);
        QCOMPARE(downs.at(0).at(0).toInt(), 2);
        QCOMPARE(tree.SelectedNode(), tree.Node(1));
    }

    // The figures assume 15 twips to a pixel, which is a screen of 96 dots per inch: 150 becomes
    // 10, 300 becomes 20, 1500 becomes 100 and 750 becomes 50.
    void geometryInTwips()
    {
        QWidget parent;
        QWidget child(&parent);
        Ctl::Move(&child, 150, 300, 1500, 750);
        QCOMPARE(child.geometry(), QRect(10, 20, 100, 50));
        QCOMPARE(Ctl::Left(&child), 150);
        QCOMPARE(Ctl::Top(&child), 300);
        QCOMPARE(Ctl::Width(&child), 1500);
        QCOMPARE(Ctl::Height(&child), 750);
        Ctl::SetWidth(&child, 700); // 46.7 pixels: whole pixels
        QCOMPARE(child.width(), 47);
        // A child that a layout places takes a fixed size instead.
        QWidget holder;
        auto *layout = new QVBoxLayout(&holder);
        QWidget *laid = new QWidget;
        layout->addWidget(laid);
        // 450 twips are 30 pixels. Equal minimum and maximum heights hold the size, whereas a
        // plain resize would be overruled by the layout.
        Ctl::SetHeight(laid, 450);
        QCOMPARE(laid->minimumHeight(), 30);
        QCOMPARE(laid->maximumHeight(), 30);
        // Moved by hand, the widget would stand at 200 pixels; it stays at 0 because its position
        // belongs to the layout.
        Ctl::SetLeft(laid, 3000); // a laid-out widget does not move
        QCOMPARE(laid->x(), 0);
    }
};

// Supplies main() with an application object, which widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
