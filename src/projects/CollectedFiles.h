#pragma once

// State of the collected-files tree of the project panel.
namespace quProjectFun {

// The structure in which collected paths are added (0 flat, 1 folders with
// their files, 2 one node per path component): a copy of the setting
// rec_structure taken once at start-up, so that a change of the setting
// applies from the next start.
int &RecStructure();

} // namespace quProjectFun
