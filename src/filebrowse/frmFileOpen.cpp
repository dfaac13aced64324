/*
 * Builds the Open dialog, keeps its state in the program settings and hands a confirmed file to
 * mdlFile. Form_Load runs once from the constructor: it creates the controls, fills the combos,
 * connects the signals and calls Form_Activate, which reads the settings and runs again on each
 * showing. Clicks in the combos write their settings at once, while folder, page, column widths
 * and geometry are stored when the form hides. The Open button and both double-click handlers meet
 * in cmmOpen_Click, which takes the path of the selected page, checks that it can be read, fills
 * the dialog results and hides the form.
 */
#include "filebrowse/frmFileOpen.h"

#include "core/CombosAndFilters.h"
#include "core/PathRoutines.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/RecentJournals.h"
#include "core/StopResize.h"
#include "core/TextFiles.h"
#include "documents/FileDialogs.h"
#include "filebrowse/BrowsingState.h"
#include "filebrowse/DialogToolbar.h"
#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "controls/ComboBox.h"
#include "controls/ControlGeometry.h"
#include "controls/TabStrip.h"
#include "controls/ToolBar.h"
#include "platform/FocusedButton.h"
#include "platform/MessageBox.h"
#include "platform/ShellIcons.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>

#include <algorithm>
#include <utility>

namespace {

// Keys of the two tabs. The handlers compare SelectedKey() with them, so the page logic does not
// depend on the order of the tabs.
const QString kDisk = QStringLiteral("disk");
const QString kMagazine = QStringLiteral("magazine");

// The folder of a path, up to and including its last separator.
QString FolderOf(const QString &path)
{
    return mdlLibrary::PathPart(path, 1, 1, 0, 0, 0);
}


} // namespace

frmFileOpen *&fileOpenDialog()
{
    return LoadedDialog<frmFileOpen>::instance();
}

frmFileOpen::frmFileOpen(QWidget *owner)
    : QDialog(owner)
{
    Form_Load();
}

frmFileOpen *frmFileOpen::Load(QWidget *owner)
{
    return LoadedDialog<frmFileOpen>::Load(owner);
}

// The same dialog object may serve many calls, so caption and code rows are set anew each time;
// otherwise those of the previous call would remain. Hiding the form ends exec(). Its return value
// is dropped: the outcome lies in mdlFile's dialog results.
void frmFileOpen::ShowModal(QWidget *owner, const QString &caption, bool withCode)
{
    frmFileOpen *dialog = Load(owner);
    dialog->setWindowTitle(caption);
    for (QWidget *row : {static_cast<QWidget *>(dialog->lblCode),
                         static_cast<QWidget *>(dialog->cmbCode),
                         static_cast<QWidget *>(dialog->lblCode2),
                         static_cast<QWidget *>(dialog->cmbCode2)})
        row->setVisible(withCode);
    dialog->exec();
}

// ---- Building the form ----

void frmFileOpen::CreateControls()
{
    setObjectName(QStringLiteral("frmFileOpen"));
    setWindowTitle(QStringLiteral("Открыть"));
    setSizeGripEnabled(true);

    picBox = new QWidget(this);
    picBox->setObjectName(QStringLiteral("picBox"));
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(4, 4, 4, 4);
    frame->addWidget(picBox);

    tbsListFiles = new TabStrip(picBox);
    tbsListFiles->setObjectName(QStringLiteral("tbsListFiles"));
    tbsListFiles->Add(1, kDisk, QStringLiteral("На диске"));
    tbsListFiles->Add(2, kMagazine, QStringLiteral("Журнал"));
    // The strip shows nothing but its tabs. The pages are its siblings in the layout below, so its
    // height is pinned to that of the tab bar.
    tbsListFiles->setFixedHeight(tbsListFiles->tabBar()->sizeHint().height());
    picListFiles = CreateDiskPage();
    CreateJournalPage();

    imgPicture = new QLabel(picBox);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setPixmap(ShellIcons::forPath(QString(), ShellIcons::Size::Large));
    cmmOpen = new QPushButton(QStringLiteral("Открыть"), picBox);
    cmmOpen->setObjectName(QStringLiteral("cmmOpen"));
    cmmOpen->setDefault(true);
    cmmOpen->setEnabled(false);
    cmmCancel = new QPushButton(QStringLiteral("Отменить"), picBox);
    cmmCancel->setObjectName(QStringLiteral("cmmCancel"));
    FocusedButton::TakesEnter(cmmCancel);

    auto *box = new QVBoxLayout(picBox);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(tbsListFiles);
    // Both pages get the same stretch and one place in the window: at most one is shown at a time,
    // and a hidden widget takes no room in a layout.
    box->addWidget(picListFiles, 1);
    box->addWidget(picMagazine, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 0, 0);
    buttons->addWidget(imgPicture);
    buttons->addStretch(1);
    buttons->addWidget(cmmOpen);
    buttons->addWidget(cmmCancel);
    box->addLayout(buttons);
}

