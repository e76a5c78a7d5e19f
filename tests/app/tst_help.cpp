// SPDX-License-Identifier: GPL-3.0-or-later
// The menu "Informace": the two help commands open the help with the
// desktop's programs (a recorder stands in for the desktop), the about box,
// and the help files the build makes from their one source.

#include "ProgramRun.h"
#include "TestEnvironment.h"
#include "WindowTestBase.h"

#include "WebLinks.h"
#include "help/AboutDialog.h"
#include "help/AboutWidgets.h"
#include "help/HelpCommands.h"
#include "mainwindow/MainWindow.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

using namespace velorim;
using namespace velorim::test;

// Tests the help menu and the about box against one shared main window. initTestCase installs
// recorders that collect the files the desktop is asked to open and the messages shown, and sends
// web pages to browsed. It also points XDG_DATA_DIRS at a folder of the test's own, so only
// folders the test controls count as installed ones. Before each test, init clears these records
// and deletes the installed help folder, so each row sees only the help files it writes itself.
// The last test reads the HTML and PDF help from the build folder and checks the PDF with the
// external pdftotext and pdfinfo tools.
class TestHelp : public WindowTestBase {
    Q_OBJECT

    QList<QUrl> browsed; // web pages handed to the browser
    // Made once in initTestCase and destroyed in cleanupTestCase, before the recorders and the web
    // page opener are removed.
    std::unique_ptr<MainWindow> mainWindow;
    QString dataHome; // $XDG_DATA_HOME/velorim: an installed help folder

private slots:
    void initTestCase() {
        installRecorders();
        setWebPageOpener([this](const QUrl& url) { browsed << url; });
        // Only the test's own folders count as installed ones.
        qputenv("XDG_DATA_DIRS", QFile::encodeName(testRoot() + QStringLiteral("/nodata")));
        // The velorim folder under the test's XDG_DATA_HOME. For example,
        // XDG_DATA_HOME=/tmp/t/data gives /tmp/t/data/velorim, which installedHelpFolders is
        // expected to list.
        dataHome = QString::fromLocal8Bit(qgetenv("XDG_DATA_HOME")) + QStringLiteral("/velorim");
        // Runs before the window is built, so the window's own working directory is this first
        // folder; each help row later switches to a new one.
        freshWorkingDirectory();
        mainWindow = std::make_unique<MainWindow>();
    }
    void cleanupTestCase() {
        mainWindow.reset();
        removeRecorders();
        setWebPageOpener({});
    }
    void init() {
        clearRecords();
        browsed.clear();
        // Without this, a help file written by an earlier "installed" row would make a later
        // "none" or "working directory" row open the wrong file.
        QDir(dataHome).removeRecursively();
    }

    void helpCommands_openTheWorkingDirectorysHelpFirst_data() {
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("inWorkingDirectory");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("expected"); // "work", "installed" or "" for nothing
        // Each of the four placements runs once for the page and once for the PDF, eight rows in
        // all. For example, "PDF: installed" writes Velorim.pdf only in dataHome and expects
        // exactly dataHome/Velorim.pdf to be opened.
        for (const bool pdf : {false, true}) {
            const char* kind = pdf ? "PDF: " : "page: ";
            QTest::addRow("%sboth", kind) << pdf << true << true << "work";
            QTest::addRow("%sworking directory", kind) << pdf << true << false << "work";
            QTest::addRow("%sinstalled", kind) << pdf << false << true << "installed";
            QTest::addRow("%snone", kind) << pdf << false << false << "";
        }
    }
    void helpCommands_openTheWorkingDirectorysHelpFirst() {
        QFETCH(bool, pdf);
        QFETCH(bool, inWorkingDirectory);
        QFETCH(bool, installed);
        QFETCH(QString, expected);
        const QString name = pdf ? QStringLiteral("Velorim.pdf") : QStringLiteral("Velorim.html");
        // The main window started in another folder: the help is looked for
        // in the working directory of the moment.
        const QString work = freshWorkingDirectory();
        // Checks that the window's recorded working directory differs from the new one, so a pass
        // shows the lookup used the current folder rather than the one the window started in.
        QVERIFY(mainWindow->document().workingDir() != work);
        if (inWorkingDirectory) writeFileAt(work + u'/' + name, "help");
        if (installed) writeFileAt(dataHome + u'/' + name, "help");
        // The other form of the help never stands in for the one asked for.
        writeFileAt(work + u'/' +
                        (pdf ? QStringLiteral("Velorim.html") : QStringLiteral("Velorim.pdf")),
                    "help");

        if (pdf)
            openHelpPdf(mainWindow.get());
        else
            openHelp(mainWindow.get());

        // For the "none" rows the folder is never used, because the expected list is empty.
        const QString folder = expected == u"work" ? work : dataHome;
        QCOMPARE(opened, expected.isEmpty() ? QStringList() : QStringList{folder + u'/' + name});
        // Even when no help file exists, the commands must not show a message.
        QCOMPARE(messages, QStringList());
    }

