#include "filebrowse/frmFileSave.h"

#include "core/CombosAndFilters.h"
#include "core/PathRoutines.h"
#include "core/ProgramSettings.h"
#include "core/StopResize.h"
#include "core/TextFiles.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/FileDialogs.h"
#include "filebrowse/BrowsingState.h"
#include "filebrowse/DialogToolbar.h"
#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "controls/ComboBox.h"
#include "controls/ControlGeometry.h"
#include "controls/TabStrip.h"
#include "controls/ToolBar.h"
#include "mainwindow/frmMain.h"
#include "platform/FocusedButton.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QDir>
#include <QFormLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabBar>

namespace {

bool IsAbsolute(const QString &text)
{
    return text.startsWith(QLatin1Char('/'));
}

// "/" is the host's only separator: a "\" belongs to the name.
bool EndsInSeparator(const QString &text)
{
    return text.endsWith(QLatin1Char('/'));
}

// A folder path without "." and ".." steps, ending in "/".
QString CleanFolder(QString path)
{
    path = QDir::cleanPath(path);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// The record of the active document, or nullptr when there is none.
const DocumentRecord *ActiveRecord()
{
    const frmMain *main = mainWindow();
    const int active = main != nullptr ? main->document_active : 0;
    if (active < 1 || active > mdlFile::LastDocumentNumber())
        return nullptr;
    return &documentTable().document_records[active];
}

// The list position of the file type of a path's extension; -1 for none.
int TypePositionOf(const QString &path)
{
    return mdlFile::GetFileTypeIndexByExt(mdlLibrary::GetFileExtension(path)) - 1;
}

} // namespace

frmFileSave *&fileSaveDialog()
{
    return LoadedDialog<frmFileSave>::instance();
}

frmFileSave::frmFileSave(QWidget *owner)
    : QDialog(owner)
{
    Form_Load();
}

frmFileSave *frmFileSave::LoadHidden(QWidget *owner)
{
    return LoadedDialog<frmFileSave>::Load(owner);
}

void frmFileSave::ShowSave(int kind, const QString &title, const QString &proposed_path,
                           const QString &proposed_name)
{
    frmFileSave *dialog = LoadHidden(mainWindow());
    dialog->Prepare(kind, title, proposed_path, proposed_name);
    dialog->exec();
}

void frmFileSave::Prepare(int kind, const QString &title, const QString &proposed_path,
                          const QString &proposed_name)
{
    ProgramSettings &s = programSettings();
    setWindowTitle(title);
    const bool document = kind == 1 || kind == 2;
    lblCode->setVisible(document);
    cmbCode->setVisible(document);
    if (kind == 3 || kind == 4)
        cmbFilter->setListIndex(TypePositionOf(proposed_path));
    else if (kind == 5)
        cmbFilter->setListIndex(TypePositionOf(s.name_newproject));
    if (document) {
        if (const DocumentRecord *record = ActiveRecord()) {
            if (s.save_code == 1)
                cmbCode->setListIndex(record->code_file - 1);
            else if (s.save_code == 2)
                cmbCode->setListIndex(record->code_view - 1);
            cmbFilter->setListIndex(mdlFile::GetFileTypeOfLanguage(record->syntax));
        }
        s.path_save = mdlFile::fileDialogResults().save_folder;
    }
    txtFileName->setText(proposed_name);
}

void frmFileSave::CreateToolbar()
{
    tlbMenu = new ToolBar(picListFiles);
    tlbMenu->setObjectName(QStringLiteral("tlbMenu"));
    DialogToolbar::Fill(*tlbMenu);
}

void frmFileSave::CreateControls()
{
    setObjectName(QStringLiteral("frmFileSave"));
    setWindowTitle(QStringLiteral("Сохранить файл"));
    setSizeGripEnabled(true);

    picBox = new QWidget(this);
    picBox->setObjectName(QStringLiteral("picBox"));
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(4, 4, 4, 4);
    frame->addWidget(picBox);

    imgPicture = new QLabel(picBox);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setPixmap(QIcon(QStringLiteral(":/mainwindow/icons/save.svg")).pixmap(48, 48));
    imgPicture->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    tbsListFiles = new TabStrip(picBox);
    tbsListFiles->setObjectName(QStringLiteral("tbsListFiles"));
    tbsListFiles->Add(1, QStringLiteral("disk"), QStringLiteral("На диске"));
    tbsListFiles->setFixedHeight(tbsListFiles->tabBar()->sizeHint().height());
    picListFiles = new QWidget(picBox);
    picListFiles->setObjectName(QStringLiteral("picListFiles"));

    cmbDrive = new QuFSOCombo(picListFiles);
    cmbDrive->setObjectName(QStringLiteral("cmbDrive"));
    CreateToolbar();
    lstDirFiles = new QuFSOList(picListFiles);
    lstDirFiles->setObjectName(QStringLiteral("lstDirFiles"));
    txtFileName = new QLineEdit(picListFiles);
    txtFileName->setObjectName(QStringLiteral("txtFileName"));
    txtFileName->installEventFilter(this);
    cmbFilter = new ComboBox(picListFiles);
    cmbFilter->setObjectName(QStringLiteral("cmbFilter"));
    cmbCode = new ComboBox(picListFiles);
    cmbCode->setObjectName(QStringLiteral("cmbCode"));
    lblFileName = new QLabel(QStringLiteral("Имя файла:"), picListFiles);
    lblFilter = new QLabel(QStringLiteral("Тип файлов:"), picListFiles);
    lblCode = new QLabel(QStringLiteral("В кодировке:"), picListFiles);
    lblCode->setObjectName(QStringLiteral("lblCode"));

    cmmSave = new QPushButton(QStringLiteral("Сохранить"), picBox);
    cmmSave->setObjectName(QStringLiteral("cmmSave"));
    FocusedButton::TakesEnter(cmmSave);
    cmmCancel = new QPushButton(QStringLiteral("Отменить"), picBox);
    cmmCancel->setObjectName(QStringLiteral("cmmCancel"));
    FocusedButton::TakesEnter(cmmCancel);

    // The page: combo and toolbar on top, the list, then the three rows.
    auto *page = new QVBoxLayout(picListFiles);
    page->setContentsMargins(0, 0, 0, 0);
    auto *top = new QHBoxLayout;
    top->addWidget(cmbDrive, 1);
    top->addSpacing(Ctl::ToPixels(100));
    top->addWidget(tlbMenu, 0, Qt::AlignVCenter);
    page->addLayout(top);
    page->addWidget(lstDirFiles, 1);
    auto *rows = new QFormLayout;
    rows->addRow(lblFileName, txtFileName);
    rows->addRow(lblFilter, cmbFilter);
    rows->addRow(lblCode, cmbCode);
    page->addLayout(rows);

    auto *box = new QVBoxLayout(picBox);
    box->setContentsMargins(0, 0, 0, 0);
    auto *middle = new QHBoxLayout;
    middle->addWidget(imgPicture);
    middle->addSpacing(Ctl::ToPixels(60));
    auto *tabs = new QVBoxLayout;
    tabs->setSpacing(0);
    tabs->addWidget(tbsListFiles);
    tabs->addWidget(picListFiles, 1);
    middle->addLayout(tabs, 1);
    box->addLayout(middle, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmmSave);
    buttons->addSpacing(Ctl::ToPixels(120));
    buttons->addWidget(cmmCancel);
    box->addLayout(buttons);
}

void frmFileSave::ConnectControls()
{
    connect(cmbDrive, &QuFSOCombo::ItemClick, this, &frmFileSave::cmbDrive_ItemClick);
    connect(cmbDrive, &QuFSOCombo::ItemGoto, this, &frmFileSave::cmbDrive_ItemGoto);
    connect(cmbFilter, &ComboBox::Click, this, &frmFileSave::cmbFilter_Click);
    connect(cmmSave, &QPushButton::clicked, this, &frmFileSave::cmmSave_Click);
    connect(cmmCancel, &QPushButton::clicked, this, &frmFileSave::cmmCancel_Click);
    connect(lstDirFiles, &QuFSOList::ItemClick, this, &frmFileSave::lstDirFiles_ItemClick);
    connect(lstDirFiles, &QuFSOList::ItemDblClick, this, &frmFileSave::lstDirFiles_ItemDblClick);
    connect(lstDirFiles, &QuFSOList::ItemGoto, this, &frmFileSave::lstDirFiles_ItemGoto);
    connect(tbsListFiles, &TabStrip::Click, this, &frmFileSave::tbsListFiles_Click);
    connect(tlbMenu, &ToolBar::ButtonClick, this, &frmFileSave::tlbMenu_ButtonClick);
    connect(txtFileName, &QLineEdit::textChanged, this, &frmFileSave::txtFileName_Change);
}

void frmFileSave::Form_Load()
{
    mdlStopResize::StopResize(this, 550, 350, 0, 0);
    CreateControls();
    const ProgramSettings &s = programSettings();
    Ctl::MoveOuter(this, s.filesave_left, s.filesave_top, s.filesave_width, s.filesave_height);
    mdlLoad::FillComboFilters(*cmbFilter, QString());
    mdlLoad::FillComboCodes(*cmbCode, QString());
    ConnectControls();
    if (cmbCode->ListCount() > 0)
        cmbCode->setListIndex(0);
    txtFileName_Change();
    Form_Activate();
}

void frmFileSave::Form_Activate()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ProgramSettings &s = programSettings();
    if (s.path_os_equal)
        s.path_save = s.path_open;
    tbsListFiles->Select(qBound(1, s.save_dialog, tbsListFiles->Count()));
    const QString folder = s.path_save;
    DialogToolbar::ShowFolder(*cmbDrive, *lstDirFiles, folder);
    if (const int view = DialogToolbar::TypeViewOfWord(s.typeview_save))
        lstDirFiles->setTypeView(view);
    txtFileName_Change();
    QGuiApplication::restoreOverrideCursor();
}

