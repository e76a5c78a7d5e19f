// SPDX-License-Identifier: GPL-3.0-or-later
#include "security/SecretStore.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <memory>
#include <optional>
#include <qt6keychain/keychain.h>

namespace velorim::security {

namespace {

// The passwords of this process where the desktop keeps none; gone when it ends.
QHash<QString, QString>& memoryStore() {
    // This is one map for the whole process, shared by every SecretStore. It is touched only by
    // the handlers below, which run in the SecretStore's thread.
    static QHash<QString, QString> store;
    return store;
}

// The services QtKeychain talks to on the session bus.
const QStringList StoreServices{QStringLiteral("org.freedesktop.secrets"),
                                QStringLiteral("org.kde.kwalletd5"),
                                QStringLiteral("org.kde.kwalletd6")};

// The session bus as D-Bus clients find it: the variable, or else the bus of
// the user's session in the runtime folder.
QString sessionBusAddress() {
    // The environment variable wins. Otherwise $XDG_RUNTIME_DIR/bus is used if that socket exists,
    // and an empty result means no bus at all.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (!address.isEmpty()) return address;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (runtime.isEmpty()) return {};
    const QString socket = runtime + QStringLiteral("/bus");
    return QFileInfo(socket).exists() ? QStringLiteral("unix:path=") + socket : QString();
}

// A bus that does not answer within this is as good as none.
constexpr int BusReplyMs = 2000;

// The call blocks for at most BusReplyMs. A timeout or error yields a message without the expected
// argument, so value(0) then reads as an empty list or false.
QDBusMessage busCall(const QDBusConnection& bus, const QString& method,
                     const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
        QStringLiteral("org.freedesktop.DBus"), method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, BusReplyMs);
}

// A service counts if the bus can start it on demand or someone owns its name now. At worst this
// makes one listing call plus one NameHasOwner per service, each up to 2 s.
bool storeServiceOn(const QDBusConnection& bus) {
    const QStringList activatable =
        busCall(bus, QStringLiteral("ListActivatableNames")).arguments().value(0).toStringList();
    for (const QString& service : StoreServices) {
        if (activatable.contains(service)) return true;
        const QDBusMessage owned = busCall(bus, QStringLiteral("NameHasOwner"), {service});
        if (owned.type() == QDBusMessage::ReplyMessage && owned.arguments().value(0).toBool())
            return true;
    }
    return false;
}

// An empty error text from the job is replaced by a generic "unknown error".
QString reasonOf(const QKeychain::Job& job) {
    const QString reason = job.errorString().trimmed();
    return reason.isEmpty() ? QStringLiteral("neznámá chyba") : reason;
}

} // namespace

SecretStore::SecretStore(QObject* parent) : QObject(parent) {}
SecretStore::~SecretStore() = default;

QString SecretStore::serviceName() {
    return QStringLiteral("Velorim");
}

QString SecretStore::noStoreText() {
    return QStringLiteral("Úložiště hesel systému není k dispozici (v relaci chybí služba "
                          "Secret Service nebo KWallet). Heslo zůstane jen v paměti do ukončení "
                          "programu; při dalším spuštění se na ně Velorim zeptá znovu.");
}

QString SecretStore::entryKey(const QUrl& server, const QString& user) {
    QUrl url = server.adjusted(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment |
                               QUrl::StripTrailingSlash | QUrl::NormalizePathSegments);
    const QString scheme = url.scheme().toLower();
    if ((scheme == u"https" && url.port() == 443) || (scheme == u"http" && url.port() == 80))
        url.setPort(-1);
    // "https://host" and "https://host/" are one server.
    if (url.path() == u"/") url.setPath(QString());
    url.setUserName(user);
    return url.toString(QUrl::FullyEncoded);
}

bool SecretStore::desktopStoreAvailable() {
    const QString address = sessionBusAddress();
    if (address.isEmpty()) return false;
    // A private connection of its own, closed again: the probe follows the
    // session as it is now and leaves nothing connected behind.
    static std::atomic<int> probes{0};
    const QString name = QStringLiteral("velorim-secret-probe-") + QString::number(++probes);
    bool found = false;
    {
        // The inner scope destroys this connection object before disconnectFromBus closes the
        // named connection.
        const QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        found = bus.isConnected() && storeServiceOn(bus);
    }
    QDBusConnection::disconnectFromBus(name);
    return found;
}

void SecretStore::readPassword(const QUrl& server, const QString& user, Callback done) {
    start(Operation::Read, entryKey(server, user), {}, std::move(done));
}

void SecretStore::writePassword(const QUrl& server, const QString& user, const QString& password,
                                Callback done) {
    start(Operation::Write, entryKey(server, user), password, std::move(done));
}

void SecretStore::deletePassword(const QUrl& server, const QString& user, Callback done) {
    start(Operation::Delete, entryKey(server, user), {}, std::move(done));
}

void SecretStore::start(Operation operation, const QString& key, const QString& password,
                        Callback done) {
    // Asking the bus waits for its answers: on a thread of its own, so that a
    // stuck session never holds up the window. The answer comes back to this
    // object, and is dropped if it is gone by then.
    auto available = std::make_shared<bool>(false);
    // The thread only sets the shared flag. `finished` reaches the lambda in this object's thread,
    // so run executes there. If the object is deleted first, the connection goes with it and
    // `done` is never called.
    QThread* probe = QThread::create([available] { *available = desktopStoreAvailable(); });
    // The thread object deletes itself once it has finished.
    connect(probe, &QThread::finished, probe, &QObject::deleteLater);
    connect(probe, &QThread::finished, this,
            [this, available, operation, key, password, done = std::move(done)]() mutable {
                run(*available, operation, key, password, std::move(done));
            });
    probe->start();
}

