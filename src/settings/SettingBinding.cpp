#include "settings/SettingBinding.h"

#include "core/DataTables.h"
#include "core/PathRoutines.h"
#include "core/ProgramSettings.h"
#include "core/TextFiles.h"
#include "core/UnloadForm.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentTabs.h"
#include "filebrowse/frmFileOpen.h"
#include "filebrowse/frmFileSave.h"
#include "controls/ComboBox.h"
#include "controls/TreeView.h"
#include "mainwindow/frmMain.h"
#include "settings/frmSetting.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace mdlSetting {

namespace {

// Number of records of a 1-based table (entry 0 holds none).
template <typename Table>
int RecordCount(const Table &table)
{
    return table.size() > 1 ? static_cast<int>(table.size()) - 1 : 0;
}

// A number as a 32-bit whole number, rounded to the nearest (a half to the
// even neighbour); std::nullopt beyond the 32-bit range.
std::optional<int> RoundedWholeNumber(double value)
{
    if (!std::isfinite(value) || value < -2147483648.5 || value >= 2147483647.5)
        return std::nullopt;
    return static_cast<int>(std::nearbyint(value));
}

int Clamp(int value, NumberLimits limits)
{
    return std::clamp(value, limits.lowest, limits.highest);
}

// A decimal number as the C locale writes it, a comma also taken for the
// decimal point; std::nullopt for any other text.
std::optional<double> DecimalNumber(QString text)
{
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?$"));
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    return QLocale::c().toDouble(text);
}

// The number that the text begins with (blanks before it skipped), 0 when
// it begins with none. Only a point is a decimal point here: "13,5" begins
// with the number 13.
double LeadingNumber(const QString &text)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*([+-]?(?:\\d+\\.?\\d*|\\.\\d+)(?:[eE][+-]?\\d+)?)"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? QLocale::c().toDouble(match.captured(1)) : 0.0;
}

// Stores the whole number of a number box in `setting`, held to the box's
// limits; a text that is no whole number leaves the setting alone.
void StoreNumber(const QLineEdit *box, NumberLimits limits, int &setting)
{
    if (const std::optional<int> value = WholeNumberOf(box->text()))
        setting = Clamp(*value, limits);
}

void StoreNumberText(const QLineEdit *box, NumberLimits limits, QString &setting)
{
    if (const std::optional<int> value = WholeNumberOf(box->text()))
        setting = QString::number(Clamp(*value, limits));
}

void Fill(ComboBox *list, const QStringList &names)
{
    list->Clear();
    for (const QString &name : names)
        list->AddItem(name);
}

QStringList KindTitles()
{
    QStringList titles;
    const QVector<NewFileKind> &kinds = programTables().NewFileKinds;
    for (qsizetype i = 1; i < kinds.size(); ++i)
        titles << kinds[i].title;
    return titles;
}

QStringList TemplateTitles()
{
    QStringList titles;
    const QVector<TemplateEntry> &templates = programTables().Templates;
    for (qsizetype i = 1; i < templates.size(); ++i)
        titles << templates[i].title;
    return titles;
}

// The program's own Open dialog is ready exactly while the system dialog is
// not used. The setting changes first: the dialog only hides itself, instead
// of unloading, while the setting still asks for it.
void SwitchOpenDialog(bool useSystem)
{
    bool &setting = programSettings().dialogopen_standard;
    if (setting == useSystem)
        return;
    setting = useSystem;
    if (useSystem)
        mdlLibrary::UnloadForm(fileOpenDialog());
    else
        frmFileOpen::Load(mainWindow());
}

void SwitchSaveDialog(bool useSystem)
{
    bool &setting = programSettings().dialogsave_standard;
    if (setting == useSystem)
        return;
    setting = useSystem;
    if (useSystem)
        mdlLibrary::UnloadForm(fileSaveDialog());
    else
        frmFileSave::LoadHidden(mainWindow());
}