void frmFileSave::Form_Deactivate()
{
    ProgramSettings &s = programSettings();
    s.path_save = lstDirFiles->Path();
    if (s.path_os_equal)
        s.path_open = s.path_save;
    s.save_dialog = tbsListFiles->SelectedIndex();
    Ctl::StoreOuter(this, s.filesave_left, s.filesave_top, s.filesave_width,
                    s.filesave_height);
}

void frmFileSave::Form_Unload()
{
    mdlStopResize::StopResizeOff(this);
}

void frmFileSave::AllowUnload()
{
    m_unloadAllowed = true;
}

void frmFileSave::HideDialog(int result)
{
    Form_Deactivate();
    done(result);
}

void frmFileSave::cmbDrive_ItemClick(const QString &path, int /*type*/)
{
    cmbDrive->setPath(path);
    lstDirFiles->setPath(path);
}

void frmFileSave::cmbDrive_ItemGoto(const QString &path, int /*type*/)
{
    lstDirFiles->setPath(path);
    if (programSettings().path_os_equal)
        programSettings().path_open = path;
    txtFileName_Change();
}

void frmFileSave::cmbFilter_Click()
{
    lstDirFiles->setPattern(mdlLoad::GetFilterPattern(cmbFilter->ListIndex()));
}

QString frmFileSave::ResolvedPath(const QString &text) const
{
    return IsAbsolute(text) ? text : lstDirFiles->Path() + text;
}

