/*
 * Builds the tables at the first programTables() call, then shares them.
 */
#include "core/DataTables.h"

ProgramTables &programTables()
{
    static ProgramTables tables;
    return tables;
}
