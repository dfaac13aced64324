#pragma once

#include <QString>

class InstanceLink;

// The start of the program. A start either becomes the program (its main
// window loads and runs until the exit sequence ends it) or, when another
// instance of the same program folder runs, brings that instance forward,
// hands it the file named on its own command line and ends without a window.
//
// The hand-over goes through the file send.txt in the tmp folder: the file
// path is written as its whole content, the running instance is sent message
// 515 and handles it (it reads the file and opens or activates the document),
// and the file is emptied again.
namespace mdlProgram {

// The application title with which the main window's caption begins.
inline const QString kProgramTitle = QStringLiteral("Quillet Tarnwick");

// How long a start waits for each answer of the running instance before it
// gives up the hand-over and becomes an ordinary start.
constexpr int kHandOverTimeoutMs = 5000;

// The program's entry: the whole start. Returns the process's exit code.
int Main();

// Makes the interface Russian whatever the process's locale: Qt's own texts
// (standard buttons, the system file dialogs) come from Qt's Russian
// translation, and what Qt formats or names by the locale on its own (dates,
// the file types of the MIME database) is Russian too. Nothing the program
// reads or writes goes through the locale: settings, data files and numbers
// in files are read and written the same under every locale. Call once,
// after the application object exists.
void UseRussianInterface();

// The folder of the executable, ending in "/".
QString ProgramFolder();
// The whole command line: the program's arguments joined by blanks, since the
// command line is one path that may hold blanks.
QString CommandLine();

// The start decision. True when this start is to become the program: no other
// instance runs, its windows cannot be found, or it does not answer in time.
// False when the running instance has been brought forward and, if the
// command line names a readable file, has handled the hand-over of that file.
bool StartAsProgram(const InstanceLink &link, const QString &commandLine,
                    int timeoutMs = kHandOverTimeoutMs);

// True when at least two windows have a title that contains `title` (letter
// case ignored; this start's own windows count) and one of them belongs to the
// running instance. The link lists only this program's windows.
bool FindPrevInstance(const InstanceLink &link, const QString &title, int timeoutMs);

// Asks the running instance to restore its main window when minimised and to
// activate it. False when it does not answer in time.
bool RestorePrevInstance(const InstanceLink &link, int timeoutMs);

// Writes `path` into the hand-over file, has the running instance handle
// message 515 and empties the file again. False when the path cannot be
// written faithfully or the instance does not handle the message in time.
bool HandOverFile(const InstanceLink &link, const QString &path, int timeoutMs);

// Turns the command line into one readable file: quotes at its ends removed,
// a relative path taken against the program folder, the long form used when
// there is one. The line is taken as it is first, blanks at its ends
// included, and without those blanks when it names no file so. True when the
// file can be read; `path` then holds it, else "".
bool GetCommandFile(QString &path, const QString &commandLine);

// The form of an existing absolute path with the names stored in the file
// system; "" when the path (or one of its folders) does not exist or has more
// than 20 components.
QString GetLongPath(const QString &path);

// The part of the path before its last "/"; "" when it has none.
QString GetParentPath(const QString &path);

} // namespace mdlProgram
