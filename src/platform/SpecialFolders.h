#pragma once

#include <QString>

// The user's special folders of the desktop, by the kind numbers the program
// uses: 0 desktop, 5 documents, 13 music, 14 videos, 26 application data,
// 32 cache, 39 pictures, 40 home.
class SpecialFolders
{
public:
    // The folder's path ending in "/"; "" for an unknown kind or a folder the
    // desktop does not have.
    static QString path(int kind);
};
