#pragma once

#include "platform/ImageList.h"

#include <QDialog>
#include <QMap>
#include <QRect>

#include <array>

class ComboBox;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidgetItem;
class ToolBar;
class TreeView;

// frmSetting ("Параметры программы"): the settings window. A tree on the left
// chooses one of ten pages; each page edits some of the program-wide settings.
// Opening the window copies the settings into its controls (mdlSetting::
// SettingLoad, settings/SettingBinding.h); only "Обновить" copies the controls
// back, all at once, and closes it; "Отменить", Esc and the title bar's close
// store nothing. The window never writes the settings file.
//
// The form keeps the behaviour of single controls: page switching, the start
// page's interplay of check box, options and lists, the number boxes that
// clamp themselves when they are left, the path boxes that fall back to the
// stored folder, and the folder pickers. Nothing here shows a message.
//
// Pages are the elements of picInfo, keyed by page number (0 to 6, 21, 22, 41).
class frmSetting : public QDialog
{
    Q_OBJECT

public:
    explicit frmSetting(QWidget *owner = nullptr);

    // Shows the window modally over `owner` and returns once it has closed;
    // the window is released then.
    static void ShowSetting(QWidget *owner);

    // The page that a tree key selects; 0 for a key outside the tree.
    static int PageOfKey(const QString &key);
    // The page number shown, -1 when every page is hidden.
    int CurrentPage() const;

    // ---- Operations and event handlers ---------------------------------------
    void ShowPage(int n);
    void Form_Load();
    void trvSetting_NodeClick(QTreeWidgetItem *Node);
    void trvSetting_Collapse(QTreeWidgetItem *Node);
    void cmmUpdate_Click();
    void cmmCancel_Click();
    void chcStart_New_Click();
    void optStart_New_Click(int Index);
    // Selects option `Index` of the start page; its click handler runs, as it
    // does for the user's click.
    void SelectStartOption(int Index);
    void tlbDialogs_Path_ButtonClick(int Index);
    void txtDialogs_CodeMax_LostFocus();
    void txtFiles_Magazin_Count_LostFocus();
    void txtMain_Files_LenFile_LostFocus();
    void txtDialogs_Open_Path_LostFocus();
    void txtDialogs_Save_Path_LostFocus();
    // The five boxes above select their whole text when they get the focus.
    void SelectWholeText(QLineEdit *box);

    // ---- Controls --------------------------------------------------------------
    TreeView *trvSetting = nullptr;
    ImageList imgTree; // 1 the root and its children, 2 the second level
    ImageList imgMenu; // the folder buttons' picture
    QMap<int, QWidget *> picInfo;
    QPushButton *cmmUpdate = nullptr; // "Обновить", the default button
    QPushButton *cmmCancel = nullptr; // "Отменить", the cancel button

    // Page 0.
    QLabel *lblIndex = nullptr;
    QLabel *lblIndex_Text = nullptr;

    // Page 1.
    QLabel *lblStart = nullptr;
    QCheckBox *chcStart_New = nullptr;
    std::array<QRadioButton *, 2> optStart_New{};
    std::array<ComboBox *, 2> cmbStart_New{};
    QCheckBox *chcStart_Create = nullptr;
    QCheckBox *chcStart_Open = nullptr;
    QCheckBox *chcStart_Advice = nullptr;

    // Page 2.
    QLabel *lblMain = nullptr;
    QGroupBox *frmMain_Code = nullptr;
    QCheckBox *chcMain_Code_File = nullptr;
    QCheckBox *chcMain_Code_View = nullptr;
    QCheckBox *chcMain_FullPath = nullptr;
    QLabel *lblMain_PasteColor = nullptr;
    QLineEdit *txtMain_PasteColor = nullptr;
    QLabel *lblMain_PasteColorComment = nullptr;

    // Page 21.
    QLabel *lblMain_Panels = nullptr;
    QCheckBox *chcMain_Panels_Standart = nullptr;
    QCheckBox *chcMain_Panels_Servise = nullptr;
    QCheckBox *chcMain_Panels_Tegs = nullptr;
    QCheckBox *chcMain_Panels_Files = nullptr;
    QCheckBox *chcMain_Panels_Status = nullptr;

    // Page 22.
    QLabel *lblMain_Files = nullptr;
    QLabel *lblMain_Files_LenFile = nullptr;
    QLineEdit *txtMain_Files_LenFile = nullptr;
    QLabel *lblMain_Files_LenFile2 = nullptr;
    QLabel *lblMain_Files_Place = nullptr;
    ComboBox *cmbMain_Files_Place = nullptr;
    QCheckBox *chcMain_Files_Picture = nullptr;

