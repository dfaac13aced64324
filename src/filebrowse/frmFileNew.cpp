#include "filebrowse/frmFileNew.h"

#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/SimpleTables.h"
#include "core/StopResize.h"
#include "core/UnloadForm.h"
#include "documents/DocumentOpen.h"
#include "controls/ControlGeometry.h"
#include "controls/TabStrip.h"
#include "platform/FocusedButton.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>

namespace {

const QString kStandart = QStringLiteral("standart");
const QString kPattern = QStringLiteral("pattern");
constexpr int kIconSize = 32;
// The smallest cell of the lists' grid; the gap below the tallest item.
constexpr QSize kGrid(110, 80);
constexpr int kGridGap = 4;

QListWidget *makeList(QWidget *parent, const QString &name)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(name);
    list->setViewMode(QListView::IconMode);
    list->setIconSize(QSize(kIconSize, kIconSize));
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setWrapping(true);
    list->setWordWrap(true);
    list->setGridSize(kGrid);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Hover selection: the item under the mouse becomes the chosen one.
    list->setMouseTracking(true);
    QObject::connect(list, &QListWidget::itemEntered, list,
                     [list](QListWidgetItem *item) { list->setCurrentItem(item); });
    return list;
}

// Makes the grid's cells tall enough for the picture and the whole caption of
// every item, the caption wrapped to the width of a cell.
void fitGridToCaptions(QListWidget *list)
{
    int height = kGrid.height();
    for (int row = 0; row < list->count(); ++row)
        height = qMax(height, list->sizeHintForIndex(list->model()->index(row, 0)).height() + kGridGap);
    list->setGridSize(QSize(kGrid.width(), height));
}

// Adds the item keyed "k" & `number` with `caption` and picture `icon` of
// `images` (0: no picture).
void addItem(QListWidget *list, const ImageList &images, int number, const QString &caption,
             int icon)
{
    auto *item = new QListWidgetItem(caption, list);
    item->setData(Qt::UserRole, QStringLiteral("k") + QString::number(number));
    const QImage picture = images.picture(icon);
    if (!picture.isNull())
        item->setIcon(QIcon(QPixmap::fromImage(picture)));
}

// The record number of the chosen item of `list`; 0 when none is chosen.
int chosenNumber(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    if (list->count() == 0 || !item || !item->isSelected())
        return 0;
    return item->data(Qt::UserRole).toString().mid(1).toInt();
}

// Loads `icon_file` of the icons folder into `images`; the record's index
// changes only when a picture was added.
void loadIcon(ImageList &images, const QString &icon_file, int &icon_index)
{
    const int before = images.count();
    if (!icon_file.isEmpty())
        images.add(programPaths().folder_icons + icon_file);
    if (images.count() > before)
        icon_index = images.count();
}

} // namespace

frmFileNew *&fileNewDialog()
{
    static frmFileNew *dialog = nullptr;
    return dialog;
}

frmFileNew::frmFileNew(QWidget *owner)
    : QDialog(owner)
{
    fileNewDialog() = this;
    Form_Load();
}

frmFileNew::~frmFileNew()
{
    if (fileNewDialog() == this)
        fileNewDialog() = nullptr;
}

void frmFileNew::ShowNewDialog(QWidget *owner)
{
    QPointer<frmFileNew> dialog = new frmFileNew(owner);
    dialog->exec();
    // Whichever way it closed, the dialog is released now.
    delete dialog.data();
}

void frmFileNew::CreateControls()
{
    setObjectName(QStringLiteral("frmFileNew"));
    setWindowTitle(QStringLiteral("Создать файл"));
    setSizeGripEnabled(true);

    picBox = new QWidget(this);
    picBox->setObjectName(QStringLiteral("picBox"));
    auto *frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(picBox);

    tbsTypeDoc = new TabStrip(picBox);
    tbsTypeDoc->setObjectName(QStringLiteral("tbsTypeDoc"));
    tbsTypeDoc->Add(1, kStandart, QStringLiteral("Стандартные"));
    tbsTypeDoc->Add(2, kPattern, QStringLiteral("Шаблоны"));
    tbsTypeDoc->setFixedHeight(tbsTypeDoc->tabBar()->sizeHint().height());
    lstStandart = makeList(picBox, QStringLiteral("lstStandart"));
    lstPattern = makeList(picBox, QStringLiteral("lstPattern"));
    imgPicture = new QLabel(picBox);
    imgPicture->setObjectName(QStringLiteral("imgPicture"));
    imgPicture->setFixedSize(kIconSize, kIconSize);
    cmmCreat = new QPushButton(QStringLiteral("Создать"), picBox);
    cmmCreat->setObjectName(QStringLiteral("cmmCreat"));
    cmmCreat->setDefault(true);
    cmmCancel = new QPushButton(QStringLiteral("Отменить"), picBox);
    cmmCancel->setObjectName(QStringLiteral("cmmCancel"));
    FocusedButton::TakesEnter(cmmCancel);

    auto *box = new QVBoxLayout(picBox);
    box->setSpacing(0);
    box->addWidget(tbsTypeDoc);
    box->addWidget(lstStandart, 1);
    box->addWidget(lstPattern, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 0, 0);
    buttons->addWidget(imgPicture);
    buttons->addStretch(1);
    buttons->addWidget(cmmCreat);
    buttons->addWidget(cmmCancel);
    box->addLayout(buttons);

    connect(tbsTypeDoc, &TabStrip::Click, this, &frmFileNew::tbsTypeDoc_Click);
    connect(cmmCreat, &QPushButton::clicked, this, &frmFileNew::cmmCreat_Click);
    connect(cmmCancel, &QPushButton::clicked, this, &frmFileNew::cmmCancel_Click);
    connect(lstStandart, &QListWidget::itemDoubleClicked, this, &frmFileNew::lstStandart_DblClick);
    connect(lstPattern, &QListWidget::itemDoubleClicked, this, &frmFileNew::lstPattern_DblClick);
    for (QListWidget *list : {lstStandart, lstPattern})
        connect(list, &QListWidget::currentItemChanged, this, &frmFileNew::ShowChosenPicture);
}

