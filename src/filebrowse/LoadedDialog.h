#pragma once

class QWidget;

// The one loaded instance of a dialog that is loaded once and then kept
// (the program's own Open and Save dialogs). The dialog holds a member of
// this type, which registers it for as long as it lives.
template <class Dialog>
class LoadedDialog
{
public:
    explicit LoadedDialog(Dialog *dialog)
        : m_dialog(dialog)
    {
        instance() = dialog;
    }
    ~LoadedDialog()
    {
        if (instance() == m_dialog)
            instance() = nullptr;
    }
    LoadedDialog(const LoadedDialog &) = delete;
    LoadedDialog &operator=(const LoadedDialog &) = delete;

    // The loaded dialog, nullptr while none is.
    static Dialog *&instance()
    {
        static Dialog *dialog = nullptr;
        return dialog;
    }

    // The loaded dialog, loading it hidden over `owner` first when needed.
    static Dialog *Load(QWidget *owner)
    {
        if (instance() == nullptr)
            new Dialog(owner);
        return instance();
    }

private:
    Dialog *m_dialog;
};