// The five panels of the main window: the View-menu item whose check mark
// shows the panel, the setting, and the item's click handler.
struct Panel
{
    QAction *frmMain::*item;
    bool ProgramSettings::*setting;
    void (frmMain::*handler)();
};

constexpr Panel kPanels[] = {
    {&frmMain::mnuView_ToolBar_Standart, &ProgramSettings::standart,
     &frmMain::mnuView_ToolBar_Standart_Click},
    {&frmMain::mnuView_ToolBar_Servise, &ProgramSettings::servise,
     &frmMain::mnuView_ToolBar_Servise_Click},
    {&frmMain::mnuView_ToolBar_Tegs, &ProgramSettings::tegs, &frmMain::mnuView_ToolBar_Tegs_Click},
    {&frmMain::mnuView_ToolBar_Files, &ProgramSettings::files,
     &frmMain::mnuView_ToolBar_Files_Click},
    {&frmMain::mnuView_ToolBar_StatusBar, &ProgramSettings::status,
     &frmMain::mnuView_ToolBar_StatusBar_Click},
};

// Toggles every panel whose View-menu mark differs from its setting.
void ApplyPanels(frmMain &frame)
{
    for (const Panel &panel : kPanels) {
        if ((frame.*panel.item)->isChecked() != programSettings().*panel.setting)
            (frame.*panel.handler)();
    }
}

void UpdateOpenDocumentTabs()
{
    const DocumentTable &table = documentTable();
    for (int n = 1; n < table.document_records.size(); ++n) {
        if (!table.document_records[n].closed)
            mdlFile::UpdateDocumentTab(n);
    }
}

} // namespace

bool &SettingChanged()
{
    static bool changed = false;
    return changed;
}

bool &StartNewBlank()
{
    static bool blank = false;
    return blank;
}

// ---- Converters ---------------------------------------------------------------

bool GetCheck(const QCheckBox *box)
{
    return box->checkState() == Qt::Checked;
}

void SetCheck(bool value, QCheckBox *box)
{
    box->setCheckState(value ? Qt::Checked : Qt::Unchecked);
}

bool CheckNewFileIndex(int &k)
{
    const int n = RecordCount(programTables().NewFileKinds);
    const int m = RecordCount(programTables().Templates);
    const int newFile = programSettings().new_file;
    k = 0;
    if (newFile > n) {
        if (newFile > n + m)
            return false;
        k = newFile - n;
        return true;
    }
    k = newFile;
    return false;
}

QString ClampedNumberText(const QString &text, NumberLimits limits)
{
    const int value = RoundedWholeNumber(LeadingNumber(text)).value_or(0);
    return QString::number(Clamp(value, limits));
}

std::optional<int> WholeNumberOf(const QString &text)
{
    const std::optional<double> value = DecimalNumber(text.trimmed());
    if (!value)
        return std::nullopt;
    return RoundedWholeNumber(*value);
}

QString CheckedFolderText(const QString &text, const QString &stored)
{
    const QString folder = mdlLibrary::PathConvert(text, 1, 3, 2);
    if (!text.isEmpty() && mdlLibrary::FolderExistsFSO(folder))
        return folder;
    return stored;
}

int ViewWordIndex(const QString &word)
{
    if (word == QLatin1String("icons"))
        return 0;
    if (word == QLatin1String("small"))
        return 1;
    if (word == QLatin1String("detals"))
        return 3;
    return 2;
}

QString ViewIndexWord(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("icons");
    case 1:
        return QStringLiteral("small");
    case 3:
        return QStringLiteral("detals");
    default:
        return QStringLiteral("list");
    }
}

int CloseWordIndex(const QString &word)
{
    if (word == QLatin1String("autosave"))
        return 0;
    if (word == QLatin1String("confirm"))
        return 1;
    return 2;
}

QString CloseIndexWord(int index)
{
    switch (index) {
    case 0:
        return QStringLiteral("autosave");
    case 1:
        return QStringLiteral("confirm");
    default:
        return QStringLiteral("nothing");
    }
}

