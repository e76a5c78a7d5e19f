// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSslError>
#include <QString>
#include <QUrl>
#include <functional>
#include <utility>

class QNetworkAccessManager;
class QNetworkReply;
class QSslCertificate;

namespace velorim::caldav {

// Asked when a server's certificate is not trusted by the system: an empty
// text lets this connection go on, any other is the refusal the sync reports.
// Without a hook every such certificate is refused.
using CertificateHook = std::function<QString(const QString& host, int port, const QSslCertificate&,
                                              const QList<QSslError>&)>;

// Where and as whom the client talks.
struct ServerAccess {
    QUrl url; // the server or a calendar on it
    QString user;
    QString password;
    bool plainHttpAllowed = false; // http:// to an address other than this computer
};

struct DavRequest {
    QByteArray method;
    QUrl url;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;
};

struct DavReply {
    int status = 0; // the HTTP status; 0 when no answer came
    QString reason;
    QByteArray body;
    QString etag;
    QString error; // why no answer came, in Czech; empty when one did
};

// A CalDAV client on one QNetworkAccessManager: requests go out several at a
// time over kept-alive connections. Answers are outside input: each is capped
// in size and time. Credentials go only to the host of the access, never after
// a redirect elsewhere; plain http only to this computer unless allowed.
class CalDavClient : public QObject {
public:
    explicit CalDavClient(ServerAccess access, QObject* parent = nullptr);
    ~CalDavClient() override;

    const ServerAccess& access() const { return access_; }
    void setCertificateHook(CertificateHook hook) { certificateHook_ = std::move(hook); }
    void setTimeout(int milliseconds) { timeoutMs_ = milliseconds; }
    void setMaxReplyBytes(qint64 bytes) { maxReplyBytes_ = bytes; }

    // Sends one request and waits for its answer (redirects followed).
    DavReply send(const DavRequest& request);
    // Sends every request, a few at a time, and waits for all answers, in the
    // order of the requests. `progress` hears of each answer.
    QList<DavReply> sendAll(const QList<DavRequest>& requests,
                            const std::function<void(int done, int total)>& progress = {});
    // Ends the requests under way; those not sent yet are not sent, nor is
    // anything later: a client once cancelled is done with.
    void cancel();
    bool isCancelled() const { return cancelled_; }

    // Requests sent so far, redirects included.
    int requestCount() const { return requestCount_; }

    // "127.0.0.1:5232"
    static QString serverName(const QUrl& url);
    // The Czech message for an answer that is not a success.
    QString problemText(const DavRequest& request, const DavReply& reply) const;

private:
    struct Transfer;
    void start(Transfer& transfer);
    void finish(Transfer& transfer);
    QString refusal(const QUrl& url) const;
    bool sameServer(const QUrl& url) const;

    QSet<Transfer*> running_;

    ServerAccess access_;
    CertificateHook certificateHook_;
    QNetworkAccessManager* network_;
    int timeoutMs_ = 30000;
    qint64 maxReplyBytes_ = 64 * 1024 * 1024;
    bool cancelled_ = false;
    int requestCount_ = 0;
};

} // namespace velorim::caldav
