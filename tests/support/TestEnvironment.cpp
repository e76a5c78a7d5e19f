// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cstdlib>

namespace velorim::test {

namespace {
// The run's root folder, shared by the constructor, the destructor and testRoot(). It is null
// before the environment is made and after it is gone; testRoot() then falls back to the current
// directory.
QTemporaryDir* rootDir = nullptr;
// Counts the folders freshWorkingDirectory() has made, so they are named work-1, work-2 and so on,
// and no name repeats within a run.
int dirCounter = 0;

// Gives the owner back every folder under `dir`, so that a folder a test
// took the permissions of can be removed. Links are not followed.
void makeFoldersRemovable(const QString& dir) {
    // The folder's own permissions come first, so it can be listed here and its entries deleted
    // later.
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QFileInfoList entries =
        QDir(dir).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        if (!entry.isSymLink()) makeFoldersRemovable(entry.filePath());
}
} // namespace

TestEnvironment::TestEnvironment() {
    rootDir = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/velorim-test-XXXXXX"));
    if (!rootDir->isValid()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        // Exits before any variable is changed, so no test runs against the real home folder.
        std::exit(1);
    }
    const QString root = rootDir->path();
    const auto mk = [&](const char* sub) {
        const QString p = root + QLatin1Char('/') + QLatin1String(sub);
        QDir().mkpath(p);
        return p.toLocal8Bit();
    };
    qputenv("HOME", mk("home"));
    qputenv("XDG_CONFIG_HOME", mk("home/.config"));
    qputenv("XDG_DATA_HOME", mk("home/.local/share"));
    qputenv("XDG_CACHE_HOME", mk("home/.cache"));
    qputenv("XDG_RUNTIME_DIR", mk("runtime"));
    qputenv("XDG_DESKTOP_DIR", mk("home/Desktop"));
    qputenv("XDG_DOCUMENTS_DIR", mk("home/Documents"));
    // The XDG runtime folder is expected to be owner-only (0700).
    QFile::setPermissions(root + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // A platform the caller set is kept; otherwise offscreen lets window tests run with no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir::setCurrent(QString::fromLocal8Bit(mk("work")));
}

TestEnvironment::~TestEnvironment() {
    if (!rootDir) return;
    const QString root = rootDir->path();
    // Leaves the root first, since the working directory is usually inside it.
    QDir::setCurrent(QDir::tempPath());
    // Restores permissions first, or folders a test made unreadable would stop the removal.
    makeFoldersRemovable(root);
    if (!rootDir->remove()) std::fprintf(stderr, "cannot remove %s\n", qPrintable(root));
    delete rootDir;
    rootDir = nullptr;
}

QString testRoot() {
    return rootDir ? rootDir->path() : QDir::currentPath();
}

QString freshWorkingDirectory() {
    const QString dir = testRoot() + QStringLiteral("/work-%1").arg(++dirCounter);
    QDir().mkpath(dir);
    QDir::setCurrent(dir);
    return dir;
}

void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(QDir::current().filePath(name));
    // QFAIL marks the running test failed and returns from this helper only.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) QFAIL("cannot write a fixture");
    f.write(bytes);
}

QByteArray readFile(const QString& name) {
    QFile f(QDir::current().filePath(name));
    // A missing or unreadable file reads as empty, unlike fileContents(), which gives "<missing>".
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

void writeFileAt(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) QFAIL("cannot write a fixture");
    f.write(bytes);
}

QByteArray fileContents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace velorim::test
