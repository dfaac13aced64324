#pragma once

#include <QSize>

// The loader that the main window runs once while it starts, behind the
// splash.
namespace mdlLoad {

// Lays out the program folder's paths (from the folder that the start routine
// laid out, or the executable's), empties the document table, reads the
// settings with their checks, the start data, the syntax languages and every
// data file, then places and fills the main window and trims the journal of
// recent files. A failing step leaves its defaults and the next step runs.
void LoadProgram();

// Begins reading, on worker threads, what takes the load longest: the tag
// buttons and their pictures, for a picture list of `buttonPictureSize`. A
// start calls it before it builds the main window, so that the reading runs
// meanwhile; the LoadProgram that follows takes what was read when the files
// still read the same, and reads them itself otherwise.
void BeginLoadingAhead(QSize buttonPictureSize);

} // namespace mdlLoad
