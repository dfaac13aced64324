#include "core/ProgramLoader.h"

#include "core/CodePages.h"
#include "core/FillMainWindow.h"
#include "core/OutlineTrees.h"
#include "core/ProgramPaths.h"
#include "core/SettingsCheck.h"
#include "core/SettingsFile.h"
#include "core/SimpleTables.h"
#include "core/StartActions.h"
#include "core/StartData.h"
#include "core/StartUp.h"
#include "core/TagButtons.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageApply.h"
#include "documents/LanguageFiles.h"
#include "documents/PanelPictures.h"
#include "documents/RecentFiles.h"
#include "mainwindow/frmMain.h"

#include <utility>

namespace {

// What BeginLoadingAhead began, until LoadProgram takes it.
mdlLoad::ButtonsAhead &buttonsReadAhead()
{
    static mdlLoad::ButtonsAhead ahead;
    return ahead;
}

QString programFolder()
{
    const QString laidOut = programPaths().folder_program;
    return laidOut.isEmpty() ? mdlProgram::ProgramFolder() : laidOut;
}

void loadDataFiles(const mdlLoad::ButtonsAhead &buttonsAhead)
{
    const ProgramPaths &p = programPaths();
    mdlLoad::LoadFiltersFiles(p.file_filtersfiles);
    mdlLoad::LoadCodes(p.file_codes);
    mdlLoad::LoadTabsButtons(p.file_tabsbuttons);
    if (frmMain *frame = mainWindow())
        mdlLoad::LoadButtons(p.file_buttons, frame->imgPanel, buttonsAhead);
    mdlLoad::LoadHelp(p.file_help);
    mdlLoad::LoadNewFiles(p.file_newfiles);
    mdlLoad::LoadTemplates(p.file_templates);
    mdlLoad::LoadTreeAutoText(p.file_treeautotext);
    mdlLoad::LoadTreeColors(p.file_treecolors);
    mdlLoad::LoadTreeScripts(p.file_treescripts);
    mdlLoad::LoadViewHttp(p.file_viewhttp);
}

} // namespace

namespace mdlLoad {

void LoadProgram()
{
    SetProgramPaths(programFolder());
    mdlFile::ClearDocumentTable();
    mdlFile::PreparePanelPictures();
    const ProgramPaths &p = programPaths();
    // The tag buttons take the longest to read, for their pictures: unless a
    // start began reading them already, they are read while the settings and
    // the other data files load.
    ButtonsAhead buttonsAhead = std::exchange(buttonsReadAhead(), ButtonsAhead());
    frmMain *frame = mainWindow();
    if (!buttonsAhead.valid() && frame)
        buttonsAhead = LoadButtonsAhead(p.file_buttons, frame->imgPanel.pictureSize());
    LoadSettings(p.file_settings);
    CheckSettings();
    LoadUser(p.file_user);
    mdlLanguage::InitLanguages(p.file_syntaxes, p.folder_syntaxes);
    mdlLanguage::BuildLanguageMenu();
    loadDataFiles(buttonsAhead);
    ShowMainForm();
    ShowPanels();
    FillMainControls();
    FillTegsTabs();
    mdlFile::TrimRecentFiles();
}

void BeginLoadingAhead(QSize buttonPictureSize)
{
    buttonsReadAhead() = LoadButtonsAhead(programPaths().file_buttons, buttonPictureSize);
}

} // namespace mdlLoad
