#include "projects/quProjectProperty.h"

#include "core/PathRoutines.h"
#include "core/ProgramSettings.h"
#include "core/SystemDialogsAndShell.h"
#include "core/TextFiles.h"
#include "documents/FileDialogs.h"
#include "projects/ElementEditing.h"
#include "projects/ElementProperty.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectOperations.h"
#include "projects/ProjectServices.h"
#include "projects/quProjectElement.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// The list of cmbTypeEl, in the order of the element types 2 to 5.
constexpr int FirstListedType = quProjectType::Project;

// A working copy: every field but Key, Children and IsHand, under the same
// parent and project, but not among the parent's children.
std::unique_ptr<quProjectElement> copyOf(const quProjectElement &e)
{
    auto copy = std::make_unique<quProjectElement>();
    quProjectFun::ElementCopyFields(copy.get(), &e, nullptr);
    return copy;
}

// The project's own attributes that both the dialog and the project's own
// file give.
struct OwnAttributes
{
    QString title;
    QString descr;
    bool expanded;
};

OwnAttributes ownAttributes(const quProjectElement &e)
{
    return {e.Title, e.Descr, e.ExpandedLoad};
}

// A value the user changed in the dialog stands over what the file gave;
// true when one differs from the file's.
bool keepEdited(quProjectElement &e, const OwnAttributes &saved, const OwnAttributes &opened)
{
    const OwnAttributes read = ownAttributes(e);
    if (saved.title != opened.title)
        e.Title = saved.title;
    if (saved.descr != opened.descr)
        e.Descr = saved.descr;
    if (saved.expanded != opened.expanded)
        e.ExpandedLoad = saved.expanded;
    return e.Title != read.title || e.Descr != read.descr || e.ExpandedLoad != read.expanded;
}

// The project has just read its file and holds what the file gives: it has
// changes only where it holds more. A project that could not read the file
// is stored in the file that holds it, which is marked for it.
void markAfterReading(quProjectElement &e, bool holdsMore)
{
    if (quProjectFun::HasOwnFile(&e)) {
        e.Changed = holdsMore;
        return;
    }
    e.Changed = false;
    if (holdsMore)
        quProjectFun::SetModified(&e, true);
}

bool holdsHandMadeElements(const quProjectElement &e)
{
    for (const quProjectElement *child : e.Children) {
        if (child->IsHand)
            return true;
    }
    return false;
}

// Writes the unsaved changes of every file whose elements leave the tree
// when the project takes another file: the file that holds the project and
// those of the projects below it that have their own. Each is saved as the
// exit's "Да" saves it; the first that cannot be written is reported, and the
// answer is false.
bool saveWhatLeavesTheTree(quProjectElement &project)
{
    QVector<quProjectElement *> files{nullptr, quProjectFun::ProjectFileOwner(&project)};
    for (quProjectElement *child : project.Children)
        quProjectFun::CollectProjects(child, files);
    for (qsizetype i = 1; i < files.size(); ++i) {
        quProjectElement *file = files[i];
        if (!file || !file->Changed)
            continue;
        if (!quProjectFun::ProjectSave(file->Path, file) || file->Changed) {
            mdlProject::ReportProjectNotSaved(file->Path);
            return false;
        }
    }
    return true;
}

QLabel *errorPicture(QWidget *owner)
{
    auto *picture = new QLabel(owner);
    picture->setPixmap(owner->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16, 16));
    picture->hide();
    return picture;
}

// The error picture stands left of its label.
QHBoxLayout *labelRow(QLabel *picture, QLabel *label)
{
    auto *row = new QHBoxLayout;
    row->addWidget(picture);
    row->addWidget(label);
    row->addStretch();
    return row;
}

} // namespace

quProjectProperty::quProjectProperty(QWidget *parent)
    : QDialog(parent)
{
    createControls();
    Form_Load();
}

quProjectProperty::~quProjectProperty() = default;

