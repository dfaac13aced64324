/*
 * Holds the shared settings, built with their defaults on first use.
 */
#include "core/ProgramSettings.h"

ProgramSettings &programSettings()
{
    static ProgramSettings settings;
    return settings;
}