bool frmFileSave::EnterFolder(const QString &text)
{
    const QString candidate = ResolvedPath(text);
    if (!EndsInSeparator(text) && !mdlLibrary::FolderExistsFSO(candidate))
        return false;
    lstDirFiles->setPath(CleanFolder(candidate));
    txtFileName->setText(mdlFile::fileDialogResults().save_name);
    return true;
}

void frmFileSave::cmmSave_Click()
{
    // Double-clicks and Enter reach here too: only a name in a folder saves.
    if (!cmmSave->isEnabled())
        return;
    if (EnterFolder(txtFileName->text()))
        return;
    const int type = cmbFilter->ListIndex() + 1;
    txtFileName->setText(mdlLoad::GetFilterExtension(type, txtFileName->text()));
    // The completed name can name a folder of its own ("site" + ".html").
    if (EnterFolder(txtFileName->text()))
        return;
    const QString path = QDir::cleanPath(ResolvedPath(txtFileName->text()));
    if (!mdlFile::ConfirmOverwrite(this, path))
        return;
    mdlFile::FileDialogResults &r = mdlFile::fileDialogResults();
    r.save_ok = true;
    r.save_path = path;
    // The folder the file goes to, which a typed path can leave.
    r.save_folder = mdlLibrary::PathPart(path, 1, 1, 0, 0, 0);
    r.save_name = mdlLibrary::GetFileName(path);
    r.save_code_file = cmbCode->ListIndex() + 1;
    HideDialog(QDialog::Accepted);
}