void quProjectProperty::createControls()
{
    setWindowTitle(QStringLiteral("Свойства элемента"));
    lblTitle = new QLabel(QStringLiteral("Название"), this);
    txtTitle = new QLineEdit(this);
    lblTypeEl = new QLabel(QStringLiteral("Тип элемента"), this);
    cmbTypeEl = new QComboBox(this);
    cmbTypeEl->addItems({QStringLiteral("Проект"), QStringLiteral("Каталог"),
                         QStringLiteral("Виртуальный каталог"), QStringLiteral("Файл")});
    cmbTypeEl->setCurrentIndex(-1);
    lblPath = new QLabel(QStringLiteral("Путь к элементу"), this);
    txtPath = new QLineEdit(this);
    tlbPath = new QToolBar(this);
    tlbPath->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QStringLiteral("Обзор"),
                       this, &quProjectProperty::tlbPath_ButtonClick);
    chcSaveInProject = new QCheckBox(QStringLiteral("Всегда сохранять в файле проекта"), this);
    chcExpandLoad = new QCheckBox(QStringLiteral("Раскрывать узел при загрузке"), this);
    fmmForFolder = new QGroupBox(QStringLiteral("Для каталогов"), this);
    chcParser = new QCheckBox(QStringLiteral("Добавлять вложенные элементы при загрузке"), fmmForFolder);
    chcParserSubfolders = new QCheckBox(QStringLiteral("Парсировать подкаталоги при загрузке"), fmmForFolder);
    chcLoadExt = new QCheckBox(
        QStringLiteral("Загружать файлы только следующих расширений (через точку с запятой):"),
        fmmForFolder);
    txtLoadExt = new QLineEdit(fmmForFolder);
    fmmDescr = new QGroupBox(QStringLiteral("Описание элемента"), this);
    txtDescr = new QPlainTextEdit(fmmDescr);
    imgErrorTitle = errorPicture(this);
    imgErrorPath = errorPicture(this);
    cmmSave = new QPushButton(QStringLiteral("Сохранить"), this);
    cmmSave->setDefault(true);
    cmmCancel = new QPushButton(QStringLiteral("Отменить"), this);

    auto *folderBox = new QVBoxLayout(fmmForFolder);
    folderBox->addWidget(chcParser);
    folderBox->addWidget(chcParserSubfolders);
    folderBox->addWidget(chcLoadExt);
    folderBox->addWidget(txtLoadExt);
    (new QVBoxLayout(fmmDescr))->addWidget(txtDescr);

    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(txtPath);
    pathRow->addWidget(tlbPath);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmmSave);
    buttons->addWidget(cmmCancel);

    auto *form = new QVBoxLayout(this);
    form->addLayout(labelRow(imgErrorTitle, lblTitle));
    form->addWidget(txtTitle);
    form->addWidget(lblTypeEl);
    form->addWidget(cmbTypeEl);
    form->addLayout(labelRow(imgErrorPath, lblPath));
    form->addLayout(pathRow);
    form->addWidget(chcSaveInProject);
    form->addWidget(chcExpandLoad);
    form->addWidget(fmmForFolder);
    form->addWidget(fmmDescr);
    form->addLayout(buttons);

    connect(cmmSave, &QPushButton::clicked, this, &quProjectProperty::cmmSave_Click);
    connect(cmmCancel, &QPushButton::clicked, this, &quProjectProperty::cmmCancel_Click);
    connect(txtTitle, &QLineEdit::textChanged, this, &quProjectProperty::txtTitle_Change);
    connect(txtPath, &QLineEdit::textChanged, this, &quProjectProperty::txtPath_Change);
    txtPath->installEventFilter(this);
    // Enter presses "Сохранить" without leaving the box: the path is put
    // right first, so that a folder is never saved without its separator.
    connect(txtPath, &QLineEdit::returnPressed, this, &quProjectProperty::txtPath_LostFocus);
    connect(cmbTypeEl, &QComboBox::currentIndexChanged, this, &quProjectProperty::cmbTypeEl_Click);
    connect(chcParser, &QCheckBox::toggled, this, &quProjectProperty::chcParser_Click);
    connect(chcParserSubfolders, &QCheckBox::toggled, this,
            &quProjectProperty::chcParserSubfolders_Click);
    connect(chcLoadExt, &QCheckBox::toggled, this, &quProjectProperty::chcLoadExt_Click);
    connect(txtLoadExt, &QLineEdit::textChanged, this, &quProjectProperty::txtLoadExt_Change);
    connect(chcSaveInProject, &QCheckBox::toggled, this, &quProjectProperty::chcSaveInProject_Click);
}

