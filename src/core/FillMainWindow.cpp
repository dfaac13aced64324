#include "core/FillMainWindow.h"

#include "core/CombosAndFilters.h"
#include "core/DataTables.h"
#include "core/ProgramSettings.h"
#include "core/SettingsFile.h"
#include "documents/CommandState.h"
#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "filebrowse/QuFSOTree.h"
#include "controls/ControlGeometry.h"
#include "mainwindow/frmMain.h"
#include "projects/CollectedFiles.h"
#include "settings/ColorExchange.h"

#include <QAction>
#include <QTextDocument>

#include <array>

namespace {

// Tree pictures in imgTree.
constexpr int kGroupPicture = 1;
constexpr int kEntryPicture = 2;
constexpr int kColourPicture = 3;

constexpr int kTopLevel = 1;
constexpr int kDeepestLevel = 5;

// Toolbar styles.
constexpr int kButtonStyle = 0;
constexpr int kSeparatorStyle = 3;

// Gap and margins of the standard toolbar strip, twips.
constexpr int kStripMargin = 60;
constexpr int kBarGap = 40;

int stripWidth(const ToolBar &bar)
{
    int width = kStripMargin;
    for (int i = 1; i <= bar.Count(); ++i)
        width += bar.ButtonWidth(i);
    return width;
}

void sizeStandardToolbars(frmMain &f)
{
    const int w1 = stripWidth(*f.tlbMenuFile);
    const int w2 = stripWidth(*f.tlbMenuAction);
    Ctl::SetWidth(f.picToolbar, w1 > w2 ? w1 : w2);
    Ctl::SetHeight(f.tlbMenuFile, f.tlbMenuFile->ButtonHeight() + kStripMargin);
    Ctl::SetTop(f.tlbMenuAction, Ctl::Top(f.tlbMenuFile) + Ctl::Height(f.tlbMenuFile) + kBarGap);
    Ctl::SetHeight(f.tlbMenuAction, f.tlbMenuAction->ButtonHeight() + kStripMargin);
    Ctl::SetHeight(f.picToolbar,
                   Ctl::Top(f.tlbMenuAction) + Ctl::Height(f.tlbMenuAction) + kStripMargin);
    Ctl::SetLeft(f.tbsTegs, Ctl::Left(f.picToolbar) + Ctl::Width(f.picToolbar) + kStripMargin);
}

void showBars(frmMain &f)
{
    const ProgramSettings &s = programSettings();
    if (s.standart)
        f.mnuView_ToolBar_Standart_Click();
    if (s.servise)
        f.mnuView_ToolBar_Servise_Click();
    if (s.tegs)
        f.mnuView_ToolBar_Tegs_Click();
    if (s.status)
        f.mnuView_ToolBar_StatusBar_Click();
    if (s.files)
        f.mnuView_ToolBar_Files_Click();
}

void fillCodePageMenu(MenuArray &menu, const QVector<CodePageEntry> &pages)
{
    for (qsizetype i = 1; i < pages.size(); ++i)
        menu.Load(int(i), pages.at(i).name);
    if (pages.size() > 1)
        menu.item(0)->setVisible(false);
}

// Inserts the heading and selects the entry that the setting remembers (its
// number minus 1, as text). A setting that names no entry is reset to "0" and
// the combo shows its heading.
void fillFilePanelCombo(ComboBox &combo, const QString &heading, QString &setting,
                        qsizetype entries)
{
    combo.AddItem(heading, 0);
    const std::optional<int> stored = mdlLoad::StrToWholeNumber(setting);
    if (stored && *stored >= 0 && *stored < entries) {
        combo.setListIndex(*stored + 1);
        return;
    }
    // An entry the table does not have: the setting goes back to the first
    // entry, and the combo shows no choice (so its Click, which would take
    // up that choice, is not raised either).
    setting = QStringLiteral("0");
}

void layOutFilePane(frmMain &f)
{
    Ctl::SetLeft(f.tlbPathUp, 0);
    Ctl::SetLeft(f.cmbDrive, Ctl::Width(f.tlbPathUp));
    Ctl::SetLeft(f.trvDir, 0);
    Ctl::SetTop(f.trvDir, Ctl::Top(f.cmbDrive) + Ctl::Height(f.cmbDrive) + 30);
    Ctl::SetHeight(f.trvDir, Ctl::Height(f.picServise) / 3);
    Ctl::SetLeft(f.picSplFiles, 0);
    Ctl::SetLeft(f.lstDirFiles, 0);
    Ctl::SetLeft(f.cmbFilter, 0);
}

// Fills a tree from an outline table whose records carry caption, level and
// is_node. The key of the latest node of each level 1 to 4 is remembered as
// the parent of the next level, for the whole fill: an entry hangs under the
// most recent node of the level above, wherever that node stands. An entry
// whose level above has had no node yet is left out.
template <typename Record>
void fillOutlineTree(TreeView &tree, const QVector<Record> &table, const QString &prefix,
                     int leafPicture)
{
    tree.ClearNodes();
    tree.BeginFill();
    std::array<QString, kDeepestLevel + 1> parents; // index = level
    for (qsizetype i = 1; i < table.size(); ++i) {
        const Record &entry = table.at(i);
        const int level = entry.level;
        if (level < kTopLevel || level > kDeepestLevel)
            continue;
        const QString key = prefix + QString::number(i);
        const int picture = entry.is_node ? kGroupPicture : leafPicture;
        bool added = false;
        if (level == kTopLevel || !parents[level - 1].isEmpty())
            added = tree.AddNode(level == kTopLevel ? QString() : parents[level - 1], key,
                                 entry.caption, picture, picture)
                    != nullptr;
        if (added && level < kDeepestLevel)
            parents[level] = key;
    }
    tree.EndFill();
}

// A tooltip shown as the plain text it is ("Абзац <p>" shows its tag).
QString plainToolTip(const QString &text)
{
    return text.isEmpty() ? text : Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap);
}

