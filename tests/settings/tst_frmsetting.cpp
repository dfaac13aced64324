// The settings window: its tree and pages, every control loaded from and
// stored to its setting, the number and path boxes, the start page's
// interplay, the ways of closing, the settings it must leave alone, and
// applying what it stored to the main window.

#include "TempProgramFolder.h"

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/FillMainWindow.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/SimpleTables.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTabImages.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"
#include "documents/frmContent.h"
#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "filebrowse/QuFSOTree.h"
#include "filebrowse/frmFileOpen.h"
#include "filebrowse/frmFileSave.h"
#include "controls/ComboBox.h"
#include "controls/ControlGeometry.h"
#include "controls/ToolBar.h"
#include "controls/TreeView.h"
#include "mainwindow/frmMain.h"
#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"
#include "settings/SettingBinding.h"
#include "settings/frmSetting.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidgetItemIterator>

#include <memory>
#include <optional>

namespace {

// Every check box of the window with the setting it edits.
struct CheckRow
{
    const char *name;
    // A pointer to member, not a widget: each test makes its own window and reaches the box with
    // form.*box, so one table serves them all.
    QCheckBox *frmSetting::*box;
    bool ProgramSettings::*setting;
};

// checkBoxLoadsAndStores takes its rows from this table, and the names here become the row names
// in the test output. A check box that is not listed is not covered by that test.
const CheckRow kCheckRows[] = {
    {"file_creat", &frmSetting::chcStart_New, &ProgramSettings::file_creat},
    {"dialog_new", &frmSetting::chcStart_Create, &ProgramSettings::dialog_new},
    {"dialog_open", &frmSetting::chcStart_Open, &ProgramSettings::dialog_open},
    {"dialog_advice", &frmSetting::chcStart_Advice, &ProgramSettings::dialog_advice},
    {"main_code1", &frmSetting::chcMain_Code_File, &ProgramSettings::main_code1},
    {"main_code2", &frmSetting::chcMain_Code_View, &ProgramSettings::main_code2},
    {"status_fullpath", &frmSetting::chcMain_FullPath, &ProgramSettings::status_fullpath},
    {"standart", &frmSetting::chcMain_Panels_Standart, &ProgramSettings::standart},
    {"servise", &frmSetting::chcMain_Panels_Servise, &ProgramSettings::servise},
    {"tegs", &frmSetting::chcMain_Panels_Tegs, &ProgramSettings::tegs},
    {"files", &frmSetting::chcMain_Panels_Files, &ProgramSettings::files},
    {"status", &frmSetting::chcMain_Panels_Status, &ProgramSettings::status},
    {"filetab_picture", &frmSetting::chcMain_Files_Picture, &ProgramSettings::filetab_picture},
    {"dialogopen_standard", &frmSetting::chcDialogs_Open_UseDefault,
     &ProgramSettings::dialogopen_standard},
    {"dialogsave_standard", &frmSetting::chcDialogs_Save_UseDefault,
     &ProgramSettings::dialogsave_standard},
    {"path_os_equal", &frmSetting::chcDialogs_Equal, &ProgramSettings::path_os_equal},
    {"save_f2", &frmSetting::chcFiles_F2, &ProgramSettings::save_f2},
    {"magazine_clear_start", &frmSetting::chcFiles_Magazin_Clear,
     &ProgramSettings::magazine_clear_start},
    {"server_view", &frmSetting::chcFiles_View_ServerInner, &ProgramSettings::server_view},
    {"server_browser", &frmSetting::chcFiles_View_ServerOuter, &ProgramSettings::server_browser},
    {"view_tmpfile", &frmSetting::chcFiles_View_OpenInner, &ProgramSettings::view_tmpfile},
    {"browser_tmpfile", &frmSetting::chcFiles_View_OpenOuter, &ProgramSettings::browser_tmpfile},
    {"save_view", &frmSetting::chcFiles_View_SaveInner, &ProgramSettings::save_view},
    {"save_browser", &frmSetting::chcFiles_View_SaveOuter, &ProgramSettings::save_browser},
    {"print_setup", &frmSetting::chcText_PrintSetup, &ProgramSettings::print_setup},
    {"view_space_reg", &frmSetting::chcText_NoPrint, &ProgramSettings::view_space_reg},
    {"use_default_lng", &frmSetting::chcText_Default, &ProgramSettings::use_default_lng},
    {"auto_addfile", &frmSetting::chcProjects_OpenAdd, &ProgramSettings::auto_addfile},
    {"parsersubfolder", &frmSetting::chcProjects_ParserSubFolder,
     &ProgramSettings::parsersubfolder},
    {"parserfolder", &frmSetting::chcProjects_ParserLoad, &ProgramSettings::parserfolder},
    {"expandedload", &frmSetting::chcProjects_ExpandedLoad, &ProgramSettings::expandedload},
};

// The text boxes that store their text as it stands.
struct TextRow
{
    const char *name;
    QLineEdit *frmSetting::*box;
    QString ProgramSettings::*setting;
};

// The two path boxes belong here as well, because storing takes their text as it is. Whether the
// folder exists matters only when the focus leaves the box, see pathBoxWhenLeft.
const TextRow kTextRows[] = {
    {"path_open", &frmSetting::txtDialogs_Open_Path, &ProgramSettings::path_open},
    {"path_save", &frmSetting::txtDialogs_Save_Path, &ProgramSettings::path_save},
    {"pastecolor_tag", &frmSetting::txtMain_PasteColor, &ProgramSettings::pastecolor_tag},
    {"name_newproject", &frmSetting::txtProjects_DefaultName, &ProgramSettings::name_newproject},
};

// The number boxes and their limits.
struct NumberRow
{
    const char *name;
    QLineEdit *frmSetting::*box;
    // The handler for leaving the box, called directly by numberBoxClampsWhenLeft so that the
    // clamping can be tested without real focus.
    void (frmSetting::*leave)();
    int lowest;
    int highest;
};

// The order is fixed: 0 is the code length, 1 the journal count, 2 the name length. storedNumber,
// setStoredNumber and the data rows all use these indexes, so a new row has to be added to them
// too.
const NumberRow kNumberRows[] = {
    {"code_maxlen", &frmSetting::txtDialogs_CodeMax, &frmSetting::txtDialogs_CodeMax_LostFocus,
     3000, 100000},
    {"max_magazine", &frmSetting::txtFiles_Magazin_Count,
     &frmSetting::txtFiles_Magazin_Count_LostFocus, 0, 100},
    {"filename_max", &frmSetting::txtMain_Files_LenFile,
     &frmSetting::txtMain_Files_LenFile_LostFocus, 5, 100},
};

// The setting of number box `row` of kNumberRows, as text.
QString storedNumber(int row)
{
    // Two of these settings are ints and filename_max is a string, so text is the one form in
    // which all three can be compared with what was typed.
    const ProgramSettings &settings = programSettings();
    const QString values[] = {QString::number(settings.code_maxlen),
                              QString::number(settings.max_magazine), settings.filename_max};
    return values[row];
}

void setStoredNumber(int row, const QString &value)
{
    // The counterpart of storedNumber. Text that is no number would become 0 for the two int
    // settings, so callers pass digits.
    ProgramSettings &settings = programSettings();
    if (row == 0)
        settings.code_maxlen = value.toInt();
    else if (row == 1)
        settings.max_magazine = value.toInt();
    else
        settings.filename_max = value;
}

// Replaces all the program's tables, not just these two lists, with the given number of kinds and
// templates. Titles count from 1, so setKinds(3, 2) gives "kind 1" to "kind 3" and "template 1" to
// "template 2". Either count may be 0, which leaves that list empty.
void setKinds(int kinds, int templates)
{
    programTables() = ProgramTables{};
    for (int i = 1; i <= kinds; ++i)
        programTables().NewFileKinds.append(NewFileKind{{}, {}, {}, QStringLiteral("kind %1").arg(i)});
    for (int i = 1; i <= templates; ++i) {
        TemplateEntry entry;
        entry.title = QStringLiteral("template %1").arg(i);
        programTables().Templates.append(entry);
    }
}

} // namespace