void quProjectProperty::Form_Load()
{
    m_titleError = false;
    m_pathError = false;
    m_saveBoxLock = false;
    m_element = quProjectFun::PropertyElement();
    if (!m_element) {
        cmmSave->setEnabled(false);
        return;
    }
    m_copy = copyOf(*m_element);
    txtTitle->setText(m_copy->Title);
    txtPath->setText(m_copy->Path);
    txtDescr->setPlainText(m_copy->Descr);
    chcSaveInProject->setChecked(m_copy->IsHand);
    chcExpandLoad->setChecked(m_copy->ExpandedLoad);
    SetTypeEl(m_copy.get());
    EnableParser(m_copy.get());
    txtTitle_Change();
    txtPath_Change();
    if (m_element->Parent && m_element->Parent->Key == QLatin1String("k0")) {
        cmbTypeEl->setEnabled(false);
        chcSaveInProject->setEnabled(false);
    }
}

bool quProjectProperty::CheckValue(const QCheckBox *box)
{
    return box->isChecked();
}

int quProjectProperty::GetTypeEl() const
{
    const int index = cmbTypeEl->currentIndex();
    return index < 0 ? quProjectType::Unknown : FirstListedType + index;
}

void quProjectProperty::SetTypeEl(const quProjectElement *element)
{
    const int index = element->TypeEl - FirstListedType;
    if (index >= 0 && index < cmbTypeEl->count())
        cmbTypeEl->setCurrentIndex(index);
}

void quProjectProperty::EnableParser(const quProjectElement *element)
{
    {
        const QSignalBlocker b1(chcParser), b2(chcParserSubfolders), b3(chcLoadExt), b4(txtLoadExt);
        chcParser->setChecked(element->ParserFolder);
        chcParserSubfolders->setChecked(element->ParserSubFolder);
        chcLoadExt->setChecked(element->ExtChoice);
        txtLoadExt->setText(element->Ext);
    }
    const bool folder = element->TypeEl == quProjectType::Folder;
    for (QWidget *control : {static_cast<QWidget *>(chcParser), static_cast<QWidget *>(chcParserSubfolders),
                             static_cast<QWidget *>(chcLoadExt), static_cast<QWidget *>(txtLoadExt)})
        control->setEnabled(folder);
    if (folder)
        chcParser_Click();
}

