// SPDX-License-Identifier: GPL-3.0-or-later
// The trust in a server's certificate: refused until the user pins it, the pin
// for that host and port only, a changed certificate refused again; also
// through a real TLS connection on 127.0.0.1. And the rule for plain http.
#include "ProgramRun.h"
#include "TestEnvironment.h"
#include "security/CertificateTrust.h"
#include "security/PlainHttp.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QtTest>
#include <sys/stat.h>

using namespace velorim;
using namespace velorim::security;
using namespace velorim::test;

namespace {

// A self-signed certificate made by openssl for 127.0.0.1, its key and the
// fingerprint openssl itself gives for it.
struct TestCertificate {
    QSslCertificate certificate;
    QSslKey key;
    QString fingerprint;
};

TestCertificate makeCertificate(const QString& dir, const QString& name) {
    const QString cert = dir + u'/' + name + QStringLiteral(".pem");
    const QString key = dir + u'/' + name + QStringLiteral("-key.pem");
    const ProgramRun made = runProgram(
        QStringLiteral("openssl"),
        {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
         QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
         QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
         QStringLiteral("-keyout"), key, QStringLiteral("-out"), cert, QStringLiteral("-days"),
         QStringLiteral("30"), QStringLiteral("-subj"), QStringLiteral("/CN=velorim-test"),
         QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (made.status != 0) qFatal("openssl req failed: %s", qPrintable(made.err));
    const ProgramRun print =
        runProgram(QStringLiteral("openssl"),
                   {QStringLiteral("x509"), QStringLiteral("-in"), cert, QStringLiteral("-noout"),
                    QStringLiteral("-fingerprint"), QStringLiteral("-sha256")});
    // "sha256 Fingerprint=AB:CD:..."
    TestCertificate result;
    result.fingerprint = print.out.section(u'=', 1).trimmed();
    result.certificate = QSslCertificate::fromPath(cert).value(0);
    QFile keyFile(key);
    if (keyFile.open(QIODevice::ReadOnly)) result.key = QSslKey(&keyFile, QSsl::Ec);
    return result;
}

QList<QSslError> selfSignedErrors(const QSslCertificate& leaf) {
    return {QSslError(QSslError::SelfSignedCertificate, leaf)};
}

const QString Host = QStringLiteral("cloud.example");

// A one-page HTTPS server on 127.0.0.1 that answers every request with "ok".
class TinyHttpsServer : public QSslServer {
public:
    explicit TinyHttpsServer(const TestCertificate& cert) {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(cert.certificate);
        config.setPrivateKey(cert.key);
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        setSslConfiguration(config);
        connect(this, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    if (!socket->readAll().contains("\r\n\r\n")) return;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: "
                                  "close\r\n\r\nok");
                    socket->disconnectFromHost();
                });
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }
};

struct Fetched {
    QNetworkReply::NetworkError error = QNetworkReply::UnknownNetworkError;
    QByteArray body;
    QString refusal;
};

// A request whose certificate errors go through the trust, as the sync's
// client does it.
Fetched fetch(const QUrl& url, const CertificateTrust& trust) {
    QNetworkAccessManager manager;
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply* reply = manager.get(request);
    Fetched fetched;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [&, reply](const QList<QSslError>& errors) {
                         const QSslCertificate leaf = reply->sslConfiguration().peerCertificate();
                         const QString host = reply->url().host();
                         const int port = reply->url().port(443);
                         if (trust.accepts(host, port, leaf, errors))
                             reply->ignoreSslErrors(errors);
                         else
                             fetched.refusal = trust.refusalMessage(host, port, leaf, errors);
                     });
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!finished.wait(20000)) qWarning("no answer from the test server");
    fetched.error = reply->error();
    fetched.body = reply->readAll();
    delete reply;
    return fetched;
}

} // namespace

class CertificateTrustTest : public QObject {
    Q_OBJECT

    TestCertificate server_;
    TestCertificate other_;

private slots:
    void initTestCase() {
        const QString dir = freshWorkingDirectory();
        server_ = makeCertificate(dir, QStringLiteral("server"));
        other_ = makeCertificate(dir, QStringLiteral("other"));
        QVERIFY(!server_.certificate.isNull());
        QVERIFY(!other_.certificate.isNull());
        QVERIFY(!server_.key.isNull());
    }

