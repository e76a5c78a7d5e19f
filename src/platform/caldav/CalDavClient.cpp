// SPDX-License-Identifier: GPL-3.0-or-later
#include "CalDavClient.h"

#include "security/CertificateTrust.h"
#include "security/PlainHttp.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <memory>
#include <vector>

namespace velorim::caldav {

namespace {

// Qt opens this many connections to one host for HTTP/1.1; more requests at
// once would only wait in its queue (and their time-outs would run there).
constexpr int parallelRequests = 6;
// A transfer follows at most five redirects; a sixth redirect answer falls through to the success
// branch of finish and is returned as is, with its 3xx status and body.
constexpr int maxRedirects = 5;

// Integer division truncates: the default cap 64*1024*1024 gives "64", and 1.5 MB would give "1".
QString megabytes(qint64 bytes) {
    return QString::number(bytes / (1024 * 1024));
}

} // namespace

// One per request, kept across redirects. The signal handlers set tooLarge and tlsProblem, and
// finish reads them. Every path through start and finish ends in exactly one onDone call.
struct CalDavClient::Transfer {
    DavRequest request; // as sent last, after any redirect
    DavReply reply;
    int redirects = 0;
    bool tooLarge = false;
    bool timedOut = false;
    QString tlsProblem;
    // The reply under way, or null between hops; cancel() aborts only transfers with one set.
    QNetworkReply* network = nullptr;
    std::function<void()> onDone;
};

CalDavClient::CalDavClient(ServerAccess access, QObject* parent)
    : QObject(parent), access_(std::move(access)), network_(new QNetworkAccessManager(this)) {
    // Redirects are followed here, where the credentials can be left behind.
    network_->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    // Replies stay alive until finish calls deleteLater(), so their status, headers and body can
    // still be read there.
    network_->setAutoDeleteReplies(false);
}

CalDavClient::~CalDavClient() {
    cancel();
}

QString CalDavClient::serverName(const QUrl& url) {
    const int port = url.port(url.scheme() == u"https" ? 443 : 80);
    return url.host() + u':' + QString::number(port);
}

bool CalDavClient::sameServer(const QUrl& url) const {
    return url.scheme() == access_.url.scheme() &&
           url.host().compare(access_.url.host(), Qt::CaseInsensitive) == 0 &&
           url.port(-1) == access_.url.port(-1);
}

// Empty when the URL may be used. start() calls this before every send, redirect targets included.
QString CalDavClient::refusal(const QUrl& url) const {
    if (!url.isValid() || url.host().isEmpty() ||
        (url.scheme() != u"https" && url.scheme() != u"http"))
        return QStringLiteral("Adresa %1 není adresa serveru (začíná https:// nebo http://).")
            .arg(url.toDisplayString());
    // Plain http to a loopback host passes without the setting.
    if (url.scheme() == u"http" && !security::isLoopbackHost(url.host()) &&
        !access_.plainHttpAllowed)
        return QStringLiteral("Spojení se serverem %1 by nebylo šifrované (http://) a heslo by "
                              "šlo sítí čitelně. Použijte adresu https://, nebo nešifrované "
                              "spojení výslovně povolte v nastavení synchronizace.")
            .arg(serverName(url));
    return QString();
}

void CalDavClient::start(Transfer& t) {
    // Checked before each hop. A refused URL or a cancelled client completes the transfer at once,
    // without sending anything.
    if (const QString refused = refusal(t.request.url); !refused.isEmpty() || cancelled_) {
        t.reply.error = cancelled_ ? QStringLiteral("Synchronizace byla zrušena.") : refused;
        t.onDone();
        return;
    }
    QNetworkRequest request(t.request.url);
    // The time-out applies to each hop separately, so a redirect starts a fresh one.
    request.setTransferTimeout(timeoutMs_);
    request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Velorim"));
    for (const auto& [name, value] : t.request.headers)
        request.setRawHeader(name, value);
    // The XML content type is added only when there is a body and the caller gave no Content-Type
    // of its own.
    if (!t.request.body.isEmpty() && !request.hasRawHeader("Content-Type"))
        request.setRawHeader("Content-Type", "application/xml; charset=utf-8");
    // Sent with the first request, so no round trip is spent on a refusal;
    // never to another host, whatever a redirect says.
    if (!access_.user.isEmpty() && sameServer(t.request.url))
        request.setRawHeader("Authorization",
                             "Basic " +
                                 (access_.user + u':' + access_.password).toUtf8().toBase64());
    QNetworkReply* reply = network_->sendCustomRequest(request, t.request.method, t.request.body);
    ++requestCount_;
    t.network = reply;
    // Registered so cancel() can reach it; finish removes it again.
    running_.insert(&t);
    connect(reply, &QNetworkReply::sslErrors, this,
            [this, &t, reply](const QList<QSslError>& errors) {
                QSslCertificate certificate = reply->sslConfiguration().peerCertificate();
                // The peer certificate may still be null at this point; the certificate of the
                // first error is used instead.
                if (certificate.isNull() && !errors.isEmpty())
                    certificate = errors.front().certificate();
                const QUrl url = t.request.url;
                if (certificateHook_) {
                    t.tlsProblem = certificateHook_(url.host(), url.port(443), certificate, errors);
                    // Only an empty answer from the hook lets the handshake go on. Otherwise the
                    // errors stay unignored, the reply fails, and finish reports tlsProblem.
                    if (t.tlsProblem.isEmpty()) reply->ignoreSslErrors(errors);
                    return;
                }
                QStringList reasons;
                for (const QSslError& e : errors)
                    reasons << e.errorString();
                t.tlsProblem = QStringLiteral("Certifikát serveru %1 není důvěryhodný (%2). Otisk "
                                              "SHA-256 certifikátu: %3")
                                   .arg(serverName(url), reasons.join(QStringLiteral("; ")),
                                        security::certificateFingerprint(certificate));
            });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, &t, reply](qint64 received, qint64 total) {
                // The announced total is checked as well, so an oversized Content-Length aborts
                // the reply before its body arrives.
                if (received > maxReplyBytes_ || total > maxReplyBytes_) {
                    t.tooLarge = true;
                    reply->abort();
                }
            });
    // `t` refers into sendAll's `transfers`, which stays alive until its event loop has ended.
    connect(reply, &QNetworkReply::finished, this, [this, &t] { finish(t); });
}