bool quProjectProperty::SaveElement()
{
    if (!m_element)
        return false;
    quProjectElement &e = *m_element;
    const bool wasProject = e.TypeEl == quProjectType::Project;
    const int type = GetTypeEl();
    // A virtual folder has no path, whatever the box holds.
    const QString path = type == quProjectType::VirtualFolder ? QString() : typedPath(type);
    const bool namesOtherFile = wasProject && type == quProjectType::Project && path != e.Path
                                && !quProjectFun::SameFile(e, path);
    // A project without a file keeps its elements: they are stored in no
    // other file, and reach the new one at its next save.
    const bool firstFile = namesOtherFile && e.Path.isEmpty();
    if (namesOtherFile && !firstFile && !saveWhatLeavesTheTree(e))
        return false;
    const bool heldElements = holdsHandMadeElements(e);
    const OwnAttributes opened = ownAttributes(e);
    e.Title = txtTitle->text();
    e.TypeEl = type;
    e.Path = path;
    e.IsHand = e.TypeEl == quProjectType::Project || e.TypeEl == quProjectType::VirtualFolder
                   || CheckValue(chcSaveInProject);
    e.ExpandedLoad = CheckValue(chcExpandLoad);
    e.ParserFolder = CheckValue(chcParser);
    e.ParserSubFolder = e.ParserFolder && CheckValue(chcParserSubfolders);
    e.ExtChoice = CheckValue(chcLoadExt);
    e.Ext = e.ExtChoice ? txtLoadExt->text() : QString();
    e.Descr = txtDescr->toPlainText();
    quProjectFun::SetElementIcon(&e);
    const bool project = e.TypeEl == quProjectType::Project;
    if (wasProject == project && !namesOtherFile)
        return true;
    // A new project reads its file before anything can save over it; the
    // children stay and change project with the element. A project that
    // names another file holds what that file gives and nothing else. The
    // file gives the title unless the user typed one.
    m_tookFile = project;
    if (firstFile) {
        quProjectFun::ElementTakeFirstFile(&e);
        return true;
    }
    const OwnAttributes saved = ownAttributes(e);
    if (namesOtherFile)
        quProjectFun::ElementReadAnotherFile(&e);
    else
        quProjectFun::ElementRehome(&e);
    const bool kept = keepEdited(e, saved, opened);
    if (project)
        markAfterReading(e, kept || (!namesOtherFile && heldElements));
    return true;
}

void quProjectProperty::cmmSave_Click()
{
    if (SaveElement())
        accept();
}

void quProjectProperty::cmmCancel_Click()
{
    reject();
}

void quProjectProperty::updateSaveButton()
{
    imgErrorTitle->setVisible(m_titleError);
    imgErrorPath->setVisible(m_pathError);
    cmmSave->setEnabled(!m_titleError && !m_pathError);
}

void quProjectProperty::txtTitle_Change()
{
    m_titleError = txtTitle->text().isEmpty();
    updateSaveButton();
}

void quProjectProperty::txtPath_Change()
{
    if (!m_copy)
        return;
    const int type = m_copy->TypeEl;
    const QString path = typedPath(type);
    // A virtual folder is saved without a path, so none of its siblings can
    // list that path.
    m_pathError = quProjectFun::ElementPathInvalid(type, path)
                  || (type != quProjectType::VirtualFolder
                      && quProjectFun::ElementPathListedBySibling(m_element, type, path))
                  || wouldMergeProjects(type, path);
    updateSaveButton();
}

// A project without a file keeps its elements when it is given one, so the
// file must hold none: the two projects are not merged.
bool quProjectProperty::wouldMergeProjects(int type, const QString &path) const
{
    return type == quProjectType::Project && m_element
           && m_element->TypeEl == quProjectType::Project && m_element->Path.isEmpty()
           && quProjectFun::ProjectFileHoldsElements(path);
}

// Focus that leaves the path box for another control of the dialog; a popup
// or a switch to another window does not count.
bool quProjectProperty::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtPath && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            txtPath_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

// The path in the box as the project file would give it, cleaned: the same
// rules hold for what is typed here and for what is read back. The check,
// the box on leaving it and Save all take this path.
QString quProjectProperty::typedPath(int type) const
{
    const quProjectElement *parent = m_copy->Parent;
    return quProjectFun::PathFromText(txtPath->text(), type,
                                      quProjectFun::ProjectBaseFolder(parent ? parent->Project : nullptr));
}

void quProjectProperty::txtPath_LostFocus()
{
    if (m_copy)
        txtPath->setText(typedPath(m_copy->TypeEl));
}