// These tests need no main window. They build the settings window on the stack, work its controls,
// call the button handlers directly where no real key or focus is needed, and then read the
// program's settings.
class TestFrmSetting : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        programSettings() = ProgramSettings{};
        // Three kinds and two templates are what most tests count on: new_file 1 to 3 then names a
        // kind, 4 and 5 a template.
        setKinds(3, 2);
        // Both functions return a reference to state that outlives the window, so it has to be put
        // back by hand.
        mdlSetting::SettingChanged() = false;
        mdlSetting::StartNewBlank() = false;
    }
    void cleanup()
    {
        // The hook from folderButtons refers to a local variable of that test, so it must not
        // remain installed once the test has ended, even after a failed check.
        SystemDialogs::removeTestHook();
        programTables() = ProgramTables{};
    }

    // ---- Tree and pages ---------------------------------------------------------

    void treeListsThePages()
    {
        frmSetting form;
        QCOMPARE(form.windowTitle(), QStringLiteral("Параметры программы"));
        QCOMPARE(form.cmmUpdate->text(), QStringLiteral("Обновить"));
        QCOMPARE(form.cmmCancel->text(), QStringLiteral("Отменить"));
        QVERIFY(form.cmmUpdate->isDefault());
        const TreeView &tree = *form.trvSetting;
        // The keys stand in the order the nodes were added, which is the order Node counts in. A
        // parent therefore comes before its children, and the three second-level pages come last.
        const QStringList keys = {"index", "start", "main", "dialogs", "projects", "files",
                                  "text", "main_panels", "main_files", "files_view"};
        const QStringList texts = {"Настройка", "Запуск", "Главное окно", "Диалоги", "Проекты",
                                   "Файлы", "Текст", "Элементы", "Панель файлов", "Просмотр"};
        const QStringList parents = {"", "index", "index", "index", "index", "index",
                                     "index", "main", "main", "files"};
        QCOMPARE(tree.NodeCount(), 10);
        // Nodes are counted from 1 and the lists from 0, hence n - 1. Node 8, for example, is
        // "main_panels" with the text "Элементы" under "main".
        for (int n = 1; n <= 10; ++n) {
            const QTreeWidgetItem *node = tree.Node(n);
            QCOMPARE(TreeView::NodeKey(node), keys[n - 1]);
            QCOMPARE(node->text(0), texts[n - 1]);
            const QTreeWidgetItem *parent = node->parent();
            QCOMPARE(parent ? TreeView::NodeKey(parent) : QString(), parents[n - 1]);
            // The root and its direct children, nodes 1 to 7, carry image 1, and the pages one
            // level deeper carry image 2.
            QCOMPARE(TreeView::NodeImage(node), n <= 7 ? 1 : 2);
        }
        // "Проекты" stands before "Файлы" among the root's children.
        QCOMPARE(tree.Node(1)->child(3)->text(0), QStringLiteral("Проекты"));
        // The nodes that have children start open, so every page can be reached without unfolding
        // the tree first.
        for (const char *key : {"index", "main", "files"})
            QVERIFY(tree.NodeByKey(QString::fromUtf8(key))->isExpanded());
        QCOMPARE(form.CurrentPage(), 0);
        QVERIFY(form.lblIndex_Text->text().startsWith(
            QStringLiteral("    Здесь Вы можете изменить лишь малую долю параметров")));
        QVERIFY(form.lblIndex_Text->text().endsWith(
            QStringLiteral("как наилучшим образом для Вас обустроить данную программу.")));
    }

    // The page numbers follow the tree: a page under another one takes its parent's number as the
    // first digit, so 21 and 22 lie under page 2 and 41 under page 4. The numbers have gaps and
    // cannot be used as positions in a list.
    void nodeShowsItsPage_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("heading");
        QTest::newRow("start") << "start" << 1 << "Запуск программы";
        QTest::newRow("main") << "main" << 2 << "Главное окно";
        QTest::newRow("dialogs") << "dialogs" << 3 << "Диалоговые окна";
        QTest::newRow("files") << "files" << 4 << "Работа с файлами и документами";
        QTest::newRow("text") << "text" << 5 << "Работа с текстом";
        QTest::newRow("projects") << "projects" << 6 << "Управление проектами";
        QTest::newRow("main_panels") << "main_panels" << 21 << "Настройка панелей инструментов";
        QTest::newRow("main_files") << "main_files" << 22 << "Панель вкладышей открытых файлов";
        QTest::newRow("files_view") << "files_view" << 41 << "Просмотр документов в браузере";
        QTest::newRow("index") << "index" << 0 << "Настройка параметров";
    }
    void nodeShowsItsPage()
    {
        QFETCH(QString, key);
        QFETCH(int, page);
        QFETCH(QString, heading);
        frmSetting form;
        form.show();
        // The window opens on page 0. Going to another page first makes the "index" row prove that
        // the click switched the page, rather than pass on the opening state.
        form.ShowPage(41);
        form.trvSetting_NodeClick(form.trvSetting->NodeByKey(key));
        QCOMPARE(form.CurrentPage(), page);
        // picInfo is looked up by page number, not by position.
        QWidget *shown = form.picInfo.value(page);
        // The designed place, made larger only where the texts need it.
        QCOMPARE(shown->y(), 5);
        QVERIFY(shown->x() >= 153);
        QVERIFY(shown->width() >= 380 && shown->height() >= 293);
        // findChild returns the first label it meets, so the heading has to be the page's first
        // label. A label placed before it would break this check.
        QCOMPARE(shown->findChild<QLabel *>()->text(), heading);
        int visible = 0;
        // isVisible is true only when the whole chain of parents is visible too, which is why the
        // window was shown first. Counting over all pages catches an old page left standing behind
        // the new one.
        for (QWidget *p : std::as_const(form.picInfo))
            visible += p->isVisible() ? 1 : 0;
        QCOMPARE(visible, 1);
    }

    // Every text of every page shows whole in the font in use: no control is
    // squeezed below the size its text needs or cut by the page's edge, the
    // tree shows its items whole, and the window holds pages and buttons.
    void textsAreNotClipped()
    {
        frmSetting form;
        form.show();
        for (auto it = form.picInfo.cbegin(); it != form.picInfo.cend(); ++it) {
            // Each page is brought up before it is measured, so its layout is the one the user
            // gets to see.
            form.ShowPage(it.key());
            QWidget *page = it.value();
            const QRect pageRect = page->rect();
            for (QAbstractButton *box : page->findChildren<QAbstractButton *>()) {
                // Only check boxes and radio buttons are measured here. Other buttons on a page
                // are passed over, and the two at the foot of the window have their own check
                // below.
                if (qobject_cast<QCheckBox *>(box) == nullptr
                    && qobject_cast<QRadioButton *>(box) == nullptr)
                    continue;
                // A box may sit inside a frame on the page, and its own geometry would then be
                // relative to that frame. Mapping its corner to the page makes the test against
                // the page's edge valid for nested boxes as well.
                const QRect place(box->mapTo(page, QPoint(0, 0)), box->size());
                QVERIFY2(box->height() >= box->sizeHint().height()
                             && box->width() >= box->sizeHint().width(),
                         qPrintable(box->text()));
                QVERIFY2(pageRect.contains(place), qPrintable(box->text()));
            }
            QVERIFY(form.rect().contains(page->geometry()));
        }
        QCoreApplication::processEvents(); // the tree lays out its items
        for (QTreeWidgetItemIterator it(form.trvSetting); *it; ++it) {
            const QRect item = form.trvSetting->visualItemRect(*it);
            const int textWidth = form.trvSetting->fontMetrics().horizontalAdvance((*it)->text(0));
            // Counts 20 pixels between the item's left edge and its text, on top of the
            // indentation already in item.left(). The text has to end inside the viewport, as a
            // scroll bar would otherwise be needed to read it.
            QVERIFY2(item.left() + 20 + textWidth <= form.trvSetting->viewport()->width(),
                     qPrintable((*it)->text(0)));
        }
        for (QPushButton *button : {form.cmmUpdate, form.cmmCancel}) {
            QVERIFY(form.rect().contains(button->geometry()));
            QVERIFY(button->width() >= button->sizeHint().width());
        }
    }

    void collapsingShowsThePageAndUnknownPagesHideAll()
    {
        frmSetting form;
        form.show();
        QTreeWidgetItem *main = form.trvSetting->NodeByKey(QStringLiteral("main"));
        // "main" starts expanded, so this is a real change and the tree reports the collapse. The
        // window answers by selecting the node and showing its page, as if it had been clicked.
        main->setExpanded(false);
        QCOMPARE(form.CurrentPage(), 2);
        QCOMPARE(form.trvSetting->SelectedNode(), main);
        // The two fallbacks differ. A key that is not known leads to page 0, while a page number
        // that has no page leaves nothing shown and the current page at -1.
        QCOMPARE(frmSetting::PageOfKey(QStringLiteral("nowhere")), 0);
        form.ShowPage(7);
        QCOMPARE(form.CurrentPage(), -1);
    }

    // ---- Check boxes ------------------------------------------------------------------

    void checkBoxLoadsAndStores_data()
    {
        // The row is passed as an index, since the pointers to members in the table have no need
        // to be known to the test data system.
        QTest::addColumn<int>("row");
        for (int i = 0; i < int(std::size(kCheckRows)); ++i)
            QTest::newRow(kCheckRows[i].name) << i;
    }
    void checkBoxLoadsAndStores()
    {
        QFETCH(int, row);
        const CheckRow &r = kCheckRows[row];
        // Both directions are needed: with one value only, a box that is stuck at that value would
        // pass.
        for (const bool value : {true, false}) {
            // Every other box shows the opposite, so that a box wired to the
            // wrong setting shows up in either direction.
            for (const CheckRow &other : kCheckRows)
                programSettings().*other.setting = !value;
            programSettings().*r.setting = value;
            frmSetting form;
            // The address comparison picks out the row under test, which works because both
            // references point into the same table.
            for (const CheckRow &other : kCheckRows)
                QCOMPARE(mdlSetting::GetCheck(form.*other.box), &other == &r ? value : !value);

            // Flipping the one odd box makes all boxes equal. With value true the others start as
            // false and this one as true. After the flip every setting has to be stored as false,
            // so a box that was not stored, or was stored in the wrong place, stands out.
            mdlSetting::SetCheck(!value, form.*r.box);
            form.cmmUpdate_Click();
            for (const CheckRow &other : kCheckRows)
                QCOMPARE(programSettings().*other.setting, !value);
        }
    }

    void greyedCheckBoxStoresFalse()
    {
        frmSetting form;
        form.chcText_Default->setTristate(true);
        // The third state is neither ticked nor cleared. It has to count as not ticked, and as
        // use_default_lng is true by default, the false stored below is a real change.
        form.chcText_Default->setCheckState(Qt::PartiallyChecked);
        QVERIFY(!mdlSetting::GetCheck(form.chcText_Default));
        form.cmmUpdate_Click();
        QCOMPARE(programSettings().use_default_lng, false);
    }

    // ---- Combos -------------------------------------------------------------------------

    void viewCombos_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("stored");
        QTest::newRow("icons") << "icons" << 0 << "icons";
        QTest::newRow("small") << "small" << 1 << "small";
        QTest::newRow("list") << "list" << 2 << "list";
        QTest::newRow("detals") << "detals" << 3 << "detals";
        // The comparison is exact. A word in another case, or one not in the list such as
        // "details" against the "detals" in use, selects entry 2, and pressing the button then
        // writes "list" over it.
        QTest::newRow("capital letter") << "Icons" << 2 << "list";
        QTest::newRow("other word") << "details" << 2 << "list";
    }
    void viewCombos()
    {
        QFETCH(QString, word);
        QFETCH(int, index);
        QFETCH(QString, stored);
        programSettings().typeview_open = word;
        // The other combo holds a known word of its own, so two combos that were swapped would be
        // noticed in the rows whose word is not "small".
        programSettings().typeview_save = QStringLiteral("small");
        {
            frmSetting form;
            QCOMPARE(form.cmbDialogs_Open_View->ListIndex(), index);
            QCOMPARE(form.cmbDialogs_Save_View->ListIndex(), 1);
            form.cmmUpdate_Click();
        }
        QCOMPARE(programSettings().typeview_open, stored);
        QCOMPARE(programSettings().typeview_save, QStringLiteral("small"));

        // The same words for the save dialog's combo.
        programSettings().typeview_save = word;
        frmSetting form;
        QCOMPARE(form.cmbDialogs_Save_View->ListIndex(), index);
        form.cmmUpdate_Click();
        QCOMPARE(programSettings().typeview_save, stored);
    }

    void closeCombo_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("stored");
        QTest::newRow("autosave") << "autosave" << 0 << "autosave";
        QTest::newRow("confirm") << "confirm" << 1 << "confirm";
        QTest::newRow("nothing") << "nothing" << 2 << "nothing";
        // The fallback here is entry 2 as well, which means "nothing". A word that is not
        // recognised is replaced by it when the settings are stored.
        QTest::newRow("capital letter") << "Confirm" << 2 << "nothing";
    }
    void closeCombo()
    {
        QFETCH(QString, word);
        QFETCH(int, index);
        QFETCH(QString, stored);
        programSettings().typesave_close = word;
        frmSetting form;
        QCOMPARE(form.cmbProjects_Close->ListIndex(), index);
        form.cmmUpdate_Click();
        QCOMPARE(programSettings().typesave_close, stored);
    }

    void numberedCombos()
    {
        // A reference to the program's settings, so the checks at the end read what the window
        // stored and not an earlier copy.
        ProgramSettings &s = programSettings();
        s.save_code = 3;
        s.rec_structure = 0;
        s.tabsfiles_top = true;
        frmSetting form;
        // Three ways of coding a choice meet here. save_code counts from 1, so 3 shows entry 2 and
        // entry 0 is stored as 1. rec_structure is the entry's index itself. tabsfiles_top is true
        // for entry 0 and false for entry 1.
        QCOMPARE(form.cmbFiles_SaveCode->ListIndex(), 2);
        QCOMPARE(form.cmbProjects_RecStructure->ListIndex(), 0);
        QCOMPARE(form.cmbMain_Files_Place->ListIndex(), 0);
        QCOMPARE(form.cmbMain_Files_Place->List(0), QStringLiteral("Сверху (под панелью кнопок)"));
        form.cmbFiles_SaveCode->setListIndex(0);
        form.cmbProjects_RecStructure->setListIndex(1);
        form.cmbMain_Files_Place->setListIndex(1);
        form.cmmUpdate_Click();
        QCOMPARE(s.save_code, 1);
        QCOMPARE(s.rec_structure, 1);
        QCOMPARE(s.tabsfiles_top, false);
    }

    // ---- Text boxes ---------------------------------------------------------------------

    void textBoxesStoreTheirTextUnchanged()
    {
        // Every box gets a text with its own name in it, so boxes that exchange their settings are
        // found both on loading and on storing.
        for (const TextRow &r : kTextRows)
            programSettings().*r.setting = QStringLiteral("loaded %1").arg(QLatin1String(r.name));
        frmSetting form;
        for (const TextRow &r : kTextRows) {
            QCOMPARE((form.*r.box)->text(), QStringLiteral("loaded %1").arg(QLatin1String(r.name)));
            (form.*r.box)->setText(QStringLiteral(" typed = %1 ").arg(QLatin1String(r.name)));
        }
        // The handler is called directly and no box loses the focus, so the path boxes do not get
        // their folder check and keep the typed text, outer blanks and equals sign included.
        form.cmmUpdate_Click();
        for (const TextRow &r : kTextRows)
            QCOMPARE(programSettings().*r.setting,
                     QStringLiteral(" typed = %1 ").arg(QLatin1String(r.name)));
    }

    // ---- Number boxes -----------------------------------------------------------------

    void numberBoxesLoad()
    {
        ProgramSettings &s = programSettings();
        // All three values lie inside their limits and differ from one another, so a mix-up
        // between the boxes cannot pass.
        s.code_maxlen = 4500;
        s.max_magazine = 7;
        s.filename_max = QStringLiteral("42");
        frmSetting form;
        QCOMPARE(form.txtDialogs_CodeMax->text(), QStringLiteral("4500"));
        QCOMPARE(form.txtFiles_Magazin_Count->text(), QStringLiteral("7"));
        QCOMPARE(form.txtMain_Files_LenFile->text(), QStringLiteral("42"));
    }

    void numberBoxClampsWhenLeft_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        // Leaving a box reads the number at the start of its text, rounds it to a whole number and
        // holds it to the limits. 250 is above 100 and becomes 100, and -3 is below 0 and becomes
        // 0.
        QTest::newRow("journal above") << 1 << "250" << "100";
        QTest::newRow("journal below") << 1 << "-3" << "0";
        QTest::newRow("journal inside") << 1 << "17" << "17";
        // Text without a number counts as 0, which the lower limit then lifts to 3000. In the same
        // way an empty name length becomes 5.
        QTest::newRow("code length letters") << 0 << "abc" << "3000";
        QTest::newRow("code length above") << 0 << "250000" << "100000";
        // A half goes to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Rounding halves
        // upward would give 13 in the first case.
        QTest::newRow("name half down to even") << 2 << "12.5" << "12";
        QTest::newRow("name half up to even") << 2 << "13.5" << "14";
        // A comma ends the number at the start of the text.
        QTest::newRow("name comma ends the number") << 2 << "12,7" << "12";
        // This row tells the two readings apart: 13 is right if the comma ends the number, while a
        // comma taken as the decimal sign would give 13.5 and so 14.
        QTest::newRow("name comma before a half") << 2 << "13,5" << "13";
        QTest::newRow("name leading number") << 2 << "  42 символа" << "42";
        QTest::newRow("name exponent") << 2 << "1e1" << "10";
        QTest::newRow("name empty") << 2 << "" << "5";
        // 12345678901 is more than the 2147483647 that fits in 32 bits. Such a number ends at the
        // lower limit, not the upper one, unlike 250000, which fits and is cut to 100000.
        QTest::newRow("journal eleven digits") << 1 << "12345678901" << "0";
        QTest::newRow("code length eleven digits") << 0 << "12345678901" << "3000";
        QTest::newRow("name eleven digits") << 2 << "12345678901" << "5";
        QTest::newRow("name below 32 bits") << 2 << "-99999999999" << "5";
    }
    void numberBoxClampsWhenLeft()
    {
        QFETCH(int, row);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        const NumberRow &r = kNumberRows[row];
        frmSetting form;
        (form.*r.box)->setText(typed);
        (form.*r.leave)();
        // The clamped number is only shown in the box here. The setting is not touched until the
        // window stores.
        QCOMPARE((form.*r.box)->text(), shown);
    }

    void numberBoxesStore()
    {
        frmSetting form;
        form.txtDialogs_CodeMax->setText(QStringLiteral("5000"));
        form.txtFiles_Magazin_Count->setText(QStringLiteral("25"));
        // The leading zero is dropped on storing: the setting is a string, but it receives the
        // number written out again and not the typed text.
        form.txtMain_Files_LenFile->setText(QStringLiteral("012"));
        form.cmmUpdate_Click();
        QCOMPARE(programSettings().code_maxlen, 5000);
        QCOMPARE(programSettings().max_magazine, 25);
        QCOMPARE(programSettings().filename_max, QStringLiteral("12"));
    }

    // A text that is no whole number keeps its setting; a number out of range
    // never gets past the box's limits, even when the box was not left.
    void numberBoxStoreKeepsOrClamps_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("code_maxlen");
        QTest::addColumn<int>("max_magazine");
        QTest::addColumn<QString>("filename_max");
        // Storing differs from leaving the box. Letters or an empty text would turn into the
        // lowest value on leaving, 5 for the name length, but here the setting keeps its 30.
        QTest::newRow("letters") << "abc" << 4000 << 9 << "30";
        QTest::newRow("empty") << "" << 4000 << 9 << "30";
        // A number too large for 32 bits counts as no number at all and keeps the setting, while
        // 999999 fits, is read and is cut to the upper limit.
        QTest::newRow("eleven digits") << "12345678901" << 4000 << 9 << "30";
        QTest::newRow("above") << "999999" << 100000 << 100 << "100";
        QTest::newRow("below") << "-1" << 3000 << 0 << "5";
    }
    void numberBoxStoreKeepsOrClamps()
    {
        QFETCH(QString, typed);
        QFETCH(int, code_maxlen);
        QFETCH(int, max_magazine);
        QFETCH(QString, filename_max);
        // 4000 and 9 lie inside the limits and equal none of the clamped results, so a kept value
        // cannot be mistaken for a clamped one. The name length is left at its default, the "30"
        // in the rows.
        programSettings().code_maxlen = 4000;
        programSettings().max_magazine = 9;
        frmSetting form;
        for (const NumberRow &r : kNumberRows)
            (form.*r.box)->setText(typed);
        // Storing is called without the window's button and without leaving a box, so the limits
        // have to be applied by the storing step itself.
        mdlSetting::SettingSave(form);
        QCOMPARE(programSettings().code_maxlen, code_maxlen);
        QCOMPARE(programSettings().max_magazine, max_magazine);
        QCOMPARE(programSettings().filename_max, filename_max);
        // The other settings were stored regardless.
        QCOMPARE(programSettings().typeview_open, QStringLiteral("list"));
    }

    // Enter presses "Обновить" while the focus stays in the box being typed
    // in: the number is stored held to the box's limits, and a text that is
    // no number keeps the setting rather than the box's lowest value.
    void enterStoresTheBoxBeingEdited_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("before"); // the setting when the window opens
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // The second number is the page the box is on. It has to match the row, because a box on a
        // hidden page cannot take the focus.
        QTest::newRow("journal count above") << 1 << 4 << "10" << "250" << "100";
        QTest::newRow("journal count letters") << 1 << 4 << "10" << "abc" << "10";
        QTest::newRow("name length letter") << 2 << 22 << "30" << "x" << "30";
        QTest::newRow("code length eleven digits") << 0 << 3 << "5000" << "12345678901" << "5000";
    }
    void enterStoresTheBoxBeingEdited()
    {
        QFETCH(int, row);
        QFETCH(int, page);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const NumberRow &r = kNumberRows[row];
        setStoredNumber(row, before);
        frmSetting form;
        form.show();
        // A widget holds the keyboard focus only in the active window, so the test waits for
        // activation before it sets the focus.
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.ShowPage(page);
        QLineEdit *box = form.*r.box;
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        // Getting the focus selects the whole text, so this checks both the selection and that the
        // box was loaded from its setting.
        QCOMPARE(box->selectedText(), storedNumber(row));
        box->setText(typed);
        // The line edit does not use up Return, so the key goes on to the dialog and presses its
        // default button. The focus never leaves the box, and its leave handler is not what
        // corrects the number here.
        QTest::keyClick(box, Qt::Key_Return);
        // The window is a local object, so its result can still be read after it has closed.
        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(mdlSetting::SettingChanged());
        // Row "journal count above" starts at 10, types 250 and stores 100. Row "journal count
        // letters" types "abc" and keeps 10, where going through the leave handler would have
        // given 0.
        QCOMPARE(storedNumber(row), stored);
    }

    void leavingTheBoxByFocusClamps()
    {
        frmSetting form;
        form.show();
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.ShowPage(3);
        form.txtDialogs_CodeMax->setFocus();
        QTRY_VERIFY(form.txtDialogs_CodeMax->hasFocus());
        form.txtDialogs_CodeMax->setText(QStringLiteral("12"));
        // The other control must be on the same page, since only a visible one can take the focus
        // away. This is the check that the leave handler is really connected, which
        // numberBoxClampsWhenLeft does not show.
        form.chcDialogs_Equal->setFocus();
        QTRY_COMPARE(form.txtDialogs_CodeMax->text(), QStringLiteral("3000"));
    }

    // ---- Path boxes and folder buttons ------------------------------------------------

    void pathBoxWhenLeft()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString folder = QDir(dir.path()).filePath(QStringLiteral("site"));
        QVERIFY(QDir().mkpath(folder));
        // The two stored paths differ, so the cases that fall back show that each box returns to
        // its own setting.
        programSettings().path_open = QStringLiteral("/stored/open/");
        programSettings().path_save = QStringLiteral("/stored/save/");
        frmSetting form;

        // One typed text is tried in both boxes, and the two expected texts differ only where a
        // box falls back.
        struct Case
        {
            QString typed;
            QString open;
            QString save;
        };
        // An existing folder is accepted and gets a closing slash, and a file URL is first turned
        // into a plain path. A folder that does not exist and an empty text both bring back the
        // stored path.
        const Case cases[] = {
            {folder, folder + "/", folder + "/"},
            {"file://" + folder, folder + "/", folder + "/"},
            {folder + "/missing", "/stored/open/", "/stored/save/"},
            {QString(), "/stored/open/", "/stored/save/"},
        };
        // All cases use the same window one after the other. The third therefore also shows that
        // the box goes back to the setting and not to the valid folder accepted just before.
        for (const Case &c : cases) {
            form.txtDialogs_Open_Path->setText(c.typed);
            form.txtDialogs_Open_Path_LostFocus();
            QCOMPARE(form.txtDialogs_Open_Path->text(), c.open);
            form.txtDialogs_Save_Path->setText(c.typed);
            form.txtDialogs_Save_Path_LostFocus();
            QCOMPARE(form.txtDialogs_Save_Path->text(), c.save);
        }
        // The settings themselves change only with "Обновить".
        QCOMPARE(programSettings().path_open, QStringLiteral("/stored/open/"));
    }

    void folderButtons()
    {
        programSettings().path_open = QStringLiteral("/before/");
        programSettings().path_save = QStringLiteral("/before/");
        // Kept in a shared pointer so that the hook's copy and the test add to and read the same
        // list.
        auto titles = std::make_shared<QStringList>();
        QString answer = QStringLiteral("/chosen/folder/");
        // The hook stands in for the system's folder dialog. It holds answer by reference, so
        // assigning a new text below changes what the next click receives.
        SystemDialogs::installTestHook([&answer, titles](const SystemDialogs::Request &request) {
            *titles << request.title;
            SystemDialogs::Answer a;
            // An empty answer plays a cancelled dialog. A path is still put in the reply, so the
            // window has to look at accepted before it uses the paths.
            a.accepted = !answer.isEmpty();
            a.paths << answer;
            return a;
        });
        frmSetting form;
        // Index 0 is the button beside the open path and index 1 the one beside the save path.
        // Each click may change only its own box.
        form.tlbDialogs_Path[0]->ClickButton(1);
        QCOMPARE(form.txtDialogs_Open_Path->text(), QStringLiteral("/chosen/folder/"));
        QCOMPARE(form.txtDialogs_Save_Path->text(), QStringLiteral("/before/"));
        // The root folder already ends in a slash, and it must not get a second one.
        answer = QStringLiteral("/");
        form.tlbDialogs_Path[1]->ClickButton(1);
        QCOMPARE(form.txtDialogs_Save_Path->text(), QStringLiteral("/"));
        answer.clear();
        form.tlbDialogs_Path[0]->ClickButton(1);
        QCOMPARE(form.txtDialogs_Open_Path->text(), QStringLiteral("/chosen/folder/"));
        // Three clicks give three titles in this order, so each click asked exactly once and for
        // the right folder.
        QCOMPARE(*titles, QStringList({QStringLiteral("Выбор каталога для открытия файлов"),
                                       QStringLiteral("Выбор каталога для сохранения файлов"),
                                       QStringLiteral("Выбор каталога для открытия файлов")}));
    }

    // ---- Start page ---------------------------------------------------------------------

    void newFileLoadsAndStores_data()
    {
        QTest::addColumn<int>("kinds");
        QTest::addColumn<int>("templates");
        QTest::addColumn<int>("new_file");
        QTest::addColumn<int>("option");
        QTest::addColumn<int>("kind");     // selected in list 0
        QTest::addColumn<int>("templ"); // selected in list 1
        QTest::addColumn<int>("stored");
        // new_file numbers kinds and templates in one run: 1 to the count of kinds are kinds, and
        // the templates follow. With 3 kinds, 5 means list entry 5 - 3 - 1 = 1 of the templates,
        // and storing adds the same numbers up again.
        QTest::newRow("first kind") << 3 << 2 << 1 << 0 << 0 << 0 << 1;
        QTest::newRow("last kind") << 3 << 2 << 3 << 0 << 2 << 0 << 3;
        QTest::newRow("first template") << 3 << 2 << 4 << 1 << 0 << 0 << 4;
        QTest::newRow("last template") << 3 << 2 << 5 << 1 << 0 << 1 << 5;
        // With 3 kinds and 2 templates the last number is 5. 6 names nothing, so the first option
        // is chosen with no kind selected, and the entry -1 is stored as -1 + 1 = 0.
        QTest::newRow("past the templates") << 3 << 2 << 6 << 0 << -1 << 0 << 0;
        QTest::newRow("zero") << 3 << 2 << 0 << 0 << -1 << 0 << 0;
        QTest::newRow("no templates") << 3 << 0 << 4 << 0 << -1 << -1 << 0;
        // With no kinds the templates begin at 1, so the same number 1 that meant a kind above now
        // means the first template.
        QTest::newRow("no kinds") << 0 << 2 << 1 << 1 << -1 << 0 << 1;
    }
    void newFileLoadsAndStores()
    {
        QFETCH(int, kinds);
        QFETCH(int, templates);
        QFETCH(int, new_file);
        QFETCH(int, option);
        QFETCH(int, kind);
        QFETCH(int, templ);
        QFETCH(int, stored);
        setKinds(kinds, templates);
        programSettings().new_file = new_file;
        frmSetting form;
        QCOMPARE(form.cmbStart_New[0]->ListCount(), kinds);
        QCOMPARE(form.cmbStart_New[1]->ListCount(), templates);
        if (kinds > 0)
            QCOMPARE(form.cmbStart_New[0]->List(0), QStringLiteral("kind 1"));
        QVERIFY(form.optStart_New[option]->isChecked());
        QVERIFY(!form.optStart_New[1 - option]->isChecked());
        // Only the list of the chosen option can be used. The other one stays disabled but still
        // holds a selection if it has entries to offer, except that no kind is selected when the
        // number was 0 or out of range.
        QCOMPARE(form.cmbStart_New[option]->isEnabled(), true);
        QCOMPARE(form.cmbStart_New[1 - option]->isEnabled(), false);
        QCOMPARE(form.cmbStart_New[0]->ListIndex(), kind);
        QCOMPARE(form.cmbStart_New[1]->ListIndex(), templ);
        // The shared flag follows the option, also when it was set by loading rather than by a
        // click.
        QCOMPARE(mdlSetting::StartNewBlank(), option == 0);
        form.cmmUpdate_Click();
        QCOMPARE(programSettings().new_file, stored);
    }

    void templateOptionWithoutTemplatesStoresLastKind()
    {
        setKinds(3, 0);
        frmSetting form;
        form.optStart_New[1]->click();
        QVERIFY(form.cmbStart_New[1]->isEnabled());
        form.cmmUpdate_Click();
        // The empty template list has the index -1, so the sum is 3 + (-1) + 1 = 3, which is the
        // number of the last kind.
        QCOMPARE(programSettings().new_file, 3);
    }

    void choosingAnotherKindOrTemplate()
    {
        frmSetting form;
        form.optStart_New[1]->click();
        form.cmbStart_New[1]->setListIndex(1);
        form.cmmUpdate_Click();
        // 3 kinds plus entry 1 plus 1 makes 5, the second template.
        QCOMPARE(programSettings().new_file, 5);
    }

    void newFileOffDisablesTheChoice()
    {
        programSettings().file_creat = false;
        // With 3 kinds, number 4 is the first template, so option 1 and entry 0 must show although
        // everything is disabled.
        programSettings().new_file = 4;
        frmSetting form;
        for (int i = 0; i < 2; ++i) {
            QVERIFY(!form.optStart_New[i]->isEnabled());
            QVERIFY(!form.cmbStart_New[i]->isEnabled());
        }
        // The coded choice still shows.
        QVERIFY(form.optStart_New[1]->isChecked());
        QCOMPARE(form.cmbStart_New[1]->ListIndex(), 0);

        // click is used instead of setChecked because it acts like the user's press and does
        // nothing on a disabled control. Ticking the box frees both options but only the list of
        // the option that is chosen.
        form.chcStart_New->click();
        QVERIFY(form.optStart_New[0]->isEnabled());
        QVERIFY(form.optStart_New[1]->isEnabled());
        QVERIFY(form.optStart_New[1]->isChecked());
        QVERIFY(!form.cmbStart_New[0]->isEnabled());
        QVERIFY(form.cmbStart_New[1]->isEnabled());

        // The option last chosen comes back when the box is ticked again.
        form.optStart_New[0]->click();
        // Choosing an option updates the flag at once, before anything is stored.
        QVERIFY(mdlSetting::StartNewBlank());
        form.chcStart_New->click();
        QVERIFY(!form.cmbStart_New[0]->isEnabled());
        form.chcStart_New->click();
        QVERIFY(form.optStart_New[0]->isChecked());
        QVERIFY(form.cmbStart_New[0]->isEnabled());
        QVERIFY(!form.cmbStart_New[1]->isEnabled());
    }

    // ---- Closing ------------------------------------------------------------------------

    void cancelStoresNothing()
    {
        programSettings().max_magazine = 12;
        frmSetting form;
        // Both a box and a number are changed, so that the checks below can fail if cancelling
        // stores either kind of control.
        form.chcText_Default->setChecked(false);
        form.txtFiles_Magazin_Count->setText(QStringLiteral("50"));
        form.cmmCancel_Click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(programSettings().use_default_lng, true);
        QCOMPARE(programSettings().max_magazine, 12);
        // The flag stays false after cancelling, and SettingApply then has nothing to do.
        QVERIFY(!mdlSetting::SettingChanged());
    }

    // Enter presses the focused button, elsewhere "Обновить"; Esc cancels.
    void modalWindowClosedByKey_data()
    {
        QTest::addColumn<QString>("focused"); // "" for the window itself
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("stored");
        QTest::newRow("Esc") << "" << int(Qt::Key_Escape) << false;
        QTest::newRow("Enter") << "" << int(Qt::Key_Return) << true;
        QTest::newRow("Enter in the tree") << "tree" << int(Qt::Key_Return) << true;
        // The focused button wins over the default one. Without this row, Enter on the cancel
        // button could press the default button and store the changes unnoticed.
        QTest::newRow("Enter on Отменить") << "cancel" << int(Qt::Key_Return) << false;
        QTest::newRow("keypad Enter on Отменить") << "cancel" << int(Qt::Key_Enter) << false;
        QTest::newRow("Enter on Обновить") << "update" << int(Qt::Key_Return) << true;
    }
    void modalWindowClosedByKey()
    {
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(bool, stored);
        mdlSetting::SettingChanged() = true; // a stale flag is cleared on opening
        // A failed check inside the queued code leaves only that code, not the test, so this flag
        // records that the window was really found.
        bool seen = false;
        // ShowSetting returns only when the window is closed. The code that fills in and closes
        // the window is therefore queued first and runs in the window's own event loop.
        QTimer::singleShot(0, [&] {
            auto *form = qobject_cast<frmSetting *>(QApplication::activeModalWidget());
            QVERIFY(form != nullptr);
            seen = true;
            QVERIFY(!mdlSetting::SettingChanged());
            // use_default_lng is true by default, so clearing the box leaves a trace that tells
            // storing from cancelling.
            form->chcText_Default->setChecked(false);
            const QMap<QString, QWidget *> targets{{QString(), form},
                                                   {QStringLiteral("tree"), form->trvSetting},
                                                   {QStringLiteral("cancel"), form->cmmCancel},
                                                   {QStringLiteral("update"), form->cmmUpdate}};
            QWidget *target = targets.value(focused);
            target->setFocus(Qt::TabFocusReason);
            // A real press of the keypad's Enter carries the keypad modifier, so it is sent along
            // with that key.
            QTest::keyClick(target, Qt::Key(key),
                            key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        });
        frmSetting::ShowSetting(nullptr);
        QVERIFY(seen);
        QCOMPARE(mdlSetting::SettingChanged(), stored);
        // The box was cleared in every row, so the setting is false if the key stored and still
        // true if it cancelled.
        QCOMPARE(programSettings().use_default_lng, !stored);
    }

    // ---- Settings the window leaves alone --------------------------------------------------

    void untouchedSettingsStay()
    {
        // s is the live settings object and before a copy taken ahead of the window, so each
        // comparison sets what the window left against what was there. The window has no control
        // for these settings, and storing must not reset them.
        ProgramSettings &s = programSettings();
        s.max_magazinepr = 17;
        s.magazinepr_clear_start = true;
        s.open_update = true;
        s.save_update = true;
        s.view_space = true;
        s.color_pink = QStringLiteral("#123456");
        s.advice_now = 4;
        s.panel_servis = 3;
        s.form_left = 1500;
        s.servise_width = 4000;
        s.filter_main = QStringLiteral("2");
        s.tester_height = 7000;
        s.start_count = 19;
        const ProgramSettings before = s;
        frmSetting form;
        form.cmmUpdate_Click();
        QCOMPARE(s.max_magazinepr, before.max_magazinepr);
        QCOMPARE(s.magazinepr_clear_start, before.magazinepr_clear_start);
        QCOMPARE(s.open_update, before.open_update);
        QCOMPARE(s.save_update, before.save_update);
        QCOMPARE(s.view_space, before.view_space);
        QCOMPARE(s.color_pink, before.color_pink);
        QCOMPARE(s.advice_now, before.advice_now);
        QCOMPARE(s.panel_servis, before.panel_servis);
        QCOMPARE(s.form_left, before.form_left);
        QCOMPARE(s.servise_width, before.servise_width);
        QCOMPARE(s.filter_main, before.filter_main);
        QCOMPARE(s.tester_height, before.tester_height);
        QCOMPARE(s.start_count, before.start_count);
    }

    // Opening and pressing "Обновить" without a change gives back every
    // setting it shows as it was.
    void updateWithoutChangeKeepsEverything()
    {
        ProgramSettings &s = programSettings();
        // The last template under setKinds(3, 2), so the number has to survive being split into an
        // option and a list entry and put together again.
        s.new_file = 5;
        // The folder does not exist, and the path is kept all the same, because it is checked only
        // when the user leaves the box.
        s.path_open = QStringLiteral("/no/such/folder/");
        s.typeview_save = QStringLiteral("detals");
        // This 0 and the two numbers below sit exactly on a limit, which shows that the limits
        // themselves are allowed values.
        s.max_magazine = 0;
        s.code_maxlen = 100000;
        s.filename_max = QStringLiteral("5");
        s.save_code = 1;
        s.rec_structure = 1;
        s.typesave_close = QStringLiteral("autosave");
        s.tabsfiles_top = true;
        s.pastecolor_tag = QStringLiteral("<span style=\"color:|\">..</span>");
        const ProgramSettings before = s;
        frmSetting form;
        form.cmmUpdate_Click();
        QCOMPARE(s.new_file, before.new_file);
        QCOMPARE(s.path_open, before.path_open);
        QCOMPARE(s.typeview_save, before.typeview_save);
        QCOMPARE(s.max_magazine, before.max_magazine);
        QCOMPARE(s.code_maxlen, before.code_maxlen);
        QCOMPARE(s.filename_max, before.filename_max);
        QCOMPARE(s.save_code, before.save_code);
        QCOMPARE(s.rec_structure, before.rec_structure);
        QCOMPARE(s.typesave_close, before.typesave_close);
        QCOMPARE(s.tabsfiles_top, before.tabsfiles_top);
        QCOMPARE(s.pastecolor_tag, before.pastecolor_tag);
    }
};

