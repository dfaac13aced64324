#pragma once

// The program-wide flag `ProgramLoaded`: True from the end of the main
// window's start-up until the exit sequence has passed its questions. The exit
// runs only while it is True. Tests reset it with `ProgramLoaded() = false`.
bool &ProgramLoaded();
