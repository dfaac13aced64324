#pragma once

#include "platform/ImageList.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class TabStrip;

// frmFileNew ("Создать файл"): the New dialog. Two tabs list, as large icons
// with captions, the kinds of new documents (NewFileKinds, tab "standart") and
// the document templates (Templates, tab "pattern"). Create makes the chosen
// document through mdlFile, which unloads this dialog once the document window
// exists; a template that cannot be read leaves the dialog open.
//
// Each opening is a new instance: the two tables are read again from their
// data files and the icons loaded afresh, so edits of the data files show at
// once. Place, size and the last tab survive in the settings (filenew_left,
// filenew_top, filenew_width, filenew_height, new_dialog).
class frmFileNew : public QDialog
{
    Q_OBJECT

public:
    explicit frmFileNew(QWidget *owner = nullptr);
    ~frmFileNew() override;

    // Loads the dialog and shows it modally over `owner`; returns once it has
    // closed, the dialog released.
    static void ShowNewDialog(QWidget *owner);

    // Stores place and size (twips) and the selected tab into the settings.
    void SaveDialogState();

    QWidget *picBox = nullptr;
    TabStrip *tbsTypeDoc = nullptr;
    // Items are keyed "k" and the record's number in its table (Qt::UserRole).
    QListWidget *lstStandart = nullptr;
    QListWidget *lstPattern = nullptr;
    // Icons of both lists, numbered from 1; a record's icon_index points here.
    ImageList imgBig{QSize(32, 32)};
    // The large icon of the item chosen in the shown list.
    QLabel *imgPicture = nullptr;
    QPushButton *cmmCreat = nullptr;
    QPushButton *cmmCancel = nullptr;

    void tbsTypeDoc_Click();
    void cmmCreat_Click();
    void cmmCancel_Click();
    void lstStandart_DblClick();
    void lstPattern_DblClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void Form_Activate();
    void Form_QueryUnload();
    void Form_Unload();
    void CreateControls();
    void LoadIcons();
    void FillLists();
    // The list of the selected tab, nullptr when no tab is selected.
    QListWidget *ShownList() const;
    void ShowChosenPicture();

    bool m_activated = false;
};

// The New dialog while it is loaded, nullptr otherwise. mdlFile unloads it
// through this reference (mdlLibrary::UnloadForm(fileNewDialog())).
frmFileNew *&fileNewDialog();