// ---- Applying to the main window -----------------------------------------------------

class TestSettingApply : public QObject
{
    Q_OBJECT

private:
    // Declared before the frame, so it is destroyed after it. cleanup keeps the same order by
    // hand.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<frmMain> m_frame;

    frmMain &frame() { return *m_frame; }

    // Makes a document and returns its number. The number has to be read straight away, as the
    // next new document replaces it.
    static int newDocument(const QString &base)
    {
        mdlFile::NewDocument(base, QStringLiteral("html"), QStringLiteral("HTML"), false);
        return mdlFile::LastDocumentNumber();
    }

    // Two existing folders: the one the settings name and one browsed to.
    QString settingsFolder() const { return m_folder->filePath(QStringLiteral("templates/")); }
    // Both folders exist in the temporary program folder. Setting a path therefore works in either
    // case, and the file pane can be moved away from the folder in the settings and back.
    QString browsedFolder() const { return m_folder->filePath(QStringLiteral("services/")); }

    // Does what pressing the button leads to, without a window: raises the flag, applies, and
    // checks that the flag was taken down again. Without the flag SettingApply does nothing, see
    // nothingWithoutUpdate.
    void apply()
    {
        mdlSetting::SettingChanged() = true;
        mdlSetting::SettingApply();
        QVERIFY(!mdlSetting::SettingChanged());
    }

private slots:
    void init()
    {
        // The folder comes first, because the paths used for loading the tables below lead into
        // it.
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        programSettings() = ProgramSettings{};
        // The tables are emptied before they are loaded, so entries from an earlier test cannot
        // pile up.
        programTables() = ProgramTables{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        mdlLoad::LoadFiltersFiles(programPaths().file_filtersfiles);
        languageTables() = LanguageTables{};
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
        // The numbers are all different from 0, so openDocumentTabsFollowTheNameLength can take
        // image 0 as proof that a tab has no picture.
        documentTabImages() = DocumentTabImages{1, 2, 3, 4};
        mdlFile::ClearDocumentTable();
        // A message box would wait for a user who is not there. Answering No to each question lets
        // documents be closed without a stop.
        MessageBox::installTestHook([](const MessageBox::Request &) { return MessageBox::Answer::No; });
        mdlSetting::SettingChanged() = false;
        // The frame is made only after the settings, tables and languages are in place.
        m_frame = std::make_unique<frmMain>();
        m_frame->resize(900, 700);
        mdlLoad::ShowPanels();
        m_frame->show();
        // Sizes and positions can be relied on only once the window is on the screen, and several
        // tests measure them.
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        // The program counts as loaded only when the frame is up. cleanup takes this back before
        // it removes the frame.
        ProgramLoaded() = true;
    }

    void cleanup()
    {
        ProgramLoaded() = false;
        m_frame.reset();
        // Objects the frame left for later deletion are destroyed here, before the document table
        // and the folder go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        documentTabImages() = DocumentTabImages{};
        MessageBox::removeTestHook();
        m_folder.reset();
    }

    void nothingWithoutUpdate()
    {
        programSettings().status = false;
        programSettings().main_code1 = false;
        // The settings are changed as the window would change them, but the flag stays false.
        // Panels, code-page combo and folder must all remain as they were.
        programSettings().path_open = settingsFolder();
        frame().lstDirFiles->setPath(browsedFolder());
        mdlSetting::SettingApply();
        QVERIFY(frame().mnuView_ToolBar_StatusBar->isChecked());
        QVERIFY(!frame().sttMain->isHidden());
        QVERIFY(!frame().cmbCode->isHidden());
        QCOMPARE(frame().lstDirFiles->Path(), browsedFolder());
        // The setting is not overwritten from the state of the menu either, even though the status
        // bar is still showing.
        QCOMPARE(programSettings().status, false);
    }

    void panelsFollowTheirSettings_data()
    {
        QTest::addColumn<int>("panel");
        QTest::newRow("standart") << 0;
        QTest::newRow("servise") << 1;
        QTest::newRow("tegs") << 2;
        QTest::newRow("files") << 3;
        QTest::newRow("status") << 4;
    }
    void panelsFollowTheirSettings()
    {
        QFETCH(int, panel);
        frmMain &f = frame();
        // The three lists run in step: an index picks the menu item, the panel and the setting
        // that belong together, and the data rows use the same indexes.
        const QList<QAction *> items = {f.mnuView_ToolBar_Standart, f.mnuView_ToolBar_Servise,
                                        f.mnuView_ToolBar_Tegs, f.mnuView_ToolBar_Files,
                                        f.mnuView_ToolBar_StatusBar};
        const QList<QWidget *> panels = {f.picToolbar, f.picServise, f.tbsTegs, f.picFiles,
                                         f.sttMain};
        bool ProgramSettings::*settings[] = {&ProgramSettings::standart, &ProgramSettings::servise,
                                             &ProgramSettings::tegs, &ProgramSettings::files,
                                             &ProgramSettings::status};
        // All panels start out shown, so false comes first to hide the one under test, and true
        // then has to bring it back.
        for (const bool value : {false, true}) {
            programSettings().*settings[panel] = value;
            apply();
            for (int i = 0; i < 5; ++i) {
                const bool shown = i == panel ? value : true;
                QCOMPARE(items[i]->isChecked(), shown);
                // isHidden reflects the panel's own state and does not depend on its parents, so
                // it can be compared directly with the setting.
                QCOMPARE(panels[i]->isHidden(), !shown);
                // Applying must not write to the settings, neither to the one under test nor to
                // the other four.
                QCOMPARE(programSettings().*settings[i], shown);
            }
        }
    }

    void tabStripEdge_data()
    {
        QTest::addColumn<bool>("top");
        QTest::addColumn<bool>("status");
        QTest::newRow("top") << true << true;
        QTest::newRow("top, status bar toggled") << true << false;
        QTest::newRow("bottom") << false << true;
        QTest::newRow("bottom, status bar toggled") << false << false;
    }
    void tabStripEdge()
    {
        QFETCH(bool, top);
        QFETCH(bool, status);
        programSettings().tabsfiles_top = top;
        programSettings().status = status;
        programSettings().files = !status; // both handlers dock the strip anew
        apply();
        // The strip's edge is kept in two codes: the alignment is 1 for the top and 2 for the
        // bottom, the placement of the tabs 0 and 1. They must agree whichever panels were
        // switched in the same call.
        QCOMPARE(frame().FilesStripAlign(), top ? 1 : 2);
        QCOMPARE(frame().tbsFiles->Placement(), top ? 0 : 1);
        // files was set to the opposite of status, so the strip is hidden exactly in the rows
        // where status is true.
        QCOMPARE(frame().picFiles->isHidden(), status);
    }

    void filePaneFollowsItsSettings()
    {
        frame().cmbDrive->setPath(browsedFolder());
        frame().trvDir->setPath(browsedFolder());
        frame().lstDirFiles->setPath(browsedFolder());
        programSettings().path_open = settingsFolder();
        // Changing the setting alone moves nothing. The pane follows only when the settings are
        // applied.
        QCOMPARE(frame().lstDirFiles->Path(), browsedFolder());
        programSettings().main_code1 = false;
        apply();
        // Only main_code1 was turned off, so the second code-page combo has to stay. This catches
        // the two settings being swapped.
        QVERIFY(frame().cmbCode->isHidden());
        QVERIFY(!frame().cmbCode2->isHidden());
        QCOMPARE(frame().cmbDrive->Path(), settingsFolder());
        QCOMPARE(frame().trvDir->Path(), settingsFolder());
        // The drive box, the folder tree and the file list each keep a path of their own, so all
        // three have to be checked.
        QCOMPARE(frame().lstDirFiles->Path(), settingsFolder());
    }

    // Code-page combos turned on in a short frame: the side panel's tabs
    // make room for them, so the folder tree and the file list keep the least
    // height their splitter allows, the list inside the file pane.
    void codePageCombosFindRoomInAShortFrame()
    {
        // Both combos are hidden first. Turning them on later in the small frame then really asks
        // for room that is not there.
        programSettings().main_code1 = false;
        programSettings().main_code2 = false;
        apply();
        frame().resize(550, 450); // the least frame
        // Lets the layout finish for the new size before the combos come back, as the applied
        // layout is worked out from the present sizes.
        QApplication::processEvents();
        programSettings().main_code1 = true;
        programSettings().main_code2 = true;
        apply();
        QVERIFY(!frame().cmbCode->isHidden());
        QVERIFY(!frame().cmbCode2->isHidden());
        const QWidget *list = frame().lstDirFiles;
        // The height is in design units, not pixels.
        QVERIFY(Ctl::Height(list) >= 700);
        // The list's geometry is relative to the file pane it lies in, so the pane's own rectangle
        // is the right one to compare with.
        QVERIFY(frame().picServiseFile->rect().contains(list->geometry()));
        QVERIFY(Ctl::Height(frame().trvDir) >= 700);
    }

    // The program's own Open and Save dialogs are loaded exactly while their
    // "use the system dialog" box is cleared; "Обновить" without a change of
    // the box leaves the loaded dialog as it is.
    void ownDialogsFollowTheirBoxes_data()
    {
        QTest::addColumn<bool>("open");
        QTest::newRow("open dialog") << true;
        QTest::newRow("save dialog") << false;
    }
    void ownDialogsFollowTheirBoxes()
    {
        QFETCH(bool, open);
        // A reference into the program's settings, so it shows each change the window stores
        // without being read anew.
        bool &setting = open ? programSettings().dialogopen_standard
                             : programSettings().dialogsave_standard;
        // The two dialogs have different types, and the casts give both branches the common base
        // type that the conditional expression needs.
        const auto loaded = [open]() -> QDialog * {
            return open ? static_cast<QDialog *>(fileOpenDialog())
                        : static_cast<QDialog *>(fileSaveDialog());
        };
        // Opens a settings window over the main window, sets the box if a value is given and
        // presses the button. No call to apply is needed, as the button's handler applies what it
        // stored. std::nullopt leaves the box as it was loaded.
        const auto update = [open](std::optional<bool> useSystem) {
            frmSetting form(mainWindow());
            if (useSystem)
                mdlSetting::SetCheck(*useSystem, open ? form.chcDialogs_Open_UseDefault
                                                      : form.chcDialogs_Save_UseDefault);
            form.cmmUpdate_Click();
        };
        // The starting point is the system dialog, with no dialog of the program's own loaded.
        QVERIFY(setting);
        QVERIFY(loaded() == nullptr);

        update(false);
        QVERIFY(!setting);
        // The QPointer serves twice: to compare the dialog's identity after an update without a
        // change, and to see at the end that it was really destroyed.
        const QPointer<QDialog> dialog = loaded();
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->isHidden());

        update(std::nullopt);
        // The same address means the dialog was kept and not unloaded and loaded again.
        QCOMPARE(loaded(), dialog.data());

        update(true);
        QVERIFY(setting);
        QVERIFY(loaded() == nullptr);
        // The dialog is no longer handed out at this point, but the object itself goes only when
        // its deferred deletion is carried out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialog.isNull());
    }

