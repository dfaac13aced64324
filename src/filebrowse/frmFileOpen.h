#pragma once

#include "filebrowse/LoadedDialog.h"

#include <QDialog>
#include <QString>

class ComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QuFSOCombo;
class QuFSOList;
class TabStrip;
class ToolBar;

// frmFileOpen: the program's own Open dialog. Two pages on a tab strip: "На
// диске" picks one file with a drive-and-folder combo, a file list, a file
// type and (for documents) two code pages; "Журнал" lists the recently opened
// files, newest first. The dialog opens nothing itself: a confirmed file that
// can be read goes back through mdlFile's dialog results (open_files entry 1,
// open_code_file, open_code_view) and path_open.
//
// Loaded once and kept loaded while the own Open dialog is in use
// (dialogopen_standard False): closing it only hides it, and every request to
// unload it is refused then, until the exit sequence allows it. Each hiding stores its folder, page, column
// widths and geometry (twips) into the settings.
class frmFileOpen : public QDialog
{
    Q_OBJECT

public:
    explicit frmFileOpen(QWidget *owner = nullptr);

    // Loads the dialog hidden over `owner` unless it is loaded already.
    static frmFileOpen *Load(QWidget *owner);
    // Loads the dialog when needed, gives it `caption`, shows the code-page
    // rows only when `withCode`, and shows it modally; returns when it hides.
    static void ShowModal(QWidget *owner, const QString &caption, bool withCode);

    // Stores folder, page, journal column widths and geometry.
    void Form_Deactivate();
    // From now on a close unloads the dialog even while it is in use: the
    // exit sequence calls it before it unloads the dialog.
    void AllowUnload();

    QWidget *picBox = nullptr;
    TabStrip *tbsListFiles = nullptr;
    QWidget *picListFiles = nullptr;
    QWidget *picMagazine = nullptr;
    QuFSOCombo *cmbDrive = nullptr;
    ToolBar *tlbMenu = nullptr;
    QuFSOList *lstDirFiles = nullptr;
    QLabel *lblFilter = nullptr;
    ComboBox *cmbFilter = nullptr;
    QLabel *lblCode = nullptr;
    ComboBox *cmbCode = nullptr;
    QLabel *lblCode2 = nullptr;
    ComboBox *cmbCode2 = nullptr;
    // Columns "Имя файла" and "Путь к файлу"; an item keeps its key "n_" & j
    // and its sub-item "f_" & j (Qt::UserRole of columns 0 and 1), j being
    // the entry of RecentFiles.
    QTreeWidget *lstMagazine = nullptr;
    QPushButton *cmmOpen = nullptr;
    QPushButton *cmmCancel = nullptr;
    QLabel *imgPicture = nullptr;

    // The file last clicked in the file list.
    QString selected_path;

    void cmmOpen_Click();
    void cmmCancel_Click();
    void cmbFilter_Click();
    void cmbCode_Click();
    void cmbCode2_Click();
    void cmbDrive_ItemClick(const QString &path, int type);
    void cmbDrive_ItemGoto(const QString &path, int type);
    void lstDirFiles_ItemClick(const QString &path, int type);
    void lstDirFiles_ItemDblClick(const QString &path, int type);
    void lstDirFiles_ItemGoto(const QString &path, int type);
    void lstMagazine_GotFocus();
    void lstMagazine_Click();
    void lstMagazine_DblClick();
    void tbsListFiles_Click();
    void tlbMenu_ButtonClick(const QString &key);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void CreateControls();
    QWidget *CreateDiskPage();
    void CreateToolbar();
    void CreateJournalPage();
    void ConnectControls();
    void RestoreCombo(ComboBox *combo, QString &setting);
    void FillMagazine();
    void ApplyTypeView();
    void FocusShownPage();
    void OfferSelectedFile();
    // The path chosen on the selected page; "" when there is none.
    QString ChosenPath() const;

    bool m_unloadAllowed = false;
    // Registers the dialog as the loaded one while it lives.
    LoadedDialog<frmFileOpen> m_loaded{this};
};

// The Open dialog while it is loaded, nullptr otherwise.
frmFileOpen *&fileOpenDialog();