// The leading digits after the key's first character ("p3" gives 3); 0 when
// there are none.
int tabNumber(const QString &tabKey)
{
    int number = 0;
    for (qsizetype i = 1; i < tabKey.size() && tabKey.at(i).isDigit() && number < 100000; ++i)
        number = number * 10 + tabKey.at(i).digitValue();
    return number;
}

void addTagButton(ToolBar &bar, const QString &tabKey, int position, int id)
{
    if (id == 0) {
        bar.Add(0, tabKey + QLatin1Char('s') + QString::number(position), QString(),
                kSeparatorStyle);
        return;
    }
    QString tooltip;
    const int picture = mdlLoad::GetButtonIndex(id, tooltip);
    const QChar kind = id > 100 ? QLatin1Char('u') : QLatin1Char('m');
    const int added = bar.Add(0, tabKey + kind + QString::number(id), QString(), kButtonStyle,
                              picture);
    if (added > 0)
        bar.SetToolTipText(added, plainToolTip(tooltip));
}

} // namespace

namespace mdlLoad {

void ShowPanels()
{
    frmMain *f = mainWindow();
    if (!f)
        return;
    f->document_active = 0;
    FillCodePageMenus();
    colorExchange().SelColorValue = programSettings().color_pink;
    sizeStandardToolbars(*f);
    f->picMain_Resize();
    showBars(*f);
    if (programSettings().tabsfiles_top)
        f->DockFilesStrip(true);
    mdlFile::UpdateCommandState();
    mdlFile::UpdateClipboardCommands();
}

void FillCodePageMenus()
{
    frmMain *f = mainWindow();
    if (!f)
        return;
    const QVector<CodePageEntry> &pages = programTables().CodePages;
    fillCodePageMenu(*f->mnuView_CodeView_File_List, pages);
    fillCodePageMenu(*f->mnuView_CodeView_View_List, pages);
}

void FillMainControls()
{
    frmMain *f = mainWindow();
    if (!f)
        return;
    ProgramSettings &s = programSettings();
    const ProgramTables &t = programTables();
    f->cmbDrive->setPath(s.path_open);
    f->trvDir->setPath(s.path_open);
    f->lstDirFiles->setPath(s.path_open);

    FillComboCodes(*f->cmbCode, QStringLiteral("- "));
    FillComboCodes(*f->cmbCode2, QStringLiteral("- "));
    FillComboFilters(*f->cmbFilter, QStringLiteral("- "));
    const qsizetype pages = t.CodePages.size() - 1;
    fillFilePanelCombo(*f->cmbCode, QStringLiteral("КОДИРОВКА ФАЙЛА:"), s.code1_main, pages);
    fillFilePanelCombo(*f->cmbCode2, QStringLiteral("ОТКРЫТЬ В КОДИРОВКЕ:"), s.code2_main, pages);
    fillFilePanelCombo(*f->cmbFilter, QStringLiteral("ТИП ФАЙЛОВ:"), s.filter_main,
                       t.FileFilters.size() - 1);

    f->picServiseFile->setVisible(true);
    f->picServisePhrase->setVisible(false);
    f->picServiseColor->setVisible(false);
    Ctl::SetWidth(f->picServise, s.servise_width);
    layOutFilePane(*f);

    SetProjectRecStructure();
    FillTreeScripts();
    FillTreeAutoText();
    FillTreeColors();
    if (s.panel_servis >= 1 && f->sstServise->Count() >= s.panel_servis)
        f->sstServise->Select(s.panel_servis);
}

void SetProjectRecStructure()
{
    quProjectFun::RecStructure() = programSettings().rec_structure;
}

// A tree whose pane is not built yet is filled from its table when it is.
void FillTreeColors()
{
    frmMain *f = mainWindow();
    if (f && f->picServiseColor->IsBuilt())
        fillOutlineTree(*f->trvColor(), programTables().ColorItems, QStringLiteral("c"),
                        kColourPicture);
}

void FillTreeAutoText()
{
    frmMain *f = mainWindow();
    if (f && f->picServisePhrase->IsBuilt())
        fillOutlineTree(*f->trvPhrase(), programTables().PhraseItems, QStringLiteral("k"),
                        kEntryPicture);
}

void FillTreeScripts()
{
    if (frmMain *f = mainWindow())
        fillOutlineTree(*f->trvScript, programTables().ScriptItems, QStringLiteral("k"),
                        kEntryPicture);
}

void FillTegsTabs()
{
    frmMain *f = mainWindow();
    if (!f)
        return;
    f->tlbTegs->Clear();
    f->tbsTegs->Clear();
    const QVector<TagTabEntry> &tabs = programTables().TagTabs;
    for (qsizetype i = 1; i < tabs.size(); ++i)
        f->tbsTegs->Add(0, tabs.at(i).key, tabs.at(i).caption);
    const int wanted = programSettings().panel_buttons;
    if (wanted == 0)
        f->tbsTegs_Click();
    else if (wanted >= 1 && f->tbsTegs->Count() >= wanted)
        f->tbsTegs->Select(wanted);
}

void FillTegsButtons(const QString &tabKey)
{
    frmMain *f = mainWindow();
    if (!f)
        return;
    const QVector<TagTabEntry> &tabs = programTables().TagTabs;
    const int t = tabNumber(tabKey);
    f->tlbTegs->Clear();
    if (t < 1 || t >= tabs.size())
        return;
    const QVector<int> &ids = tabs.at(t).buttons;
    for (qsizetype i = 1; i < ids.size(); ++i) {
        if (ids.at(i) >= 0)
            addTagButton(*f->tlbTegs, tabKey, int(i), ids.at(i));
    }
}

int GetButtonIndex(int id, QString &tooltip)
{
    tooltip.clear();
    int picture = 0;
    const QVector<TagButton> &buttons = programTables().TagButtons;
    for (qsizetype i = 1; i < buttons.size(); ++i) {
        if (buttons.at(i).id == id) {
            picture = buttons.at(i).image_index;
            tooltip = buttons.at(i).tooltip;
        }
    }
    return picture;
}

} // namespace mdlLoad