QWidget *frmFileOpen::CreateDiskPage()
{
    auto *page = new QWidget(picBox);
    page->setObjectName(QStringLiteral("picListFiles"));
    cmbDrive = new QuFSOCombo(page);
    cmbDrive->setObjectName(QStringLiteral("cmbDrive"));
    tlbMenu = new ToolBar(page);
    tlbMenu->setObjectName(QStringLiteral("tlbMenu"));
    CreateToolbar();
    lstDirFiles = new QuFSOList(page);
    lstDirFiles->setObjectName(QStringLiteral("lstDirFiles"));

    // Takes the member pointers by reference, so one call both creates a label with its combo and
    // stores them in the dialog's fields.
    const auto makeRow = [page](QLabel *&label, ComboBox *&combo, const QString &caption,
                                const QString &labelName, const QString &comboName) {
        label = new QLabel(caption, page);
        label->setObjectName(labelName);
        combo = new ComboBox(page);
        combo->setObjectName(comboName);
        label->setBuddy(combo);
    };
    makeRow(lblFilter, cmbFilter, QStringLiteral("Тип файлов:"), QStringLiteral("lblFilter"),
            QStringLiteral("cmbFilter"));
    makeRow(lblCode, cmbCode, QStringLiteral("Кодировка файла:"), QStringLiteral("lblCode"),
            QStringLiteral("cmbCode"));
    makeRow(lblCode2, cmbCode2, QStringLiteral("Открыть в кодировке:"),
            QStringLiteral("lblCode2"), QStringLiteral("cmbCode2"));

    auto *top = new QHBoxLayout;
    top->addWidget(cmbDrive, 1);
    top->addWidget(tlbMenu);
    // Hidden rows take no room, so the list grows into their place.
    auto *rows = new QGridLayout;
    rows->setColumnStretch(1, 1);
    int row = 0;
    for (const auto &[label, combo] : {std::pair<QLabel *, ComboBox *>{lblFilter, cmbFilter},
                                       {lblCode, cmbCode},
                                       {lblCode2, cmbCode2}}) {
        rows->addWidget(label, row, 0);
        rows->addWidget(combo, row, 1);
        ++row;
    }
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(lstDirFiles, 1);
    layout->addLayout(rows);
    return page;
}

void frmFileOpen::CreateToolbar()
{
    DialogToolbar::Fill(*tlbMenu);
}

void frmFileOpen::CreateJournalPage()
{
    picMagazine = new QWidget(picBox);
    picMagazine->setObjectName(QStringLiteral("picMagazine"));
    lstMagazine = new QTreeWidget(picMagazine);
    lstMagazine->setObjectName(QStringLiteral("lstMagazine"));
    lstMagazine->setColumnCount(2);
    lstMagazine->setHeaderLabels({QStringLiteral("Имя файла"), QStringLiteral("Путь к файлу")});
    lstMagazine->headerItem()->setData(0, Qt::UserRole, QStringLiteral("namefile"));
    lstMagazine->headerItem()->setData(1, Qt::UserRole, QStringLiteral("pathfile"));
    lstMagazine->header()->setStretchLastSection(false);
    lstMagazine->setRootIsDecorated(false);
    lstMagazine->setSelectionMode(QAbstractItemView::SingleSelection);
    // Journal entries cannot be edited in place.
    lstMagazine->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The tree has no signal for gaining focus; eventFilter turns its FocusIn event into
    // lstMagazine_GotFocus.
    lstMagazine->installEventFilter(this);
    auto *layout = new QVBoxLayout(picMagazine);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lstMagazine);
}

