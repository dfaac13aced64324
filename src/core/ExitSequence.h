#pragma once

#include <QVector>

class quProjectElement;

// The end of the program, the only way it ends after a completed start: close
// every document, deal with the modified projects, then delete the temporary
// pages, write the settings file and the start data, and unload the own Open
// and Save dialogs and the main window. Until the questions are passed
// nothing is deleted or written, so a cancelled exit leaves everything as it
// was.
namespace mdlExit {

// The exit sequence. Does nothing while ProgramLoaded is False (before the
// start has completed, or while an exit is already under way).
void ExitProgram();

// Closes every open document through the main window's Close All, whichever
// document is active; each may ask about unsaved changes. True when no
// document is open afterwards.
bool CloseAllDocuments();

// Deals with the modified projects as typesave_close says: "nothing" saves
// none, "autosave" saves them all, "confirm" asks about each. A project that
// could not be saved is asked about (autosave) or stops the exit (confirm).
// False when the exit is to stop.
bool ConfirmSaveProjects();

// Asks about each project of the list (entry 0 is no project) whose Changed
// is set: Yes saves it, No drops its changes, Cancel stops at once. A save
// that fails stops too, after a message. False when the exit is to stop.
bool AskSaveProjects(const QVector<quProjectElement *> &projects);

// Deletes the preview files ("~*.html") and the three generated pages of the
// tmp folder; the hand-over file stays.
void DeleteTempFiles();

// Writes the settings file, then the start data.
void SaveSettings();

// Unloads the main window and ends the event loop.
void EndProgram();

} // namespace mdlExit
