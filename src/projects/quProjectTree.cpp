#include "projects/quProjectTree.h"

#include "core/ProgramSettings.h"
#include "core/TextFiles.h"
#include "documents/FileDialogs.h"
#include "documents/RecentFiles.h"
#include "controls/ToolBar.h"
#include "platform/MessageBox.h"
#include "projects/CollectedFiles.h"
#include "projects/ElementEditing.h"
#include "projects/ElementProperty.h"
#include "projects/FolderParser.h"
#include "projects/ProjectNodes.h"
#include "projects/ProjectOperations.h"
#include "projects/ProjectServices.h"
#include "projects/quPanelTree.h"
#include "projects/quProject.h"
#include "projects/quProjectElement.h"

namespace {

quProject *&panel()
{
    static quProject *control = nullptr;
    return control;
}

quProjectElement *elementOf(const QString &key)
{
    return quProjectFun::GetElementByKey(key);
}

} // namespace

namespace quProjectTree {

quProject *Panel()
{
    return panel();
}

void SetPanel(quProject *control)
{
    panel() = control;
}

QString &RenameKey()
{
    static QString key;
    return key;
}

void ToolbarRefresh()
{
    quProject *control = panel();
    if (!control || !control->tlbControl)
        return;
    ToolBar &bar = *control->tlbControl;
    const bool hasNodes = control->trvPr->NodeCount() > 0;
    const bool selected = hasNodes && control->trvPr->SelectedNode();
    for (const char *key : {"save", "saveas", "property"})
        bar.SetButtonEnabled(bar.IndexOf(QLatin1String(key)), selected);
    bar.SetButtonEnabled(bar.IndexOf(QStringLiteral("saveall")), hasNodes);
}

void RecAddProject(const QString &key)
{
    quProjectFun::ProjectOpenFile(key, nullptr);
    mdlFile::AddRecentProject(key);
}

void RecDel(const QString &key)
{
    quProjectFun::RecDelete(key);
}

void ElementRenameStart(const QString &)
{
    quProject *control = panel();
    if (!control)
        return;
    QTreeWidgetItem *node = control->trvPr->SelectedNode();
    RenameKey() = quPanelTree::NodeKey(node);
    control->trvPr->StartLabelEdit(node);
}

void ElementRenameEnd(const QString &key, const QString &newText)
{
    quProjectElement *element = elementOf(key);
    if (!element)
        return;
    quProjectFun::SetModified(element, true);
    element->Title = newText;
    quProjectFun::ElementMakeHandMade(element);
}

void ElementDel(const QString &key)
{
    quProjectElement *element = elementOf(key);
    quProjectFun::ElementRemove(element);
}

void ProjectSaveByKey(const QString &key)
{
    quProjectElement *element = elementOf(key);
    if (!element || element->TypeEl != quProjectType::Project)
        return;
    // A project without a file of its own is saved with the file that holds it.
    quProjectElement *project = quProjectFun::ProjectFileOwner(element);
    if (project && !quProjectFun::ProjectSave(project->Path, project))
        mdlProject::ReportProjectNotSaved(project->Path);
}

void ModifyToProject(const QString &key)
{
    quProjectFun::ElementModifyToProject(elementOf(key));
}

void ModifyToFile(const QString &key)
{
    quProjectFun::ElementModifyToFile(elementOf(key));
}

void ModifyToVirtualFolder(const QString &key)
{
    quProjectFun::ElementModifyToVirtualFolder(elementOf(key));
}

void Parser(const QString &key)
{
    quProjectFun::ElementParse(elementOf(key));
}

void ParserEx(const QString &key)
{
    quProjectFun::ElementParseAll(elementOf(key));
}

void Property(const QString &key)
{
    quProjectFun::ShowElementProperty(elementOf(key));
}

void ProjectCreateCommand()
{
    if (!mdlFile::ShowSaveDialog(5, QString(), programSettings().name_newproject))
        return;
    const QString path = mdlFile::fileDialogResults().save_path;
    if (!mdlLibrary::FileSaveText(path, QString())) {
        MessageBox::Request request;
        request.title = QStringLiteral("Создание проекта");
        request.text = QStringLiteral("Не удалось создать файл проекта:\r\n") + path;
        request.buttons = MessageBox::Buttons::Ok;
        request.icon = MessageBox::Icon::Critical;
        MessageBox::show(panel(), request);
        return;
    }
    mdlProject::ProjectCreate(path);
    mdlProject::ProjectOpen(path);
}

void ProjectOpenCommand()
{
    if (!mdlFile::ShowOpenDialog(2, programSettings().path_open))
        return;
    const QStringList files = mdlFile::fileDialogResults().open_files;
    for (qsizetype i = 1; i < files.size(); ++i)
        mdlProject::ProjectOpen(files[i]);
}

void ProjectSaveCommand()
{
    QString failed;
    if (!mdlProject::ProjectSaveCurrent(&failed) && !failed.isEmpty())
        mdlProject::ReportProjectNotSaved(failed);
}

void ProjectSaveAsCommand()
{
    QString failed;
    if (!mdlProject::ProjectSaveAs(&failed) && !failed.isEmpty())
        mdlProject::ReportProjectNotSaved(failed);
}

void ProjectSaveAllCommand()
{
    for (const QString &failed : mdlProject::ProjectSaveAll())
        mdlProject::ReportProjectNotSaved(failed);
}

} // namespace quProjectTree