void SecretStore::run(bool storeAvailable, Operation operation, const QString& key,
                      const QString& password, Callback done) {
    QHash<QString, QString>& memory = memoryStore();
    // Without a desktop store every operation uses the in-memory map and reports Done, memoryOnly
    // and the no-store text. Only a read of an absent key reports NotFound; deleting an absent key
    // is still Done.
    if (!storeAvailable) {
        Result result;
        result.outcome = Outcome::Done;
        result.memoryOnly = true;
        result.message = noStoreText();
        if (operation == Operation::Write) memory.insert(key, password);
        if (operation == Operation::Delete) memory.remove(key);
        if (operation == Operation::Read) {
            if (memory.contains(key))
                result.password = memory.value(key);
            else
                result.outcome = Outcome::NotFound;
        }
        done(result);
        return;
    }

    QKeychain::Job* job = nullptr;
    if (operation == Operation::Read) {
        job = new QKeychain::ReadPasswordJob(serviceName());
    } else if (operation == Operation::Write) {
        auto* write = new QKeychain::WritePasswordJob(serviceName());
        write->setTextData(password);
        job = write;
    } else {
        job = new QKeychain::DeletePasswordJob(serviceName());
    }
    // No parent: a job is never cut off halfway; it deletes itself when done,
    // and its answer is dropped when this store is gone by then.
    job->setAutoDelete(true);
    // QtKeychain's fallback would write the password into a plain settings file.
    job->setInsecureFallback(false);
    job->setKey(key);
    connect(
        job, &QKeychain::Job::finished, this,
        [operation, key, password, done = std::move(done)](QKeychain::Job* finished) {
            QHash<QString, QString>& memory = memoryStore();
            Result result;
            const QKeychain::Error error = finished->error();
            // EntryNotFound counts as success: for a delete the entry is already gone, and for a
            // read it leads to the memory copy or NotFound.
            if (error == QKeychain::NoError || error == QKeychain::EntryNotFound) {
                // The desktop's store holds it now, or knows it is gone.
                if (operation != Operation::Read) memory.remove(key);
                result.outcome = Outcome::Done;
                // The cast holds because a Read always created a ReadPasswordJob.
                if (operation == Operation::Read && error == QKeychain::NoError)
                    result.password =
                        static_cast<QKeychain::ReadPasswordJob*>(finished)->textData();
                else if (operation == Operation::Read && memory.contains(key)) {
                    result.password = memory.value(key);
                    result.memoryOnly = true;
                } else if (operation == Operation::Read)
                    result.outcome = Outcome::NotFound;
                done(result);
                return;
            }
            const QString reason = reasonOf(*finished);
            switch (operation) {
            case Operation::Write:
                // The sync still works in this session.
                memory.insert(key, password);
                result.outcome = Outcome::Done;
                result.memoryOnly = true;
                result.message = QStringLiteral("Heslo nelze uložit do úložiště hesel systému: %1. "
                                                "Zůstane jen v paměti do ukončení programu.")
                                     .arg(reason);
                break;
            case Operation::Read:
                // A refused read falls back to a memory copy. Without one, the result keeps its
                // default outcome and carries the reason.
                if (memory.contains(key)) {
                    result.outcome = Outcome::Done;
                    result.password = memory.value(key);
                    result.memoryOnly = true;
                } else {
                    result.message =
                        QStringLiteral("Heslo nelze přečíst z úložiště hesel systému: %1.")
                            .arg(reason);
                }
                break;
            case Operation::Delete:
                // A refused delete still drops the memory copy, while the outcome stays at its
                // default with the reason.
                memory.remove(key);
                result.message =
                    QStringLiteral("Heslo nelze smazat z úložiště hesel systému: %1.").arg(reason);
                break;
            }
            done(result);
        });
    job->start();
}

// Runs a nested event loop until the callback answers or the time runs out. The answer is shared
// so that a callback arriving after wait returned writes into memory that still exists. QPointer
// keeps it from quitting a loop already destroyed.
SecretStore::Result SecretStore::wait(const std::function<void(Callback)>& operation, int waitMs) {
    auto answer = std::make_shared<std::optional<Result>>();
    QEventLoop loop;
    QPointer<QEventLoop> running(&loop);
    operation([answer, running](const Result& result) {
        *answer = result;
        if (running) running->quit();
    });
    // The timer is tied to the loop and disappears with it.
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    // If the callback already ran inside `operation`, the loop is never entered.
    if (!answer->has_value()) loop.exec();
    if (answer->has_value()) return **answer;
    Result late;
    // Milliseconds are rounded up to whole seconds: 2500 ms shows as 3 s and 2000 ms as 2 s.
    late.message = QStringLiteral("Úložiště hesel systému neodpovědělo do %1 s.")
                       .arg(QString::number((waitMs + 999) / 1000));
    return late;
}

SecretStore::Result SecretStore::readPasswordAndWait(const QUrl& server, const QString& user,
                                                     int waitMs) {
    // The captured references are used only inside wait's call to `operation`, before wait
    // returns. The request itself keeps the entry key built from them.
    return wait([&](Callback done) { readPassword(server, user, std::move(done)); }, waitMs);
}

SecretStore::Result SecretStore::writePasswordAndWait(const QUrl& server, const QString& user,
                                                      const QString& password, int waitMs) {
    return wait([&](Callback done) { writePassword(server, user, password, std::move(done)); },
                waitMs);
}

SecretStore::Result SecretStore::deletePasswordAndWait(const QUrl& server, const QString& user,
                                                       int waitMs) {
    return wait([&](Callback done) { deletePassword(server, user, std::move(done)); }, waitMs);
}

} // namespace velorim::security