// ---- Loading --------------------------------------------------------------------

void SettingLoad(frmSetting &form)
{
    SettingTreeFill(form);
    SettingLoadStart(form);
    SettingLoadMain(form);
    SettingLoadDialogs(form);
    SettingLoadProjects(form);
    SettingLoadFiles(form);
    SettingLoadText(form);
}

void SettingTreeFill(frmSetting &form)
{
    struct Node
    {
        const char *parent;
        const char *key;
        const char *text;
        int image;
    };
    static const Node nodes[] = {
        {"", "index", "Настройка", 1},
        {"index", "start", "Запуск", 1},
        {"index", "main", "Главное окно", 1},
        {"index", "dialogs", "Диалоги", 1},
        {"index", "projects", "Проекты", 1},
        {"index", "files", "Файлы", 1},
        {"index", "text", "Текст", 1},
        {"main", "main_panels", "Элементы", 2},
        {"main", "main_files", "Панель файлов", 2},
        {"files", "files_view", "Просмотр", 2},
    };
    TreeView &tree = *form.trvSetting;
    tree.ClearNodes();
    for (const Node &node : nodes) {
        tree.AddNode(QString::fromUtf8(node.parent), QString::fromUtf8(node.key),
                     QString::fromUtf8(node.text), node.image, node.image);
    }
    for (const char *key : {"index", "main", "files"})
        tree.NodeByKey(QString::fromUtf8(key))->setExpanded(true);

    form.lblIndex_Text->setText(
        QStringLiteral("    Здесь Вы можете изменить лишь малую долю параметров, которые "
                       "настраиваются в программе.\n\n"
                       "    Если Вы хотите изменить структуру дерева автотекста, дерева цветов, "
                       "вкладышей кнопок быстрой вставки, перечень справок, ")
        + QStringLiteral("изменить один из языков подцветки или же добавить свой, исправить "
                         "некоторые шаблоны новых файлов, а также многое другое, Вам придется "
                         "обратиться к справке по программе, где Вы найдете подробную "
                         "информацию, как наилучшим образом для Вас обустроить данную "
                         "программу."));
}

void SettingLoadStart(frmSetting &form)
{
    const ProgramSettings &s = programSettings();
    SetCheck(s.file_creat, form.chcStart_New);

    Fill(form.cmbStart_New[0], KindTitles());
    Fill(form.cmbStart_New[1], TemplateTitles());
    for (ComboBox *list : form.cmbStart_New) {
        if (list->ListCount() > 0)
            list->setListIndex(0);
    }

    int k = 0;
    if (CheckNewFileIndex(k)) {
        form.SelectStartOption(1);
        form.cmbStart_New[1]->setListIndex(k - 1);
        form.cmbStart_New[0]->setEnabled(false);
    } else {
        form.SelectStartOption(0);
        form.cmbStart_New[0]->setListIndex(k - 1);
        form.cmbStart_New[1]->setEnabled(false);
    }

    if (!s.file_creat) {
        for (QRadioButton *option : form.optStart_New)
            option->setEnabled(false);
        for (ComboBox *list : form.cmbStart_New)
            list->setEnabled(false);
    }

    SetCheck(s.dialog_new, form.chcStart_Create);
    SetCheck(s.dialog_open, form.chcStart_Open);
    SetCheck(s.dialog_advice, form.chcStart_Advice);
}

void SettingLoadMain(frmSetting &form)
{
    const ProgramSettings &s = programSettings();
    SetCheck(s.main_code1, form.chcMain_Code_File);
    SetCheck(s.main_code2, form.chcMain_Code_View);
    SetCheck(s.status_fullpath, form.chcMain_FullPath);
    form.txtMain_PasteColor->setText(s.pastecolor_tag);

    SetCheck(s.standart, form.chcMain_Panels_Standart);
    SetCheck(s.servise, form.chcMain_Panels_Servise);
    SetCheck(s.tegs, form.chcMain_Panels_Tegs);
    SetCheck(s.files, form.chcMain_Panels_Files);
    SetCheck(s.status, form.chcMain_Panels_Status);

    form.txtMain_Files_LenFile->setText(s.filename_max);
    form.cmbMain_Files_Place->setListIndex(s.tabsfiles_top ? 0 : 1);
    SetCheck(s.filetab_picture, form.chcMain_Files_Picture);
}

