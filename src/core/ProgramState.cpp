/*
 * Holds the shared flag, which starts as false.
 */
#include "core/ProgramState.h"

bool &ProgramLoaded()
{
    static bool loaded = false;
    return loaded;
}
