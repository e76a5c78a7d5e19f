// SPDX-License-Identifier: GPL-3.0-or-later
#include "DataFiles.h"

#include "TestEnvironment.h"
#include "settings/Cp1250.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

namespace velorim::test {

// Each LF becomes CR LF before the Windows-1250 encoding, so "a\nb" is stored as "a\r\nb"; text
// that already holds "\r\n" would end up with "\r\r\n".
QByteArray ini(const QString& text) {
    QString crlf = text;
    crlf.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return encodeCp1250(crlf);
}

void writeFiles(const Files& files) {
    for (const auto& [name, bytes] : files)
        writeFile(name, bytes);
}

QString workPath(const QString& name) {
    return QDir::current().filePath(name);
}

// A missing fixture is recorded as a test failure and gives empty bytes, so the caller goes on
// with nothing to compare.
QByteArray fixture(const QString& name) {
    QFile f(QStringLiteral(VELORIM_TEST_DATA "/") + name);
    if (!f.open(QIODevice::ReadOnly)) {
        QTest::qFail(qPrintable(QStringLiteral("no fixture %1").arg(f.fileName())), __FILE__,
                     __LINE__);
        return QByteArray();
    }
    return f.readAll();
}

QByteArray iniFixture(const QString& name) {
    return ini(QString::fromUtf8(fixture(name)));
}

// QVERIFY in this void helper returns from the helper only, so a failed copy stops the rest of the
// copying but not the calling test.
void copyFixtureFolder(const QString& folder, const QString& to) {
    const QDir from(QStringLiteral(VELORIM_TEST_DATA "/") + folder);
    QVERIFY2(from.exists(), qPrintable(from.path()));
    QVERIFY(QDir().mkpath(to));
    for (const QString& name : from.entryList(QDir::Files | QDir::Hidden))
        QVERIFY2(QFile::copy(from.filePath(name), to + u'/' + name), qPrintable(name));
}

// Sorted by name, each line "name size msecs", so two listings differ when any file is added,
// resized or rewritten.
QStringList directoryListing() {
    QStringList out;
    const QFileInfoList files =
        QDir::current().entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo& f : files)
        out << QStringLiteral("%1 %2 %3")
                   .arg(f.fileName())
                   .arg(f.size())
                   .arg(f.lastModified().toMSecsSinceEpoch());
    return out;
}

// Hidden files are left out here, and setFileTime needs the file opened for writing.
void ageFiles() {
    const QDateTime old(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    for (const QString& name : QDir::current().entryList(QDir::Files)) {
        QFile f(name);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
}

} // namespace velorim::test
