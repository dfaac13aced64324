#pragma once

#include <QString>

// The end of the start: the main window's placement and the start actions.
namespace mdlLoad {

// Places the main window from the settings before it is first shown:
// maximised when form_maxsize, otherwise normal at form_left, form_top with
// the size form_width by form_height (twips).
void ShowMainForm();

// The last step of the main window's start-up, with the program's command
// line: puts the two side-panel splitters where the settings left them, then
// either opens the file the command line names (and shows its folder in the
// file panel) or creates the start document and shows the start windows that
// the settings ask for; every twentieth start it shows the author page.
void StartProgram(const QString &commandLine);

} // namespace mdlLoad