void SettingLoadDialogs(frmSetting &form)
{
    const ProgramSettings &s = programSettings();
    SetCheck(s.dialogopen_standard, form.chcDialogs_Open_UseDefault);
    form.txtDialogs_Open_Path->setText(s.path_open);
    form.cmbDialogs_Open_View->setListIndex(ViewWordIndex(s.typeview_open));
    SetCheck(s.dialogsave_standard, form.chcDialogs_Save_UseDefault);
    form.txtDialogs_Save_Path->setText(s.path_save);
    form.cmbDialogs_Save_View->setListIndex(ViewWordIndex(s.typeview_save));
    SetCheck(s.path_os_equal, form.chcDialogs_Equal);
    form.txtDialogs_CodeMax->setText(QString::number(s.code_maxlen));
}

void SettingLoadProjects(frmSetting &form)
{
    const ProgramSettings &s = programSettings();
    form.cmbProjects_RecStructure->setListIndex(s.rec_structure);
    form.txtProjects_DefaultName->setText(s.name_newproject);
    SetCheck(s.auto_addfile, form.chcProjects_OpenAdd);
    form.cmbProjects_Close->setListIndex(CloseWordIndex(s.typesave_close));
    SetCheck(s.parsersubfolder, form.chcProjects_ParserSubFolder);
    SetCheck(s.parserfolder, form.chcProjects_ParserLoad);
    SetCheck(s.expandedload, form.chcProjects_ExpandedLoad);
}

void SettingLoadFiles(frmSetting &form)
{
    const ProgramSettings &s = programSettings();
    SetCheck(s.save_f2, form.chcFiles_F2);
    form.cmbFiles_SaveCode->setListIndex(s.save_code - 1);
    SetCheck(s.magazine_clear_start, form.chcFiles_Magazin_Clear);
    form.txtFiles_Magazin_Count->setText(QString::number(s.max_magazine));

    SetCheck(s.server_view, form.chcFiles_View_ServerInner);
    SetCheck(s.server_browser, form.chcFiles_View_ServerOuter);
    SetCheck(s.view_tmpfile, form.chcFiles_View_OpenInner);
    SetCheck(s.browser_tmpfile, form.chcFiles_View_OpenOuter);
    SetCheck(s.save_view, form.chcFiles_View_SaveInner);
    SetCheck(s.save_browser, form.chcFiles_View_SaveOuter);
}

void SettingLoadText(frmSetting &form)
{
    const ProgramSettings &s = programSettings();
    SetCheck(s.print_setup, form.chcText_PrintSetup);
    SetCheck(s.view_space_reg, form.chcText_NoPrint);
    SetCheck(s.use_default_lng, form.chcText_Default);
}

// ---- Storing ----------------------------------------------------------------------

