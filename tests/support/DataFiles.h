// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data files a test puts into a working directory or compares with: as
// the program stores them (Windows-1250, CR LF), from the fixtures in
// tests/data, and the state of the working directory.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace velorim::test {

// A data file as stored: Windows-1250 with CR LF. Lines are given with "\n".
QByteArray ini(const QString& text);

// Files by name and bytes.
using Files = QList<std::pair<QString, QByteArray>>;

// Writes `files` into the current working directory.
void writeFiles(const Files& files);

// The path of `name` in the current working directory.
QString workPath(const QString& name);

// The bytes of the fixture tests/data/<name>; fails the test when it is missing.
QByteArray fixture(const QString& name);

// A data file kept among the fixtures as UTF-8 text with LF line ends, in
// the form the program stores it (see ini).
QByteArray iniFixture(const QString& name);

// Copies every file of the fixture folder tests/data/<folder> into `to`, made
// when missing.
void copyFixtureFolder(const QString& folder, const QString& to);

// Every file of the working directory with its size and time of change.
QStringList directoryListing();

// Dates every file of the working directory back, so that any rewrite shows.
void ageFiles();

} // namespace velorim::test