void quProjectProperty::cmbTypeEl_Click()
{
    const int type = GetTypeEl();
    if (!m_copy || type == m_copy->TypeEl)
        return;
    m_copy->TypeEl = type;
    // The value the dialog sets here is recorded in the copy; clicks on the
    // box after a type change are not (Save reads the box itself).
    m_saveBoxLock = false;
    chcSaveInProject->setChecked(type == quProjectType::Project || type == quProjectType::VirtualFolder
                                 || m_copy->IsHand);
    m_saveBoxLock = true;
    EnableParser(m_copy.get());
    txtPath_Change();
}

void quProjectProperty::chcParser_Click()
{
    if (!m_copy)
        return;
    const QSignalBlocker b1(chcParserSubfolders), b2(chcLoadExt), b3(txtLoadExt);
    if (!CheckValue(chcParser)) {
        m_copy->ParserFolder = false;
        m_copy->ParserSubFolder = CheckValue(chcParserSubfolders);
        m_copy->ExtChoice = CheckValue(chcLoadExt);
        m_copy->Ext = txtLoadExt->text();
        chcParserSubfolders->setChecked(false);
        chcParserSubfolders->setEnabled(false);
        chcLoadExt->setChecked(false);
        chcLoadExt->setEnabled(false);
        txtLoadExt->clear();
        txtLoadExt->setEnabled(false);
        return;
    }
    m_copy->ParserFolder = true;
    chcParserSubfolders->setEnabled(true);
    chcParserSubfolders->setChecked(m_copy->ParserSubFolder);
    chcLoadExt->setEnabled(true);
    chcLoadExt->setChecked(m_copy->ExtChoice);
    txtLoadExt->setEnabled(m_copy->ExtChoice);
    txtLoadExt->setText(m_copy->ExtChoice ? m_copy->Ext : QString());
}

void quProjectProperty::chcParserSubfolders_Click()
{
    if (m_copy && CheckValue(chcParser))
        m_copy->ParserSubFolder = CheckValue(chcParserSubfolders);
}

void quProjectProperty::chcLoadExt_Click()
{
    if (!m_copy || !CheckValue(chcParser))
        return;
    const QSignalBlocker blocker(txtLoadExt);
    m_copy->ExtChoice = CheckValue(chcLoadExt);
    if (!m_copy->ExtChoice)
        m_copy->Ext = txtLoadExt->text();
    txtLoadExt->setEnabled(m_copy->ExtChoice);
    txtLoadExt->setText(m_copy->ExtChoice ? m_copy->Ext : QString());
}

void quProjectProperty::txtLoadExt_Change()
{
    if (m_copy && CheckValue(chcLoadExt))
        m_copy->Ext = txtLoadExt->text();
}

void quProjectProperty::chcSaveInProject_Click()
{
    if (m_copy && !m_saveBoxLock)
        m_copy->IsHand = CheckValue(chcSaveInProject);
}

void quProjectProperty::tlbPath_ButtonClick()
{
    if (!m_copy)
        return;
    const bool titleFollows = txtTitle->text() == m_copy->Name;
    QString newTitle = m_copy->Name;
    if (m_copy->TypeEl == quProjectType::Folder) {
        const QString folder = mdlLibrary::BrowseFolder(this, QStringLiteral("Выбор каталога"));
        if (!folder.isEmpty() && mdlLibrary::FolderExistsFSO(folder)) {
            txtPath->setText(folder);
            const QString last = mdlLibrary::GetFileName(folder.chopped(1));
            newTitle = last.isEmpty() ? folder : last;
        }
    } else {
        const QString start = m_copy->Folder.isEmpty() ? programSettings().path_open : m_copy->Folder;
        if (mdlFile::ShowOpenDialog(3, start)) {
            const QString path = mdlFile::fileDialogResults().open_files.constLast();
            if (mdlLibrary::FileExistsFSO(path)) {
                txtPath->setText(path);
                newTitle = mdlLibrary::GetFileName(path);
            }
        }
    }
    if (titleFollows)
        txtTitle->setText(newTitle);
    m_copy->Title = txtTitle->text();
    m_copy->Path = txtPath->text();
    quProjectFun::SetElementIcon(m_copy.get());
}
