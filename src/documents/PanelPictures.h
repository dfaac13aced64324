#pragma once

#include <QIcon>
#include <QString>

// The pictures of a document window's panel buttons, drawn by the program so
// that the window needs no picture files. They are drawn once for the run
// and shared by every document window.
namespace mdlFile {

// Starts drawing the pictures on a worker thread, so that the first document
// window finds them ready. Calls after the first change nothing.
void PreparePanelPictures();

// The picture of the panel button `key` ("viewmode", "browser", "number",
// "space", "visible", "left", "right", "first", "up", "down", "last",
// "create", "delete", "previous", "next"); a null icon for another key.
// Draws the pictures here when they were not prepared.
QIcon PanelPicture(const QString &key);

} // namespace mdlFile