    // Page 3.
    QLabel *lblDialogs = nullptr;
    QGroupBox *frmDialogs_Open = nullptr;
    QCheckBox *chcDialogs_Open_UseDefault = nullptr;
    QLabel *lblDialogs_Open_Path = nullptr;
    QLineEdit *txtDialogs_Open_Path = nullptr;
    QLabel *lblDialogs_Open_View = nullptr;
    ComboBox *cmbDialogs_Open_View = nullptr;
    QGroupBox *frmDialogs_Save = nullptr;
    QCheckBox *chcDialogs_Save_UseDefault = nullptr;
    QLabel *lblDialogs_Save_Path = nullptr;
    QLineEdit *txtDialogs_Save_Path = nullptr;
    QLabel *lblDialogs_Save_View = nullptr;
    ComboBox *cmbDialogs_Save_View = nullptr;
    std::array<ToolBar *, 2> tlbDialogs_Path{}; // 0 the open folder, 1 the save folder
    QCheckBox *chcDialogs_Equal = nullptr;
    QLabel *lblDialogs_CodeMax = nullptr;
    QLineEdit *txtDialogs_CodeMax = nullptr;

    // Page 4.
    QLabel *lblFiles = nullptr;
    QCheckBox *chcFiles_F2 = nullptr;
    QLabel *lblFiles_SaveCode = nullptr;
    ComboBox *cmbFiles_SaveCode = nullptr;
    QGroupBox *frmFiles_Magazin = nullptr;
    QCheckBox *chcFiles_Magazin_Clear = nullptr;
    QLabel *lblFiles_Magazin_Count = nullptr;
    QLineEdit *txtFiles_Magazin_Count = nullptr;

    // Page 41.
    QLabel *lblFiles_View = nullptr;
    QGroupBox *frmFiles_View_Server = nullptr;
    QCheckBox *chcFiles_View_ServerInner = nullptr;
    QCheckBox *chcFiles_View_ServerOuter = nullptr;
    QGroupBox *frmFiles_View_Open = nullptr;
    QCheckBox *chcFiles_View_OpenInner = nullptr;
    QCheckBox *chcFiles_View_OpenOuter = nullptr;
    QGroupBox *frmFiles_View_Save = nullptr;
    QCheckBox *chcFiles_View_SaveInner = nullptr;
    QCheckBox *chcFiles_View_SaveOuter = nullptr;

    // Page 5.
    QLabel *lblText = nullptr;
    QCheckBox *chcText_PrintSetup = nullptr;
    QCheckBox *chcText_NoPrint = nullptr;
    QCheckBox *chcText_Default = nullptr;

    // Page 6.
    QLabel *lblProjects = nullptr;
    QLabel *lblProjects_RecStructure = nullptr;
    ComboBox *cmbProjects_RecStructure = nullptr;
    QLabel *lblProjects_DefaultName = nullptr;
    QLineEdit *txtProjects_DefaultName = nullptr;
    QCheckBox *chcProjects_OpenAdd = nullptr;
    QLabel *lblProjects_Close = nullptr;
    ComboBox *cmbProjects_Close = nullptr;
    QGroupBox *frmProjects_DefaultSet = nullptr;
    QCheckBox *chcProjects_ParserSubFolder = nullptr;
    QCheckBox *chcProjects_ParserLoad = nullptr;
    QCheckBox *chcProjects_ExpandedLoad = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // frmSettingPages.cpp: one builder per page, each adding its page to picInfo.
    void CreateControls();
    QWidget *AddPage(int n, QLabel *&heading, const QString &text);
    void BuildIndexPage();
    void BuildStartPage();
    void BuildMainPage();
    void BuildMainPanelsPage();
    void BuildMainFilesPage();
    void BuildDialogsPage();
    void BuildFilesPage();
    void BuildFilesViewPage();
    void BuildTextPage();
    void BuildProjectsPage();
    QCheckBox *NewCheckBox(QWidget *parent, const QString &text);
    QLineEdit *NewNumberBox(QWidget *parent);
    ToolBar *NewFolderButton(QWidget *parent, int index);
    void ConnectHandlers();
    // Makes the tree, the page area, the buttons and the window as large as
    // their texts need in the font in use; the designed places and sizes
    // stay where the texts fit in them.
    void FitToTexts();

    // The box's leave handler, when `widget` is one of the five boxes that
    // have one; nothing otherwise.
    void LeaveBox(QWidget *widget);
    // The same for the two path boxes alone.
    void LeavePathBox(QWidget *widget);

    // Where every page stands, in twips.
    QRect m_pagePlace;
};