// Must run after the combos are filled, so that filling cannot reach the Click handlers and
// overwrite the stored positions, and before Form_Activate, which relies on cmbFilter_Click to
// give the file list its pattern.
void frmFileOpen::ConnectControls()
{
    connect(cmmOpen, &QPushButton::clicked, this, &frmFileOpen::cmmOpen_Click);
    connect(cmmCancel, &QPushButton::clicked, this, &frmFileOpen::cmmCancel_Click);
    connect(cmbFilter, &ComboBox::Click, this, &frmFileOpen::cmbFilter_Click);
    connect(cmbCode, &ComboBox::Click, this, &frmFileOpen::cmbCode_Click);
    connect(cmbCode2, &ComboBox::Click, this, &frmFileOpen::cmbCode2_Click);
    connect(cmbDrive, &QuFSOCombo::ItemClick, this, &frmFileOpen::cmbDrive_ItemClick);
    connect(cmbDrive, &QuFSOCombo::ItemGoto, this, &frmFileOpen::cmbDrive_ItemGoto);
    connect(lstDirFiles, &QuFSOList::ItemClick, this, &frmFileOpen::lstDirFiles_ItemClick);
    connect(lstDirFiles, &QuFSOList::ItemDblClick, this, &frmFileOpen::lstDirFiles_ItemDblClick);
    connect(lstDirFiles, &QuFSOList::ItemGoto, this, &frmFileOpen::lstDirFiles_ItemGoto);
    connect(lstMagazine, &QTreeWidget::itemClicked, this, &frmFileOpen::lstMagazine_Click);
    // Covers selection by keyboard, which itemClicked does not report. itemClicked is still needed
    // for a click on the entry that is already current, where nothing changes.
    connect(lstMagazine, &QTreeWidget::currentItemChanged, this, &frmFileOpen::lstMagazine_Click);
    connect(lstMagazine, &QTreeWidget::itemDoubleClicked, this, &frmFileOpen::lstMagazine_DblClick);
    connect(tbsListFiles, &TabStrip::Click, this, &frmFileOpen::tbsListFiles_Click);
    connect(tlbMenu, &ToolBar::ButtonClick, this,
            [this](const QString &key, int) { tlbMenu_ButtonClick(key); });
}

// ---- Loading, showing and hiding ----

void frmFileOpen::Form_Load()
{
    mdlStopResize::StopResize(this, 550, 350, 0, 0);
    CreateControls();
    const ProgramSettings &s = programSettings();
    Ctl::MoveOuter(this, s.fileopen_left, s.fileopen_top, s.fileopen_width, s.fileopen_height);
    picListFiles->show();
    picMagazine->hide();
    mdlLoad::FillComboFilters(*cmbFilter, QString());
    mdlLoad::FillComboCodes(*cmbCode, QString());
    mdlLoad::FillComboCodes(*cmbCode2, QString());
    ConnectControls();
    Form_Activate();
}

// Reads everything from the settings again, so a folder or journal entry that changed since the
// last showing appears. It also runs during loading, while the dialog is still hidden.
void frmFileOpen::Form_Activate()
{
    // A named local, so it lasts until the function returns; an unnamed temporary would end on
    // this very line.
    const QuFSOBrowse::Hourglass hourglass(this, lstDirFiles);
    ProgramSettings &s = programSettings();
    DialogToolbar::ShowFolder(*cmbDrive, *lstDirFiles, s.path_open);
    RestoreCombo(cmbFilter, s.filter_main);
    RestoreCombo(cmbCode, s.code1_main);
    RestoreCombo(cmbCode2, s.code2_main);
    tbsListFiles->Select(s.open_dialog);
    lstMagazine->setColumnWidth(0, Ctl::ToPixels(s.magazine_name));
    lstMagazine->setColumnWidth(1, Ctl::ToPixels(s.magazine_path));
    FillMagazine();
    ApplyTypeView();
    FocusShownPage();
}

