#pragma once

#include <QSizeF>

#include <functional>

// Settings validation.
namespace mdlLoad {

// Brings every setting of ProgramSettings into its valid range and empties the
// journals when the settings ask for it. Silent; runs once at start-up, right
// after mdlLoad::LoadSettings. The main window's placement is checked against
// the screen's width and height; the service panel against the inner size of
// the main window's client area (see SetMainClientAreaSource).
void CheckSettings();

// The inner width and height, in twips, of the main window's client area. The
// main window registers its source while it loads (frmMain::MDIForm_Load),
// before mdlLoad::LoadProgram runs; without one (or with an empty size, as
// once that window is gone) the screen's size stands in.
using MainClientAreaSource = std::function<QSizeF()>;
void SetMainClientAreaSource(MainClientAreaSource source);

} // namespace mdlLoad