void CalDavClient::finish(Transfer& t) {
    QNetworkReply* reply = t.network;
    t.network = nullptr;
    running_.remove(&t);
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray location = reply->rawHeader("Location");
    // The redirect is followed only when Location is present, the limit is not reached and the
    // client is not cancelled.
    if ((status == 301 || status == 302 || status == 303 || status == 307 || status == 308) &&
        !location.isEmpty() && t.redirects < maxRedirects && !cancelled_) {
        ++t.redirects;
        t.request.url = t.request.url.resolved(QUrl::fromEncoded(location));
        // 303 turns the request into a GET without a body; the other redirect codes keep the
        // method and body.
        if (status == 303) {
            t.request.method = "GET";
            t.request.body.clear();
        }
        // The Authorization header is rebuilt for the new URL and sent only if it is on the same
        // server.
        start(t);
        return;
    }
    const QString server = serverName(t.request.url);
    const QNetworkReply::NetworkError error = reply->error();
    // The order matters: abort() after tooLarge, or a TLS refusal, also ends with status 0, so
    // those reasons must be taken before the generic network errors.
    if (t.tooLarge) {
        t.reply.error = QStringLiteral("Odpověď serveru %1 je větší než %2 MB.")
                            .arg(server, megabytes(maxReplyBytes_));
    } else if (!t.tlsProblem.isEmpty()) {
        t.reply.error = t.tlsProblem;
    } else if (status == 0) {
        switch (error) {
        case QNetworkReply::HostNotFoundError:
            t.reply.error = QStringLiteral("Server %1 nebyl nalezen (neznámý název počítače).")
                                .arg(t.request.url.host());
            break;
        case QNetworkReply::ConnectionRefusedError:
            t.reply.error = QStringLiteral("Server %1 odmítl spojení.").arg(server);
            break;
        case QNetworkReply::OperationCanceledError:
        // Both codes are treated alike: the cancel message if cancel() ran, otherwise the time-out
        // in whole seconds (30000 ms gives "30 s").
        case QNetworkReply::TimeoutError:
            t.reply.error = cancelled_ ? QStringLiteral("Synchronizace byla zrušena.")
                                       : QStringLiteral("Server %1 neodpověděl do %2 s.")
                                             .arg(server, QString::number(timeoutMs_ / 1000));
            break;
        case QNetworkReply::SslHandshakeFailedError:
        case QNetworkReply::UnknownNetworkError:
            // Only https gets the TLS wording; for http this case falls through to the general
            // message.
            if (t.request.url.scheme() == u"https") {
                t.reply.error =
                    QStringLiteral("Zabezpečené spojení (TLS) se serverem %1 selhalo: %2")
                        .arg(server, reply->errorString());
                break;
            }
            [[fallthrough]];
        default:
            t.reply.error = QStringLiteral("Spojení se serverem %1 selhalo: %2")
                                .arg(server, reply->errorString());
        }
    } else {
        // Any HTTP status, 4xx and 5xx included, counts as an answer: error stays empty and
        // problemText interprets the status.
        t.reply.status = status;
        t.reply.reason = QString::fromUtf8(
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toByteArray());
        t.reply.body = reply->readAll();
        t.reply.etag = QString::fromUtf8(reply->rawHeader("ETag"));
    }
    t.onDone();
}

