#include "core/ProgramLoader.h"

#include "core/CodePages.h"
#include "core/FillMainWindow.h"
#include "core/OutlineTrees.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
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

#include <future>
#include <memory>
#include <utility>

namespace {

// What a start reads on worker threads before LoadProgram: the tag buttons with
// their pictures, and every other data file with the syntax languages.
struct LoadingAhead
{
    mdlLoad::ButtonsAhead buttons;
    std::shared_future<std::shared_ptr<const mdlLoad::DataFilesAhead>> dataFiles;
};

// What BeginLoadingAhead began, until LoadProgram takes it.
LoadingAhead &loadingAhead()
{
    static LoadingAhead ahead;
    return ahead;
}

QString programFolder()
{
    const QString laidOut = programPaths().folder_program;
    return laidOut.isEmpty() ? mdlProgram::ProgramFolder() : laidOut;
}

void loadDataFiles(const mdlLoad::ButtonsAhead &buttonsAhead, const mdlLoad::DataFilesAhead &ahead)
{
    const ProgramPaths &p = programPaths();
    mdlLoad::LoadFiltersFiles(p.file_filtersfiles, ahead.filters);
    mdlLoad::LoadCodes(p.file_codes, ahead.codes);
    mdlLoad::LoadTabsButtons(p.file_tabsbuttons, ahead.tabs);
    if (frmMain *frame = mainWindow())
        mdlLoad::LoadButtons(p.file_buttons, frame->imgPanel, buttonsAhead);
    mdlLoad::LoadHelp(p.file_help, ahead.help);
    mdlLoad::LoadNewFiles(p.file_newfiles, ahead.new_files);
    mdlLoad::LoadTemplates(p.file_templates, ahead.templates);
    mdlLoad::LoadTreeAutoText(p.file_treeautotext, ahead.phrases);
    mdlLoad::LoadTreeColors(p.file_treecolors, ahead.colors);
    mdlLoad::LoadTreeScripts(p.file_treescripts, ahead.scripts);
    mdlLoad::LoadViewHttp(p.file_viewhttp, ahead.view_http);
}

} // namespace

namespace mdlLoad {

DataFilesAhead ReadDataFilesAhead(const ProgramPaths &p)
{
    DataFilesAhead ahead;
    ahead.settings = ReadAhead<SettingsLines>::run(p.file_settings, ReadSettingsLines);
    // The languages are read for the settings' default use of default.ini:
    // a settings file that says otherwise has them read again.
    const bool useDefault = ProgramSettings().use_default_lng;
    ahead.languages = ReadAhead<LanguageTables>::run(
        mdlLanguage::LanguagesReadingKey(p.file_syntaxes, p.folder_syntaxes, useDefault),
        [&p, useDefault](FilesRead &files) {
            return mdlLanguage::ReadLanguages(files, p.file_syntaxes, p.folder_syntaxes, useDefault);
        });
    ahead.filters = ReadAhead<QVector<FileFilterEntry>>::run(p.file_filtersfiles, ReadFiltersFiles);
    ahead.codes = ReadAhead<QVector<CodePageEntry>>::run(p.file_codes, ReadCodes);
    ahead.tabs = ReadAhead<QVector<TagTabEntry>>::run(p.file_tabsbuttons, ReadTabsButtons);
    ahead.help = ReadAhead<QVector<HelpLink>>::run(p.file_help, ReadHelp);
    ahead.new_files = ReadAhead<QVector<NewFileKind>>::run(p.file_newfiles, ReadNewFiles);
    ahead.templates = ReadAhead<QVector<TemplateEntry>>::run(p.file_templates, ReadTemplates);
    ahead.phrases = ReadAhead<QVector<TreeItem>>::run(p.file_treeautotext, ReadTreeAutoText);
    ahead.colors = ReadAhead<QVector<TreeItem>>::run(p.file_treecolors, ReadTreeColors);
    ahead.scripts = ReadAhead<QVector<ScriptItem>>::run(p.file_treescripts, ReadTreeScripts);
    ahead.view_http = ReadAhead<ServerTables>::run(p.file_viewhttp, ReadViewHttp);
    return ahead;
}

void LoadProgram()
{
    SetProgramPaths(programFolder());
    mdlFile::ClearDocumentTable();
    mdlFile::PreparePanelPictures();
    const ProgramPaths &p = programPaths();
    // The tag buttons take the longest to read, for their pictures: unless a
    // start began reading them already, they are read while the settings and
    // the other data files load.
    LoadingAhead ahead = std::exchange(loadingAhead(), LoadingAhead());
    frmMain *frame = mainWindow();
    if (!ahead.buttons.valid() && frame)
        ahead.buttons = LoadButtonsAhead(p.file_buttons, frame->imgPanel.pictureSize());
    // The other files serve from a start's read-ahead only; without one each
    // loader reads its file in its turn.
    const std::shared_ptr<const DataFilesAhead> dataFiles =
        ahead.dataFiles.valid() ? ahead.dataFiles.get() : std::make_shared<const DataFilesAhead>();
    LoadSettings(p.file_settings, dataFiles->settings);
    CheckSettings();
    LoadUser(p.file_user);
    mdlLanguage::InitLanguages(p.file_syntaxes, p.folder_syntaxes, dataFiles->languages);
    mdlLanguage::BuildLanguageMenu();
    loadDataFiles(ahead.buttons, *dataFiles);
    ShowMainForm();
    ShowPanels();
    FillMainControls();
    FillTegsTabs();
    mdlFile::TrimRecentFiles();
}

void BeginLoadingAhead(QSize buttonPictureSize)
{
    LoadingAhead &ahead = loadingAhead();
    ahead.buttons = LoadButtonsAhead(programPaths().file_buttons, buttonPictureSize);
    ahead.dataFiles = std::async(std::launch::async, [paths = programPaths()] {
                          return std::make_shared<const DataFilesAhead>(ReadDataFilesAhead(paths));
                      }).share();
}

} // namespace mdlLoad