    void installedHelpFolders_putTheProgramsOwnFolderFirst() {
        const QStringList folders = installedHelpFolders();
        // At least two folders: the one beside the program and the user's data folder.
        QVERIFY(folders.size() >= 2);
        // cleanPath folds the "..". For example, a program in /opt/v/bin gives
        // /opt/v/share/velorim.
        QCOMPARE(folders[0], QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                             QStringLiteral("/../share/velorim")));
        QVERIFY(folders.contains(dataHome));
    }

    void aboutBox_hasNoTitleBar_andClosesWithItsButton() {
        const auto about = createAboutDialog(mainWindow.get());
        QVERIFY(about->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(about->windowTitle(), QStringLiteral("O programu"));
        QCOMPARE(about->size(), QSize(AboutDialog::DesignWidth, AboutDialog::DesignHeight));
        QCOMPARE(about->programNameLabel->text(), QStringLiteral("Velorim"));
        QCOMPARE(about->programNameLabel->font().pixelSize(), 19);
        QVERIFY(about->versionLabel->text().contains(
            QRegularExpression(QStringLiteral("verze \\d+\\.\\d+"))));
        QCOMPARE(about->closeButton->text(), QStringLiteral("Zavřít"));
        about->show();
        QVERIFY(about->isVisible());
        about->closeButton->click();
        QVERIFY(!about->isVisible());
    }

    void aboutBox_link_opensTheWebPage() {
        const auto about = createAboutDialog(mainWindow.get());
        QVERIFY(about->webPageLabel->text().startsWith(QStringLiteral("Stránky programu<br>")));
        const QUrl page(QString::fromLatin1(AboutDialog::WebPage));
        QVERIFY(about->webPageLabel->text().contains(page.toString()));
        // Emitting the signal stands for a click on the link. The page must reach the web page
        // opener, not the desktop's file opener checked below.
        emit about->webPageLabel->linkActivated(page.toString());
        QCOMPARE(browsed, QList<QUrl>{page});
        QCOMPARE(opened, QStringList());
    }

    // ---- the help files the build makes ---------------------------------------

    // Every heading of the page is in the PDF as searchable text: both come
    // from the one source.
    void builtHelp_pdfCarriesEveryHeadingOfThePage() {
        QFile page(QStringLiteral(VELORIM_HELP_DIR "/Velorim.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        QStringList headings;
        // The lazy match together with DotMatchesEverythingOption takes each h1 or h2 on its own,
        // even when it spans lines. Stripping inner tags and simplifying then turns
        // "<h2>Záloha\n<em>dat</em></h2>" into "Záloha dat".
        const QRegularExpression heading(QStringLiteral("<h[12][^>]*>(.*?)</h[12]>"),
                                         QRegularExpression::DotMatchesEverythingOption);
        for (auto it = heading.globalMatch(html); it.hasNext();) {
            QString text = it.next().captured(1);
            text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
            headings << text.simplified();
        }
        // A guide to every window of the program.
        for (const char* window :
             {"Hlavní okno", "Nastavení", "Vlastní turnusy", "Plánování dovolené", "Přehled týmu",
              "Báňská záchranná služba", "Export a tisk", "Záloha dat", "Obnova dat",
              "Odstranit data", "O programu"})
            QVERIFY2(headings.contains(QString::fromUtf8(window)), window);

        // The "-" argument makes pdftotext write its text to standard output, which ProgramRun
        // collects in out.
        const ProgramRun toText =
            runProgram(QStringLiteral("pdftotext"),
                       {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                        QStringLiteral(VELORIM_HELP_DIR "/Velorim.pdf"), QStringLiteral("-")});
        QCOMPARE(toText.status, 0);
        // Simplifying merges the PDF's line breaks and spacing the same way the headings were
        // simplified, so a heading split across lines still matches.
        const QString pdfText = toText.out.simplified();
        QVERIFY(!pdfText.isEmpty());
        for (const QString& h : std::as_const(headings))
            QVERIFY2(pdfText.contains(h), qPrintable(h));

        const ProgramRun pdfinfo = runProgram(QStringLiteral("pdfinfo"),
                                              {QStringLiteral(VELORIM_HELP_DIR "/Velorim.pdf")});
        QCOMPARE(pdfinfo.status, 0);
        const QString& info = pdfinfo.out;
        // The document title is expected in pdfinfo's output.
        QVERIFY(info.contains(QStringLiteral("Velorim – nápověda")));
        const QRegularExpressionMatch pages =
            QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
        QVERIFY(pages.hasMatch());
        // The match reads the number after "Pages:", for example "Pages: 12" gives 12, which must
        // be at least 8.
        QVERIFY(pages.captured(1).toInt() >= 8);
    }
};

VELORIM_TEST_MAIN_GUI(TestHelp)
#include "tst_help.moc"
