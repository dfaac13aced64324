#pragma once

#include <QWidget>

#include <type_traits>

namespace mdlLibrary {

// Asks the window to close (its close handler runs and may refuse) and marks it
// to be deleted once it closes: at once when the close goes through, or
// whenever it is closed later. Safe to call from the window's own handlers.
void UnloadWindow(QWidget *window);

// Unloads the window and clears the caller's reference; a null reference is
// left alone.
template <typename Form>
void UnloadForm(Form *&window)
{
    static_assert(std::is_base_of_v<QWidget, Form>, "UnloadForm takes a window");
    UnloadWindow(window);
    window = nullptr;
}

} // namespace mdlLibrary
