// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <functional>

namespace velorim::security {

// The sync's password in the desktop's secret store (GNOME Keyring, KWallet
// or another Secret Service, through QtKeychain), one entry per server
// address and user. Where the desktop has no secret store (no D-Bus session,
// no service on it), the password is kept in this process's memory only,
// until it ends, and every result says so; the window then asks for it at
// each start of a session. The password never goes to a file, a log or a
// message.
class SecretStore : public QObject {
    Q_OBJECT
public:
    enum class Outcome { Done, NotFound, Failed };
    struct Result {
        Outcome outcome = Outcome::Failed;
        QString password;        // a read that found it
        bool memoryOnly = false; // kept in this process's memory, not in the desktop's store
        QString message;         // Czech, for memoryOnly or Failed; never the password
    };
    using Callback = std::function<void(const Result&)>;

    static constexpr int DefaultWaitMs = 30000;

    explicit SecretStore(QObject* parent = nullptr);
    ~SecretStore() override;

    // Each calls `done` once, later from the event loop, unless this object is
    // gone by then.
    void readPassword(const QUrl& server, const QString& user, Callback done);
    // Replaces the password kept for the server and user.
    void writePassword(const QUrl& server, const QString& user, const QString& password,
                       Callback done);
    void deletePassword(const QUrl& server, const QString& user, Callback done);

    // The same for the command line: waits in a local event loop, at most
    // `waitMs`; a store that does not answer by then gives Failed.
    Result readPasswordAndWait(const QUrl& server, const QString& user, int waitMs = DefaultWaitMs);
    Result writePasswordAndWait(const QUrl& server, const QString& user, const QString& password,
                                int waitMs = DefaultWaitMs);
    Result deletePasswordAndWait(const QUrl& server, const QString& user,
                                 int waitMs = DefaultWaitMs);

    // Whether the desktop offers a secret store now: a D-Bus session bus with
    // a Secret Service or KWallet running or startable on it.
    static bool desktopStoreAvailable();
    // Said where there is none.
    static QString noStoreText();

    // The name of the entry: the server's address with the user in it and
    // without any password, query or fragment.
    static QString entryKey(const QUrl& server, const QString& user);
    // The name under which the entries are filed in the desktop's store.
    static QString serviceName();

private:
    enum class Operation { Read, Write, Delete };
    void start(Operation operation, const QString& key, const QString& password, Callback done);
    void run(bool storeAvailable, Operation operation, const QString& key, const QString& password,
             Callback done);
    Result wait(const std::function<void(Callback)>& operation, int waitMs);
};

} // namespace velorim::security
