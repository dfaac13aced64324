#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QLocalServer;
class QLocalSocket;

// The link between the instances of the program started by one user from one
// program folder. The running instance listens on a local socket of its own
// (one per user and program folder); a later start uses the same link to find
// it, list its windows, bring it forward and hand it message 515.
//
// Every instance lists one window that stands for the program as a whole,
// titled with the program title, followed by its top-level windows that have
// a title. Only this program's windows are listed.
//
// The asking side waits at most the given time for an answer, so that a hung
// instance cannot block a start. Call it from the GUI thread.
class InstanceLink : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 5000;

    // A window of the program; `own` when it belongs to this very process.
    struct Window
    {
        QString title;
        bool own = false;
    };

    InstanceLink(const QString &programFolder, const QString &programTitle, QObject *parent = nullptr);

    // Asking side. While this link listens, it is the running instance and
    // sees no other.

    // True when another instance of this program folder answers.
    bool otherInstanceRunning(int timeoutMs = kDefaultTimeoutMs) const;
    // This process's windows, then those of the running instance when it
    // answers in time.
    QList<Window> windows(int timeoutMs = kDefaultTimeoutMs) const;
    // Asks the running instance to restore its main window when minimised and
    // to activate it. True when it did so in time.
    bool restoreRunningInstance(int timeoutMs = kDefaultTimeoutMs) const;
    // Sends message 515 and waits until the running instance has handled it.
    // True when it was handled in time.
    bool sendMessage515(int timeoutMs = kDefaultTimeoutMs) const;

    // Running side. Starts the server that later starts reach. False when
    // another live instance already has it; a server left behind by an
    // instance that ended without closing it is taken over.
    bool listen();
    bool isListening() const;

signals:
    // Message 515 arrived; the sender waits until the connected slots return.
    void message515Received();
    // The main window is to be restored when minimised, and activated.
    void restoreRequested();

private:
    std::optional<QStringList> ask(const QString &request, int timeoutMs) const;
    void acceptConnections();
    void answer(QLocalSocket *socket);
    QStringList windowTitles() const;

    QString m_serverName;
    QString m_programTitle;
    QLocalServer *m_server = nullptr;
};