// A stored position that is no number, negative or beyond the list is reset
// to "0" and the list keeps its selection; otherwise the list selects it,
// which runs its Click handler.
void frmFileOpen::RestoreCombo(ComboBox *combo, QString &setting)
{
    // toInt gives 0 for text that is no number, so without this flag such text would pass as
    // position 0. In a list of three, "2" selects the last entry, while "3" and "-1" are reset to
    // "0". The number is parsed before the selection is made because the Click handler writes to
    // the same setting that `setting` refers to.
    bool isNumber = false;
    const int position = setting.trimmed().toInt(&isNumber);
    if (!isNumber || position < 0 || position >= combo->ListCount()) {
        setting = QStringLiteral("0");
        return;
    }
    combo->setListIndex(position);
}

void frmFileOpen::FillMagazine()
{
    lstMagazine->clear();
    const QVector<RecentEntry> &journal = recentJournals().RecentFiles;
    const qsizetype upper = RecentJournalCount(journal);
    // A negative limit counts as 0 and leaves the page empty.
    const qsizetype shown = std::min<qsizetype>(upper, std::max(0, programSettings().max_magazine));
    const QIcon icon(ShellIcons::forPath(QString(), ShellIcons::Size::Small));
    for (qsizetype i = 1; i <= shown; ++i) {
        // Journal entries count from 1 with the newest at the end, so rows run backwards through
        // them. With 5 entries and a limit of 3, i = 1, 2, 3 gives j = 5, 4, 3.
        const qsizetype j = upper - i + 1;
        const RecentEntry &entry = journal.at(j);
        auto *item = new QTreeWidgetItem(lstMagazine, {entry.Name, entry.Folder});
        item->setData(0, Qt::UserRole, QStringLiteral("n_") + QString::number(j));
        item->setData(1, Qt::UserRole, QStringLiteral("f_") + QString::number(j));
        item->setIcon(0, icon);
    }
    // The newest entry starts selected, so that entering the page offers it
    // to the Open button; the disk page keeps its own Open state meanwhile.
    if (QTreeWidgetItem *newest = lstMagazine->topLevelItem(0)) {
        // Otherwise currentItemChanged would run lstMagazine_Click and enable Open even while the
        // disk page is shown. The entry still becomes selected, and lstMagazine_GotFocus takes it
        // up once the list gains focus.
        const QSignalBlocker quiet(lstMagazine);
        lstMagazine->setCurrentItem(newest);
    }
}

void frmFileOpen::ApplyTypeView()
{
    if (const int typeView = DialogToolbar::TypeViewOfWord(programSettings().typeview_open))
        lstDirFiles->setTypeView(typeView);
}

void frmFileOpen::FocusShownPage()
{
    // A widget does not count as visible until its window is shown, so the call made during
    // loading moves no focus.
    const QString key = tbsListFiles->SelectedKey();
    if (key == kDisk && lstDirFiles->isVisible())
        lstDirFiles->setFocus();
    else if (key == kMagazine && lstMagazine->isVisible())
        lstMagazine->setFocus();
}

// Filter, code pages and view type are missing here because their own handlers store them as soon
// as they change. Widths are converted back with FromPixels, the reverse of ToPixels in
// Form_Activate.
void frmFileOpen::Form_Deactivate()
{
    ProgramSettings &s = programSettings();
    s.path_open = FolderOf(lstDirFiles->Path());
    s.open_dialog = tbsListFiles->SelectedIndex();
    s.magazine_name = Ctl::FromPixels(lstMagazine->columnWidth(0));
    s.magazine_path = Ctl::FromPixels(lstMagazine->columnWidth(1));
    Ctl::StoreOuter(this, s.fileopen_left, s.fileopen_top, s.fileopen_width,
                    s.fileopen_height);
}

