#pragma once

// frmMain: the program's one multiple-document frame. A QMainWindow whose central widget is the
// QMdiArea `mdiArea`; the top bar `picMain`, the service panel `picServise`
// and the document-tab strip `picFiles` stand in borderless dock areas around
// it; the status bar is `sttMain`.
//
// Every control, menu item and handler keeps its documented name.
// Geometry: Left/Top/Width/Height in twips are read and set with the
// helpers of mainwindow/ControlGeometry.h (`Ctl::Width(w)`, `Ctl::SetWidth(w, v)`,
// `Ctl::Move(w, l, t, wd, h)`, ...); the frame's own with the members below.
//
// Menus: every menu item is a QAction member named as the item. An item that
// opens a submenu (and every top-level and popup menu) is the menuAction() of a
// QMenu: reach the QMenu with `item->menu()` (`mnuView_Syntax->menu()`), disable
// or hide the item with `item->setEnabled(false)` / `setVisible(false)`. Item
// arrays (control arrays) are `MenuArray` members, indexed from 0.
//
// The one instance is reached through mainWindow().

#include "controls/ComboBox.h"
#include "controls/FileListBox.h"
#include "mainwindow/LazyPane.h"
#include "controls/MenuArray.h"
#include "controls/SplitterBar.h"
#include "controls/StatusBar.h"
#include "controls/TabStrip.h"
#include "controls/ToolBar.h"
#include "controls/TreeView.h"
#include "platform/ImageList.h"

#include <QMainWindow>
#include <QMap>
#include <QString>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QDockWidget;
class QLabel;
class QMdiArea;
class QMenu;
class QMimeData;
class QPlainTextEdit;
class QTreeWidgetItem;
class InstanceLink;
class QuFSOCombo;
class QuFSOList;
class QuFSOTree;
class QuLibFSO;
class quProject;