void frmFileNew::Form_Load()
{
    mdlStopResize::StopResize(this, 550, 350, 0, 0);
    CreateControls();
    const ProgramSettings &s = programSettings();
    // Place of the frame, size of the client area: both come back unchanged.
    Ctl::MoveOuter(this, s.filenew_left, s.filenew_top, s.filenew_width, s.filenew_height);
    lstStandart->hide();
    lstPattern->hide();
    mdlLoad::LoadNewFiles(programPaths().file_newfiles);
    mdlLoad::LoadTemplates(programPaths().file_templates);
    LoadIcons();
    FillLists();
}

void frmFileNew::LoadIcons()
{
    ProgramTables &tables = programTables();
    for (int n = 1; n < tables.NewFileKinds.size(); ++n) {
        NewFileKind &kind = tables.NewFileKinds[n];
        loadIcon(imgBig, kind.icon_file, kind.icon_index);
    }
    for (int n = 1; n < tables.Templates.size(); ++n) {
        TemplateEntry &entry = tables.Templates[n];
        loadIcon(imgBig, entry.icon_file, entry.icon_index);
    }
}

void frmFileNew::FillLists()
{
    const ProgramTables &tables = programTables();
    for (int n = 1; n < tables.NewFileKinds.size(); ++n) {
        const NewFileKind &kind = tables.NewFileKinds.at(n);
        addItem(lstStandart, imgBig, n, kind.title, kind.icon_index);
    }
    for (int n = 1; n < tables.Templates.size(); ++n) {
        const TemplateEntry &entry = tables.Templates.at(n);
        addItem(lstPattern, imgBig, n, entry.title, entry.icon_index);
    }
    // The first item is the chosen one until the user picks another.
    for (QListWidget *list : {lstStandart, lstPattern}) {
        fitGridToCaptions(list);
        if (list->count() > 0)
            list->setCurrentRow(0);
    }
}

void frmFileNew::Form_Activate()
{
    tbsTypeDoc->Select(qBound(1, programSettings().new_dialog, 2));
}

QListWidget *frmFileNew::ShownList() const
{
    const QString key = tbsTypeDoc->SelectedKey();
    if (key == kStandart)
        return lstStandart;
    if (key == kPattern)
        return lstPattern;
    return nullptr;
}

void frmFileNew::ShowChosenPicture()
{
    const QListWidget *list = ShownList();
    const QListWidgetItem *item = list ? list->currentItem() : nullptr;
    const QIcon icon = item ? item->icon() : QIcon();
    imgPicture->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(kIconSize, kIconSize));
}

void frmFileNew::tbsTypeDoc_Click()
{
    lstStandart->hide();
    lstPattern->hide();
    cmmCreat->setEnabled(false);
    if (QListWidget *list = ShownList()) {
        list->show();
        cmmCreat->setEnabled(list->count() > 0);
    }
    ShowChosenPicture();
}

void frmFileNew::SaveDialogState()
{
    ProgramSettings &s = programSettings();
    Ctl::StoreOuter(this, s.filenew_left, s.filenew_top, s.filenew_width,
                    s.filenew_height);
    s.new_dialog = tbsTypeDoc->SelectedIndex();
}

void frmFileNew::cmmCreat_Click()
{
    SaveDialogState();
    const QString key = tbsTypeDoc->SelectedKey();
    if (key == kStandart) {
        if (const int n = chosenNumber(lstStandart)) {
            const NewFileKind kind = programTables().NewFileKinds.at(n);
            mdlFile::NewDocument(kind.new_name, kind.new_ext, kind.syntax, true);
        }
    } else if (key == kPattern) {
        if (const int n = chosenNumber(lstPattern)) {
            const TemplateEntry entry = programTables().Templates.at(n);
            mdlFile::NewDocumentFromTemplate(entry.new_name, entry.new_ext, entry.syntax,
                                             entry.template_file, true);
        }
    }
}

void frmFileNew::cmmCancel_Click()
{
    SaveDialogState();
    mdlLibrary::UnloadWindow(this);
}

void frmFileNew::lstStandart_DblClick()
{
    cmmCreat_Click();
}

void frmFileNew::lstPattern_DblClick()
{
    SaveDialogState();
    cmmCreat_Click();
}

void frmFileNew::Form_QueryUnload()
{
    SaveDialogState();
}

void frmFileNew::Form_Unload()
{
    mdlStopResize::StopResizeOff(this);
}

void frmFileNew::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        Form_Activate();
    }
}

void frmFileNew::closeEvent(QCloseEvent *event)
{
    Form_QueryUnload();
    Form_Unload();
    QDialog::closeEvent(event);
}

void frmFileNew::keyPressEvent(QKeyEvent *event)
{
    // Esc cancels as the Cancel button does, keeping the dialog's state.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmmCancel_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}