void frmFileSave::cmmCancel_Click()
{
    HideDialog(QDialog::Rejected);
}

void frmFileSave::reject()
{
    cmmCancel_Click();
}

void frmFileSave::lstDirFiles_ItemClick(const QString &path, int type)
{
    if (type == 4)
        txtFileName->setText(mdlLibrary::GetFileName(path));
}

void frmFileSave::lstDirFiles_ItemDblClick(const QString &path, int type)
{
    if (type == 4) {
        cmmSave_Click();
        return;
    }
    lstDirFiles->setPath(path);
    cmbDrive->setPath(path);
}

void frmFileSave::lstDirFiles_ItemGoto(const QString &path, int /*type*/)
{
    cmbDrive->setPath(path);
    txtFileName_Change();
}

void frmFileSave::tbsListFiles_Click()
{
    if (lstDirFiles->isVisible())
        lstDirFiles->setFocus();
}

void frmFileSave::tlbMenu_ButtonClick(const QString &Key)
{
    if (Key == QLatin1String("updir")) {
        const QString path = cmbDrive->Path();
        const bool folder = QuFSOFolders::GetPathType(path) == 3;
        cmbDrive->setPath(folder ? mdlLibrary::PathPart(path, 1, 1, 1, 2, 1) : QString());
        lstDirFiles->setPath(cmbDrive->Path());
    } else if (Key == QLatin1String("refresh")) {
        DialogToolbar::Refresh(*cmbDrive, *lstDirFiles);
    } else if (const int view = DialogToolbar::TypeViewOfWord(Key)) {
        lstDirFiles->setTypeView(view);
        programSettings().typeview_save = Key;
    }
}

// Save needs a name, and a folder to put it in: the list's folder, or the
// one of a full path, which may also be typed while the drive list is shown.
void frmFileSave::txtFileName_Change()
{
    const QString text = txtFileName->text();
    cmmSave->setEnabled(!text.isEmpty() && (!lstDirFiles->Path().isEmpty() || IsAbsolute(text)));
}

void frmFileSave::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Form_Activate();
}

void frmFileSave::closeEvent(QCloseEvent *event)
{
    if (isVisible())
        HideDialog(QDialog::Rejected);
    if (!programSettings().dialogsave_standard && !m_unloadAllowed) {
        // In use: closing only hides it.
        event->ignore();
        return;
    }
    Form_Unload();
    event->accept();
}

bool frmFileSave::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtFileName) {
        if (event->type() == QEvent::FocusIn) {
            txtFileName->selectAll();
            cmmSave->setDefault(true);
        } else if (event->type() == QEvent::FocusOut) {
            cmmSave->setDefault(false);
        }
    }
    return QDialog::eventFilter(watched, event);
}