void frmFileOpen::Form_Unload()
{
    mdlStopResize::StopResizeOff(this);
}

// Closes nothing itself; it sets a flag that closeEvent reads and that is not reset while the
// dialog lives.
void frmFileOpen::AllowUnload()
{
    m_unloadAllowed = true;
}

// Spontaneous events come from the window system, for example when a minimised window is restored.
// Loading the state again then would throw away the folder and choice the user is working with.
void frmFileOpen::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        Form_Activate();
}

void frmFileOpen::hideEvent(QHideEvent *event)
{
    // Every ending of a showing (Open, Cancel, Esc, the close box) hides the
    // form; its state goes into the settings then.
    if (!event->spontaneous())
        Form_Deactivate();
    QDialog::hideEvent(event);
}

void frmFileOpen::closeEvent(QCloseEvent *event)
{
    if (!programSettings().dialogopen_standard && !m_unloadAllowed) {
        // Kept loaded while in use: closing only hides it.
        event->ignore();
        hide();
        return;
    }
    // Accepting the event makes Qt hide a window that is still visible, so hideEvent stores the
    // state on this way out too.
    Form_Unload();
    event->accept();
}

bool frmFileOpen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstMagazine && event->type() == QEvent::FocusIn)
        lstMagazine_GotFocus();
    return QDialog::eventFilter(watched, event);
}

// ---- Commands ----

QString frmFileOpen::ChosenPath() const
{
    if (tbsListFiles->SelectedKey() == kDisk)
        return selected_path;
    if (tbsListFiles->SelectedKey() != kMagazine)
        return {};
    const QTreeWidgetItem *item = lstMagazine->currentItem();
    // The current item can be unselected, for example after a Ctrl+click on it, and then counts as
    // no choice.
    if (item == nullptr || !item->isSelected())
        return {};
    // Folder and name are joined without adding a separator, so the journal's folder must end with
    // one: "C:\Docs\" and "a.txt" give "C:\Docs\a.txt".
    return item->text(1) + item->text(0);
}

void frmFileOpen::cmmOpen_Click()
{
    const QString path = ChosenPath();
    // Without a choice there is nothing to open, and the remembered folder
    // stays as it is.
    if (path.isEmpty())
        return;
    const QString name = mdlLibrary::GetFileName(path);
    programSettings().path_open = FolderOf(path);
    // On failure the dialog stays open for another choice and the dialog results are left
    // untouched.
    if (!mdlLibrary::FileCanOpen(path)) {
        MessageBox::show(this, {mdlLoad::ShowOpenError(name), QStringLiteral("Ошибка чтения"),
                                MessageBox::Buttons::Ok, MessageBox::Icon::Critical});
        return;
    }
    mdlFile::FileDialogResults &r = mdlFile::fileDialogResults();
    // Entry 0 is a filler, as the files count from 1.
    r.open_files = QStringList{QString(), path};
    // List positions count from 0, the results from 1: the first code page is passed as 1. Both
    // values are set even when the code rows are hidden.
    r.open_code_file = cmbCode->ListIndex() + 1;
    r.open_code_view = cmbCode2->ListIndex() + 1;
    hide();
}

// Leaves the dialog results as they were before the showing.
void frmFileOpen::cmmCancel_Click()
{
    hide();
}

// Also runs when RestoreCombo selects the stored filter, which is how the file list gets its
// pattern on each showing.
void frmFileOpen::cmbFilter_Click()
{
    const int position = cmbFilter->ListIndex();
    lstDirFiles->setPattern(mdlLoad::GetFilterPattern(position));
    programSettings().filter_main = QString::number(position);
}

void frmFileOpen::cmbCode_Click()
{
    programSettings().code1_main = QString::number(cmbCode->ListIndex());
}

void frmFileOpen::cmbCode2_Click()
{
    programSettings().code2_main = QString::number(cmbCode2->ListIndex());
}

void frmFileOpen::cmbDrive_ItemClick(const QString &path, int)
{
    cmbDrive->setPath(path);
    lstDirFiles->setPath(path);
}