void SettingSave(frmSetting &form)
{
    ProgramSettings &s = programSettings();

    s.file_creat = GetCheck(form.chcStart_New);
    if (form.optStart_New[1]->isChecked())
        s.new_file = RecordCount(programTables().NewFileKinds)
                     + form.cmbStart_New[1]->ListIndex() + 1;
    else
        s.new_file = form.cmbStart_New[0]->ListIndex() + 1;
    s.dialog_new = GetCheck(form.chcStart_Create);
    s.dialog_open = GetCheck(form.chcStart_Open);
    s.dialog_advice = GetCheck(form.chcStart_Advice);

    s.main_code1 = GetCheck(form.chcMain_Code_File);
    s.main_code2 = GetCheck(form.chcMain_Code_View);
    s.status_fullpath = GetCheck(form.chcMain_FullPath);
    s.standart = GetCheck(form.chcMain_Panels_Standart);
    s.servise = GetCheck(form.chcMain_Panels_Servise);
    s.tegs = GetCheck(form.chcMain_Panels_Tegs);
    s.files = GetCheck(form.chcMain_Panels_Files);
    s.status = GetCheck(form.chcMain_Panels_Status);
    s.filetab_picture = GetCheck(form.chcMain_Files_Picture);

    StoreNumberText(form.txtMain_Files_LenFile, kFileNameLimits, s.filename_max);
    s.tabsfiles_top = form.cmbMain_Files_Place->ListIndex() == 0;

    s.path_os_equal = GetCheck(form.chcDialogs_Equal);
    StoreNumber(form.txtDialogs_CodeMax, kCodeMaxLimits, s.code_maxlen);
    s.path_open = form.txtDialogs_Open_Path->text();
    s.path_save = form.txtDialogs_Save_Path->text();

    SwitchOpenDialog(GetCheck(form.chcDialogs_Open_UseDefault));
    SwitchSaveDialog(GetCheck(form.chcDialogs_Save_UseDefault));

    s.typeview_open = ViewIndexWord(form.cmbDialogs_Open_View->ListIndex());
    s.typeview_save = ViewIndexWord(form.cmbDialogs_Save_View->ListIndex());
    s.pastecolor_tag = form.txtMain_PasteColor->text();

    StoreNumber(form.txtFiles_Magazin_Count, kMagazineLimits, s.max_magazine);
    s.magazine_clear_start = GetCheck(form.chcFiles_Magazin_Clear);
    s.save_code = form.cmbFiles_SaveCode->ListIndex() + 1;
    s.save_f2 = GetCheck(form.chcFiles_F2);

    s.view_tmpfile = GetCheck(form.chcFiles_View_OpenInner);
    s.browser_tmpfile = GetCheck(form.chcFiles_View_OpenOuter);
    s.save_view = GetCheck(form.chcFiles_View_SaveInner);
    s.save_browser = GetCheck(form.chcFiles_View_SaveOuter);
    s.server_view = GetCheck(form.chcFiles_View_ServerInner);
    s.server_browser = GetCheck(form.chcFiles_View_ServerOuter);
    s.use_default_lng = GetCheck(form.chcText_Default);
    s.view_space_reg = GetCheck(form.chcText_NoPrint);
    s.print_setup = GetCheck(form.chcText_PrintSetup);

    s.typesave_close = CloseIndexWord(form.cmbProjects_Close->ListIndex());
    s.rec_structure = form.cmbProjects_RecStructure->ListIndex();
    s.name_newproject = form.txtProjects_DefaultName->text();
    s.auto_addfile = GetCheck(form.chcProjects_OpenAdd);
    s.expandedload = GetCheck(form.chcProjects_ExpandedLoad);
    s.parserfolder = GetCheck(form.chcProjects_ParserLoad);
    s.parsersubfolder = GetCheck(form.chcProjects_ParserSubFolder);
}

// ---- Applying -----------------------------------------------------------------------

void SettingApply()
{
    frmMain *frame = mainWindow();
    if (!SettingChanged() || frame == nullptr) {
        SettingFlagClear();
        return;
    }
    const ProgramSettings &s = programSettings();
    // The side panel first: its tabs leave the file pane room for the
    // code-page combos it now shows or hides.
    frame->picServise_Resize();
    frame->picServiseFile_Resize();
    frame->Refocus();
    ApplyPanels(*frame);
    UpdateOpenDocumentTabs();
    // After the panels: the handlers of `files` and `status` dock the strip
    // anew; the setting decides where it ends.
    frame->DockFilesStrip(s.tabsfiles_top);
    frame->SyncFilePanelPath();
    SettingFlagClear();
}

void SettingFlagClear()
{
    SettingChanged() = false;
}

} // namespace mdlSetting
