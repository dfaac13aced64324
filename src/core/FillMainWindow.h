#pragma once

#include <QString>

// Filling the main window from the settings and the record tables, once at
// start-up (ShowPanels, FillMainControls, FillTegsTabs, in this order), and
// again for a tree when its Refresh command has reloaded its table and for the
// tag buttons whenever a tag tab is chosen.
namespace mdlLoad {

// Sizes the standard toolbars, fills the code-page menus, shows the bars the
// settings ask for and places the document tabs.
void ShowPanels();

// Items 1 to n of both code-page view menus, one per CodePages entry; the
// "(пусто)" item is hidden once there is one.
void FillCodePageMenus();

// Points the file panel at path_open, fills and selects its three combos, lays
// out the file pane, fills the three trees and selects the service tab.
void FillMainControls();

// Hands the setting rec_structure to the projects subsystem.
void SetProjectRecStructure();

// The trees from ColorItems, PhraseItems and ScriptItems: each node hangs under
// the latest node of the level above. An entry that has no such node (or an
// unknown level) is left out with everything below it; the rest of the tree
// is still filled.
void FillTreeColors();
void FillTreeAutoText();
void FillTreeScripts();

// One tab of the tag tab strip per TagTabs entry; selects tab panel_buttons.
void FillTegsTabs();

// The buttons of the tag tab with `tabKey` ("p" and the tab's number), in the
// order of its list: a built-in or file button, or a separator for 0; a
// negative number is left out.
void FillTegsButtons(const QString &tabKey);

// The picture index and the tooltip of the last TagButtons entry with `id`;
// 0 and "" when there is none.
int GetButtonIndex(int id, QString &tooltip);

} // namespace mdlLoad
