#include "projects/ProjectServices.h"

#include "core/PathRoutines.h"
#include "core/SystemDialogsAndShell.h"
#include "core/TextFiles.h"
#include "documents/DocumentOpen.h"
#include "documents/RecentFiles.h"
#include "controls/ComboBox.h"
#include "mainwindow/frmMain.h"
#include "platform/MessageBox.h"
#include "projects/CollectedFiles.h"
#include "projects/ProjectNodes.h"
#include "projects/ProjectOperations.h"
#include "projects/quProjectElement.h"

namespace {

int listPosition(const ComboBox *box)
{
    return box ? box->ListIndex() : 0;
}

// The main window builds the project panel when its pane is first shown; what
// comes from outside the panel to go into it has the panel built first.
void requirePanel()
{
    if (frmMain *frame = mainWindow())
        frame->trvProject();
}

const QString kQuote = QStringLiteral("\"");
const QString kCrLf = QStringLiteral("\r\n");

MessageBox::Answer askSaveProject(const quProjectElement &project, const QString &whenLost)
{
    MessageBox::Request request;
    request.text = QStringLiteral("Проект ") + kQuote + project.Title + kQuote
                   + QStringLiteral(" был изменен. ") + kCrLf
                   + whenLost + QStringLiteral(" все изменения") + kCrLf
                   + QStringLiteral("в файле проекта ") + kQuote + project.Path + kQuote + kCrLf
                   + QStringLiteral("будут утеряны. Сохранить проект?");
    request.title = QStringLiteral("Предупреждение");
    request.buttons = MessageBox::Buttons::YesNoCancel;
    request.icon = MessageBox::Icon::Question;
    request.defaultButton = MessageBox::Answer::Cancel;
    return MessageBox::show(mainWindow(), request);
}

// A save counts only when it reports success and the project is no longer
// marked as changed.
bool saveAskedProject(quProjectElement &project)
{
    return mdlProject::SaveProject(project.Path, &project) && !project.Changed;
}

} // namespace

namespace mdlProject {

int GetModifiedProjects(QVector<quProjectElement *> &projects)
{
    projects = QVector<quProjectElement *>{nullptr};
    if (!quProjectFun::CollectProjects(quProjectFun::RootElement(), projects))
        return 0;
    return static_cast<int>(projects.size() - 1);
}

bool SaveProject(const QString &path, quProjectElement *project)
{
    return quProjectFun::ProjectSave(path, project);
}

QStringList ProjectSaveAll()
{
    return quProjectFun::ProjectSaveAll();
}

void ReportProjectNotSaved(const QString &path)
{
    MessageBox::Request request;
    request.text = QStringLiteral("Невозможно записать файл проекта \"") + path + u'"';
    request.title = QStringLiteral("Ошибка записи");
    request.buttons = MessageBox::Buttons::Ok;
    request.icon = MessageBox::Icon::Critical;
    MessageBox::show(mainWindow(), request);
}

bool AskSaveProjects(const QVector<quProjectElement *> &projects, const QString &whenLost)
{
    for (qsizetype i = 1; i < projects.size(); ++i) {
        quProjectElement *project = projects.at(i);
        if (!project || !project->Changed)
            continue;
        switch (askSaveProject(*project, whenLost)) {
        case MessageBox::Answer::Yes:
            if (!saveAskedProject(*project)) {
                ReportProjectNotSaved(project->Path);
                return false;
            }
            break;
        case MessageBox::Answer::No:
            break;
        default:
            return false;
        }
    }
    return true;
}

bool ConfirmRemoveProjects(quProjectElement *element, LeaveReason reason)
{
    QVector<quProjectElement *> projects{nullptr};
    quProjectFun::CollectProjects(element, projects);
    return AskSaveProjects(projects, reason == LeaveReason::ToFile
                                         ? QStringLiteral("В случае преобразования в файл")
                                         : QStringLiteral("В случае удаления из списка"));
}

QString GetSelectedElementPath()
{
    return quProjectFun::GetSelectedElementPath();
}

bool ProjectSaveCurrent(QString *failedPath)
{
    const QString path = quProjectFun::ProjectSaveCurrent(failedPath);
    if (path.isEmpty())
        return false;
    mdlFile::AddRecentProject(path);
    return true;
}

bool ProjectSaveAs(QString *failedPath)
{
    const QString path = quProjectFun::ProjectSaveAs(failedPath);
    if (path.isEmpty())
        return false;
    mdlFile::AddRecentProject(path);
    return true;
}

bool ProjectCreate(const QString &path)
{
    if (path.isEmpty())
        return false;
    const bool written = quProjectFun::ProjectCreateFile(path, QString());
    mdlFile::AddRecentProject(path);
    return written;
}

void ProjectOpen(const QString &path)
{
    if (path.isEmpty())
        return;
    requirePanel();
    quProjectFun::ProjectOpenFile(path, nullptr);
    mdlFile::AddRecentProject(path);
}

void OpenElementFile(const QString &path)
{
    if (!mdlLibrary::FileExistsFSO(path))
        return;
    const frmMain *frame = mainWindow();
    const int codeFile = frame ? listPosition(frame->cmbCode) : 0;
    const int codeView = frame ? listPosition(frame->cmbCode2) : 0;
    mdlFile::OpenFileByPath(path, codeFile, codeView);
}

void RecAddPath(const QString &path)
{
    requirePanel();
    quProjectFun::RecAddPath(path, -1);
}

void RecAddFiles(const QString &folder, QStringList types)
{
    frmMain *frame = mainWindow();
    if (!frame || !frame->lstVBFile)
        return;
    const QString path = mdlLibrary::PathConvert(folder, 1, 3, 0);
    QStringList names;
    mdlLibrary::FileListByPattern(path, names, types, *frame->lstVBFile);
    for (qsizetype i = 1; i < names.size(); ++i)
        RecAddPath(path + names[i]);
}

} // namespace mdlProject