class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // ---- Public variables -----------------------------------
    // Number of the active document in documents / document_records; 0 for none.
    int document_active = 0;
    // The frame's file-system library object, made first thing in start-up.
    std::unique_ptr<QuLibFSO> oFSO;

    // ---- The frame as a form ----------------------------------
    // Window state: 0 normal, 1 minimised, 2 maximised.
    int WindowState() const;
    void SetWindowState(int state);
    // Outer placement in twips; Move(left, top, width, height) sets all four.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void Move(int left, int top, int width, int height);
    // Inner size of the client area (inside frame, menu bar and borders), twips.
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Caption of the frame.
    QString Caption() const;
    void SetCaption(const QString &caption);
    // Shows a menu (a top-level popup item such as mnuPopupFiles) at the mouse
    // position and returns when it has closed, as the VB PopupMenu did.
    void PopupMenu(QAction *menu);
    // Test hook: while set, PopupMenu calls it instead of showing the menu.
    static std::function<void(QAction *)> popupMenuHook;

    // Connects the running instance's link: message 515 runs MDIForm_DblClick,
    // a restore request brings the frame forward. Called by the start-up code
    // (mdlProgram) after it has created the frame; the frame does not own it.
    void connectInstanceLink(InstanceLink *link);

    // ---- Start-up, activation and shutdown ------------------
    // The start-up sequence; `commandLine` is the program's whole command line
    // (handed to mdlLoad::StartProgram).
    void MDIForm_Load(const QString &commandLine = QString());
    // Receiver of the single-instance hand-over (message 515) and of a double
    // click on the empty document area.
    void MDIForm_DblClick();
    // Files dropped on the frame, or on a document window that passes its own
    // drop data (the file-list format: urls of local files).
    void MDIForm_OLEDragDrop(const QMimeData *Data);
    // The window system's close (closeEvent): always refused, then
    // SaveWindowPosition and mdlExit::ExitProgram. `Cancel` is set True.
    void MDIForm_QueryUnload(bool &Cancel, int UnloadMode = 0);
    void MDIForm_Unload();
    // From now on the frame's close is no longer refused: the exit sequence
    // (mdlExit::ExitProgram) calls it before it unloads the frame.
    void AllowUnload();
    void MDIForm_Activate();
    void SaveWindowPosition();
    void SyncFilePanelPath();

    // The refocus rule: if document_active > 0 and its record is not closed,
    // SetFocusForm of documents(document_active).
    void Refocus();
    // The same for document n: answers whether document n is open (its record
    // not closed); its window, when it has one, then gets SetFocusForm.
    bool RefocusDocument(int n);

    // Reads the hand-over file: its whole text, the path handed over ("" when
    // it cannot be read).
    static QString ReadHandOverPath(const QString &file);

    // ---- File menu --
    void mnuFile_Click();
    void FillMagazineFileMenu();
    void FillMagazineProjectMenu();
    void mnuFile_New_Click();
    void mnuFile_Open_Click();
    void mnuFile_Magazine_File_Click(int Index);
    void mnuFile_MagazinePr_Project_Click(int Index);
    void mnuFile_Save_Click();
    void mnuFile_SaveAll_Click();
    void mnuFile_SaveAs_Click();
    // Save and Save As of document n, whichever document is active (a
    // minimised one never is); the two commands act on the active document.
    void SaveDocument(int n);
    void SaveDocumentAs(int n);
    void mnuFile_SaveCopy_Click();
    void mnuFile_Close_Click();
    void mnuFile_CloseAll_Click();
    void mnuFile_Print_Click();
    void mnuFile_Exit_Click();
    // After an Open dialog: the file panel's three combos back on the entries
    // their settings remember, and the panel on path_open.
    void RestoreFilePanelCombos();

    // ---- Edit, Search, text popup --------------
    void mnuEdit_Click();
    void mnuEdit_Undo_Click();
    void mnuEdit_Redo_Click();
    void mnuEdit_Cut_Click();
    void mnuEdit_Copy_Click();
    void mnuEdit_Paste_Click();
    void mnuEdit_Del_Click();
    void mnuEdit_DelLine_Click();
    void mnuEdit_SelectLine_Click();
    void mnuEdit_SelectAll_Click();
    void mnuSearch_Click();
    void mnuSearch_Find_Click();
    void mnuSearch_FindNext_Click();
    void mnuSearch_Replace_Click();
    void mnuSearch_GotoLine_Click();

    // ---- Trees ---------------------------------
    void trvColor_NodeClick(QTreeWidgetItem *Node);
    void trvColor_DblClick();
    void trvColor_MouseDown(int Button, int Shift, double X, double Y);
    void picServiseColorSelect_Click();
    void mnuPopupColor_Click();
    void mnuPopupColor_Expand_Click();
    void mnuPopupColor_Coll_Click();
    void mnuPopupColor_Paste_Click();
    void mnuPopupColor_PasteTag_Click();
    void mnuPopupColor_Paste2_Click();
    void mnuPopupColor_Refresh_Click();
    void trvPhrase_DblClick();
    void trvPhrase_MouseDown(int Button, int Shift, double X, double Y);
    void mnuPopupPhrase_Click();
    void mnuPopupPhrase_Expand_Click();
    void mnuPopupPhrase_Coll_Click();
    void mnuPopupPhrase_Paste_Click();
    void mnuPopupPhrase_Paste2_Click();
    void mnuPopupPhrase_Refresh_Click();
    void trvScript_NodeClick(QTreeWidgetItem *Node);
    void trvScript_DblClick();
    void trvScript_MouseDown(int Button, int Shift, double X, double Y);
    void mnuPopupScript_Click();
    void mnuPopupScript_Expand_Click();
    void mnuPopupScript_Coll_Click();
    void mnuPopupScript_Paste_Click();
    void mnuPopupScript_Paste2_Click();
    void mnuPopupScript_Refresh_Click();

    // ---- Help and Servis -----------------------
    void mnuHelp_Click();
    void mnuHelp_HelpQuillet_Click();
    void mnuHelp_File_Click(int Index);
    void mnuHelp_Email_Click();
    void mnuHelp_Site_Click();
    void mnuHelp_Gb_Click();
    void mnuHelp_About_Click();
    void mnuHelp_Tester_Click();
    void mnuHelp_User_Click();
    void mnuServis_Click();
    void mnuServis_Setting_Click();
    void mnuServis_Advice_Click();
    void mnuServis_SelColor_Click();
    void mnuServis_Code_Click();
    void mnuServis_FileInset_Click();

    // ---- View: text transformations and display
    void mnuView_Click();
    void mnuView_CodeView_File_List_Click(int Index);
    void mnuView_CodeView_View_List_Click(int Index);
    void mnuView_Syntax_Lang_Click(int Index);
    void mnuView_Registr_Alphabet_Click();
    void mnuView_Registr_Translit_Click();
    void mnuView_Registr_Big_Click();
    void mnuView_Registr_Small_Click();
    void mnuView_Registr_First_Click();
    void mnuView_Registr_Switch_Click();
    void mnuView_Registr_Text_Click();
    void mnuView_Space_Double_Click();
    void mnuView_Space_LineStart_Click();
    void mnuView_Space_LineEnd_Click();
    void mnuView_Line_Join_Click();
    void mnuView_Line_DelEmpty_Click();
    void mnuView_OuterBrowser_Click();
    void mnuView_EditBrowser_Click();
    void mnuView_ViewSpace_Click();

    // ---- Toolbars, tag toolbar, tab strips, panels -----------
    void tbsTegs_Click();
    void tlbTegs_ButtonClick(const QString &Key);
    void tlbMenuFile_ButtonClick(const QString &Key);
    void tlbMenuAction_ButtonClick(const QString &Key);
    void tbsFiles_Click();
    void sstServise_Click();
    // The last index of TagButtons whose id equals `id`, 0 when none.
    static int FindButtonIndex(int id);
    // A program button's start (insert_before "%e"): with insert_after "1" the
    // program is started with the document's path as its one argument (blanks
    // and all, through Shell::start's argument list); with "0" the target is
    // opened (a program started, a file or address opened by the desktop).
    static bool TagProgramStart(const QString &program, const QString &file);
    static bool TagProgramOpen(const QString &target);
    void mnuView_ToolBar_Standart_Click();
    void mnuView_ToolBar_Servise_Click();
    void mnuView_ToolBar_Tegs_Click();
    void mnuView_ToolBar_Files_Click();
    void mnuView_ToolBar_StatusBar_Click();
    void mnuView_WorkPanel_Click();
    // Docks picFiles at the top edge (tabs on top) or at the bottom edge (tabs
    // at the bottom): the Align / Placement pair. `top` True: Align 1,
    // Placement 0; False: Align 2, Placement 1.
    void DockFilesStrip(bool top);
    // Where picFiles stands: 1 top, 2 bottom.
    int FilesStripAlign() const;

    // ---- File panel ----------------------------
    void cmbDrive_ItemClick(const QString &path, int type);
    void cmbDrive_ItemGoto(const QString &path, int type);
    void trvDir_ItemClick(const QString &path, int type);
    void trvDir_ItemGoto(const QString &path, int type);
    void trvDir_ItemRightClick(const QString &path, int type);
    void lstDirFiles_ItemDblClick(const QString &path, int type);
    void lstDirFiles_ItemGoto(const QString &path, int type);
    void lstDirFiles_ItemRightClick(const QString &path, int type);
    void tlbPathUp_ButtonClick(const QString &Key);
    void cmbCode_Click();
    void cmbCode2_Click();
    void cmbFilter_Click();
    void mnuPopupFiles_FileSel_Open_Click();
    void mnuPopupFiles_FileSel_Add_Click();
    void mnuPopupFiles_FileSel_OpenAdd_Click();
    void mnuPopupFiles_DirSel_OpenFiles_Click();
    void mnuPopupFiles_DirSel_AddDir_Click();
    void mnuPopupFiles_DirSel_AddFiles_Click();
    void mnuPopupFiles_DirSel_OpenAddFiles_Click();
    void mnuPopupFiles_Dir_OpenFiles_Click();
    void mnuPopupFiles_Dir_AddDir_Click();
    void mnuPopupFiles_Dir_AddFiles_Click();
    void mnuPopupFiles_Dir_OpenAddFiles_Click();
    void mnuPopupFiles_RefreshDir_Click();
    void mnuPopupFiles_RefreshList_Click();

    // ---- Windows menu ----------------------------------------
    void mnuWindows_Click();
    void mnuWindows_Cascade_Click();
    void mnuWindows_Horizontal_Click();
    void mnuWindows_Vertical_Click();
    void mnuWindows_Max_Click();
    void mnuWindows_Min_Click();
    void mnuWindows_Arrange_Click();
    void mnuWindows_File_Click(int Index);
    // The frame's arrange operation: 0 cascade, 1 tile horizontally (one above
    // the other), 2 tile vertically (side by side), 3 arrange icons.
    void Arrange(int arrangement);
    void SetChildState(int state);

    // ---- Side-panel layout and splitters ---------------------
    void picMain_Resize();
    void picFiles_Resize();
    void picServise_Resize();
    void picServiseFile_Resize();
    void picServiseProject_Resize();
    void picServiseScript_Resize();
    void picServisePhrase_Resize();
    void picServiseColor_Resize();
    // Button 1 = left; X, Y in twips in the bar's own coordinates.
    void picSplServise_MouseMove(int Button, int Shift, double X, double Y);
    void picSplFiles_MouseMove(int Button, int Shift, double X, double Y);
    void picSplScript_MouseMove(int Button, int Shift, double X, double Y);
    void picSplServise_MouseUp(int Button, int Shift, double X, double Y);
    void picSplFiles_MouseUp(int Button, int Shift, double X, double Y);
    void picSplScript_MouseUp(int Button, int Shift, double X, double Y);

    // ---- Controls -----------------------------------------------------------
    QMdiArea *mdiArea = nullptr; // the document area (central widget)

    // Top bar.
    QWidget *picMain = nullptr;
    QWidget *picToolbar = nullptr;
    ToolBar *tlbMenuFile = nullptr;   // new, open, |, save, saveall, |, print, |, servise, tegs
    ToolBar *tlbMenuAction = nullptr; // cut, copy, paste, |, undo, redo, |, find, findnext, replace
    TabStrip *tbsTegs = nullptr;      // one tab per TagTabs record (key "p1", ...)
    QWidget *picTegs = nullptr;       // lies over the client area of tbsTegs
    ToolBar *tlbTegs = nullptr;       // the selected group's tag buttons, wrapped in rows

    // Document tabs.
    QWidget *picFiles = nullptr;
    TabStrip *tbsFiles = nullptr; // at start one tab, key "nothing", "файлов нет"

    // Service panel and its five panes.
    QWidget *picServise = nullptr;
    TabStrip *sstServise = nullptr; // files, project, script, phrase, color
    SplitterBar *picSplServise = nullptr;
    QWidget *picServiseFile = nullptr;
    LazyPane *picServiseProject = nullptr;
    QWidget *picServiseScript = nullptr;
    LazyPane *picServisePhrase = nullptr;
    LazyPane *picServiseColor = nullptr;

    // File pane.
    ToolBar *tlbPathUp = nullptr; // one button, key "updir"
    QuFSOCombo *cmbDrive = nullptr;
    QuFSOTree *trvDir = nullptr;
    SplitterBar *picSplFiles = nullptr;
    QuFSOList *lstDirFiles = nullptr;
    ComboBox *cmbFilter = nullptr; // item 0 "ТИП ФАЙЛОВ:", item i = FileFilters(i)
    ComboBox *cmbCode = nullptr;   // item 0 "КОДИРОВКА ФАЙЛА:", item i = CodePages(i)
    ComboBox *cmbCode2 = nullptr;  // item 0 "ОТКРЫТЬ В КОДИРОВКЕ:"
    FileListBox *lstVBFile = nullptr; // hidden

    // The project, phrase and colour panes are built the first time they are
    // shown or one of their controls is asked for through these (LazyPane).
    // Project pane: the project panel below its caption.
    QLabel *lblServiseProjectCaption() { return picServiseProject->Built(m_lblServiseProjectCaption); }
    quProject *trvProject() { return picServiseProject->Built(m_trvProject); }

    // Script pane.
    QLabel *lblServiseScriptCaption = nullptr; // "Дерево скриптов"
    TreeView *trvScript = nullptr;
    SplitterBar *picSplScript = nullptr;
    QPlainTextEdit *txtServiseScript = nullptr; // read-only description box

    // Phrase pane: the caption "Дерево автотекста" and the tree.
    QLabel *lblServisePhraseCaption() { return picServisePhrase->Built(m_lblServisePhraseCaption); }
    TreeView *trvPhrase() { return picServisePhrase->Built(m_trvPhrase); }

    // Colour pane: the caption "Дерево цветов", the tree, the swatch (its
    // background is the colour) and the value label, "Цвет не выбран" at first.
    QLabel *lblServiseColorCaption() { return picServiseColor->Built(m_lblServiseColorCaption); }
    TreeView *trvColor() { return picServiseColor->Built(m_trvColor); }
    QWidget *picServiseColorSelect() { return picServiseColor->Built(m_picServiseColorSelect); }
    QLabel *lblServiseColor() { return picServiseColor->Built(m_lblServiseColor); }

    // Status bar with four panels (1 name or path, 2 size / save report,
    // 3 caret, 4 code pages).
    StatusBar *sttMain = nullptr;

    // Image lists.
    static constexpr QSize kTagPictureSize{16, 16};
    ImageList imgPanel;  // tag-button pictures; holds its own picture 1 at start
    ImageList imgFiles;  // document-tab pictures (filled by mdlLoad::LoadTabImages)
    ImageList imgTree;   // 1 group, 2 phrase/script entry, 3 colour entry
    ImageList imgUpDir;  // the path-up picture
    ImageList imgMenu;   // pictures of tlbMenuFile and tlbMenuAction
    ImageList imgServise; // pictures of the side-panel tabs

    // ---- Menus (every item a QAction; submenus reach their QMenu by menu()) --
    QAction *mnuFile = nullptr;
    QAction *mnuFile_New = nullptr;
    QAction *mnuFile_Open = nullptr;
    QAction *mnuFile_Magazine = nullptr;
    MenuArray *mnuFile_Magazine_File = nullptr; // item 0 "(пусто)"
    QAction *mnuFile_MagazinePr = nullptr;
    MenuArray *mnuFile_MagazinePr_Project = nullptr; // item 0 "(пусто)"
    QAction *mnuFile_Save = nullptr;
    QAction *mnuFile_SaveAll = nullptr;
    QAction *mnuFile_SaveAs = nullptr;
    QAction *mnuFile_SaveCopy = nullptr;
    QAction *mnuFile_Close = nullptr;
    QAction *mnuFile_CloseAll = nullptr;
    QAction *mnuFile_Print = nullptr;
    QAction *mnuFile_Exit = nullptr;

    QAction *mnuEdit = nullptr;
    QAction *mnuEdit_Undo = nullptr;
    QAction *mnuEdit_Redo = nullptr;
    QAction *mnuEdit_Cut = nullptr;
    QAction *mnuEdit_Copy = nullptr;
    QAction *mnuEdit_Paste = nullptr;
    QAction *mnuEdit_Del = nullptr;
    QAction *mnuEdit_DelLine = nullptr;
    QAction *mnuEdit_SelectLine = nullptr;
    QAction *mnuEdit_SelectAll = nullptr;

    QAction *mnuSearch = nullptr;
    QAction *mnuSearch_Find = nullptr;
    QAction *mnuSearch_FindNext = nullptr;
    QAction *mnuSearch_Replace = nullptr;
    QAction *mnuSearch_GotoLine = nullptr;

    QAction *mnuView = nullptr;
    QAction *mnuView_ToolBar = nullptr; // "Панели инструментов"
    QAction *mnuView_ToolBar_Standart = nullptr;
    QAction *mnuView_ToolBar_Servise = nullptr;
    QAction *mnuView_ToolBar_Tegs = nullptr;
    QAction *mnuView_ToolBar_Files = nullptr;
    QAction *mnuView_ToolBar_StatusBar = nullptr;
    QAction *mnuView_Syntax = nullptr;
    MenuArray *mnuView_Syntax_Lang = nullptr; // item 0 "(пусто)"
    QAction *mnuView_CodeView = nullptr;
    QAction *mnuView_CodeView_File = nullptr;
    MenuArray *mnuView_CodeView_File_List = nullptr; // item 0 "(пусто)"
    QAction *mnuView_CodeView_View = nullptr;
    MenuArray *mnuView_CodeView_View_List = nullptr; // item 0 "(пусто)"
    QAction *mnuView_Registr = nullptr;
    QAction *mnuView_Registr_Alphabet = nullptr;
    QAction *mnuView_Registr_Translit = nullptr;
    QAction *mnuView_Registr_Big = nullptr;
    QAction *mnuView_Registr_Small = nullptr;
    QAction *mnuView_Registr_First = nullptr;
    QAction *mnuView_Registr_Switch = nullptr;
    QAction *mnuView_Registr_Text = nullptr; // hidden
    QAction *mnuView_Space = nullptr;
    QAction *mnuView_Space_Double = nullptr;
    QAction *mnuView_Space_LineStart = nullptr;
    QAction *mnuView_Space_LineEnd = nullptr;
    QAction *mnuView_Lines = nullptr;
    QAction *mnuView_Line_Join = nullptr;
    QAction *mnuView_Line_DelEmpty = nullptr;
    QAction *mnuView_OuterBrowser = nullptr;
    QAction *mnuView_EditBrowser = nullptr;
    QAction *mnuView_ViewSpace = nullptr; // checkable
    QAction *mnuView_WorkPanel = nullptr; // checkable

    QAction *mnuServis = nullptr;
    QAction *mnuServis_Setting = nullptr;
    QAction *mnuServis_Advice = nullptr;
    QAction *mnuServis_SelColor = nullptr;
    QAction *mnuServis_Code = nullptr;
    QAction *mnuServis_FileInset = nullptr;

    QAction *mnuWindows = nullptr;
    QAction *mnuWindows_Cascade = nullptr;
    QAction *mnuWindows_Horizontal = nullptr;
    QAction *mnuWindows_Vertical = nullptr;
    QAction *mnuWindows_Line1 = nullptr;
    QAction *mnuWindows_Max = nullptr;
    QAction *mnuWindows_Min = nullptr;
    QAction *mnuWindows_Arrange = nullptr;
    QAction *mnuWindows_Line2 = nullptr;
    MenuArray *mnuWindows_File = nullptr; // item 0 "(пусто)", disabled, visible

    QAction *mnuHelp = nullptr;
    QAction *mnuHelp_HelpQuillet = nullptr;
    QAction *mnuHelp_Files = nullptr; // "Справочники", disabled at start
    MenuArray *mnuHelp_File = nullptr; // item 0 "-" at start
    QAction *mnuHelp_Email = nullptr;
    QAction *mnuHelp_Site = nullptr;
    QAction *mnuHelp_Gb = nullptr;
    QAction *mnuHelp_Tester = nullptr;
    QAction *mnuHelp_User = nullptr;
    QAction *mnuHelp_About = nullptr;

    // Popup menus (hidden top-level menus; show them with PopupMenu).
    QAction *mnuPopupText = nullptr;
    QAction *mnuPopupText_Undo = nullptr;
    QAction *mnuPopupText_Cut = nullptr;
    QAction *mnuPopupText_Copy = nullptr;
    QAction *mnuPopupText_Paste = nullptr;
    QAction *mnuPopupText_Del = nullptr;
    QAction *mnuPopupText_Browser = nullptr;
    QAction *mnuPopupText_SelLine = nullptr;
    QAction *mnuPopupText_FindNext = nullptr;

    QAction *mnuPopupFiles = nullptr;
    QAction *mnuPopupFiles_FileSel = nullptr;
    QAction *mnuPopupFiles_FileSel_Open = nullptr;
    QAction *mnuPopupFiles_FileSel_Add = nullptr;
    QAction *mnuPopupFiles_FileSel_OpenAdd = nullptr;
    QAction *mnuPopupFiles_DirSel = nullptr;
    QAction *mnuPopupFiles_DirSel_OpenFiles = nullptr;
    QAction *mnuPopupFiles_DirSel_AddDir = nullptr;
    QAction *mnuPopupFiles_DirSel_AddFiles = nullptr;
    QAction *mnuPopupFiles_DirSel_OpenAddFiles = nullptr;
    QAction *mnuPopupFiles_Dir = nullptr;
    QAction *mnuPopupFiles_Dir_OpenFiles = nullptr;
    QAction *mnuPopupFiles_Dir_AddDir = nullptr;
    QAction *mnuPopupFiles_Dir_AddFiles = nullptr;
    QAction *mnuPopupFiles_Dir_OpenAddFiles = nullptr;
    QAction *mnuPopupFiles_Line1 = nullptr;
    QAction *mnuPopupFiles_RefreshDir = nullptr;
    QAction *mnuPopupFiles_RefreshList = nullptr;

    QAction *mnuPopupColor = nullptr;
    QAction *mnuPopupColor_Expand = nullptr;
    QAction *mnuPopupColor_Coll = nullptr;
    QAction *mnuPopupColor_Paste = nullptr;
    QAction *mnuPopupColor_PasteTag = nullptr;
    QAction *mnuPopupColor_Paste2 = nullptr;
    QAction *mnuPopupColor_Refresh = nullptr;

    QAction *mnuPopupPhrase = nullptr;
    QAction *mnuPopupPhrase_Expand = nullptr;
    QAction *mnuPopupPhrase_Coll = nullptr;
    QAction *mnuPopupPhrase_Paste = nullptr;
    QAction *mnuPopupPhrase_Paste2 = nullptr;
    QAction *mnuPopupPhrase_Refresh = nullptr;

    QAction *mnuPopupScript = nullptr;
    QAction *mnuPopupScript_Expand = nullptr;
    QAction *mnuPopupScript_Coll = nullptr;
    QAction *mnuPopupScript_Paste = nullptr;
    QAction *mnuPopupScript_Paste2 = nullptr;
    QAction *mnuPopupScript_Refresh = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepStateInNewNativeWindow();
    void loadPictures();     // frmMain.cpp
    void loadServicePictures(); // frmMainLayout.cpp
    void loadMenuPictures(); // frmMainToolbars.cpp
    void buildControls();    // frmMain.cpp
    void buildServicePanel(); // frmMainLayout.cpp
    QDockWidget *makeServiceDock();
    void buildProjectPane();   // frmMainLayout.cpp
    void buildPhrasePane();
    void buildColorPane();
    static void layOutHiddenPane(QWidget *pane); // frmMainLayout.cpp
    int filePaneLeastHeight() const;
    // The five panes in the order of their tabs.
    std::array<QWidget *, 5> servicePanes() const;
    void buildMenus();       // frmMainMenus.cpp
    void buildToolbars();    // frmMainToolbars.cpp
    void connectHandlers();  // frmMainMenus.cpp
    void placeTagStrip();    // frmMainToolbars.cpp
    void redockFilesStrip(); // frmMainToolbars.cpp

    // The controls of the panes built on demand; nullptr until their pane is.
    QLabel *m_lblServiseProjectCaption = nullptr;
    quProject *m_trvProject = nullptr;
    QLabel *m_lblServisePhraseCaption = nullptr;
    TreeView *m_trvPhrase = nullptr;
    QLabel *m_lblServiseColorCaption = nullptr;
    TreeView *m_trvColor = nullptr;
    QWidget *m_picServiseColorSelect = nullptr;
    QLabel *m_lblServiseColor = nullptr;

    QDockWidget *m_dockMain = nullptr;
    QDockWidget *m_dockServise = nullptr;
    QDockWidget *m_dockFiles = nullptr;
    bool m_filesTop = false;
    bool m_unloadAllowed = false;
    // Writes status panel `panel` as the report that ends a command. Written
    // while the frame is not the active window (a modal dialog or message box
    // has just closed), it is written again after the activation with which
    // the window manager returns to the frame, since that activation refreshes
    // the panels. The releases of the keys that ran the command leave it.
    void ShowReport(int panel, const QString &text);
    void ShowHeldReports();
    // Reports waiting for the frame's next activation: panel, text.
    QMap<int, QString> m_heldReports;

    // Last positions asked for by drags of the pane splitters.
    int split_files_top = 0;
    int split_script_top = 0;
};

// The one main window, or nullptr when there is none.
frmMain *mainWindow();