DavReply CalDavClient::send(const DavRequest& request) {
    // The list has exactly one element, so front() always exists.
    return sendAll({request}).front();
}

QList<DavReply> CalDavClient::sendAll(const QList<DavRequest>& requests,
                                      const std::function<void(int done, int total)>& progress) {
    const int total = int(requests.size());
    // Each Transfer sits on the heap and the vector is filled before any launch, so the references
    // handed to start() and the signal handlers stay valid.
    std::vector<std::unique_ptr<Transfer>> transfers;
    for (const DavRequest& r : requests) {
        transfers.push_back(std::make_unique<Transfer>());
        transfers.back()->request = r;
    }
    QEventLoop loop;
    int next = 0, running = 0, done = 0;
    // Keeps up to parallelRequests transfers running; each completion starts the next. With 10
    // requests, 6 start at once, then one more after each answer until all 10 are sent.
    std::function<void()> launch = [&] {
        while (running < parallelRequests && next < total) {
            Transfer& t = *transfers[std::size_t(next++)];
            ++running;
            t.onDone = [&] {
                --running;
                ++done;
                if (progress) progress(done, total);
                launch();
                // The quit check follows launch(), so a transfer that completes synchronously
                // inside launch is counted before the loop is ended.
                if (done == total) loop.quit();
            };
            start(t);
        }
    };
    launch();
    // When every transfer already completed synchronously, for example all were refused or the
    // client was cancelled, the loop is not entered: nothing would be left to quit it.
    if (done < total) loop.exec();
    QList<DavReply> out;
    for (const auto& t : transfers)
        out << t->reply;
    return out;
}

void CalDavClient::cancel() {
    cancelled_ = true;
    // Iterates over a copy, as finish, reached through abort, removes entries from running_.
    const QSet<Transfer*> running = running_;
    for (Transfer* t : running)
        if (t->network) t->network->abort();
}

QString CalDavClient::problemText(const DavRequest& request, const DavReply& reply) const {
    // A transport error takes precedence; otherwise the text is chosen by the HTTP status, and any
    // status not listed gets the generic refusal with method, path and code.
    if (!reply.error.isEmpty()) return reply.error;
    const QString server = serverName(request.url);
    const QString path = request.url.path();
    switch (reply.status) {
    case 401:
        return QStringLiteral("Server %1 nepřijal jméno nebo heslo uživatele %2 (401 %3).")
            .arg(server, access_.user, reply.reason);
    case 403:
        return QStringLiteral("Server %1 k tomu nedává uživateli %2 oprávnění (403 %3): %4 %5")
            .arg(server, access_.user, reply.reason, QString::fromLatin1(request.method), path);
    case 404:
        return QStringLiteral("Kalendář nebo událost %1 na serveru %2 není (404 %3); "
                              "vyberte kalendář znovu.")
            .arg(path, server, reply.reason);
    case 507:
        return QStringLiteral("Na serveru %1 došlo místo (507 %2).").arg(server, reply.reason);
    default:
        return QStringLiteral("Server %1 odmítl %2 %3: %4 %5")
            .arg(server, QString::fromLatin1(request.method), path, QString::number(reply.status),
                 reply.reason);
    }
}

} // namespace velorim::caldav
