#include "core/ExitSequence.h"

#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/SettingsFile.h"
#include "core/StartData.h"
#include "core/UnloadForm.h"
#include "documents/DocumentTable.h"
#include "filebrowse/frmFileOpen.h"
#include "filebrowse/frmFileSave.h"
#include "mainwindow/frmMain.h"
#include "projects/ProjectServices.h"
#include "projects/quProjectElement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

namespace {

void removeFile(const QString &path)
{
    if (!path.isEmpty() && QFile::exists(path))
        QFile::remove(path);
}

// Unloads and releases one of the own file dialogs when it is loaded; its
// unload handler runs (the size hook goes) and its reference is cleared.
template <typename Dialog>
void unloadKeptDialog(Dialog *&dialog)
{
    if (!dialog)
        return;
    dialog->AllowUnload();
    mdlLibrary::UnloadForm(dialog);
}

} // namespace

namespace mdlExit {

void ExitProgram()
{
    if (!ProgramLoaded())
        return;
    if (!CloseAllDocuments())
        return;
    if (!ConfirmSaveProjects())
        return;
    ProgramLoaded() = false;
    DeleteTempFiles();
    SaveSettings();
    // The own Open and Save dialogs, kept loaded while in use, go now.
    unloadKeptDialog(fileOpenDialog());
    unloadKeptDialog(fileSaveDialog());
    EndProgram();
}

bool CloseAllDocuments()
{
    if (mdlFile::CountOpenDocuments() == 0)
        return true;
    if (frmMain *frame = mainWindow())
        frame->mnuFile_CloseAll_Click();
    return mdlFile::CountOpenDocuments() == 0;
}

bool ConfirmSaveProjects()
{
    const QString &mode = programSettings().typesave_close;
    if (mode == QLatin1String("autosave"))
        mdlProject::ProjectSaveAll();
    else if (mode != QLatin1String("confirm"))
        return true;
    QVector<quProjectElement *> projects;
    mdlProject::GetModifiedProjects(projects);
    return AskSaveProjects(projects);
}

bool AskSaveProjects(const QVector<quProjectElement *> &projects)
{
    return mdlProject::AskSaveProjects(projects, QStringLiteral("В случае закрытия программы"));
}

void DeleteTempFiles()
{
    const ProgramPaths &paths = programPaths();
    if (!paths.folder_tmp.isEmpty()) {
        const QDir tmp(paths.folder_tmp);
        const QStringList previews = tmp.entryList({QStringLiteral("~*.html")}, QDir::Files);
        for (const QString &name : previews)
            removeFile(tmp.filePath(name));
    }
    removeFile(paths.tmp_advices_page);
    removeFile(paths.tmp_testers_page);
    removeFile(paths.tmp_waitauthor);
}

void SaveSettings()
{
    WriteSettingsFile(programPaths().file_settings);
    SaveStartFile(programPaths().file_user);
}

void EndProgram()
{
    // The frame's file-system library object belongs to the frame and goes
    // with it.
    if (frmMain *frame = mainWindow()) {
        frame->AllowUnload();
        mdlLibrary::UnloadForm(frame);
    }
    // Without a running event loop there is nothing to end, and exit() would
    // make the next loop return at once.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

} // namespace mdlExit
