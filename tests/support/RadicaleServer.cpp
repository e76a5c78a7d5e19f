// SPDX-License-Identifier: GPL-3.0-or-later
#include "RadicaleServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

namespace velorim::test {

namespace {

// A port nobody listens on now.
int freePort() {
    QTcpServer probe;
    // Port 0 lets the system pick a free local port, which is read back before the probe closes at
    // scope end.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

void writeText(const QString& path, const QByteArray& text) {
    QFile f(path);
    // A file that cannot be opened is simply not written, and nothing reports it.
    if (f.open(QIODevice::WriteOnly)) f.write(text);
}

// The collections go to memory where it can: the server writes every event
// to a file of its own and syncs it, which on a disk is most of its time.
QString folderTemplate() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    // Falls back to the system temp folder when /dev/shm is missing or not writable; QTemporaryDir
    // fills in XXXXXX to make the name unique.
    const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
    return base + QStringLiteral("/velorim-radicale-XXXXXX");
}

} // namespace

RadicaleServer::RadicaleServer(Transport transport)
    : transport_(transport), port_(freePort()),
      folder_(std::make_unique<QTemporaryDir>(folderTemplate())) {
    const QString dir = folder_->path();
    // One user:password line, kept in plain text to match htpasswd_encryption = plain below.
    writeText(dir + QStringLiteral("/users"), (user() + u':' + password() + u'\n').toUtf8());
    QByteArray config = "[server]\nhosts = 127.0.0.1:" + QByteArray::number(port_) + "\n";
    if (transport_ == Transport::Https) {
        QProcess::execute(
            QStringLiteral("openssl"),
            {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
             QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
             QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
             QStringLiteral("-keyout"), dir + QStringLiteral("/key.pem"), QStringLiteral("-out"),
             certificatePath(), QStringLiteral("-days"), QStringLiteral("2"),
             QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
             QStringLiteral("subjectAltName=IP:127.0.0.1")});
        config += "ssl = True\ncertificate = " + certificatePath().toUtf8() +
                  "\nkey = " + dir.toUtf8() + "/key.pem\n";
    }
    // With owner_only, a user reaches only their own collections; these live inside the temporary
    // folder and go with it.
    config += "[auth]\ntype = htpasswd\nhtpasswd_filename = " + dir.toUtf8() +
              "/users\nhtpasswd_encryption = plain\n"
              "[rights]\ntype = owner_only\n"
              "[storage]\nfilesystem_folder = " +
              dir.toUtf8() +
              "/collections\n"
              "[logging]\nlevel = info\nmask_passwords = True\n";
    writeText(dir + QStringLiteral("/config"), config);
    // The result of start() is dropped here; a caller can call start() again to learn it.
    start();
}

RadicaleServer::~RadicaleServer() {
    // The process ends in the body, before folder_ and its files are deleted.
    stop();
}

bool RadicaleServer::start() {
    // A running server is killed first, so start() also restarts it on the same port, folder and
    // collections.
    stop();
    process_ = std::make_unique<QProcess>();
    // Both streams append to one log, so log() and requestCount() also see what earlier runs
    // wrote.
    process_->setStandardOutputFile(folder_->path() + QStringLiteral("/log"), QIODevice::Append);
    process_->setStandardErrorFile(folder_->path() + QStringLiteral("/log"), QIODevice::Append);
    process_->start(QStringLiteral("/usr/bin/radicale"),
                    {QStringLiteral("--config"), folder_->path() + QStringLiteral("/config")});
    if (!process_->waitForStarted(5000)) return false;
    // Ready when it takes a connection.
    const QDeadlineTimer deadline(10000);
    // Polls for up to 10 s, a 200 ms connection try each 50 ms apart, and gives up early when the
    // process exits, for example on a bad config.
    while (!deadline.hasExpired() && process_->state() == QProcess::Running) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(port_));
        if (socket.waitForConnected(200)) return true;
        QThread::msleep(50);
    }
    return false;
}

void RadicaleServer::stop() {
    if (!process_) return;
    // Killed outright rather than asked to quit, then waited for up to 5 s.
    process_->kill();
    process_->waitForFinished(5000);
    process_.reset();
}

QUrl RadicaleServer::url() const {
    return QUrl(
        QStringLiteral("%1://127.0.0.1:%2/")
            .arg(transport_ == Transport::Https ? QStringLiteral("https") : QStringLiteral("http"),
                 QString::number(port_)));
}

QString RadicaleServer::certificatePath() const {
    return folder_->path() + QStringLiteral("/cert.pem");
}

QString RadicaleServer::log() const {
    QFile f(folder_->path() + QStringLiteral("/log"));
    // Empty while no log has been written.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

int RadicaleServer::requestCount(const QString& method) const {
    // requestCount("PUT") counts each "] PUT request for " the info-level log holds.
    return int(log().count(u"] " + method + QStringLiteral(" request for ")));
}

QString caldavScript(const QString& body) {
    // Puts a prelude before body: url, user and password come from sys.argv[1:4], the rest stays
    // in args, and calendar(name) returns the principal's calendar of that name or exits naming
    // it.
    return QStringLiteral("import sys, json, caldav\n"
                          "url, user, password = sys.argv[1:4]\n"
                          "args = sys.argv[4:]\n"
                          "client = caldav.DAVClient(url=url, username=user, password=password)\n"
                          "def calendar(name):\n"
                          "    for c in client.principal().calendars():\n"
                          "        if c.name == name:\n"
                          "            return c\n"
                          "    raise SystemExit('no calendar ' + name)\n") +
           body;
}

} // namespace velorim::test
