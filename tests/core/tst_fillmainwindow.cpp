/*
 * Fills the menus, trees, tag buttons, tabs and combos of the main window from global record
 * tables and settings, and checks what the controls then hold. A test puts records into
 * programTables() and values into programSettings(), calls an mdlLoad function, and reads the
 * result back from the frmMain it owns. The tables and settings outlive a test, so init() sets
 * them back to defaults and then builds a new window. Trees and toolbars are first turned into
 * lists of strings, so that one comparison covers keys, order, parents and pictures. The loader
 * test near the end has the tables read from a temporary program folder instead.
 */
#include "core/DataTables.h"
#include "core/FillMainWindow.h"
#include "core/ProgramLoader.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "documents/DocumentTable.h"
#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "filebrowse/QuFSOTree.h"
#include "controls/ControlGeometry.h"
#include "mainwindow/frmMain.h"
#include "projects/CollectedFiles.h"
#include "settings/ColorExchange.h"

#include "TempProgramFolder.h"

#include <QAction>
#include <QFile>
#include <QTextDocumentFragment>
#include <QTest>

#include <memory>

namespace {

// An outline entry: level, and whether it is a group.
struct Line
{
    // Levels 1 to 5 can make a node; the rows below also use 0 and 6, which must not.
    int level;
    bool group;
};

// Sets the name alone and leaves the other fields at their defaults, since the tests here compare
// only captions, counts and positions.
CodePageEntry codePage(const QString &name)
{
    CodePageEntry entry;
    entry.name = name;
    return entry;
}

// The id is what ties a definition to a button: the numbers in TagTabEntry::buttons are looked up
// by it.
TagButton tagButton(int id, int image, const QString &tooltip)
{
    TagButton button;
    button.id = id;
    button.image_index = image;
    button.tooltip = tooltip;
    return button;
}

// The tree as "key<parent key:picture" per node, in the order of adding.
QStringList shape(const TreeView &tree)
{
    QStringList nodes;
    // Nodes are numbered from 1, so the loop runs up to and including NodeCount().
    for (int n = 1; n <= tree.NodeCount(); ++n) {
        const QTreeWidgetItem *node = tree.Node(n);
        QString text = TreeView::NodeKey(node);
        // A top node has no parent and gets no "<" part: a group at the top reads "c1:1", a leaf
        // below it "c2<c1:3".
        if (node->parent())
            text += QLatin1Char('<') + TreeView::NodeKey(node->parent());
        nodes << text + QLatin1Char(':') + QString::number(TreeView::NodeImage(node));
    }
    return nodes;
}

QStringList keys(const ToolBar &bar)
{
    QStringList list;
    // Buttons count from 1 as well, and the keys come out in toolbar order, which the comparisons
    // rely on.
    for (int i = 1; i <= bar.Count(); ++i)
        list << bar.Key(i);
    return list;
}

} // namespace

// Lets addColumn and QFETCH carry the list in a test table. The macro specialises a Qt template,
// so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Line>)

// The main window filled from the settings and the record tables.
class TestFillMainWindow : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<frmMain> m_frame;
    // Valid only between init() and cleanup(), as there is no check for a null window.
    frmMain &f() { return *m_frame; }
    static ProgramSettings &s() { return programSettings(); }

