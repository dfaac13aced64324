#pragma once

#include <QString>
#include <QUrl>

// Every local page is shown under this scheme. The host names the view: the page is shown at
// the address of its base under the view's host, so that its relative references resolve from
// that place at any size of the file (content handed over directly is limited to 2 MB) and its
// bytes are labelled with the viewer's charset. Every other address of the scheme is the local
// file at its path. The documents of frames are each shown under a host of their own, made for
// that one request, so that no script of another document reaches into them.
inline constexpr char kLocalScheme[] = "quillet-local";

inline bool isLocalAddress(const QUrl &url)
{
    return url.scheme() == QLatin1String(kLocalScheme) || url.scheme() == QLatin1String("file");
}

// The view a host of the scheme belongs to: "view1" for "view1" and "f7.view1".
inline QString viewOfHost(const QString &host)
{
    return host.section(u'.', -1);
}
