// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSslCertificate>
#include <QSslError>
#include <QString>

namespace velorim::security {

// The SHA-256 fingerprint of a certificate (of its DER bytes) as browsers
// show it: upper-case hex pairs joined by colons.
QString certificateFingerprint(const QSslCertificate& certificate);

// "host:port" as the messages name a server; an IPv6 address in brackets.
QString serverText(const QString& host, int port);

// Decides about an HTTPS server whose certificate the system does not trust
// (a home server's self-signed one). Such a certificate is refused with a
// message naming the server and the certificate's fingerprint, until the
// user trusts that one certificate explicitly: it is then pinned for that
// host and port only. A different certificate there later is refused again,
// with its own message. Nothing is ever accepted without the user's choice.
// The pins are kept in a small data file (Certifikaty.dat beside the others),
// changed a key at a time under the file's lock.
class CertificateTrust {
public:
    enum class Verdict {
        Trusted,   // no errors: the system trusts it
        Pinned,    // not trusted by the system, but the very certificate the user pinned
        Untrusted, // not trusted and never pinned here: the user may pin it
        Changed,   // another certificate than the one pinned here: the user may pin it
        Invalid,   // broken beyond any choice (revoked, bad signature, none at all)
    };

    explicit CertificateTrust(QString pinFilePath = defaultPinFilePath());
    // Certifikaty.dat in the data folder (the working directory).
    static QString defaultPinFilePath();

    Verdict verdict(const QString& host, int port, const QSslCertificate& leaf,
                    const QList<QSslError>& errors) const;

    // For the network client's sslErrors handler: true where the errors may
    // be ignored (Trusted or Pinned).
    bool accepts(const QString& host, int port, const QSslCertificate& leaf,
                 const QList<QSslError>& errors) const;

    // Czech, naming the server and the fingerprint; empty where accepted.
    QString refusalMessage(const QString& host, int port, const QSslCertificate& leaf,
                           const QList<QSslError>& errors) const;

    // Whether the user may be offered to trust this certificate (Untrusted, Changed).
    static bool mayPin(Verdict verdict);

    // The user's explicit choice: trust `leaf` for host:port from now on,
    // in place of any certificate pinned there before. A refused write raises
    // UserError("Soubor <path> nelze uložit: <reason>").
    void pin(const QString& host, int port, const QSslCertificate& leaf);
    // The fingerprint pinned for host:port, empty where none is.
    QString pinnedFingerprint(const QString& host, int port) const;

    const QString& pinFilePath() const { return path_; }

private:
    QString path_;
};

} // namespace velorim::security
