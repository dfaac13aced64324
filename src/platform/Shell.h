#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

// Hands files, addresses and programs to the desktop.
class Shell
{
public:
    // What was asked of the desktop: a document or address to open with its
    // associated program, or a program to start.
    struct Request
    {
        enum class Kind { Open, Start };
        Kind kind = Kind::Open;
        QUrl url;              // Open
        QString program;       // Start
        QStringList arguments; // Start: each entry one argument, never split
    };

    // Opens a file, folder or address with the program associated with it.
    // A target with a scheme of two or more letters ("http:", "mailto:",
    // "file:") is an address; anything else is a local path, a relative one
    // taken against the current folder. False when nothing could be opened.
    static bool open(const QString &target);
    // Starts a program on its own with the given arguments; no shell or
    // command line is involved. False when it could not be started.
    static bool start(const QString &program, const QStringList &arguments);
    // Whether the file is a program to start rather than a document to open.
    // Decided by the file's type, as the desktop does, never by the
    // permission bit alone (on FAT, exFAT and NTFS drives every file has it):
    // an executable file is a program only when its content is a native
    // executable or a script with a "#!" line and its name gives it no
    // document type. An executable page.html stays a page, tool.sh a script
    // source to be opened.
    static bool isProgram(const QString &path);

    // Test hook: while installed, requests go to the hook, which answers
    // whether they succeeded, and nothing is launched.
    using TestHook = std::function<bool(const Request &)>;
    static void installTestHook(TestHook hook);
    static void removeTestHook();
};
