#include "core/UnloadForm.h"

namespace mdlLibrary {

void UnloadWindow(QWidget *window)
{
    if (!window)
        return;
    // Deletion goes through the close itself (a deferred delete), so a
    // window that unloads itself from one of its handlers is not deleted
    // under that handler's feet.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->close();
}

} // namespace mdlLibrary