// The combo has already moved, so just the list follows. A file chosen in the folder left behind
// is no longer on offer.
void frmFileOpen::cmbDrive_ItemGoto(const QString &path, int)
{
    cmmOpen->setEnabled(false);
    lstDirFiles->setPath(path);
}

void frmFileOpen::lstDirFiles_ItemClick(const QString &path, int type)
{
    // Type 4 marks an item that can be opened. For other types selected_path keeps the earlier
    // file, so it is the disabled button that prevents opening, not an empty path.
    if (type == 4) {
        selected_path = path;
        cmmOpen->setEnabled(true);
    } else {
        cmmOpen->setEnabled(false);
    }
}

void frmFileOpen::lstDirFiles_ItemDblClick(const QString &path, int type)
{
    if (type == 4) {
        // Set here as well, so that opening does not depend on an ItemClick having come first.
        selected_path = path;
        cmmOpen_Click();
        return;
    }
    cmbDrive->setPath(path);
    lstDirFiles->setPath(path);
}

void frmFileOpen::lstDirFiles_ItemGoto(const QString &path, int)
{
    cmbDrive->setPath(path);
    cmmOpen->setEnabled(false);
}

// Sets the Open button on entering the journal page, including for the newest entry, which
// FillMagazine selects without a signal.
void frmFileOpen::lstMagazine_GotFocus()
{
    if (lstMagazine->topLevelItemCount() == 0) {
        cmmOpen->setEnabled(false);
        return;
    }
    const QTreeWidgetItem *item = lstMagazine->currentItem();
    cmmOpen->setEnabled(item != nullptr && item->isSelected());
}

void frmFileOpen::lstMagazine_Click()
{
    if (lstMagazine->topLevelItemCount() == 0)
        return;
    const QTreeWidgetItem *item = lstMagazine->currentItem();
    cmmOpen->setEnabled(item != nullptr && !item->text(0).isEmpty());
}

void frmFileOpen::lstMagazine_DblClick()
{
    const QTreeWidgetItem *item = lstMagazine->currentItem();
    if (lstMagazine->topLevelItemCount() > 0 && item != nullptr && !item->text(0).isEmpty())
        cmmOpen_Click();
}

void frmFileOpen::tbsListFiles_Click()
{
    // Both pages are hidden first, so the two never share the space, and with no known tab
    // selected neither is shown. On the journal page the Open button is then set through the focus
    // change.
    picListFiles->hide();
    picMagazine->hide();
    const QString key = tbsListFiles->SelectedKey();
    if (key == kDisk) {
        picListFiles->show();
        OfferSelectedFile();
        if (lstDirFiles->isVisible())
            lstDirFiles->setFocus();
    } else if (key == kMagazine) {
        picMagazine->show();
        if (lstMagazine->isVisible())
            lstMagazine->setFocus();
    }
}

// Back on the disk page the Open button offers the file selected in the
// list, not what the journal page left it at.
void frmFileOpen::OfferSelectedFile()
{
    // Starting from 0 means that, if no type is filled in, Open is disabled and selected_path
    // stays as it is.
    int type = 0;
    const QString name = lstDirFiles->Selected(&type);
    if (type == 4)
        selected_path = lstDirFiles->Path() + name;
    cmmOpen->setEnabled(type == 4);
}

void frmFileOpen::tlbMenu_ButtonClick(const QString &key)
{
    if (key == QLatin1String("updir")) {
        // The parent folder; from a drive root the drive list.
        lstDirFiles->GotoUp();
        // The combo takes its path from the list after the move, so the order of these two calls
        // matters.
        cmbDrive->setPath(lstDirFiles->Path());
    } else if (key == QLatin1String("refresh")) {
        DialogToolbar::Refresh(*cmbDrive, *lstDirFiles);
    } else if (const int typeView = DialogToolbar::TypeViewOfWord(key)) {
        // Reached when the key is a view word, that is, when TypeViewOfWord gives a number other
        // than 0. The word itself is stored, and ApplyTypeView translates it again at the next
        // showing.
        lstDirFiles->setTypeView(typeView);
        programSettings().typeview_open = key;
    }
}
