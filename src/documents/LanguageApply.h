#pragma once

#include <QString>

class EditorControl;

// Applying a syntax language (a record of the language tables) to an editor,
// and the main window's syntax menu.
namespace mdlLanguage {

// Applies language n, or, when `name` is not empty, the first language whose
// SyntaxName is `name` (record 0 when none is). With `with_menu` the syntax
// menu's check follows and the editor's document window shows or hides its
// panel toolbar as the language says. A null editor changes nothing.
void SetLanguage(EditorControl *editor, int n, const QString &name, bool with_menu);

// The number of the first language (1 to the last) whose SyntaxName equals
// `name` with letter case; 0 when none does.
int FindLanguage(const QString &name);

// Checks item n of the syntax menu and unchecks the others; 0 unchecks all.
void CheckLanguageMenu(int n);

// Hands every setting of language n to the editor; with `with_panel` also the
// panel setting to the editor's document window. A number outside the tables
// applies record 0.
void ApplyLanguage(EditorControl *editor, int n, bool with_panel);

// Hands only the syntax colouring, fonts and colours of language n to the
// editor (part of ApplyLanguage). An editor styled so before it is first shown
// loads its fonts once, not for the defaults first.
void ApplyLanguageStyles(EditorControl *editor, int n);

// Builds the editor definition of language n and registers it under its
// SyntaxName (EditorLanguages).
void BuildLanguageKeywords(int n);

// Fills the syntax menu with one item per language; with none it disables the
// menu. Called once at start after InitLanguages.
void BuildLanguageMenu();

} // namespace mdlLanguage