    void openDocumentTabsFollowTheNameLength()
    {
        const int first = newDocument(QStringLiteral("averyverylongname"));
        // The middle document is closed again to leave a gap in the document numbers. The second
        // tab then belongs to the third document, so renaming tabs by document number alone would
        // go wrong.
        const int closed = newDocument(QStringLiteral("anotherlongname"));
        const int last = newDocument(QStringLiteral("thirdlongname"));
        QVERIFY(documentTable().documents.value(closed)->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TabStrip &tabs = *frame().tbsFiles;
        QCOMPARE(tabs.Count(), 2);
        // The name has 17 letters and ".html" makes it 22, which is below the default limit of 30,
        // so the tab first shows it whole.
        QCOMPARE(tabs.Caption(1), documentTable().document_records[first].file_name);

        programSettings().filename_max = QStringLiteral("10");
        programSettings().filetab_picture = false;
        apply();
        // With the limit at 10, the name keeps its first 7 letters and gets three dots, 7 + 3 =
        // 10, and the extension with its own dot is added after that. This is why four dots stand
        // in a row.
        QCOMPARE(tabs.Caption(1), QStringLiteral("averyve....html"));
        QCOMPARE(tabs.Caption(2), QStringLiteral("thirdlo....html"));
        // Turning the pictures off has to reach tabs that are already open, not only those opened
        // later.
        QCOMPARE(tabs.Image(1), 0);
        QCOMPARE(tabs.Image(2), 0);
        // Going through the tabs must not change which document is active.
        QCOMPARE(frame().document_active, last);
    }
};

// There are two test classes here, so the usual one-class main macro does not fit. The application
// object is made first, because widgets cannot exist without it.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The results are combined with a bitwise or, so a failure in either class makes the exit code
    // differ from 0 and a clean second run cannot hide a failed first one.
    int status = 0;
    {
        TestFrmSetting test;
        status |= QTest::qExec(&test, argc, argv);
    }
    {
        TestSettingApply test;
        status |= QTest::qExec(&test, argc, argv);
    }
    return status;
}

#include "tst_frmsetting.moc"
