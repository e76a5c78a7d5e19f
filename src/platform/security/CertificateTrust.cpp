// SPDX-License-Identifier: GPL-3.0-or-later
#include "security/CertificateTrust.h"

#include "settings/IniFile.h"

#include <QCryptographicHash>
#include <QStringList>

namespace velorim::security {

namespace {

// Pins are stored in this file under one section, one key per "host:port".
const QString PinFileName = QStringLiteral("Certifikaty.dat");
const QString PinSection = QStringLiteral("Důvěryhodné certifikáty");

// Host names compare without regard to case or a final dot; an IPv6 address
// is stored without its brackets.
QString plainHost(const QString& host) {
    // For example, " Example.COM. " becomes "example.com" and "[::1]" becomes "::1".
    QString name = host.trimmed().toLower();
    if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
    if (name.endsWith(u'.')) name.chop(1);
    return name;
}

// The port is always last, so the last colon ends an IPv6 address.
QString pinKey(const QString& host, int port) {
    // "[FE80::1]" with port 443 gives "fe80::1:443", the same key as the unbracketed form.
    return plainHost(host) + u':' + QString::number(port);
}

// Why the system does not trust a certificate that the user may still trust
// by choice; empty for an error no choice can cover.
QString overridableReason(QSslError::SslError error) {
    // An empty result marks an error that no pin can cover. allOverridable treats it as blocking,
    // which makes the whole verdict Invalid.
    switch (error) {
    case QSslError::SelfSignedCertificate:
    case QSslError::SelfSignedCertificateInChain:
        return QStringLiteral("certifikát si server podepsal sám");
    case QSslError::UnableToGetIssuerCertificate:
    case QSslError::UnableToGetLocalIssuerCertificate:
    case QSslError::UnableToVerifyFirstCertificate:
    case QSslError::CertificateUntrusted:
    case QSslError::InvalidCaCertificate:
    case QSslError::PathLengthExceeded:
        return QStringLiteral("certifikát nevydala autorita, které systém důvěřuje");
    case QSslError::HostNameMismatch:
        return QStringLiteral("certifikát je vydán na jiný název serveru");
    case QSslError::CertificateExpired:
        return QStringLiteral("platnost certifikátu skončila");
    case QSslError::CertificateNotYetValid:
        return QStringLiteral("certifikát ještě neplatí");
    case QSslError::InvalidPurpose:
        return QStringLiteral("certifikát není určen pro server");
    default:
        return {};
    }
}

// This gives the text for errors that overridableReason leaves empty. Any error not listed falls
// back to the generic "cannot verify" text.
QString invalidReason(QSslError::SslError error) {
    switch (error) {
    case QSslError::CertificateRevoked:
        return QStringLiteral("certifikát byl odvolán");
    case QSslError::CertificateSignatureFailed:
    case QSslError::CertificateBlacklisted:
    case QSslError::CertificateRejected:
        return QStringLiteral("certifikát je odmítnut");
    default:
        return QStringLiteral("certifikát nelze ověřit");
    }
}

// Returns false as soon as one error has no overridable reason. An empty list gives true, but
// verdict has already returned Trusted for that case.
bool allOverridable(const QList<QSslError>& errors) {
    for (const QSslError& e : errors)
        if (overridableReason(e.error()).isEmpty()) return false;
    return true;
}

// The distinct reasons, in the order the errors came.
QString reasonsOf(const QList<QSslError>& errors) {
    // Several errors with the same text give one reason: a self-signed leaf and a self-signed
    // chain both read as "signed by itself".
    QStringList reasons;
    for (const QSslError& e : errors) {
        QString reason = overridableReason(e.error());
        if (reason.isEmpty()) reason = invalidReason(e.error());
        if (!reasons.contains(reason)) reasons.append(reason);
    }
    return reasons.join(QStringLiteral(", "));
}

// Drops colons, spaces and anything else that is not a letter or digit, and upper-cases the rest.
// "ab:cd", "AB CD" and "ABCD" therefore compare equal.
QString normalizedFingerprint(const QString& text) {
    QString out;
    for (QChar c : text)
        if (c.isLetterOrNumber()) out.append(c.toUpper());
    return out;
}

} // namespace

QString certificateFingerprint(const QSslCertificate& certificate) {
    // toHex(':') gives lower-case pairs such as "ab:0f". Upper-casing afterwards yields "AB:0F".
    return QString::fromLatin1(certificate.digest(QCryptographicHash::Sha256).toHex(':').toUpper());
}

QString serverText(const QString& host, int port) {
    const QString name = plainHost(host);
    // A colon left after plainHost can only come from an IPv6 address, so "::1" with port 8443
    // shows as "[::1]:8443".
    const QString shown = name.contains(u':') ? u'[' + name + u']' : name;
    return shown + u':' + QString::number(port);
}

CertificateTrust::CertificateTrust(QString pinFilePath) : path_(std::move(pinFilePath)) {}

QString CertificateTrust::defaultPinFilePath() {
    return dataFilePath(PinFileName);
}

CertificateTrust::Verdict CertificateTrust::verdict(const QString& host, int port,
                                                    const QSslCertificate& leaf,
                                                    const QList<QSslError>& errors) const {
    // With no errors the pin file is not even read.
    if (errors.isEmpty()) return Verdict::Trusted;
    // A null leaf or any non-overridable error is Invalid before the pin is looked up, so a pin
    // never rescues a revoked or badly signed certificate.
    if (leaf.isNull() || !allOverridable(errors)) return Verdict::Invalid;
    const QString pinned = pinnedFingerprint(host, port);
    if (pinned.isEmpty()) return Verdict::Untrusted;
    // Both sides are normalized, so a pin edited by hand with other separators or case still
    // matches.
    return normalizedFingerprint(pinned) == normalizedFingerprint(certificateFingerprint(leaf))
               ? Verdict::Pinned
               : Verdict::Changed;
}

bool CertificateTrust::accepts(const QString& host, int port, const QSslCertificate& leaf,
                               const QList<QSslError>& errors) const {
    const Verdict v = verdict(host, port, leaf, errors);
    return v == Verdict::Trusted || v == Verdict::Pinned;
}

QString CertificateTrust::refusalMessage(const QString& host, int port, const QSslCertificate& leaf,
                                         const QList<QSslError>& errors) const {
    const QString server = serverText(host, port);
    // The message recomputes the verdict, so it agrees with what accepts decided for the same
    // inputs.
    switch (verdict(host, port, leaf, errors)) {
    case Verdict::Trusted:
    case Verdict::Pinned:
        return {};
    case Verdict::Untrusted:
        return QStringLiteral("Server %1 předložil certifikát, kterému systém nedůvěřuje (%2). "
                              "Otisk SHA-256: %3. Spojení bylo odmítnuto. Jde-li o váš server "
                              "a otisk souhlasí s otiskem jeho certifikátu, můžete tomuto "
                              "certifikátu výslovně důvěřovat.")
            .arg(server, reasonsOf(errors), certificateFingerprint(leaf));
    case Verdict::Changed:
        return QStringLiteral("Certifikát serveru %1 se změnil. Důvěřovali jste certifikátu "
                              "s otiskem SHA-256 %2, server nyní předložil jiný (%3) s otiskem "
                              "SHA-256 %4. Spojení bylo odmítnuto: může jít o podvržený server. "
                              "Novému certifikátu důvěřujte, jen víte-li, že jej správce "
                              "serveru vyměnil.")
            .arg(server, pinnedFingerprint(host, port), reasonsOf(errors),
                 certificateFingerprint(leaf));
    case Verdict::Invalid:
        if (leaf.isNull())
            return QStringLiteral("Server %1 nepředložil žádný platný certifikát. Spojení bylo "
                                  "odmítnuto.")
                .arg(server);
        return QStringLiteral("Certifikát serveru %1 je neplatný (%2). Otisk SHA-256: %3. "
                              "Spojení bylo odmítnuto.")
            .arg(server, reasonsOf(errors), certificateFingerprint(leaf));
    }
    // Reached only for a value outside the enumerators; the switch covers each of them.
    return {};
}

bool CertificateTrust::mayPin(Verdict verdict) {
    return verdict == Verdict::Untrusted || verdict == Verdict::Changed;
}

void CertificateTrust::pin(const QString& host, int port, const QSslCertificate& leaf) {
    // A null certificate writes nothing and reports nothing.
    if (leaf.isNull()) return;
    // Writing the same key replaces any earlier pin for this host and port.
    IniFile(path_).writeString(PinSection, pinKey(host, port), certificateFingerprint(leaf));
}

QString CertificateTrust::pinnedFingerprint(const QString& host, int port) const {
    // A missing key reads as an empty string, and surrounding spaces in the file are ignored.
    return IniFile(path_).readString(PinSection, pinKey(host, port), QString()).trimmed();
}

} // namespace velorim::security
