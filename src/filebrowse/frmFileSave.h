#pragma once


#include "filebrowse/LoadedDialog.h"

#include <QDialog>

class ComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QuFSOCombo;
class QuFSOList;
class TabStrip;
class ToolBar;

// frmFileSave ("Сохранить файл"): the program's own Save dialog. A
// drive-and-folder combo and a file list choose the folder, the name box the
// file, the type list the list's pattern and the default extension, the
// code-page list the code page the file is written in. It writes no file: a
// confirmed Save leaves the path, folder, name and code page in
// mdlFile::fileDialogResults() for mdlFile::ShowSaveDialog, which prepares
// and shows it.
//
// Loaded once and then only hidden: closing it hides it, and it refuses to
// unload while dialogsave_standard is off, until the exit sequence allows it. Every hiding stores its folder
// (path_save, with path_os_equal also path_open), tab (save_dialog) and place
// and size (filesave_left .. filesave_height) into the settings.
class frmFileSave : public QDialog
{
    Q_OBJECT

public:
    explicit frmFileSave(QWidget *owner = nullptr);

    // The loaded dialog, loading it hidden over `owner` first when needed.
    static frmFileSave *LoadHidden(QWidget *owner);

    // Prepares the dialog for a Save of `kind` (as mdlFile::ShowSaveDialog
    // numbers them) under `title`, with the proposed name in the name box,
    // and shows it modally over the main window. The results are left in
    // mdlFile::fileDialogResults(), whose save_name must hold the proposed
    // name meanwhile.
    static void ShowSave(int kind, const QString &title, const QString &proposed_path,
                         const QString &proposed_name);

    QWidget *picBox = nullptr;
    QLabel *imgPicture = nullptr;
    TabStrip *tbsListFiles = nullptr;
    QWidget *picListFiles = nullptr;
    QuFSOCombo *cmbDrive = nullptr;
    ToolBar *tlbMenu = nullptr;
    QuFSOList *lstDirFiles = nullptr;
    QLabel *lblFileName = nullptr;
    QLineEdit *txtFileName = nullptr;
    QLabel *lblFilter = nullptr;
    // Position t - 1 is file type t.
    ComboBox *cmbFilter = nullptr;
    QLabel *lblCode = nullptr;
    // Position k - 1 is code page k.
    ComboBox *cmbCode = nullptr;
    QPushButton *cmmSave = nullptr;
    QPushButton *cmmCancel = nullptr;

    void cmbDrive_ItemClick(const QString &path, int type);
    void cmbDrive_ItemGoto(const QString &path, int type);
    void cmbFilter_Click();
    void cmmSave_Click();
    void cmmCancel_Click();
    void lstDirFiles_ItemClick(const QString &path, int type);
    void lstDirFiles_ItemDblClick(const QString &path, int type);
    void lstDirFiles_ItemGoto(const QString &path, int type);
    void tbsListFiles_Click();
    void tlbMenu_ButtonClick(const QString &Key);
    void txtFileName_Change();

    // Runs on every showing: the folder lists open at path_save.
    void Form_Activate();
    // Stores folder, tab, place and size into the settings.
    void Form_Deactivate();
    // From now on a close unloads the dialog even while it is in use: the
    // exit sequence calls it before it unloads the dialog.
    void AllowUnload();

public slots:
    // Esc: as Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void Form_Unload();
    void CreateControls();
    void CreateToolbar();
    void ConnectControls();
    // Hides the dialog after storing its state; ends the modal showing.
    void HideDialog(int result);
    void Prepare(int kind, const QString &title, const QString &proposed_path,
                 const QString &proposed_name);
    // True when the typed text is entered as a folder (and the dialog stays).
    bool EnterFolder(const QString &text);
    // The path the text names: itself when absolute, else in the list's folder.
    QString ResolvedPath(const QString &text) const;

    bool m_unloadAllowed = false;
    // Registers the dialog as the loaded one while it lives.
    LoadedDialog<frmFileSave> m_loaded{this};
};

// The Save dialog while it is loaded, nullptr otherwise.
frmFileSave *&fileSaveDialog();
