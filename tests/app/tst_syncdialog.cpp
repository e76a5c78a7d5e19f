// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Synchronizace kalendáře" set up by typing and clicking as a user
// does, and the sync that then runs by itself after a change, against a real
// CalDAV server started here (Radicale on 127.0.0.1), its calendar read back
// with a client nobody here wrote (python3-caldav).
#include "Clock.h"
#include "KeyTyping.h"
#include "MainWindowFixture.h"
#include "Messages.h"
#include "ProgramRun.h"
#include "RadicaleServer.h"
#include "TestEnvironment.h"
#include "cli/CommandSheet.h"
#include "output/ShiftCalendar.h"
#include "planner/CodeEditor.h"
#include "planner/VacationPlannerWindow.h"
#include "security/CertificateTrust.h"
#include "security/PlainHttp.h"
#include "security/SecretStore.h"
#include "settingsdialog/SettingsDialog.h"
#include "sync/AutoSync.h"
#include "sync/SyncDialog.h"
#include "sync/SyncSetup.h"

#include <QComboBox>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSslCertificate>
#include <QTimer>
#include <QtTest>
#include <memory>

using namespace velorim::test;
using velorim::MainWindow;
using velorim::app::SyncDialog;
using namespace Qt::StringLiterals;

namespace {

const QString rota = QStringLiteral("Zkušební");
const QString crew = QStringLiteral("Směna A");
const QString serverCalendar = QStringLiteral("Směny na telefonu");
// The calendar the main window's sync keeps in step.
const QString phoneCalendar = QStringLiteral("Telefon");
// The moment the main window tests run at: the status bar's times are its.
const QDateTime testMoment(QDate(2024, 6, 1), QTime(12, 0));

// "<UID> <day>" of each shift of the rota from `fromYear` to `toYear`, sorted:
// the rota repeats every 366 days from New Year 2024 with a day shift on every
// 30th day of it.
QStringList rotaEvents(int fromYear, int toYear) {
    QStringList out;
    const QDate anchor(2024, 1, 1);
    for (QDate day(fromYear, 1, 1); day.year() <= toYear; day = day.addDays(1))
        if (anchor.daysTo(day) % 366 % 30 == 0)
            out << velorim::output::shiftEventUid(day, rota, crew) + u' ' +
                       day.toString(Qt::ISODate);
    out.sort();
    return out;
}

template <typename W> W* child(SyncDialog& d, const char* name) {
    W* w = d.findChild<W*>(QString::fromLatin1(name));
    if (!w) qWarning() << "no widget" << name;
    return w;
}

void typeInto(QWidget* w, const QString& text) {
    QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
    typeText(w, text);
}

// The main window on the rota and crew in the working directory (settings
// written for them), as the program starts.
std::unique_ptr<MainWindow> mainWindowOnRota() {
    writeFiles({{u"Nastaveni.dat"_s, ini(u"[Kalendář]\nPro podnik="_s + rota)},
                {rota + u"-2024.dat"_s, ini(u"[Nastavená Směna]\nSměna="_s + crew)}});
    auto w = std::make_unique<MainWindow>();
    if (!showWindow(*w)) qWarning("The main window did not come up");
    return w;
}

// Picks `item` of the drop-down `menu` of the window's menu bar with the mouse.
void chooseFromMenu(MainWindow& w, QMenu* menu, QAction* item) {
    QMenuBar* bar = w.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QTRY_VERIFY(menu->isVisible());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
}

// In "Dovolená › Plánovat", "Načti dovolenou", a click on day `day` of month
// `month` (a shift of the rota), "DO" chosen in its list, "Uložit a zavřít".
void planVacationDay(MainWindow& w, int month, int day) {
    const velorim::MainMenu menu = mainMenu(w);
    const bool opened = inModalWindow<velorim::VacationPlannerWindow>(
        [&] { chooseFromMenu(w, menu.vacationMenu, menu.planVacationAction); },
        [&](velorim::VacationPlannerWindow& f) {
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            QTest::mouseClick(f.loadPlanButton, Qt::LeftButton);
            const velorim::Grid& sheet = f.planView->grid();
            int column = -1;
            for (int c = 1; c < sheet.colCount() && column < 0; ++c)
                if (sheet.text(c, 2 * month - 1) == QString::number(day)) column = c;
            QVERIFY2(column > 0, "no planning day");
            velorim::GridView* view = f.planView;
            const QModelIndex cell = view->model()->index(2 * month, column);
            view->scrollTo(cell);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(cell).center());
            QComboBox* list = f.editor()->list();
            QVERIFY(list);
            const int index = list->findText(u"DO"_s);
            QVERIFY(index >= 0);
            // Down the open list to the code, Enter.
            QAbstractItemView* popup = list->view();
            QTRY_VERIFY(popup->isVisible());
            for (int i = 0; i < list->count() && popup->currentIndex().row() != index; ++i)
                QTest::keyClick(popup, Qt::Key_Down);
            QTest::keyClick(popup, Qt::Key_Return);
            QCOMPARE(sheet.text(column, 2 * month), u"DO"_s);
            QTest::mouseClick(f.saveAndCloseButton, Qt::LeftButton);
        });
    QVERIFY(opened);
}

