// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A CalDAV server nobody here wrote, started by a test on 127.0.0.1: Radicale
// with one user in a plain htpasswd file, its collections and its log in a
// temporary folder, over http or over https with a certificate made here with
// openssl (one no system trusts).

#include <QString>
#include <QUrl>
#include <memory>

class QProcess;
class QTemporaryDir;

namespace velorim::test {

class RadicaleServer {
public:
    enum class Transport { Http, Https };
    explicit RadicaleServer(Transport transport = Transport::Http);
    ~RadicaleServer();
    RadicaleServer(const RadicaleServer&) = delete;
    RadicaleServer& operator=(const RadicaleServer&) = delete;

    // Starts the server (again, with what it held) on its port; false when
    // it does not answer within a few seconds.
    bool start();
    // Ends it at once, as a crash or a pulled cable would.
    void stop();

    QUrl url() const; // "http://127.0.0.1:<port>/"
    QString user() const { return QStringLiteral("anna"); }
    QString password() const { return QStringLiteral("Tajné heslo 1"); }
    // The certificate in PEM (https only).
    QString certificatePath() const;
    // How many requests of the method (PUT, DELETE, PROPFIND...) the server
    // has logged since it was made.
    int requestCount(const QString& method) const;
    QString log() const;

private:
    Transport transport_;
    int port_ = 0;
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QProcess> process_;
};

// /usr/bin/python3 running `script` with the python3-caldav client at hand:
// the script finds `client` (caldav.DAVClient of the server's user) and
// `calendar(name)` (the user's calendar of that display name) defined, and
// its arguments in `args`.
QString caldavScript(const QString& body);

} // namespace velorim::test
