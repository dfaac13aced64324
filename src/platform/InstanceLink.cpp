#include "platform/InstanceLink.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QWidget>

namespace {

// Requests; each is answered with a list of strings (empty but for "windows").
const QString kWindowsRequest = QStringLiteral("windows");
const QString kRestoreRequest = QStringLiteral("restore");
const QString kMessage515Request = QStringLiteral("message515");

// More unread bytes than any request or answer can need: the peer is not
// speaking this protocol and the connection is dropped.
constexpr qint64 kMaxRequestBytes = 1024;
constexpr qint64 kMaxAnswerBytes = 1024 * 1024;

constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_6_0;

// The socket of a program folder, in the user's runtime folder. The name hashes
// the user's home and the folder's canonical path, so every user and every
// program folder has its own.
QString serverNameFor(const QString &programFolder)
{
    const QFileInfo info(programFolder);
    QString folder = info.canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(info.absoluteFilePath());
    const QByteArray key = (QDir::homePath() + QLatin1Char('\n') + folder).toUtf8();
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/quillet-") + hash + QStringLiteral(".socket");
}

int remaining(const QDeadlineTimer &deadline)
{
    return int(qMax<qint64>(0, deadline.remainingTime()));
}

bool connectWithin(QLocalSocket &socket, const QString &name, const QDeadlineTimer &deadline)
{
    socket.connectToServer(name);
    return socket.waitForConnected(remaining(deadline));
}

} // namespace

InstanceLink::InstanceLink(const QString &programFolder, const QString &programTitle, QObject *parent)
    : QObject(parent)
    , m_serverName(serverNameFor(programFolder))
    , m_programTitle(programTitle)
{
}

bool InstanceLink::otherInstanceRunning(int timeoutMs) const
{
    if (isListening())
        return false;
    QLocalSocket socket;
    return connectWithin(socket, m_serverName, QDeadlineTimer(timeoutMs));
}

QList<InstanceLink::Window> InstanceLink::windows(int timeoutMs) const
{
    QList<Window> list;
    for (const QString &title : windowTitles())
        list.append({title, true});
    if (const auto others = ask(kWindowsRequest, timeoutMs)) {
        for (const QString &title : *others)
            list.append({title, false});
    }
    return list;
}

bool InstanceLink::restoreRunningInstance(int timeoutMs) const
{
    return ask(kRestoreRequest, timeoutMs).has_value();
}

bool InstanceLink::sendMessage515(int timeoutMs) const
{
    return ask(kMessage515Request, timeoutMs).has_value();
}

bool InstanceLink::listen()
{
    if (m_server)
        return true;
    // Plain options bind the socket in place, so a name in use is refused
    // (access options would swap the file in and take over a live instance's
    // name). The runtime folder is the user's own.
    auto *server = new QLocalServer(this);
    bool listening = server->listen(m_serverName);
    if (!listening && server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalSocket probe;
        if (!connectWithin(probe, m_serverName, QDeadlineTimer(kDefaultTimeoutMs))) {
            QLocalServer::removeServer(m_serverName);
            listening = server->listen(m_serverName);
        }
    }
    if (!listening) {
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &InstanceLink::acceptConnections);
    return true;
}

bool InstanceLink::isListening() const
{
    return m_server != nullptr;
}

// Sends a request to the running instance and waits for its answer.
std::optional<QStringList> InstanceLink::ask(const QString &request, int timeoutMs) const
{
    if (isListening())
        return std::nullopt;
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    if (!connectWithin(socket, m_serverName, deadline))
        return std::nullopt;

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(kStreamVersion);
    out << request;
    socket.write(bytes);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(remaining(deadline)))
            return std::nullopt;
    }

    QDataStream in(&socket);
    in.setVersion(kStreamVersion);
    for (;;) {
        in.startTransaction();
        QStringList answer;
        in >> answer;
        if (in.commitTransaction())
            return answer;
        if (socket.bytesAvailable() > kMaxAnswerBytes || deadline.hasExpired()
            || !socket.waitForReadyRead(remaining(deadline)))
            return std::nullopt;
    }
}

void InstanceLink::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

// Reads one request, runs its handlers and answers once they have returned.
void InstanceLink::answer(QLocalSocket *socket)
{
    QDataStream in(socket);
    in.setVersion(kStreamVersion);
    in.startTransaction();
    QString request;
    in >> request;
    const bool incomplete = in.status() == QDataStream::ReadPastEnd;
    if (!in.commitTransaction()) {
        if (!incomplete || socket->bytesAvailable() > kMaxRequestBytes)
            socket->abort();
        return;
    }

    // A handler may run an event loop (a message box), in which the asking
    // side may give up and its socket go away.
    const QPointer<QLocalSocket> guard(socket);
    QStringList reply;
    if (request == kWindowsRequest) {
        reply = windowTitles();
    } else if (request == kRestoreRequest) {
        emit restoreRequested();
    } else if (request == kMessage515Request) {
        emit message515Received();
    } else {
        socket->abort();
        return;
    }
    if (!guard || guard->state() != QLocalSocket::ConnectedState)
        return;
    QDataStream out(socket);
    out.setVersion(kStreamVersion);
    out << reply;
    socket->flush();
}

// The program's window, then every top-level window of this process that has
// a title.
QStringList InstanceLink::windowTitles() const
{
    QStringList titles = {m_programTitle};
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        for (const QWidget *widget : QApplication::topLevelWidgets()) {
            if (!widget->windowTitle().isEmpty())
                titles << widget->windowTitle();
        }
    }
    return titles;
}