private slots:
    // Qt Test runs this before each test function and again before each data row. The tables and
    // settings are reset first, so nothing left by the row before is there while the window is
    // being built.
    void init()
    {
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        // The function returns a reference, so a flag left set by an earlier test is cleared by
        // assigning to it.
        ProgramLoaded() = false;
        m_frame = std::make_unique<frmMain>();
    }
    // Runs after a failed test too, so the old window is gone before the next init() replaces the
    // tables.
    void cleanup() { m_frame.reset(); }

    void codePageMenus()
    {
        // A fresh table already holds an empty record 0. These two therefore become records 1 and
        // 2, the same numbers as their menu items, and UBound() is 2.
        programTables().CodePages << codePage("Windows-1251") << codePage("KOI8-R");
        mdlLoad::FillCodePageMenus();
        for (MenuArray *menu : {f().mnuView_CodeView_File_List, f().mnuView_CodeView_View_List}) {
            QCOMPARE(menu->UBound(), 2);
            QCOMPARE(menu->caption(1), QStringLiteral("Windows-1251"));
            QCOMPARE(menu->caption(2), QStringLiteral("KOI8-R"));
            QVERIFY(menu->item(2)->isEnabled());
            QVERIFY(menu->item(2)->isVisible());
            // Item 0 is the placeholder and gives way as soon as there is a real entry.
            QVERIFY(!menu->item(0)->isVisible());
        }
    }

    void emptyCodePageTableKeepsTheEmptyItem()
    {
        // Record 0 alone counts as an empty table: no items are added and the placeholder has to
        // stay in view.
        mdlLoad::FillCodePageMenus();
        QCOMPARE(f().mnuView_CodeView_File_List->UBound(), 0);
        QVERIFY(f().mnuView_CodeView_File_List->item(0)->isVisible());
    }

    // Each row fills all three trees with the same outline; "c" and picture 3
    // stand for the colour tree's keys and leaves.
    void trees_data()
    {
        QTest::addColumn<QList<Line>>("lines");
        QTest::addColumn<QStringList>("nodes");
        // Groups get picture 1 and leaves picture 3. Entry 4 goes back to level 2 and so hangs
        // under c1, not under c2, which was the parent of entry 3.
        QTest::newRow("well formed")
            << QList<Line>{{1, true}, {2, true}, {3, false}, {2, false}, {1, true}, {2, false}}
            << QStringList{"c1:1", "c2<c1:1", "c3<c2:3", "c4<c1:3", "c5:1", "c6<c5:3"};
        // Entry 1 has no level-1 node to hang under and is left out. Its number is not given to
        // another entry, so the first node is c2.
        QTest::newRow("first entry at level 2")
            << QList<Line>{{2, false}, {1, true}, {2, false}}
            << QStringList{"c2:1", "c3<c2:3"};
        // The new level-1 node c4 does not clear the level-2 node remembered from before, so entry
        // 5 still goes under c2.
        QTest::newRow("level 3 right after level 1 hangs under the last level-2 node")
            << QList<Line>{{1, true}, {2, true}, {3, false}, {1, true}, {3, false}, {2, false}}
            << QStringList{"c1:1", "c2<c1:1", "c3<c2:3", "c4:1", "c5<c2:3", "c6<c4:3"};
        // Entry 2 at level 3 finds no level-2 node, and entry 3 at level 4 then finds no level-3
        // node. Entry 4 is unaffected, as its parent c1 exists.
        QTest::newRow("entries below a left-out group are left out")
            << QList<Line>{{1, true}, {3, true}, {4, false}, {2, false}}
            << QStringList{"c1:1", "c4<c1:3"};
        // Entries 2 and 3 are skipped but keep their numbers, hence c4 right after c1.
        QTest::newRow("unknown levels")
            << QList<Line>{{1, true}, {0, false}, {6, false}, {2, false}}
            << QStringList{"c1:1", "c4<c1:3"};
        // Both leaves at level 5, the deepest level, share the parent c4; the first leaf does not
        // become a parent of the second.
        QTest::newRow("five levels")
            << QList<Line>{{1, true}, {2, true}, {3, true}, {4, true}, {5, false}, {5, false}}
            << QStringList{"c1:1", "c2<c1:1", "c3<c2:1", "c4<c3:1", "c5<c4:3", "c6<c4:3"};
    }
    void trees()
    {
        QFETCH(QList<Line>, lines);
        QFETCH(QStringList, nodes);
        ProgramTables &t = programTables();
        for (const Line &line : lines) {
            // Taken before the append, the size is the index the record is about to get: the first
            // one is record 1 and is called "Элемент 1".
            const QString caption = QStringLiteral("Элемент %1").arg(t.ColorItems.size());
            t.ColorItems.append({QStringLiteral("#ff0000"), caption, line.level, line.group});
            t.PhraseItems.append({QStringLiteral("текст"), caption, line.level, line.group});
            // A script record begins with its caption, whereas the colour and phrase records above
            // have the value first and the caption second.
            t.ScriptItems.append({caption, QString(), QString(), line.level, line.group});
        }
        // A node from an earlier filling. It must vanish, or the list of nodes would start with it
        // and fail to match.
        f().trvColor()->AddNode(QString(), QStringLiteral("old"), QStringLiteral("старый"));

        mdlLoad::FillTreeColors();
        mdlLoad::FillTreeAutoText();
        mdlLoad::FillTreeScripts();
        QCOMPARE(shape(*f().trvColor()), nodes);
        // The phrase and script trees use key letter "k" and leaf picture 2, so "c3<c2:3" becomes
        // "k3<k2:2". Picture 1 for groups is common to the three trees and stays.
        QStringList entryNodes = nodes;
        entryNodes.replaceInStrings(QStringLiteral("c"), QStringLiteral("k"));
        entryNodes.replaceInStrings(QStringLiteral(":3"), QStringLiteral(":2"));
        QCOMPARE(shape(*f().trvPhrase()), entryNodes);
        QCOMPARE(shape(*f().trvScript), entryNodes);
        const QTreeWidgetItem *first = f().trvColor()->Node(1);
        // Without its letter the key is the record's index. In the row that starts at level 2,
        // node 1 has key "c2", so its caption must come from record 2 and not from record 1.
        QCOMPARE(first->text(0), t.ColorItems.at(TreeView::NodeKey(first).mid(1).toInt()).caption);
        QVERIFY(!first->isExpanded());
        QCOMPARE(f().trvColor()->SelectedNode(), nullptr);
    }

    void leadingPhraseRecordIsNoNode()
    {
        // The assignment replaces record 0 too, so the first empty item is record 0 and the second
        // is record 1, where the phrase loader keeps the text found before the first item. That
        // one gets no node, and the phrase keeps number 2.
        programTables().PhraseItems = {TreeItem{}, TreeItem{}, {"Привет", "Привет", 1, false}};
        mdlLoad::FillTreeAutoText();
        QCOMPARE(shape(*f().trvPhrase()), QStringList{"k2:2"});
    }

    void tagButtons_data()
    {
        QTest::addColumn<QVector<int>>("ids");
        QTest::addColumn<QStringList>("keys");
        // Position 0 of the list is not a button. Then 5 gives the built-in "p1m5", the 0 at
        // position 2 gives the separator "p1s2", and 120 gives the file button "p1u120".
        QTest::newRow("built-in, separator, file button")
            << QVector<int>{0, 5, 0, 120} << QStringList{"p1m5", "p1s2", "p1u120"};
        // The separator is called s4 because it stands at position 4 of the list; the skipped -1
        // still counts as a position.
        QTest::newRow("a negative number leaves out only itself")
            << QVector<int>{0, 5, -1, 120, 0} << QStringList{"p1m5", "p1u120", "p1s4"};
        // The two numbers either side of the border: anything built in ends at 100.
        QTest::newRow("101 is a file button, 100 built in")
            << QVector<int>{0, 101, 100} << QStringList{"p1u101", "p1m100"};
        QTest::newRow("empty list") << QVector<int>{0} << QStringList{};
    }
    void tagButtons()
    {
        QFETCH(QVector<int>, ids);
        QFETCH(QStringList, keys);
        TagTabEntry tab;
        tab.key = QStringLiteral("p1");
        tab.buttons = ids;
        programTables().TagTabs.append(tab);
        // Must be cleared away by the filling, including in the row that adds no buttons at all.
        f().tlbTegs->Add(0, QStringLiteral("old"));
        mdlLoad::FillTegsButtons(QStringLiteral("p1"));
        // The fetched variable keys hides the helper of that name, so the helper needs the leading
        // "::".
        QCOMPARE(::keys(*f().tlbTegs), keys);
        // Separators have style 3 and ordinary buttons 0. Only separator keys contain an "s", so
        // the key tells which to expect.
        for (int i = 1; i <= f().tlbTegs->Count(); ++i)
            QCOMPARE(f().tlbTegs->Style(i), f().tlbTegs->Key(i).contains('s') ? 3 : 0);
    }

    void tagButtonPicturesAndTooltips()
    {
        TagTabEntry tab;
        tab.key = QStringLiteral("p2");
        tab.buttons = {0, 120, 130, 7};
        // The empty tab takes record 1, so that the tab with key "p2" lands at record 2.
        programTables().TagTabs << TagTabEntry{} << tab;
        programTables().TagButtons << tagButton(120, 4, QStringLiteral("старый"))
                                   << tagButton(7, 5, QStringLiteral("Жирный"))
                                   << tagButton(120, 6, QStringLiteral("Абзац <p>"));
        mdlLoad::FillTegsButtons(QStringLiteral("p2"));
        ToolBar &bar = *f().tlbTegs;
        QCOMPARE(::keys(bar), QStringList({"p2u120", "p2u130", "p2m7"}));
        QCOMPARE(bar.Image(1), 6); // the later definition wins
        QCOMPARE(bar.Image(2), 0); // not defined
        QCOMPARE(bar.ToolTipText(2), QString());
        // A built-in button finds its picture by id, just as a file button does.
        QCOMPARE(bar.Image(3), 5);
        // The tag in the tooltip is shown as text, not taken as markup.
        const QString tooltip = bar.ToolTipText(1);
        // Qt renders a tooltip as rich text only if it looks like it, so both checks are needed:
        // the text must be recognised as rich, and its "<p>" must be escaped, or converting it
        // back would swallow the tag.
        QVERIFY(Qt::mightBeRichText(tooltip));
        QCOMPARE(QTextDocumentFragment::fromHtml(tooltip).toPlainText(),
                 QStringLiteral("Абзац <p>"));
    }

    void unknownTabKeyGivesNoButtons_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("past the tabs") << "p3";
        QTest::newRow("no digits") << "px";
        QTest::newRow("empty") << "";
    }
    void unknownTabKeyGivesNoButtons()
    {
        QFETCH(QString, key);
        TagTabEntry tab;
        tab.key = QStringLiteral("p1");
        tab.buttons = {0, 5};
        programTables().TagTabs.append(tab);
        // An unknown key must still empty the toolbar, not leave the previous tab's buttons
        // standing.
        f().tlbTegs->Add(0, QStringLiteral("old"));
        mdlLoad::FillTegsButtons(key);
        QCOMPARE(f().tlbTegs->Count(), 0);
    }

    void tagTabs()
    {
        for (const char *caption : {"Стандартная", "Таблицы", "Формы"}) {
            TagTabEntry tab;
            // The size is 1 before the first append, so the keys run p1, p2, p3 and agree with the
            // record numbers.
            tab.key = QStringLiteral("p%1").arg(programTables().TagTabs.size());
            tab.caption = QString::fromUtf8(caption);
            programTables().TagTabs.append(tab);
        }
        s().panel_buttons = 3;
        mdlLoad::FillTegsTabs();
        QCOMPARE(f().tbsTegs->Count(), 3);
        QCOMPARE(f().tbsTegs->Key(2), QStringLiteral("p2"));
        QCOMPARE(f().tbsTegs->Caption(2), QStringLiteral("Таблицы"));
        QCOMPARE(f().tbsTegs->SelectedIndex(), 3);

        // A second filling over the first: three tabs and not six show that the old ones are
        // removed, and the selection follows the changed setting.
        s().panel_buttons = 2;
        mdlLoad::FillTegsTabs();
        QCOMPARE(f().tbsTegs->Count(), 3);
        QCOMPARE(f().tbsTegs->SelectedIndex(), 2);
    }

    // A stored position that names no entry resets the setting and leaves
    // the combo without a choice.
    void comboPositions_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("listIndex"); // -1: reset
        // The setting counts code pages from 0, while the list has a heading at 0. Stored "2" is
        // therefore list index 3, the entry "- C".
        QTest::newRow("third code page") << "2" << 3;
        QTest::newRow("last code page") << "3" << 4;
        // "4" would be list index 5, but the five entries end at index 4.
        QTest::newRow("one past the end") << "4" << -1;
        QTest::newRow("far past the end") << "40" << -1;
        QTest::newRow("negative") << "-1" << -1;
        // Text that is no number must not pass for 0, which would select the first code page.
        QTest::newRow("no number") << "два" << -1;
    }
    void comboPositions()
    {
        QFETCH(QString, stored);
        QFETCH(int, listIndex);
        programTables().CodePages << codePage("A") << codePage("B") << codePage("C")
                                  << codePage("D");
        s().code1_main = stored;
        s().code2_main = QStringLiteral("0");
        mdlLoad::FillMainControls();
        ComboBox &combo = *f().cmbCode;
        QCOMPARE(combo.ListCount(), 5);
        QCOMPARE(combo.List(0), QStringLiteral("КОДИРОВКА ФАЙЛА:"));
        QCOMPARE(combo.List(4), QStringLiteral("- D"));
        // Stored "0" is a real choice, the first code page just below the heading.
        QCOMPARE(f().cmbCode2->ListIndex(), 1);
        if (listIndex >= 0) {
            QCOMPARE(combo.ListIndex(), listIndex);
            QCOMPARE(s().code1_main, stored);
        } else {
            // The setting falls back to "0", yet nothing is selected: the reset value is not
            // applied to the combo in the same call.
            QCOMPARE(s().code1_main, QStringLiteral("0"));
            QCOMPARE(combo.ListIndex(), -1);
        }
    }

    // A stored file type the table does not have filters nothing: the file
    // list keeps its pattern.
    void missingFileTypeLeavesTheFileListUnfiltered()
    {
        FileFilterEntry pages;
        pages.name = QStringLiteral("Страницы");
        pages.extensions << QStringLiteral("htm");
        programTables().FileFilters << pages;
        // Set beforehand to show that it is left alone; "1" asks for a second file type and the
        // table has only one, "Страницы". Selecting that one instead would filter the list by htm.
        f().lstDirFiles->setPattern(QStringLiteral("*.*"));
        s().filter_main = QStringLiteral("1");
        mdlLoad::FillMainControls();
        QCOMPARE(f().cmbFilter->ListIndex(), -1);
        QCOMPARE(s().filter_main, QStringLiteral("0"));
        QCOMPARE(f().lstDirFiles->Pattern(), QStringLiteral("*.*"));
    }

    void emptyFileTypeTableLeavesOnlyTheHeading()
    {
        // The value is a valid position in a filled table, but with no file types it names nothing
        // either.
        s().filter_main = QStringLiteral("0");
        mdlLoad::FillMainControls();
        QCOMPARE(f().cmbFilter->ListCount(), 1);
        QCOMPARE(f().cmbFilter->List(0), QStringLiteral("ТИП ФАЙЛОВ:"));
        QCOMPARE(f().cmbFilter->ListIndex(), -1);
        QCOMPARE(s().filter_main, QStringLiteral("0"));
    }

    void filePanelAndServicePanel()
    {
        s().path_open = QStringLiteral("/tmp/");
        s().servise_width = 3000;
        s().rec_structure = 1;
        s().panel_servis = 4;
        // Differs from the setting on purpose, so the 1 read back below can only have come from
        // the settings.
        quProjectFun::RecStructure() = 2;
        mdlLoad::FillMainControls();
        QCOMPARE(f().cmbDrive->Path(), QStringLiteral("/tmp/"));
        QCOMPARE(f().trvDir->Path(), QStringLiteral("/tmp/"));
        QCOMPARE(f().lstDirFiles->Path(), QStringLiteral("/tmp/"));
        QCOMPARE(Ctl::Width(f().picServise), 3000);
        QCOMPARE(quProjectFun::RecStructure(), 1);
        QCOMPARE(f().sstServise->SelectedIndex(), 4);
        // The drive combo starts where the path-up toolbar ends, and the folder tree lies 30 below
        // the combo.
        QCOMPARE(Ctl::Left(f().cmbDrive), Ctl::Width(f().tlbPathUp));
        QCOMPARE(Ctl::Top(f().trvDir), Ctl::Top(f().cmbDrive) + Ctl::Height(f().cmbDrive) + 30);

        s().panel_servis = 9; // more than there are tabs
        mdlLoad::FillMainControls();
        // A tab number out of range leaves the earlier selection as it was.
        QCOMPARE(f().sstServise->SelectedIndex(), 4);
    }

    void panels()
    {
        // A leftover value, to show that ShowPanels() sets the active document back to 0.
        f().document_active = 5;
        s().color_pink = QStringLiteral("#12ab34");
        s().standart = true;
        s().servise = false;
        s().tegs = true;
        s().status = false;
        s().files = true;
        s().tabsfiles_top = true;
        mdlLoad::ShowPanels();
        QCOMPARE(f().document_active, 0);
        QCOMPARE(colorExchange().SelColorValue, QStringLiteral("#12ab34"));
        QVERIFY(f().mnuView_ToolBar_Standart->isChecked());
        QVERIFY(!f().mnuView_ToolBar_Servise->isChecked());
        QVERIFY(f().mnuView_ToolBar_Tegs->isChecked());
        QVERIFY(!f().mnuView_ToolBar_StatusBar->isChecked());
        QVERIFY(f().mnuView_ToolBar_Files->isChecked());
        QCOMPARE(f().FilesStripAlign(), 1);
        // Ticking the menu items must not write back into the settings they were ticked from.
        QVERIFY(s().standart && !s().servise);

        // The panel has to hold the wider of two toolbars plus 60. With button widths adding up to
        // 300 and 500 the expected width is 560, and a result from 546 to 574 would pass.
        int w1 = 60;
        for (int i = 1; i <= f().tlbMenuFile->Count(); ++i)
            w1 += f().tlbMenuFile->ButtonWidth(i);
        int w2 = 60;
        for (int i = 1; i <= f().tlbMenuAction->Count(); ++i)
            w2 += f().tlbMenuAction->ButtonWidth(i);
        QVERIFY(qAbs(Ctl::Width(f().picToolbar) - qMax(w1, w2)) < 15);
    }

    // The whole loader over a copy of the program folder.
    void loadProgramFillsTheWindowFromTheProgramFolder()
    {
        TempProgramFolder folder;
        // Leaves a document behind, so that the 0 expected after the load shows the list was
        // emptied.
        mdlFile::AppendDocument();
        // The image list may hold pictures before the load, so only growth is checked.
        const int picturesBefore = f().imgPanel.count();
        mdlLoad::LoadProgram();

        QCOMPARE(programPaths().folder_program, folder.path());
        QCOMPARE(mdlFile::LastDocumentNumber(), 0);
        QCOMPARE(s().start_count, 1);
        QVERIFY(!QFile::exists(programPaths().file_user)); // written at exit only
        const ProgramTables &t = programTables();
        QVERIFY(t.TagTabs.size() > 1);
        QCOMPARE(f().tbsTegs->Count(), int(t.TagTabs.size()) - 1);
        QVERIFY(f().imgPanel.count() > picturesBefore);
        QVERIFY(t.CodePages.size() > 1);
        // One heading plus the records without record 0 comes to exactly the table's size. The
        // menu has no heading in its count, hence the "- 1" for UBound().
        QCOMPARE(f().cmbCode->ListCount(), int(t.CodePages.size()));
        QCOMPARE(f().mnuView_CodeView_View_List->UBound(), int(t.CodePages.size()) - 1);
        QCOMPARE(f().cmbFilter->ListCount(), int(t.FileFilters.size()));
        QVERIFY(f().trvColor()->NodeCount() > 0);
        QVERIFY(f().trvPhrase()->NodeCount() > 0);
        QVERIFY(f().trvScript->NodeCount() > 0);
        QVERIFY(f().mnuView_ToolBar_Standart->isChecked());
    }

    void documentTabsStayAtTheBottomByDefault()
    {
        // init() leaves tabsfiles_top at its default, for which the strip's alignment is 2;
        // panels() sets it to true and gets 1.
        mdlLoad::ShowPanels();
        QCOMPARE(f().FilesStripAlign(), 2);
    }
};

// The window consists of widgets, which need the full application object this macro creates.
QTEST_MAIN(TestFillMainWindow)
#include "tst_fillmainwindow.moc"
