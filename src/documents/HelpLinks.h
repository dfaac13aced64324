#pragma once

// The Help menu's links: opening an entry of HelpLinks with the shell, reading
// help.txt again and rebuilding the reference-book submenu from it.
namespace mdlFile {

// Opens entry n of HelpLinks. An address ("http:", "https:", "ftp:",
// "mailto:", compared exactly) is opened as it stands; a relative path is
// taken against the program folder for entry 1 and the help folder for the
// others; an absolute path stays. The compiled help file that the built-in
// entry names has no viewer here: the start page of the HTML help in the help
// folder opens in its place. Nothing is checked or reported.
void OpenHelpLink(int n);

// Reads HelpLinks again: the built-in links, then help.txt.
void RefreshHelpLinks();

// Rebuilds mnuHelp_File of the main window from HelpLinks: item k for entry
// k + 4. With no entry after the fourth, item 0 stays as the placeholder and
// the submenu mnuHelp_Files is disabled.
void FillHelpLinkMenu();

} // namespace mdlFile
