/*
 * Keeps the tab picture indexes in one static object, built on first call.
 */
#include "documents/DocumentTabImages.h"

DocumentTabImages &documentTabImages()
{
    static DocumentTabImages images;
    return images;
}