// The automatic sync's line in the status bar; its tip holds the whole text.
QLabel* syncLabel(const MainWindow& w) {
    return partOf<QLabel>(w, "syncLabel");
}

// Every file under `folder` that holds `secret`.
QStringList filesHolding(const QString& folder, const QByteArray& secret) {
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(secret)) out << path;
    }
    return out;
}

} // namespace

class SyncDialogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<RadicaleServer> server;

    ProgramRun python(const QString& body, const QStringList& args = {}) const {
        return runPython(caldavScript(body),
                         QStringList{server->url().toString(), server->user(), server->password()} +
                             args);
    }

    // UID and first day of each event in the server's calendar of that name,
    // or what `fields` (Python over the event `v`) makes of each.
    QStringList serverEvents(const QString& name,
                             const QString& fields = u"str(v.uid.value) + ' ' + "
                                                     u"v.dtstart.value.isoformat()"_s) const {
        const ProgramRun r = python(QStringLiteral("out = []\n"
                                                   "for e in calendar(args[0]).events():\n"
                                                   "    v = e.vobject_instance.vevent\n"
                                                   "    out.append(%1)\n"
                                                   "print(json.dumps(out))\n")
                                        .arg(fields),
                                    {name});
        if (r.status != 0) qWarning() << r.err;
        QStringList out;
        for (const QJsonValue& v : QJsonDocument::fromJson(r.out.toUtf8()).array())
            out << v.toString();
        out.sort();
        return out;
    }

    // Fills in the server, user and password as a user does: the address,
    // Tab, the user, Tab, the password.
    void typeAccess(SyncDialog& d) {
        QLineEdit* address = child<QLineEdit>(d, "address");
        address->setFocus();
        typeInto(address, server->url().toString());
        QTest::keyClick(address, Qt::Key_Tab);
        QVERIFY(child<QLineEdit>(d, "user")->hasFocus());
        typeInto(QApplication::focusWidget(), server->user());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(child<QLineEdit>(d, "password")->hasFocus());
        typeInto(QApplication::focusWidget(), server->password());
    }

    // The access typed, then a new calendar of that name for the years up to
    // `toYear`, picked and typed as a user does.
    void typeNewCalendar(SyncDialog& d, const QString& name, int toYear) {
        typeAccess(d);
        QComboBox* calendars = child<QComboBox>(d, "calendar");
        calendars->setFocus();
        QTest::keyClick(calendars, Qt::Key_End);
        QCOMPARE(calendars->currentText(), QStringLiteral("Nový kalendář"));
        typeInto(child<QLineEdit>(d, "newCalendarName"), name);
        typeInto(child<QSpinBox>(d, "toYear"), QString::number(toYear));
    }

    // Answers each question box with the button of that text, as a user
    // would click it, while the timer lives; `question` gets its text.
    std::unique_ptr<QTimer> answerQuestions(const QString& button, QString& question) {
        auto timer = std::make_unique<QTimer>();
        connect(timer.get(), &QTimer::timeout, this, [button, &question] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            question = box->text();
            for (QAbstractButton* b : box->buttons())
                if (b->text() == button) QTest::mouseClick(b, Qt::LeftButton);
        });
        timer->start(20);
        return timer;
    }

    // Clicks the button and waits for the run it starts, if any, to end.
    static bool clickAndWait(SyncDialog& d, const char* button) {
        QSignalSpy finished(&d, &SyncDialog::runFinished);
        QTest::mouseClick(child<QPushButton>(d, button), Qt::LeftButton);
        return !d.isRunning() || finished.count() > 0 || finished.wait(60000);
    }

