#include "projects/CollectedFiles.h"

namespace quProjectFun {

int &RecStructure()
{
    static int structure = 2;
    return structure;
}

} // namespace quProjectFun