    void init() { freshWorkingDirectory(); }

    void fingerprintIsOpensslsSha256() {
        // 32 pairs of upper-case hex digits joined by colons.
        QVERIFY(QRegularExpression(QStringLiteral("^([0-9A-F]{2}:){31}[0-9A-F]{2}$"))
                    .match(server_.fingerprint)
                    .hasMatch());
        QCOMPARE(certificateFingerprint(server_.certificate), server_.fingerprint);
        QCOMPARE(certificateFingerprint(other_.certificate), other_.fingerprint);
        QVERIFY(server_.fingerprint != other_.fingerprint);
    }

    void serverText_data() {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("expected");
        QTest::newRow("name") << QStringLiteral("Cloud.Example.") << 443
                              << QStringLiteral("cloud.example:443");
        QTest::newRow("IPv4") << QStringLiteral("192.168.1.5") << 5232
                              << QStringLiteral("192.168.1.5:5232");
        QTest::newRow("IPv6") << QStringLiteral("::1") << 8443 << QStringLiteral("[::1]:8443");
        QTest::newRow("IPv6 bracketed")
            << QStringLiteral("[fd00::5]") << 443 << QStringLiteral("[fd00::5]:443");
    }
    void serverText() {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, expected);
        QCOMPARE(security::serverText(host, port), expected);
    }

    // What is pinned (nothing, this certificate for some host:port, the other
    // certificate) against what the server shows.
    void verdict_data() {
        QTest::addColumn<QString>("pinnedHost");
        QTest::addColumn<int>("pinnedPort");
        QTest::addColumn<bool>("pinOther");
        QTest::addColumn<int>("error");
        QTest::addColumn<int>("expected");
        const int selfSigned = QSslError::SelfSignedCertificate;
        QTest::newRow("nothing pinned")
            << QString() << 0 << false << selfSigned << int(CertificateTrust::Verdict::Untrusted);
        QTest::newRow("pinned here")
            << Host << 443 << false << selfSigned << int(CertificateTrust::Verdict::Pinned);
        QTest::newRow("pinned here, other case")
            << QStringLiteral("CLOUD.example") << 443 << false << selfSigned
            << int(CertificateTrust::Verdict::Pinned);
        QTest::newRow("pinned here, name mismatch")
            << Host << 443 << false << int(QSslError::HostNameMismatch)
            << int(CertificateTrust::Verdict::Pinned);
        QTest::newRow("pinned for another port")
            << Host << 8443 << false << selfSigned << int(CertificateTrust::Verdict::Untrusted);
        QTest::newRow("pinned for another host")
            << QStringLiteral("cloud.example.org") << 443 << false << selfSigned
            << int(CertificateTrust::Verdict::Untrusted);
        QTest::newRow("another certificate pinned here")
            << Host << 443 << true << selfSigned << int(CertificateTrust::Verdict::Changed);
        QTest::newRow("revoked, though pinned")
            << Host << 443 << false << int(QSslError::CertificateRevoked)
            << int(CertificateTrust::Verdict::Invalid);
        QTest::newRow("bad signature, though pinned")
            << Host << 443 << false << int(QSslError::CertificateSignatureFailed)
            << int(CertificateTrust::Verdict::Invalid);
    }
    void verdict() {
        QFETCH(QString, pinnedHost);
        QFETCH(int, pinnedPort);
        QFETCH(bool, pinOther);
        QFETCH(int, error);
        QFETCH(int, expected);
        CertificateTrust trust;
        if (!pinnedHost.isEmpty())
            trust.pin(pinnedHost, pinnedPort, pinOther ? other_.certificate : server_.certificate);
        const QList<QSslError> errors{QSslError(QSslError::SslError(error), server_.certificate)};
        // A new object reads the pins from the file again.
        const CertificateTrust later;
        QCOMPARE(int(later.verdict(Host, 443, server_.certificate, errors)), expected);
        const bool accepted = expected == int(CertificateTrust::Verdict::Pinned);
        QCOMPARE(later.accepts(Host, 443, server_.certificate, errors), accepted);
        QCOMPARE(later.refusalMessage(Host, 443, server_.certificate, errors).isEmpty(), accepted);
        // No errors at all is the system's own trust, pins or not.
        QVERIFY(later.accepts(Host, 443, server_.certificate, {}));
    }

    void refusalNamesServerAndFingerprint() {
        CertificateTrust trust;
        const QList<QSslError> errors = selfSignedErrors(server_.certificate);
        QCOMPARE(
            trust.refusalMessage(QStringLiteral("192.168.1.5"), 8443, server_.certificate, errors),
            QStringLiteral("Server 192.168.1.5:8443 předložil certifikát, kterému systém "
                           "nedůvěřuje (certifikát si server podepsal sám). Otisk SHA-256: ") +
                server_.fingerprint +
                QStringLiteral(". Spojení bylo odmítnuto. Jde-li o váš server a otisk "
                               "souhlasí s otiskem jeho certifikátu, můžete tomuto "
                               "certifikátu výslovně důvěřovat."));
        QVERIFY(CertificateTrust::mayPin(
            trust.verdict(QStringLiteral("192.168.1.5"), 8443, server_.certificate, errors)));

        // Pinned the other one before: the message names both fingerprints.
        trust.pin(QStringLiteral("192.168.1.5"), 8443, other_.certificate);
        const QString changed =
            trust.refusalMessage(QStringLiteral("192.168.1.5"), 8443, server_.certificate, errors);
        QVERIFY2(
            changed.startsWith(QStringLiteral("Certifikát serveru 192.168.1.5:8443 se změnil. ")),
            qPrintable(changed));
        QVERIFY(changed.contains(other_.fingerprint));
        QVERIFY(changed.contains(server_.fingerprint));
        QVERIFY(changed.indexOf(other_.fingerprint) < changed.indexOf(server_.fingerprint));

        // A broken certificate cannot be chosen.
        const QList<QSslError> revoked{
            QSslError(QSslError::CertificateRevoked, server_.certificate)};
        QVERIFY(!CertificateTrust::mayPin(trust.verdict(Host, 443, server_.certificate, revoked)));
        QVERIFY(trust.refusalMessage(Host, 443, server_.certificate, revoked)
                    .contains(server_.fingerprint));
    }

    void pinIsKeptInDataFileAndReplaced() {
        CertificateTrust trust;
        QCOMPARE(trust.pinFilePath(), QDir::current().filePath(QStringLiteral("Certifikaty.dat")));
        trust.pin(QStringLiteral("::1"), 8443, other_.certificate);
        trust.pin(Host, 443, other_.certificate);
        // Trusting the new certificate replaces the old pin of that server only.
        trust.pin(Host, 443, server_.certificate);
        QCOMPARE(trust.pinnedFingerprint(Host, 443), server_.fingerprint);
        QCOMPARE(trust.pinnedFingerprint(QStringLiteral("[::1]"), 8443), other_.fingerprint);
        const QByteArray file = readFile(QStringLiteral("Certifikaty.dat"));
        const QByteArray line =
            QByteArray("cloud.example:443=") + server_.fingerprint.toLatin1() + "\r\n";
        QVERIFY(file.contains(line));
        QCOMPARE(file.count("cloud.example:443="), 1);
    }

    // Another program's file in its place is read as no pin, without waiting.
    void pinFileNotRegular_trustsNothing() {
        QVERIFY(mkfifo("Certifikaty.dat", 0600) == 0);
        const CertificateTrust trust;
        QCOMPARE(
            trust.verdict(Host, 443, server_.certificate, selfSignedErrors(server_.certificate)),
            CertificateTrust::Verdict::Untrusted);
    }

    void tlsConnection_data() {
        QTest::addColumn<int>("pinned"); // 0 none, 1 the server's, 2 another
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("refusalStart");
        QTest::newRow("not pinned") << 0 << false << QStringLiteral("Server 127.0.0.1:");
        QTest::newRow("pinned") << 1 << true << QString();
        QTest::newRow("changed") << 2 << false << QStringLiteral("Certifikát serveru 127.0.0.1:");
    }
    void tlsConnection() {
        QFETCH(int, pinned);
        QFETCH(bool, accepted);
        QFETCH(QString, refusalStart);
        if (!QSslSocket::supportsSsl()) QFAIL("Qt has no TLS backend here");
        TinyHttpsServer server(server_);
        QVERIFY(server.isListening());
        const int port = server.serverPort();
        CertificateTrust trust;
        if (pinned)
            trust.pin(QStringLiteral("127.0.0.1"), port,
                      pinned == 1 ? server_.certificate : other_.certificate);
        const Fetched fetched =
            fetch(QUrl(QStringLiteral("https://127.0.0.1:%1/kalendar/").arg(port)), trust);
        if (accepted) {
            QCOMPARE(fetched.error, QNetworkReply::NoError);
            QCOMPARE(fetched.body, QByteArray("ok"));
            QVERIFY(fetched.refusal.isEmpty());
        } else {
            QCOMPARE(fetched.error, QNetworkReply::SslHandshakeFailedError);
            QVERIFY(fetched.body.isEmpty());
            QVERIFY2(fetched.refusal.startsWith(refusalStart + QString::number(port)),
                     qPrintable(fetched.refusal));
            QVERIFY(fetched.refusal.contains(server_.fingerprint));
        }
    }

    void plainHttp_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<int>("transport");
        QTest::addColumn<bool>("withoutChoice");
        const int encrypted = int(Transport::Encrypted), loopback = int(Transport::Loopback),
                  clear = int(Transport::ClearText), none = int(Transport::NotSupported);
        QTest::newRow("https") << "https://cloud.example/dav/" << encrypted << true;
        QTest::newRow("https upper case") << "HTTPS://cloud.example/" << encrypted << true;
        QTest::newRow("127.0.0.1") << "http://127.0.0.1:5232/" << loopback << true;
        QTest::newRow("127.x.y.z") << "http://127.45.6.7/" << loopback << true;
        QTest::newRow("::1") << "http://[::1]:5232/" << loopback << true;
        QTest::newRow("IPv4-mapped loopback") << "http://[::ffff:127.0.0.1]/" << loopback << true;
        QTest::newRow("localhost") << "http://localhost:5232/" << loopback << true;
        QTest::newRow("LOCALHOST.") << "http://LOCALHOST./" << loopback << true;
        QTest::newRow("user in address") << "http://jan@127.0.0.1/" << loopback << true;
        QTest::newRow("home server") << "http://192.168.1.5:5232/" << clear << false;
        QTest::newRow("named like localhost") << "http://localhost.example.net/" << clear << false;
        QTest::newRow("named like loopback") << "http://127.0.0.1.example.net/" << clear << false;
        QTest::newRow("any address") << "http://0.0.0.0/" << clear << false;
        QTest::newRow("IPv6 elsewhere") << "http://[fd00::5]/" << clear << false;
        QTest::newRow("128.0.0.1") << "http://128.0.0.1/" << clear << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/" << none << false;
        QTest::newRow("no host") << "http:///dav" << none << false;
        QTest::newRow("empty") << "" << none << false;
    }
    void plainHttp() {
        QFETCH(QString, url);
        QFETCH(int, transport);
        QFETCH(bool, withoutChoice);
        const QUrl address(url);
        QCOMPARE(int(transportOf(address)), transport);
        QCOMPARE(mayConnect(address, false), withoutChoice);
        // The choice opens plain http, never another scheme.
        QCOMPARE(mayConnect(address, true), transport != int(Transport::NotSupported));
    }

    void clearTextWarningNamesAddressNotPassword() {
        const QString warning =
            clearTextWarning(QUrl(QStringLiteral("http://jan:tajne@192.168.1.5:5232/dav/")));
        QVERIFY2(warning.startsWith(QStringLiteral(
                     "Adresa http://192.168.1.5:5232/dav/ používá nešifrované spojení")),
                 qPrintable(warning));
        QVERIFY(warning.contains(QStringLiteral("Heslo")));
        QVERIFY(!warning.contains(QStringLiteral("tajne")));
    }
};

VELORIM_TEST_MAIN_CORE(CertificateTrustTest)
#include "tst_certificatetrust.moc"
