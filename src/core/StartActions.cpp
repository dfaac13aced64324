#include "core/StartActions.h"

#include "core/DataTables.h"
#include "core/PathRoutines.h"
#include "core/ProgramSettings.h"
#include "core/StartUp.h"
#include "core/TextFiles.h"
#include "documents/DocumentOpen.h"
#include "filebrowse/QuFSOCombo.h"
#include "controls/ControlGeometry.h"
#include "mainwindow/frmMain.h"
#include "platform/WindowExposure.h"

namespace {

// Window states of the main window.
constexpr int kNormal = 0;
constexpr int kMaximised = 2;

// The author page comes back every this many starts.
constexpr int kAuthorPageEvery = 20;

// Hands the stored splitter positions to the splitters' own drag handlers,
// which apply them only within their limits.
void placeSplitters(frmMain &frame)
{
    const ProgramSettings &s = programSettings();
    frame.picSplFiles_MouseMove(1, 0, 1, s.servise_file - Ctl::Top(frame.picSplFiles));
    frame.picSplScript_MouseMove(1, 0, 1, s.servise_script - Ctl::Top(frame.picSplScript));
}

void openCommandFile(frmMain &frame, const QString &path)
{
    mdlFile::OpenFileWindow(path, mdlLibrary::GetFileName(path), 0, 0);
    const QString folder = mdlLibrary::PathPart(path, 1, 1, 0, 0, 0);
    if (mdlLibrary::FolderExistsFSO(folder)) {
        programSettings().path_open = folder;
        frame.cmbDrive->setPath(folder);
    }
}

// The start document: new_file counts the new-file kinds first, then the
// templates; a number past both creates nothing.
void createStartDocument()
{
    const ProgramSettings &s = programSettings();
    if (!s.file_creat || s.new_file < 1)
        return;
    const ProgramTables &t = programTables();
    const int kinds = int(t.NewFileKinds.size()) - 1;
    const int templates = int(t.Templates.size()) - 1;
    if (s.new_file <= kinds) {
        const NewFileKind &kind = t.NewFileKinds.at(s.new_file);
        mdlFile::NewDocument(kind.new_name, kind.new_ext, kind.syntax, false);
    } else if (s.new_file <= kinds + templates) {
        const TemplateEntry &entry = t.Templates.at(s.new_file - kinds);
        mdlFile::NewDocumentFromTemplate(entry.new_name, entry.new_ext, entry.syntax,
                                         entry.template_file, false);
    }
}

void showStartWindows(frmMain &frame)
{
    const ProgramSettings &s = programSettings();
    if (s.dialog_advice)
        frame.mnuServis_Advice_Click();
    if (s.dialog_new)
        frame.mnuFile_New_Click();
    if (s.dialog_open)
        frame.mnuFile_Open_Click();
}

bool authorPageDue()
{
    const ProgramSettings &s = programSettings();
    return s.viewform && s.start_count > 0 && s.start_count % kAuthorPageEvery == 0;
}

} // namespace

namespace mdlLoad {

void ShowMainForm()
{
    frmMain *frame = mainWindow();
    if (!frame)
        return;
    const ProgramSettings &s = programSettings();
    if (s.form_maxsize) {
        if (frame->WindowState() != kMaximised)
            frame->SetWindowState(kMaximised);
        return;
    }
    // Back to normal first: a maximised window keeps its maximised geometry.
    if (frame->WindowState() != kNormal)
        frame->SetWindowState(kNormal);
    frame->Move(s.form_left, s.form_top, s.form_width, s.form_height);
}

void StartProgram(const QString &commandLine)
{
    frmMain *frame = mainWindow();
    if (!frame)
        return;
    placeSplitters(*frame);
    // The frame is at its place, on the screen and drawn before anything
    // opens: opening a large start file handles no events for a while, and
    // the frame would stay blank, and where the window manager first put it,
    // all that time.
    Ctl::CompleteOuterPlace(frame);
    WindowExposure::DrawWhenExposed(frame);
    QString path;
    if (mdlProgram::GetCommandFile(path, commandLine)) {
        openCommandFile(*frame, path);
    } else {
        createStartDocument();
        showStartWindows(*frame);
    }
    if (authorPageDue())
        frame->mnuHelp_User_Click();
}

} // namespace mdlLoad