private slots:
    void initTestCase() {
        // No secret store on this bus: the password is kept in memory only.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/velorim-test-bus");
        // The automatic sync waits a tenth of a second after a change.
        qputenv("VELORIM_SYNC_DELAY_MS", "100");
        velorim::setMessageRecorder([](const QString& t) { qWarning() << "message:" << t; });
        freshWorkingDirectory();
        server = std::make_unique<RadicaleServer>();
        QVERIFY2(server->start(), qPrintable(server->log()));
        // A rota with a day shift every 30 days from New Year 2024: 13 shifts in 2024.
        QString pattern(366, u'-');
        for (int i = 0; i < pattern.size(); i += 30)
            pattern[i] = u'D';
        const ProgramRun add = runVelorim(
            {QStringLiteral("rota"), QStringLiteral("add"), QStringLiteral("--nazev"), rota,
             QStringLiteral("--delka"), QStringLiteral("366"), QStringLiteral("--pravidla"),
             QStringLiteral("Norvata"), QStringLiteral("--vzor"), crew + u'=' + pattern,
             QStringLiteral("--kotva"), QStringLiteral("2024-01-01")});
        QVERIFY2(add.status == 0, qPrintable(add.err));
        velorim::cli::registerCustomRotas();
        const ProgramRun make = python(
            QStringLiteral("client.principal().make_calendar(name=args[0])\n"), {serverCalendar});
        QVERIFY2(make.status == 0, qPrintable(make.err));
    }
    void cleanupTestCase() {
        server.reset();
        velorim::setMessageRecorder({});
    }

    // The user types the access, loads the server's calendars, picks the one
    // made for the phone, narrows the years to 2024 and synchronises: the
    // calendar holds the rota's 13 shifts of 2024, the set-up is kept, and
    // the password is in no file.
    void typedSetUp_synchronizesTheChosenCalendar() {
        SyncDialog d(rota, crew, 2024);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(child<QLineEdit>(d, "password")->echoMode(), QLineEdit::Password);
        QCOMPARE(child<QSpinBox>(d, "fromYear")->value(), 2024);
        QCOMPARE(child<QSpinBox>(d, "toYear")->value(), 2025);
        typeAccess(d);

        QVERIFY(clickAndWait(d, "loadCalendars"));
        QCOMPARE(child<QLabel>(d, "problems")->text(), QString());
        QComboBox* calendars = child<QComboBox>(d, "calendar");
        QCOMPARE(calendars->count(), 2); // the server's one and "Nový kalendář"
        QCOMPARE(calendars->currentText(), QStringLiteral("Nový kalendář"));
        calendars->setFocus();
        QTest::keyClick(calendars, Qt::Key_Up);
        QVERIFY2(calendars->currentText().startsWith(serverCalendar),
                 qPrintable(calendars->currentText()));
        QSpinBox* toYear = child<QSpinBox>(d, "toYear");
        toYear->setFocus();
        typeInto(toYear, QStringLiteral("2024"));
        QTest::keyClick(toYear, Qt::Key_Tab);
        QCOMPARE(toYear->value(), 2024);

        QVERIFY(clickAndWait(d, "synchronize"));
        QCOMPARE(child<QLabel>(d, "problems")->text(), QString());
        QCOMPARE(child<QLabel>(d, "result")->text(),
                 QStringLiteral("Vytvořeno 13, změněno 0, smazáno 0, beze změny 0"));
        QCOMPARE(child<QLabel>(d, "note")->text(), velorim::security::SecretStore::noStoreText());

        QCOMPARE(serverEvents(serverCalendar), rotaEvents(2024, 2024));

        const velorim::sync::SyncSetup saved = velorim::sync::readSyncSetup();
        QCOMPARE(saved.serverUrl, server->url().toString());
        QCOMPARE(saved.user, server->user());
        QVERIFY(saved.calendarUrl.startsWith(server->url().toString()));
        QCOMPARE(saved.calendarType, rota);
        QCOMPARE(saved.crew, crew);
        QCOMPARE(saved.fromYear, 2024);
        QCOMPARE(saved.toYear, 2024);
        QVERIFY(QFile::exists(velorim::sync::SyncSetupFileName));

        const QByteArray secret = server->password().toUtf8();
        QCOMPARE(filesHolding(QDir::currentPath(), secret), QStringList());
        QCOMPARE(filesHolding(qEnvironmentVariable("HOME"), secret), QStringList());

        // Again: nothing to send.
        const int puts = server->requestCount(QStringLiteral("PUT"));
        QVERIFY(clickAndWait(d, "synchronize"));
        QCOMPARE(child<QLabel>(d, "result")->text(),
                 QStringLiteral("Vytvořeno 0, změněno 0, smazáno 0, beze změny 13"));
        QCOMPARE(server->requestCount(QStringLiteral("PUT")), puts);
    }

    // What stops a load or a sync is said in one Czech line, the password in
    // none of them; nothing is saved.
    void refused_saysWhy_data() {
        QTest::addColumn<QString>("address"); // %1: the server's
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("toYear");
        QTest::addColumn<QByteArray>("button");
        QTest::addColumn<QString>("problem"); // %1: the server's host and port, %2: the user
        QTest::newRow("wrong password")
            << u"%1"_s << u"Špatné heslo"_s << 2024 << QByteArray("loadCalendars")
            << u"Server %1 nepřijal jméno nebo heslo uživatele %2 (401 "_s;
        QTest::newRow("neither http nor https")
            << u"ftp://127.0.0.1/"_s << u"Tajné heslo 2"_s << 2024 << QByteArray("loadCalendars")
            << u"Adresa serveru ftp://127.0.0.1/ nezačíná https:// ani http://."_s;
        QTest::newRow("101 years")
            << u"%1"_s << u"Tajné heslo 2"_s << 2124 << QByteArray("synchronize")
            << u"Synchronizovat lze nejvýš 100 let."_s;
    }
    void refused_saysWhy() {
        QFETCH(QString, address);
        QFETCH(QString, password);
        QFETCH(int, toYear);
        QFETCH(QByteArray, button);
        QFETCH(QString, problem);
        const QByteArray setupBefore = fileContents(velorim::sync::SyncSetupFileName);
        SyncDialog d(rota, crew, 2024);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QLineEdit* field = child<QLineEdit>(d, "address");
        typeInto(field, address.replace(u"%1"_s, server->url().toString()));
        typeInto(child<QLineEdit>(d, "user"), server->user());
        typeInto(child<QLineEdit>(d, "password"), password);
        typeInto(child<QSpinBox>(d, "toYear"), QString::number(toYear));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(clickAndWait(d, button.constData()));
        const QString shown = child<QLabel>(d, "problems")->text();
        const QString server = QStringLiteral("127.0.0.1:%1").arg(this->server->url().port());
        problem.replace(u"%1"_s, server).replace(u"%2"_s, this->server->user());
        QVERIFY2(shown.startsWith(problem), qPrintable(shown));
        QVERIFY(!shown.contains(password));
        QCOMPARE(fileContents(velorim::sync::SyncSetupFileName), setupBefore);
    }

    // A home server's certificate no system trusts: the window names its
    // fingerprint and asks; the user answers "Ano", the certificate is pinned
    // and the calendars are loaded on the same click.
    void untrustedCertificate_trustedByTheUser_isPinnedAndUsed() {
        RadicaleServer https(RadicaleServer::Transport::Https);
        QVERIFY2(https.start(), qPrintable(https.log()));
        const QList<QSslCertificate> certificates =
            QSslCertificate::fromPath(https.certificatePath());
        QCOMPARE(certificates.size(), 1);
        const QString fingerprint = velorim::security::certificateFingerprint(certificates[0]);

        SyncDialog d(rota, crew, 2024);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        typeInto(child<QLineEdit>(d, "address"), https.url().toString());
        typeInto(child<QLineEdit>(d, "user"), https.user());
        typeInto(child<QLineEdit>(d, "password"), https.password());

        QString question;
        {
            const std::unique_ptr<QTimer> answer = answerQuestions(u"Ano"_s, question);
            QVERIFY(clickAndWait(d, "loadCalendars"));
        }
        QVERIFY2(question.contains(fingerprint), qPrintable(question));
        // Loaded: the user has no calendar on that server yet.
        QCOMPARE(child<QLabel>(d, "problems")->text(),
                 u"Server nenabízí žádný kalendář; založte nový."_s);
        QCOMPARE(velorim::security::CertificateTrust().pinnedFingerprint(u"127.0.0.1"_s,
                                                                         https.url().port()),
                 fingerprint);
    }

    // Plain http to another computer is used only after the warning that the
    // password travels in the clear; "Ne" leaves it unused.
    void plainHttpElsewhere_warnsFirst() {
        const QString address = u"http://192.0.2.7/dav/"_s; // never contacted
        SyncDialog d(rota, crew, 2024);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        typeInto(child<QLineEdit>(d, "address"), address);
        QString question;
        {
            const std::unique_ptr<QTimer> answer = answerQuestions(u"Ne"_s, question);
            QTest::mouseClick(child<QPushButton>(d, "loadCalendars"), Qt::LeftButton);
        }
        QCOMPARE(question, velorim::security::clearTextWarning(QUrl(address)));
        QVERIFY(!d.isRunning());
        QCOMPARE(child<QLabel>(d, "problems")->text(), QString());
    }

    // A sync cancelled halfway (here as soon as the first answer is in)
    // leaves a calendar the next sync completes: each shift once, the new
    // calendar made once and found again by its name.
    void cancelledHalfway_nextSyncCompletesTheCalendar() {
        const QString name = QStringLiteral("Zrušená");
        SyncDialog d(rota, crew, 2024);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        typeNewCalendar(d, name, 2031);

        QProgressBar* progress = child<QProgressBar>(d, "progress");
        QPushButton* cancel = child<QPushButton>(d, "cancel");
        QObject::connect(progress, &QProgressBar::valueChanged, cancel, [progress, cancel] {
            if (progress->value() > 0 && cancel->isEnabled())
                QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QVERIFY(clickAndWait(d, "synchronize"));
        QCOMPARE(child<QLabel>(d, "problems")->text(),
                 QStringLiteral("Synchronizace byla zrušena."));
        const QStringList expected = rotaEvents(2024, 2031);
        const QStringList cut = serverEvents(name);
        QVERIFY2(!cut.isEmpty() && cut.size() < expected.size(), qPrintable(cut.join(u',')));

        QObject::disconnect(progress, nullptr, cancel, nullptr);
        QVERIFY(clickAndWait(d, "synchronize"));
        QCOMPARE(child<QLabel>(d, "problems")->text(), QString());
        QCOMPARE(serverEvents(name), expected);
        const QStringList counts = child<QLabel>(d, "result")->text().split(u',');
        QCOMPARE(counts.size(), 4);
        QCOMPARE(counts[1].trimmed(), QStringLiteral("změněno 0"));
        QCOMPARE(counts[2].trimmed(), QStringLiteral("smazáno 0"));
        const int created = counts[0].section(u' ', -1).toInt();
        const int unchanged = counts[3].section(u' ', -1).toInt();
        QVERIFY(created > 0);
        QCOMPARE(created + unchanged, int(expected.size()));
    }

    // Set up once in the window the main window's menu opens, the sync
    // follows a vacation day saved in the planner by itself: the status bar
    // says so, and the server holds that day as vacation.
    void savedPlan_isSynchronizedByItself() {
        velorim::setFixedDateTime(testMoment);
        const auto restoreClock = qScopeGuard([] { velorim::setFixedDateTime(QDateTime()); });
        const std::unique_ptr<MainWindow> w = mainWindowOnRota();
        const velorim::MainMenu menu = mainMenu(*w);
        const bool opened = inModalWindow<SyncDialog>(
            [&] { chooseFromMenu(*w, menu.exportMenu, menu.syncAction); },
            [&](SyncDialog& d) {
                QVERIFY(QTest::qWaitForWindowExposed(&d));
                typeNewCalendar(d, phoneCalendar, 2024);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QVERIFY(clickAndWait(d, "synchronize"));
                QCOMPARE(child<QLabel>(d, "problems")->text(), QString());
                QCOMPARE(child<QLabel>(d, "result")->text(),
                         QStringLiteral("Vytvořeno 13, změněno 0, smazáno 0, beze změny 0"));
                QTest::keyClick(&d, Qt::Key_Escape);
            });
        QVERIFY(opened);
        QCOMPARE(syncLabel(*w)->toolTip(), QString()); // nothing ran by itself yet

        // 1 March 2024 is a shift of the rota: it becomes a vacation day.
        planVacationDay(*w, 3, 1);
        QTRY_COMPARE_WITH_TIMEOUT(syncLabel(*w)->toolTip(),
                                  u"Kalendář synchronizován v 12:00: Vytvořeno 0, změněno 1, "
                                  u"smazáno 0, beze změny 12"_s,
                                  30000);
        // On the screen as far as it fits, whole in the tip.
        QVERIFY2(syncLabel(*w)->text().startsWith(u"Kalendář synchronizován v 12:00"_s),
                 qPrintable(syncLabel(*w)->text()));
        const QStringList days = serverEvents(phoneCalendar, u"v.dtstart.value.isoformat() + "
                                                             u"' ' + str(v.summary.value)"_s);
        QCOMPARE(days.size(), 13);
        QVERIFY2(days.contains(u"2024-03-01 Dovolená (DO)"_s), qPrintable(days.join(u',')));
        QVERIFY(!velorim::sync::readSyncSetup().pending);
    }

    // A run that cannot reach the server says why in the status bar and
    // leaves the change pending; the next start of the program sends it.
    void serverStopped_saysWhy_nextStartSends() {
        velorim::setFixedDateTime(testMoment);
        const auto restoreClock = qScopeGuard([] { velorim::setFixedDateTime(QDateTime()); });
        std::unique_ptr<MainWindow> w = mainWindowOnRota();
        server->stop();
        const auto restart = qScopeGuard([this] { server->start(); });
        planVacationDay(*w, 3, 31); // 31 March 2024 is a shift too, 1 March stays vacation
        QTRY_COMPARE_WITH_TIMEOUT(
            syncLabel(*w)->toolTip(),
            u"Synchronizace kalendáře v 12:00 selhala: Server 127.0.0.1:%1 odmítl spojení."_s.arg(
                server->url().port()),
            30000);
        QVERIFY(velorim::sync::readSyncSetup().pending);

        QVERIFY2(server->start(), qPrintable(server->log()));
        w.reset();
        w = mainWindowOnRota();
        QTRY_COMPARE_WITH_TIMEOUT(syncLabel(*w)->toolTip(),
                                  u"Kalendář synchronizován v 12:00: Vytvořeno 0, změněno 1, "
                                  u"smazáno 0, beze změny 12"_s,
                                  30000);
        const QStringList days = serverEvents(phoneCalendar, u"v.dtstart.value.isoformat() + "
                                                             u"' ' + str(v.summary.value)"_s);
        QVERIFY2(days.contains(u"2024-03-31 Dovolená (DO)"_s), qPrintable(days.join(u',')));
        QVERIFY2(days.contains(u"2024-03-01 Dovolená (DO)"_s), qPrintable(days.join(u',')));
        QVERIFY(!velorim::sync::readSyncSetup().pending);
    }

    // Settings saved in "Nastavení" are followed by a sync of their own; with
    // the shifts as they were, it finds nothing to send.
    void settingsSaved_areFollowedByASync() {
        velorim::setFixedDateTime(testMoment);
        const auto restoreClock = qScopeGuard([] { velorim::setFixedDateTime(QDateTime()); });
        const std::unique_ptr<MainWindow> w = mainWindowOnRota();
        const int puts = server->requestCount(u"PUT"_s);
        const bool opened = inModalWindow<velorim::SettingsDialog>(
            [&] {
                QMenuBar* bar = w->menuBar();
                QTest::mouseClick(bar, Qt::LeftButton, {},
                                  bar->actionGeometry(mainMenu(*w).settingsAction).center());
            },
            [&](velorim::SettingsDialog& d) {
                auto* bar = d.findChild<QMenuBar*>(u"mainMenu"_s);
                QVERIFY(bar);
                auto* save = d.findChild<QAction*>(u"saveAndCloseAction"_s);
                QVERIFY(save);
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(save).center());
            });
        QVERIFY(opened);
        QTRY_COMPARE_WITH_TIMEOUT(syncLabel(*w)->toolTip(),
                                  u"Kalendář synchronizován v 12:00: Vytvořeno 0, změněno 0, "
                                  u"smazáno 0, beze změny 13"_s,
                                  30000);
        QCOMPARE(server->requestCount(u"PUT"_s), puts);
    }

    // Only a change of what the set-up synchronises (its type, crew and
    // years), said by a file's writer or by the main window showing another
    // sheet, leaves a run pending. No run starts here: the wait is an hour.
    void change_pendingOnlyWhenItTouchesTheSynchronisedEvents_data() {
        QTest::addColumn<bool>("shown"); // the main window shows it; else a writer says it
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("crew");
        QTest::addColumn<int>("year");
        QTest::addColumn<bool>("pending");
        QTest::newRow("any file") << false << QString() << QString() << 0 << true;
        QTest::newRow("its plan") << false << rota << crew << 2024 << true;
        QTest::newRow("its crew's roster") << false << QString() << crew << 2024 << true;
        QTest::newRow("another crew") << false << rota << u"Směna B"_s << 2024 << false;
        QTest::newRow("another type") << false << u"Norvata"_s << QString() << 0 << false;
        QTest::newRow("a year outside") << false << QString() << crew << 2026 << false;
        QTest::newRow("its sheet shown") << true << rota << crew << 2025 << true;
        QTest::newRow("another sheet shown") << true << rota << u"Směna B"_s << 2025 << false;
    }
    void change_pendingOnlyWhenItTouchesTheSynchronisedEvents() {
        QFETCH(bool, shown);
        QFETCH(QString, type);
        QFETCH(QString, crew);
        QFETCH(int, year);
        QFETCH(bool, pending);
        freshWorkingDirectory();
        velorim::sync::SyncSetup setup;
        setup.serverUrl = u"http://127.0.0.1:9/"_s;
        setup.calendarUrl = u"http://127.0.0.1:9/anna/telefon/"_s;
        setup.calendarType = rota;
        setup.crew = ::crew;
        setup.fromYear = 2024;
        setup.toYear = 2025;
        velorim::sync::writeSyncSetup(setup);

        velorim::app::AutoSync sync(nullptr, 3600 * 1000);
        if (shown) {
            sync.followSheet(rota, ::crew, 2024); // the sheet at start-up counts for nothing
            QVERIFY(!velorim::sync::readSyncSetup().pending);
            sync.followSheet(type, crew, year);
        } else {
            velorim::app::noteEventSourceChange({type, crew, year});
        }
        QCOMPARE(velorim::sync::readSyncSetup().pending, pending);
        QVERIFY(!sync.isRunning());
    }

    // What the automatic run cannot settle by itself it leaves to the sync
    // window, saying so: no password stored for the user (nothing is sent),
    // and a certificate the user has not trusted (named by its fingerprint,
    // not pinned). The change stays pending either way.
    void automaticRun_asksNothing_saysWhy_data() {
        QTest::addColumn<bool>("https");
        QTest::newRow("no password") << false;
        QTest::newRow("untrusted certificate") << true;
    }
    void automaticRun_asksNothing_saysWhy() {
        QFETCH(bool, https);
        freshWorkingDirectory();
        RadicaleServer tls(RadicaleServer::Transport::Https);
        if (https) QVERIFY2(tls.start(), qPrintable(tls.log()));
        const QUrl address = https ? tls.url() : server->url();
        const QString user = https ? tls.user() : u"nikdo"_s; // nobody with a stored password
        if (https) {
            velorim::security::SecretStore store;
            QCOMPARE(store.writePasswordAndWait(address, user, tls.password()).outcome,
                     velorim::security::SecretStore::Outcome::Done);
        }
        velorim::sync::SyncSetup setup;
        setup.serverUrl = address.toString();
        setup.user = user;
        setup.calendarUrl = address.toString() + user + u"/telefon/"_s;
        setup.calendarType = rota;
        setup.crew = crew;
        setup.fromYear = setup.toYear = 2024;
        setup.pending = true;
        velorim::sync::writeSyncSetup(setup);
        const int requests = server->requestCount(u"PROPFIND"_s);

        velorim::app::AutoSync sync(nullptr, 0);
        sync.start();
        QTRY_VERIFY_WITH_TIMEOUT(!sync.statusText().isEmpty(), 15000);
        if (https) {
            const QString fingerprint = velorim::security::certificateFingerprint(
                QSslCertificate::fromPath(tls.certificatePath()).value(0));
            QVERIFY2(sync.statusText().contains(fingerprint), qPrintable(sync.statusText()));
            QVERIFY2(sync.statusText().endsWith(
                         u"Potvrdit ho lze v okně Export › Synchronizace kalendáře…"_s),
                     qPrintable(sync.statusText()));
            QCOMPARE(velorim::security::CertificateTrust().pinnedFingerprint(u"127.0.0.1"_s,
                                                                             tls.url().port()),
                     QString());
        } else {
            QCOMPARE(sync.statusText(),
                     u"Kalendář nelze synchronizovat: chybí heslo. Zadejte ho v okně "
                     u"Export › Synchronizace kalendáře…"_s);
            QCOMPARE(server->requestCount(u"PROPFIND"_s), requests);
        }
        QVERIFY(velorim::sync::readSyncSetup().pending);
    }
};

VELORIM_TEST_MAIN_GUI(SyncDialogTest)
#include "tst_syncdialog.moc"
