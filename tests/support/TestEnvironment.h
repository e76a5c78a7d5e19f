// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velorim::test {

// Points the working directory, HOME and the XDG folders at a fresh temporary
// folder for the whole test program, so no test touches the real desktop or
// the developer's data. Create it before the QApplication and keep it until
// the application is gone: it removes the folder with all that the tests left
// in it, also folders a test made unreadable.
class TestEnvironment {
public:
    TestEnvironment();
    ~TestEnvironment();
    TestEnvironment(const TestEnvironment&) = delete;
    TestEnvironment& operator=(const TestEnvironment&) = delete;
};

// The temporary folder of this run (the working directory at start).
QString testRoot();

// Changes to a new empty working directory under testRoot() and returns it.
QString freshWorkingDirectory();

// Writes bytes to a file of the current working directory.
void writeFile(const QString& name, const QByteArray& bytes);
QByteArray readFile(const QString& name);

// Writes bytes to any path, creating its folders.
void writeFileAt(const QString& path, const QByteArray& bytes);
// The bytes of a file anywhere, or "<missing>" when it cannot be read.
QByteArray fileContents(const QString& path);

} // namespace velorim::test

// Like QTEST_MAIN / QTEST_GUILESS_MAIN, with the test environment set up first.
#define VELORIM_TEST_MAIN_IMPL(TestObject, AppClass, Include)                                      \
    int main(int argc, char** argv) {                                                              \
        const velorim::test::TestEnvironment environment;                                          \
        AppClass app(argc, argv);                                                                  \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

#define VELORIM_TEST_MAIN_CORE(TestObject) VELORIM_TEST_MAIN_IMPL(TestObject, QCoreApplication, 0)
#define VELORIM_TEST_MAIN_GUI(TestObject) VELORIM_TEST_MAIN_IMPL(TestObject, QApplication, 0)
