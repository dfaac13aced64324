#pragma once

#include <QString>

// The program folder, its sub-folders and the full path of every data file.
// Set once at start by mdlLoad::SetProgramPaths; every folder ends in "/".
struct ProgramPaths
{
    QString folder_program;
    QString folder_tmp;
    QString folder_services;
    QString folder_help;
    QString folder_templates;
    QString folder_scripts;
    QString folder_syntaxes;
    QString folder_superstructures;
    QString folder_buttons;
    QString folder_icons;
    QString folder_images;

    QString file_settings;
    QString file_user;
    QString file_codes;
    QString file_advices;
    QString file_advices_page;
    QString tmp_advices_page;
    QString file_waitauthor;
    QString tmp_waitauthor;
    QString file_testers;
    QString file_testers_full;
    QString file_testers_group;
    QString file_testers_man;
    QString tmp_testers_page;
    QString file_treecolors;
    QString file_treeautotext;
    QString file_treescripts;
    QString file_filtersfiles;
    QString file_syntaxes;
    QString file_tabsbuttons;
    QString file_buttons;
    QString file_viewhttp;
    QString file_help;
    QString file_newfiles;
    QString file_templates;
};

// The one instance of the program's paths.
ProgramPaths &programPaths();

namespace mdlLoad {
// Lays out every folder and data-file path from the program folder.
void SetProgramPaths(const QString &programFolder);
} // namespace mdlLoad

namespace mdlLibrary {
// A relative path taken against the program folder; an absolute one unchanged.
QString ResolveProgramPath(const QString &path);
} // namespace mdlLibrary
