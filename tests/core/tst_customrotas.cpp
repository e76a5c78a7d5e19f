// SPDX-License-Identifier: GPL-3.0-or-later
// Custom rotas: the checks of a rota, the file "Turnusy.dat", and a copy of a
// built-in type that gives the same rotas.
#include "TestEnvironment.h"
#include "UserError.h"
#include "calendar/Catalogue.h"
#include "calendar/CrewOffer.h"
#include "calendar/CustomRotas.h"
#include "calendar/YearSheet.h"
#include "settings/Cp1250.h"
#include "settings/DialogSettings.h"
#include "settings/IniFile.h"
#include "vacation/Funds.h"

#include <QStringEncoder>
#include <QtTest>
#include <sys/stat.h>

using namespace velorim;
using namespace velorim::calendar;

namespace {

// 28 characters, the same as validRota's cycle of 28, so this pattern passes the length check.
const QString Norvata28 = QStringLiteral("NN  DDD  NN   DD  NNN  DD   ");

// A rota that passes customRotaProblem with an empty message. Its anchor is left at the default,
// which the file test shows is written as 2021-01-04.
CustomRota validRota() {
    CustomRota r;
    r.name = QStringLiteral("Můj turnus");
    r.cycle = 28;
    r.rulesAs = QStringLiteral("Norvata");
    r.patterns = {{QStringLiteral("Směna A"), Norvata28}};
    return r;
}

// A custom rota that copies a built-in type, its firm name and caption too.
CustomRota copyOf(const CalendarType& t) {
    CustomRota r;
    r.name = QStringLiteral("Kopie ") + QString::fromUtf8(t.name);
    r.firmName = QString::fromUtf8(t.firm);
    r.sidebarCaption = QString::fromUtf8(t.sidebar);
    r.cycle = t.cycle;
    r.rulesAs = QString::fromUtf8(t.name);
    for (const CrewPattern& p : t.crews)
        r.patterns.push_back({QString::fromUtf8(p.crew), QString::fromUtf8(p.pattern)});
    return r;
}

// Everything a cell shows.
bool sameCell(const Grid& a, const Grid& b, int c, int r) {
    return a.text(c, r) == b.text(c, r) && a.color(c, r) == b.color(c, r) &&
           a.colorTo(c, r) == b.colorTo(c, r) && a.fontColor(c, r) == b.fontColor(c, r) &&
           a.fontStyle(c, r) == b.fontStyle(c, r) && a.accent(c, r) == b.accent(c, r) &&
           a.balloonAt(c, r) == b.balloonAt(c, r);
}

} // namespace

// Registers CustomRota so it can be used as a QTest data column in problem_data.
Q_DECLARE_METATYPE(velorim::calendar::CustomRota)

class CustomRotasTest : public QObject {
    Q_OBJECT

private slots:
    // Each test starts in an empty working directory, so Turnusy.dat is absent unless the test
    // writes it.
    void init() { test::freshWorkingDirectory(); }
    // Custom rotas set by one test are cleared, so they cannot change the calendar types that
    // later tests see.
    void cleanup() { setCustomRotas({}); }

    void problem_data() {
        QTest::addColumn<CustomRota>("rota");
        QTest::addColumn<QString>("expected");
        // Each row starts from validRota and makes one change, so the expected message is about
        // that one fault only.
        const auto row = [](const char* tag, auto change, const char* expected) {
            CustomRota r = validRota();
            change(r);
            QTest::newRow(tag) << r << QString::fromUtf8(expected);
        };
        row(
            "valid", [](CustomRota&) {}, "");
        // Both lowest limits pass. Cycle 1 with the 28-character pattern also shows that a pattern
        // longer than its cycle is accepted.
        row(
            "first and last anchor, shortest and longest cycle",
            [](CustomRota& r) {
                r.anchor = QDate(1, 1, 1);
                r.cycle = 1;
            },
            "");
        // A pattern of 366 spaces fills the longest cycle, so a space is an allowed day character
        // and a pattern of free days only is accepted.
        row(
            "last anchor, longest cycle",
            [](CustomRota& r) {
                r.anchor = QDate(9999, 12, 31);
                r.cycle = 366;
                r.patterns = {{QStringLiteral("Denní B"), QString(366, u' ')}};
            },
            "");
        row(
            "empty name", [](CustomRota& r) { r.name.clear(); }, "Název nesmí být prázdný.");
        // Built-in names are refused in any case, and the message gives the built-in type's own
        // spelling, as "obdenky" in the next row shows.
        row(
            "built-in name", [](CustomRota& r) { r.name = QStringLiteral("Norvata"); },
            "„Norvata“ je název vestavěného typu kalendáře.");
        row(
            "built-in name in other case",
            [](CustomRota& r) { r.name = QStringLiteral("obdenky"); },
            "„Obdenky“ je název vestavěného typu kalendáře.");
        row(
            "slash", [](CustomRota& r) { r.name = QStringLiteral("A/B"); },
            "Název nesmí obsahovat znak „/“.");
        row(
            "quote", [](CustomRota& r) { r.name = QStringLiteral("A\"B"); },
            "Název nesmí obsahovat znak „\"“.");
        row(
            "bracket", [](CustomRota& r) { r.name = QStringLiteral("A]"); },
            "Název nesmí obsahovat znak „]“.");
        row(
            "leading space", [](CustomRota& r) { r.name = QStringLiteral(" A"); },
            "Název nesmí začínat ani končit mezerou.");
        row(
            "trailing space", [](CustomRota& r) { r.name = QStringLiteral("A "); },
            "Název nesmí začínat ani končit mezerou.");
        row(
            "tab", [](CustomRota& r) { r.name = QStringLiteral("A\tB"); },
            "Název nesmí obsahovat řídicí znak.");
        // The name must fit Windows-1250, the encoding the rota file is written in; the message
        // quotes the first character that does not fit.
        row(
            "outside the code page", [](CustomRota& r) { r.name = QStringLiteral("A☃"); },
            "Název obsahuje znak „☃“, který nelze uložit v kódování Windows-1250.");
        // 101 characters is one over the limit of 100.
        row(
            "long name", [](CustomRota& r) { r.name = QString(101, u'x'); },
            "Název smí mít nejvýše 100 znaků.");
        // The data files of "Norvata-dovolena" would be named as Norvata's
        // vacation plans ("Norvata-dovolena-2024.dat"); those of "dovolena-2024"
        // as send files of 2024; ".." becomes "__" in a file name.
        const char* vacationEnding = "Název nesmí končit „-dovolena“: jeho datové soubory by se "
                                     "jmenovaly jako plány dovolené jiného typu kalendáře.";
        const char* twoDots = "Název nesmí obsahovat dvě tečky za sebou („..“): v názvech "
                              "datových souborů se nahrazují a turnus by sdílel soubory s jiným.";
        row(
            "vacation plan ending",
            [](CustomRota& r) { r.name = QStringLiteral("Norvata-dovolena"); }, vacationEnding);
        // The ending check ignores case, so "DOVOLENA" is refused just like "dovolena".
        row(
            "vacation plan ending in capitals",
            [](CustomRota& r) { r.name = QStringLiteral("Můj-DOVOLENA"); }, vacationEnding);
        const char* sendFile = "Název nesmí začínat „dovolena-“ a číslem: tak se jmenují soubory "
                               "k odeslání s plánem dovolené.";
        row(
            "send file name", [](CustomRota& r) { r.name = QStringLiteral("dovolena-2024"); },
            sendFile);
        // Only the start is checked here: a digit after "dovolena-" is refused even with more text
        // after it, and case is ignored.
        row(
            "send file start", [](CustomRota& r) { r.name = QStringLiteral("Dovolena-2024-A"); },
            sendFile);
        row(
            "dot", [](CustomRota& r) { r.name = QStringLiteral("."); },
            "Název nesmí být „.“: znamená složku.");
        row(
            "two dots", [](CustomRota& r) { r.name = QStringLiteral(".."); }, twoDots);
        row(
            "two dots inside", [](CustomRota& r) { r.name = QStringLiteral("A..B"); }, twoDots);
        // Each check is bound to its place in the name: "dovolena-" in the middle, a dot that is
        // not the whole name, and a dash with digits are all allowed.
        row(
            "a dash and digits, a dot, dovolena inside",
            [](CustomRota& r) { r.name = QStringLiteral("Turnus dovolena-x .A 12-12"); }, "");
        row(
            "firm with a line break", [](CustomRota& r) { r.firmName = QStringLiteral("A\nB"); },
            "Název podniku nesmí obsahovat řídicí znak.");
        // A null QDate and, in the next row, year 10000 both fall outside the range given in the
        // message.
        row(
            "invalid anchor", [](CustomRota& r) { r.anchor = QDate(); },
            "První den turnusu musí být datum od 1. 1. 1 do 31. 12. 9999.");
        row(
            "anchor after 9999", [](CustomRota& r) { r.anchor = QDate(10000, 1, 1); },
            "První den turnusu musí být datum od 1. 1. 1 do 31. 12. 9999.");
        row(
            "cycle 0", [](CustomRota& r) { r.cycle = 0; }, "Délka turnusu musí být 1 až 366 dní.");
        row(
            "cycle 367", [](CustomRota& r) { r.cycle = 367; },
            "Délka turnusu musí být 1 až 366 dní.");
        row(
            "unknown rules", [](CustomRota& r) { r.rulesAs = QStringLiteral("Nic"); },
            "„Nic“ není vestavěný typ kalendáře (pravidla).");
        // Unlike the name check, the rules must match a built-in name in its exact case, and the
        // message quotes the value as it was given.
        row(
            "rules in other case", [](CustomRota& r) { r.rulesAs = QStringLiteral("norvata"); },
            "„norvata“ není vestavěný typ kalendáře (pravidla).");
        row(
            "no pattern", [](CustomRota& r) { r.patterns.clear(); },
            "Turnus nemá vzor pro žádnou směnu.");
        // Ranní is a crew of the built-in types, but a custom rota may not have a pattern for it.
        row(
            "morning crew", [](CustomRota& r) { r.patterns[0].first = QStringLiteral("Ranní"); },
            "„Ranní“ není směna vlastního turnusu (Denní A, Denní B, Směna A až Směna E).");
        row(
            "crew twice", [](CustomRota& r) { r.patterns << r.patterns[0]; },
            "Vzor směny „Směna A“ je uveden dvakrát.");
        // Places in the message count from 1, so index 4 of the pattern is reported as the 5th
        // place.
        row(
            "character outside the alphabet", [](CustomRota& r) { r.patterns[0].second[4] = u'X'; },
            "Vzor směny „Směna A“ má na 5. místě znak „X“, který není povolen.");
        // 27 characters for a cycle of 28.
        row(
            "pattern shorter than the cycle", [](CustomRota& r) { r.patterns[0].second.chop(1); },
            "Vzor směny „Směna A“ je kratší než délka turnusu (28 dní).");
        // The day count in the message takes the Czech plural: 28 dní above, 3 dny here, and 1 den
        // in the next row.
        row(
            "three days",
            [](CustomRota& r) {
                r.cycle = 3;
                r.patterns[0].second = QStringLiteral("RR");
            },
            "Vzor směny „Směna A“ je kratší než délka turnusu (3 dny).");
        row(
            "one day",
            [](CustomRota& r) {
                r.cycle = 1;
                r.patterns[0].second.clear();
            },
            "Vzor směny „Směna A“ je kratší než délka turnusu (1 den).");
        // 2046 is one over the limit of 2045 characters; up to that limit, a pattern may be longer
        // than its cycle.
        row(
            "pattern too long", [](CustomRota& r) { r.patterns[0].second = QString(2046, u'R'); },
            "Vzor směny „Směna A“ je delší než 2045 znaků.");
    }
    void problem() {
        QFETCH(CustomRota, rota);
        QFETCH(QString, expected);
        QCOMPARE(customRotaProblem(rota), expected);
    }

    // The check of the whole set compares names ignoring case, and a single rota's problem is
    // given with that rota's name in front.
    void setProblem_namesTheRotaAndRefusesANameTwice() {
        CustomRota other = validRota();
        other.name = QStringLiteral("můj TURNUS");
        QCOMPARE(customRotasProblem({validRota(), other}),
                 QStringLiteral("Název „můj TURNUS“ má už jiný vlastní turnus."));
        other.cycle = 0;
        QCOMPARE(customRotasProblem({validRota(), other}),
                 QStringLiteral("„můj TURNUS“: Délka turnusu musí být 1 až 366 dní."));
        // writeCustomRotas runs the same check of the set and throws before it writes anything, so
        // no file is created.
        try {
            writeCustomRotas(customRotasFilePath(), {validRota(), other});
            QFAIL("no error");
        } catch (const UserError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("„můj TURNUS“: Délka turnusu musí být 1 až 366 dní."));
        }
        QVERIFY(!QFile::exists(customRotasFilePath()));
    }

    void file_roundTripsByteForByte() {
        CustomRota first = validRota();
        first.firmName = QStringLiteral("Důl Karel");
        // Leading and trailing spaces make the writer put the value in double quotes, and reading
        // the file keeps them.
        first.sidebarCaption = QStringLiteral(" Karel ");
        first.patterns = {
            {QStringLiteral("Denní A"), QStringLiteral("  DD   DD  DDD  DD   DD  DDD")},
            {QStringLiteral("Směna A"), Norvata28}};
        // second has no firm name or caption, so its section below has no Podnik or Popisek line.
        CustomRota second;
        second.name = QStringLiteral("Krátký");
        second.anchor = QDate(1, 1, 1);
        second.cycle = 2;
        second.rulesAs = QStringLiteral("Ranní směna");
        second.patterns = {{QStringLiteral("Směna E"), QStringLiteral("R ")}};
        QCOMPARE(customRotasFilePath(), QDir::current().filePath(QStringLiteral("Turnusy.dat")));
        writeCustomRotas(customRotasFilePath(), {first, second});

        // Windows-1250 text with CR LF line ends, sections back to back, keys in a fixed order
        // (Podnik, Popisek, Kotva, Délka, Pravidla, then the patterns), and every pattern in
        // double quotes.
        const QByteArray expected = "[M\xf9j turnus]\r\n"
                                    "Podnik=D\xf9l Karel\r\n"
                                    "Popisek=\" Karel \"\r\n"
                                    "Kotva=2021-01-04\r\n"
                                    "D\xe9lka=28\r\n"
                                    "Pravidla=Norvata\r\n"
                                    "Denn\xed A=\"  DD   DD  DDD  DD   DD  DDD\"\r\n"
                                    "Sm\xecna A=\"NN  DDD  NN   DD  NNN  DD   \"\r\n"
                                    "[Kr\xe1tk\xfd]\r\n"
                                    "Kotva=0001-01-01\r\n"
                                    "D\xe9lka=2\r\n"
                                    "Pravidla=Rann\xed sm\xecna\r\n"
                                    "Sm\xecna E=\"R \"\r\n";
        QCOMPARE(test::readFile(QStringLiteral("Turnusy.dat")), expected);

        const LoadedRotas loaded = readCustomRotas(customRotasFilePath());
        QVERIFY(loaded.skipped.isEmpty());
        QCOMPARE(loaded.rotas.size(), 2);
        QVERIFY(loaded.rotas[0] == first);
        QVERIFY(loaded.rotas[1] == second);
        // With no firm name, the shown firm falls back to the rota's name; the caption is shown
        // with its spaces kept.
        QCOMPARE(shownFirmName(loaded.rotas[1]), QStringLiteral("Krátký"));
        QCOMPARE(shownSidebarCaption(loaded.rotas[0]), QStringLiteral(" Karel "));
    }

    void file_damagedEntriesAreSkippedAndNamed() {
        // hand-edited: LF line ends, keys in another order and case, a comment
        const QByteArray handEdited =
            "; vlastni turnusy\n"
            "[Prvn\xed]\n"
            "sm\xecna b=RRRR\n"
            "D\xe9lka=4\n"
            "Kotva=2020-02-29\n"
            "Pravidla=Celodenn\xed\n"
            "[Chybn\xfd]\n"
            "Kotva=2021-01-04\nD\xe9lka=4\nPravidla=Norvata\nSm\xecna A=RRXR\n"
            "[prvn\xed]\n"
            "Kotva=2021-01-04\nD\xe9lka=4\nPravidla=Norvata\nSm\xecna A=RRRR\n"
            "[Bez kotvy]\n"
            "Kotva=4.1.2021\nD\xe9lka=4\nPravidla=Norvata\nSm\xecna A=RRRR\n"
            "[Norvata]\n"
            "Kotva=2021-01-04\nD\xe9lka=4\nPravidla=Norvata\nSm\xecna A=RRRR\n"
            "[Nezn\xe1m\xe1 sm\xecna]\n"
            "Kotva=2021-01-04\nD\xe9lka=4\nPravidla=Norvata\nSm\xecna F=RRRR\n"
            "[Posledn\xed]\n"
            "Kotva=2021-01-04\nD\xe9lka=x\nPravidla=Norvata\nSm\xecna A=RRRR\n"
            "[\x8a"
            "estn\xe1"
            "ct]\n"
            "Kotva=2021-01-04\nD\xe9lka=0x10\nPravidla=Norvata\nSm\xecna A=RRRRRRRRRRRRRRRR\n"
            "[Dobr\xfd]\n"
            "Kotva=2021-01-04\nD\xe9lka=1\nPravidla=Obdenky\nDenn\xed B=D\n"
            "Sm\xecna A=N\n";
        test::writeFile(QStringLiteral("Turnusy.dat"), handEdited);
        const LoadedRotas loaded = readCustomRotas(customRotasFilePath());
        // Only První and Dobrý load. Every other section has one fault and is skipped as a whole,
        // not loaded in part.
        QCOMPARE(loaded.rotas.size(), 2);
        QCOMPARE(loaded.rotas[0].name, QStringLiteral("První"));
        QCOMPARE(loaded.rotas[0].anchor, QDate(2020, 2, 29));
        QCOMPARE(loaded.rotas[0].rulesAs, QStringLiteral("Celodenní"));
        // The key "směna b" is stored under the crew's proper name, Směna B.
        const QList<std::pair<QString, QString>> first{{QStringLiteral("Směna B"), "RRRR"}};
        QCOMPARE(loaded.rotas[0].patterns, first);
        const QList<std::pair<QString, QString>> good{{QStringLiteral("Denní B"), "D"},
                                                      {QStringLiteral("Směna A"), "N"}};
        QCOMPARE(loaded.rotas[1].patterns, good);

        // Skipped sections are listed in file order, under the name as spelled in the file. The
        // later "první" loses to První because První comes first, and Délka must be plain decimal,
        // so "0x10" is refused.
        QCOMPARE(skippedRotasText(loaded.skipped),
                 QStringLiteral(
                     "Tyto vlastní turnusy v souboru Turnusy.dat jsou poškozené a nebyly načteny:\n"
                     "„Chybný“: Vzor směny „Směna A“ má na 3. místě znak „X“, který není povolen.\n"
                     "„první“: Název je v souboru uveden víckrát.\n"
                     "„Bez kotvy“: Kotva „4.1.2021“ není datum ve tvaru RRRR-MM-DD.\n"
                     "„Norvata“: „Norvata“ je název vestavěného typu kalendáře.\n"
                     "„Neznámá směna“: „Směna F“ není směna vlastního turnusu (Denní A, Denní B, "
                     "Směna A až Směna E).\n"
                     "„Poslední“: Délka „x“ není platné celé číslo.\n"
                     "„Šestnáct“: Délka „0x10“ není platné celé číslo."));

        // Writing the rotas that loaded, and one more, keeps every line as it
        // stood, the comment and the damaged sections too, with CR LF, for the
        // user to repair; the new rota follows.
        QList<CustomRota> rotas = loaded.rotas;
        // The new rota is added after the rotas that loaded, so it has no lines in the file yet
        // and is written at the end.
        rotas << validRota();
        writeCustomRotas(customRotasFilePath(), rotas);
        QCOMPARE(test::readFile(QStringLiteral("Turnusy.dat")),
                 QByteArray(handEdited).replace("\n", "\r\n") +
                     customRotasFileBytes({validRota()}));
        // Reading the new file gives the same rotas and the same skipped sections, because the
        // damaged lines were kept.
        const LoadedRotas again = readCustomRotas(customRotasFilePath());
        QVERIFY(again.rotas == rotas);
        QCOMPARE(skippedRotasText(again.skipped), skippedRotasText(loaded.skipped));
    }

    // A change keeps, in their places, the lines the reader does not use:
    // those before the first section, comments, a later entry of a key, a
    // line that is no entry; an unchanged value keeps its spelling. A changed
    // value is written as the program writes it, a value the rota lacked
    // follows the section's last entry, a removed rota goes with its lines.
    void file_changeKeepsTheLinesItDoesNotUse() {
        // Lines the reader must pass over: a comment and a line that is not an entry before any
        // section, spaces and lower case in a key, a comment inside a section, a second Délka
        // entry, single quotes around a value, and a blank line.
        const QByteArray before = "; vlastn\xed turnusy\n"
                                  "verze 2\n"
                                  "[Prvn\xed]\n"
                                  "kotva = 2021-01-04 \n"
                                  "; d\xe9lka se m\xecn\xed\n"
                                  "D\xe9lka=004\n"
                                  "D\xe9lka=8\n"
                                  "Pravidla='Norvata'\n"
                                  "sm\xecna a=DDNN\n"
                                  "\n"
                                  "[Druh\xfd]\n"
                                  "Kotva=2021-01-04\nD\xe9lka=2\nPravidla=Norvata\nSm\xecna A=DN\n"
                                  "; konec\n";
        test::writeFile(CustomRotasFileName, before);
        const LoadedRotas loaded = readCustomRotas(customRotasFilePath());
        QCOMPARE(loaded.skipped.size(), 0);
        QCOMPARE(loaded.rotas.size(), 2);
        // Délka=004 is read as 4 and the later Délka=8 is ignored, so the first entry of a key
        // counts. Pravidla='Norvata' loads without a problem, so the single quotes are taken off.
        QCOMPARE(loaded.rotas[0].cycle, 4);
        QCOMPARE(loaded.rotas[0].patterns.front().second, QStringLiteral("DDNN"));

        // Written back unchanged: the same lines, with CR LF.
        writeCustomRotas(customRotasFilePath(), loaded.rotas);
        QCOMPARE(test::readFile(CustomRotasFileName), QByteArray(before).replace("\n", "\r\n"));

        // Sets a firm name, changes the Směna A pattern and adds one for Směna B; the second rota,
        // Druhý, is left out of the list.
        CustomRota first = loaded.rotas[0];
        first.firmName = QStringLiteral("Důl");
        first.patterns = {{QStringLiteral("Směna A"), QStringLiteral("NNDD")},
                          {QStringLiteral("Směna B"), QStringLiteral("DDNN")}};
        writeCustomRotas(customRotasFilePath(), {first, validRota()});
        // The Směna A line is rewritten in its place in the program's spelling, with quotes.
        // Podnik and Směna B follow it, before the blank line. Druhý's section is removed together
        // with the comment at its end, and validRota is added last.
        QCOMPARE(test::readFile(CustomRotasFileName), QByteArray("; vlastn\xed turnusy\r\n"
                                                                 "verze 2\r\n"
                                                                 "[Prvn\xed]\r\n"
                                                                 "kotva = 2021-01-04 \r\n"
                                                                 "; d\xe9lka se m\xecn\xed\r\n"
                                                                 "D\xe9lka=004\r\n"
                                                                 "D\xe9lka=8\r\n"
                                                                 "Pravidla='Norvata'\r\n"
                                                                 "Sm\xecna A=\"NNDD\"\r\n"
                                                                 "Podnik=D\xf9l\r\n"
                                                                 "Sm\xecna B=\"DDNN\"\r\n"
                                                                 "\r\n") +
                                                          customRotasFileBytes({validRota()}));
        QVERIFY(readCustomRotas(customRotasFilePath()).rotas ==
                (QList<CustomRota>{first, validRota()}));
    }

    // A text editor's UTF-8 or UTF-16 with a byte order mark reads as text,
    // the first rota too; a write stores the file in Windows-1250 with CR LF.
    void file_withByteOrderMark_readsAsText_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QString text = QStringLiteral("; komentář\r\n[Můj turnus]\r\nKotva=2021-01-04\r\n"
                                            "Délka=28\r\nPravidla=Norvata\r\n"
                                            "Směna A=\"NN  DDD  NN   DD  NNN  DD   \"\r\n");
        QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBF") + text.toUtf8();
        QStringEncoder le(QStringConverter::Utf16LE);
        // The same text in UTF-16 LE after its byte order mark; the next row does the same in
        // big-endian order.
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFE") + QByteArray(le.encode(text));
        QStringEncoder be(QStringConverter::Utf16BE);
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF") + QByteArray(be.encode(text));
    }
    void file_withByteOrderMark_readsAsText() {
        QFETCH(QByteArray, bytes);
        test::writeFile(CustomRotasFileName, bytes);
        const LoadedRotas loaded = readCustomRotas(customRotasFilePath());
        QCOMPARE(loaded.fileProblem, QString());
        QCOMPARE(loaded.skipped.size(), 0);
        QVERIFY(loaded.rotas == QList<CustomRota>{validRota()});

        CustomRota other = validRota();
        other.name = QStringLiteral("Druhý");
        writeCustomRotas(customRotasFilePath(), {validRota(), other});
        // The rewritten file has no byte order mark. The kept comment is converted to Windows-1250
        // and is followed by the program's bytes for both rotas.
        QCOMPARE(test::readFile(CustomRotasFileName),
                 "; koment\xe1\xf8\r\n" + customRotasFileBytes({validRota(), other}));
    }

    // Letters Windows-1250 lacks, in a line of a Unicode file that the
    // program does not use, would become question marks: the write is refused.
    void file_unicodeLineOutsideTheCodePage_isNotWritten() {
        // A UTF-8 file with a snowman, which Windows-1250 cannot encode, in a comment, followed by
        // one valid rota.
        const QByteArray bytes = "\xEF\xBB\xBF; \xE2\x98\x83\n" +
                                 decodeCp1250(customRotasFileBytes({validRota()})).toUtf8();
        test::writeFile(CustomRotasFileName, bytes);
        QCOMPARE(readCustomRotas(customRotasFilePath()).rotas.size(), 1);
        try {
            // Even a write that removes every rota must keep the comment line, so it is refused
            // rather than saved with a lost character.
            writeCustomRotas(customRotasFilePath(), {});
            QFAIL("no error");
        } catch (const UserError& e) {
            QCOMPARE(e.message(),
                     QStringLiteral("Soubor %1 nelze uložit v kódování Windows-1250: obsahuje znak "
                                    "„☃“, který v něm není. Odstraňte ho z řádků souboru, které "
                                    "nejsou vlastními turnusy.")
                         .arg(customRotasFilePath()));
        }
        // The refused write leaves the file exactly as it was, byte for byte.
        QCOMPARE(test::readFile(CustomRotasFileName), bytes);
    }

    // A file of which nothing can be read reads as no rotas with the reason,
    // and is never written over.
    void file_unreadable_isNeitherReadNorReplaced_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder"
                                << "je to složka.";
        QTest::newRow("FIFO") << "fifo"
                              << "není to obyčejný soubor (je to zařízení, roura nebo soket).";
        // The size is shown in MB with one decimal and a decimal comma.
        QTest::newRow("over 4 MB")
            << "large"
            << "je příliš velký (4,1 MB); datový soubor programu Velorim má nejvýše 4 MB.";
        // In this row kind holds the file's text itself: a key and a line outside any section.
        // That is a problem, while a file of comments only is not.
        QTest::newRow("no section")
            << "Délka=4\r\nnějaký text\r\n"
            << "není v něm žádný vlastní turnus (oddíl s názvem v hranatých závorkách).";
        QTest::newRow("UTF-16 without its mark")
            << "utf16"
            << "obsahuje nulové bajty, takže to není text v kódování Windows-1250, "
               "UTF-8 ani UTF-16.";
    }
    void file_unreadable_isNeitherReadNorReplaced() {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QByteArray bytes;
        if (kind == u"folder") {
            QVERIFY(QDir().mkdir(CustomRotasFileName));
        } else if (kind == u"fifo") {
            QCOMPARE(::mkfifo(QFile::encodeName(CustomRotasFileName).constData(), 0600), 0);
        } else {
            if (kind == u"large") {
                // Good rotas, over the size of a data file.
                const QByteArray one = customRotasFileBytes({validRota()});
                // Adds whole copies of a valid rota until the size passes 4 * 1024 * 1024 bytes,
                // so the size is the only fault.
                while (bytes.size() <= 4 * 1024 * 1024)
                    bytes += one;
            } else if (kind == u"utf16") {
                QStringEncoder le(QStringConverter::Utf16LE);
                // The result is UTF-16 without a byte order mark, so it contains zero bytes.
                bytes = le.encode(QString::fromLatin1(customRotasFileBytes({validRota()})));
            } else {
                // The no-section row comes here, and its kind text is written in Windows-1250.
                bytes = encodeCp1250(kind);
            }
            test::writeFile(CustomRotasFileName, bytes);
        }
        const QString problem =
            QStringLiteral("Soubor %1 nelze přečíst: %2").arg(customRotasFilePath(), reason);
        // Reading gives the reason and no rotas or skipped entries.
        const LoadedRotas loaded = readCustomRotas(customRotasFilePath());
        QCOMPARE(loaded.fileProblem, problem);
        QVERIFY(loaded.rotas.isEmpty());
        QVERIFY(loaded.skipped.isEmpty());
        // The write gives the same message, and the checks below confirm the path was left as it
        // was.
        try {
            writeCustomRotas(customRotasFilePath(), {validRota()});
            QFAIL("no error");
        } catch (const UserError& e) {
            QCOMPARE(e.message(), problem);
        }
        if (kind == u"folder")
            QVERIFY(QFileInfo(CustomRotasFileName).isDir());
        else if (kind == u"fifo")
            QVERIFY(!QFileInfo(CustomRotasFileName).isFile());
        else
            QCOMPARE(test::readFile(CustomRotasFileName), bytes);
    }

    // Blank lines and comments alone are a file without rotas; a write
    // keeps them.
    void file_onlyComments_readsAsNoRotas() {
        // Only blank lines and a comment, so unlike the no-section row this is not a file problem.
        test::writeFile(CustomRotasFileName, "\r\n; nic\r\n  \r\n");
        const LoadedRotas loaded = readCustomRotas(customRotasFilePath());
        QCOMPARE(loaded.fileProblem, QString());
        QVERIFY(loaded.rotas.isEmpty());
        writeCustomRotas(customRotasFilePath(), {validRota()});
        QCOMPARE(test::readFile(CustomRotasFileName),
                 "\r\n; nic\r\n  \r\n" + customRotasFileBytes({validRota()}));
    }

    // A lock left behind by a program that ended is taken over; the lock
    // file goes with the change.
    void file_staleLockIsTakenOver() {
        const QString lock = CustomRotasFileName + QStringLiteral(".lock");
        test::writeFile(lock, "12345\nvelorim\nhost\n");
        QFile file(lock);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Sets the lock file's modification time one hour back, so it counts as left behind by a
        // program that has ended.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                 QFileDevice::FileModificationTime));
        file.close();
        writeCustomRotas(customRotasFilePath(), {validRota()});
        QCOMPARE(test::readFile(CustomRotasFileName), customRotasFileBytes({validRota()}));
        // Only Turnusy.dat is left, so the write removed the old lock file.
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{CustomRotasFileName});
    }

    // A missing file is not a problem: no rotas, nothing skipped, and the text for an empty
    // skipped list is empty.
    void file_missingReadsAsNoRotas() {
        const LoadedRotas loaded = readCustomRotas(customRotasFilePath());
        QVERIFY(loaded.rotas.isEmpty());
        QVERIFY(loaded.skipped.isEmpty());
        QCOMPARE(skippedRotasText(loaded.skipped), QString());
    }

    // The key check: a custom rota copied from a built-in type gives the same
    // rota for every crew and follows that type's rules.
    void copyOfBuiltIn_givesTheSameRotas() {
        const QStringList builtIns = calendarTypeNames();
        // There are 41 built-in types. One has cycle 0, so 40 copies are expected below.
        QCOMPARE(builtIns.size(), 41);
        QList<CustomRota> copies;
        for (const CalendarType& t : catalogue()) {
            const CustomRota r = copyOf(t);
            // A type with cycle 0 gives a copy that fails the cycle check, so the test checks that
            // message and leaves the copy out.
            if (t.cycle == 0) { // "Ranní směna" has no rota to copy
                QCOMPARE(customRotaProblem(r),
                         QStringLiteral("Délka turnusu musí být 1 až 366 dní."));
                continue;
            }
            QCOMPARE(customRotaProblem(r), QString());
            copies << r;
        }
        QCOMPARE(copies.size(), 40);
        // The copies are written to the file and read back before use, so writing and reading are
        // part of this check too.
        writeCustomRotas(customRotasFilePath(), copies);
        const LoadedRotas loaded = readCustomRotas(customRotasFilePath());
        QCOMPARE(loaded.rotas.size(), copies.size());
        setCustomRotas(loaded.rotas);

        // Custom rotas come after the 41 built-in types in the given order, so the last name is
        // the copy of the last catalogue type.
        QCOMPARE(calendarTypeNames().mid(0, 41), builtIns);
        QCOMPARE(calendarTypeNames().size(), 41 + copies.size());
        QCOMPARE(calendarTypeNames().last(), QStringLiteral("Kopie Třísměnný semitský"));
        for (const CustomRota& copy : copies) {
            // rulesTypeOf maps a copy to the type it was copied from.
            QCOMPARE(rulesTypeOf(copy.name), copy.rulesAs);
            for (const QString& crew : crewNames()) {
                const auto mine = rotaFor(copy.name, crew);
                const auto theirs = rotaFor(copy.rulesAs, crew);
                // For each crew, both types have a rota or neither does; where both do, the
                // anchor, cycle and pattern must match.
                QCOMPARE(mine.has_value(), theirs.has_value());
                if (!mine) continue;
                QCOMPARE(mine->anchor, theirs->anchor);
                QCOMPARE(mine->cycle, theirs->cycle);
                QCOMPARE(mine->pattern, theirs->pattern);
            }
        }
        // A built-in name maps to itself, and an unknown name comes back unchanged but has no
        // rota.
        QCOMPARE(rulesTypeOf(QStringLiteral("Norvata")), QStringLiteral("Norvata"));
        QCOMPARE(rulesTypeOf(QStringLiteral("Nic")), QStringLiteral("Nic"));
        QVERIFY(!rotaFor(QStringLiteral("Nic"), QStringLiteral("Směna A")));

        // Clearing the custom rotas brings back the built-in list alone and removes the copies'
        // rotas.
        setCustomRotas({});
        QCOMPARE(calendarTypeNames(), builtIns);
        QVERIFY(!rotaFor(copies.first().name, QStringLiteral("Směna A")));
    }

    // Every decision taken by a type's name follows the rules type: the
    // groups of the totals, the planner's layout and shift length, and the
    // crews offered, which come from the copy's own patterns.
    void copyOfBuiltIn_followsTheTypesRules() {
        QList<CustomRota> copies;
        for (const CalendarType& t : catalogue())
            if (t.cycle > 0) copies << copyOf(t);
        setCustomRotas(copies);
        // The same hours go into every call, so any difference in shift length comes from the
        // type.
        const ShiftHours hours{7.5, 7.5, 6.5, 11.25, 11.25, 23.5};
        for (const CustomRota& copy : copies) {
            const QString& type = copy.rulesAs;
            const QByteArray where = copy.name.toUtf8();
            QVERIFY2(isWeekdayType(copy.name) == isWeekdayType(type), where);
            QVERIFY2(isSlidingDayType(copy.name) == isSlidingDayType(type), where);
            QVERIFY2(isLongDayType(copy.name) == isLongDayType(type), where);
            for (const QString& crew : crewNames()) {
                QVERIFY2(vacation::plannerGroup(copy.name, crew) ==
                             vacation::plannerGroup(type, crew),
                         where);
                QVERIFY2(vacation::shiftLength(copy.name, crew, hours) ==
                             vacation::shiftLength(type, crew, hours),
                         where);
            }
            const CrewOffer mine = crewOffer(copy.name);
            const CrewOffer theirs = crewOffer(type);
            QVERIFY2(mine.tabVisible == theirs.tabVisible, where);
            QVERIFY2(mine.separatorBeforeCrewsVisible == theirs.separatorBeforeCrewsVisible, where);
            // only the built-in type shows its crew under the name "Ranní semitský"
            QVERIFY2(!mine.semitsky, where);
            // nor has a copy the rescue duty or a crew forced on it
            QVERIFY2(!hasRescueDuty(copy.name), where);
            QVERIFY2(forcedCrewOf(copy.name).isEmpty(), where);
            for (const QString& crew : crewNames())
                QVERIFY2(worksMorningsOnly(copy.name, crew) == worksMorningsOnly(type, crew),
                         where);
            // The menus are compared only where the built-in type is not semitsky, because a
            // copy's semitsky flag is always false.
            if (!theirs.semitsky) QVERIFY2(mine.menuVisible == theirs.menuVisible, where);
        }
        // Spot checks worked out by hand from the groups.
        QVERIFY(isSlidingDayType(QStringLiteral("Kopie Norvata")));
        QVERIFY(isWeekdayType(QStringLiteral("Kopie Dvousměnný")));
        QVERIFY(isLongDayType(QStringLiteral("Kopie Signálky")));
        QCOMPARE(
            vacation::plannerGroup(QStringLiteral("Kopie Celodenní"), QStringLiteral("Směna A")),
            vacation::PlannerGroup::TwelveHour);
        QCOMPARE(vacation::shiftLength(QStringLiteral("Kopie Celodenní"), QStringLiteral("Směna A"),
                                       hours),
                 23.5);
    }

    // The crews a custom rota offers are exactly those it has a pattern for,
    // whatever its rules type offers.
    void crewOffer_followsThePatterns() {
        CustomRota r = validRota(); // rules as "Norvata", a pattern for "Směna A" only
        r.patterns = {{QStringLiteral("Denní B"), Norvata28},
                      {QStringLiteral("Směna E"), Norvata28}};
        setCustomRotas({r});
        const CrewOffer offer = crewOffer(r.name);
        // Tab 0 stays visible, Denní B shows tab 2 and Směna E shows tab 7; the tabs for Norvata's
        // Směna A to D stay hidden.
        const std::array<bool, 8> tabs{true, false, true, false, false, false, false, true};
        QVERIFY(offer.tabVisible == tabs);
        QVERIFY(offer.menuVisible[std::size_t(CrewMenuItem::DenniB)]);
        QVERIFY(offer.menuVisible[std::size_t(CrewMenuItem::SmenaE)]);
        QVERIFY(!offer.menuVisible[std::size_t(CrewMenuItem::SmenaA)]);
        // Both separators show because each has visible items on both sides: Ranní and Denní B,
        // then Denní B and Směna E.
        QVERIFY(offer.separatorAfterRanniVisible);
        QVERIFY(offer.separatorBeforeCrewsVisible);
        QVERIFY(isKnownCalendarType(r.name));
        QVERIFY(!isKnownCalendarType(QStringLiteral("Nic")));
    }

    // The settings keep the chosen type by its position after the built-in
    // ones too; a custom rota is found again by its name, so that adding or
    // deleting another one does not change the choice.
    void savedChoice_findsACustomRotaByName() {
        CustomRota a = validRota();
        // a and b differ only in their names.
        CustomRota b = validRota();
        b.name = QStringLiteral("Druhý turnus");
        setCustomRotas({a, b});
        settings::ProgramOptions o = settings::readProgramOptions();
        o.calendarType = b.name;
        settings::writeProgramOptions(o);
        // The stored value is a position: the 41 built-in types take 0 to 40, a is 41 and b is 42.
        QCOMPARE(IniFile(QStringLiteral("Nastaveni.dat"))
                     .readString(QStringLiteral("Kalendář"), QStringLiteral("Předvolený"), {}),
                 QStringLiteral("42"));
        QCOMPARE(settings::readProgramOptions().calendarType, b.name);
        setCustomRotas({b}); // "Můj turnus" deleted: "Druhý turnus" moves to position 41
        QCOMPARE(settings::readProgramOptions().calendarType, b.name);
        setCustomRotas({a}); // the chosen one deleted: the first type
        QCOMPARE(settings::readProgramOptions().calendarType, calendarTypeNames().first());
        // With the chosen rota gone, the setting falls back to the first type, Norvata.
        QCOMPARE(calendarTypeNames().first(), QStringLiteral("Norvata"));
    }

    // The year sheet of a copy, through the one recomputation, equals the
    // built-in type's cell for cell, with the same totals: types of each rule
    // group, a year before the anchor, the anchor's year and leap years.
    void copyOfBuiltIn_givesTheSameYearSheets() {
        const QStringList types{
            QStringLiteral("Norvata"),        QStringLiteral("Celodenní"),
            QStringLiteral("Dvousměnný"),     QStringLiteral("Krátký - dlouhý noční"),
            QStringLiteral("Ranní semitský"), QStringLiteral("Cyklonky I"),
            QStringLiteral("Signálky"),       QStringLiteral("Přesýpačky")};
        QList<CustomRota> copies;
        for (const QString& type : types)
            copies << copyOf(*findCalendarType(type));
        setCustomRotas(copies);
        for (const CustomRota& copy : copies) {
            // 1900 and 2100 are century years that are not leap years; 2024 is a leap year.
            for (const int year : {1900, 2019, 2021, 2024, 2100}) {
                for (const QString& crew : crewNames()) {
                    // Crews whose names start with R are computed even without a rota; other crews
                    // are skipped when the rules type has no rota for them.
                    if (!crew.startsWith(u'R') && !rotaFor(copy.rulesAs, crew)) continue;
                    SheetRequest req;
                    req.year = year;
                    req.crew = crew;
                    req.computeSlidingDays = true;
                    req.computeVacationFund = true;
                    // A new pair of grids for each comparison, so no cell is left over from an
                    // earlier sheet.
                    Grid builtIn, mine;
                    req.calendarType = copy.rulesAs;
                    // The built-in sheet is computed first, and both runs use the same request
                    // with only the calendar type changed.
                    const SheetResult theirs = computeYearSheetAndStoreFunds(builtIn, req);
                    req.calendarType = copy.name;
                    const SheetResult ours = computeYearSheetAndStoreFunds(mine, req);
                    const QByteArray where =
                        (copy.name + u' ' + crew + u' ' + QString::number(year)).toUtf8();
                    QVERIFY2(mine.colCount() == builtIn.colCount() &&
                                 mine.rowCount() == builtIn.rowCount(),
                             where);
                    for (int r = 0; r < mine.rowCount(); ++r)
                        for (int c = 0; c < mine.colCount(); ++c)
                            QVERIFY2(sameCell(mine, builtIn, c, r),
                                     QByteArray(where + " cell " + QByteArray::number(c) + ',' +
                                                QByteArray::number(r))
                                         .constData());
                    // Merged cell ranges must match as well as every single cell.
                    QVERIFY2(mine.mergedRanges() == builtIn.mergedRanges(), where);
                    QCOMPARE(ours.overview, theirs.overview);
                    QCOMPARE(ours.totals.hours, theirs.totals.hours);
                    QCOMPARE(ours.totals.shiftLength, theirs.totals.shiftLength);
                    QCOMPARE(ours.totals.vacationHours, theirs.totals.vacationHours);
                    QCOMPARE(ours.totals.slidingHours, theirs.totals.slidingHours);
                    QCOMPARE(ours.rotaInfo.firmName, theirs.rotaInfo.firmName);
                    QCOMPARE(ours.rotaInfo.crew, theirs.rotaInfo.crew);
                    QCOMPARE(ours.rotaInfo.yearText, theirs.rotaInfo.yearText);
                    QCOMPARE(ours.rotaInfo.sidebarCaption, theirs.rotaInfo.sidebarCaption);
                }
            }
        }
        // the copy keeps its own calendar settings file
        QVERIFY(QFile::exists(QStringLiteral("Kopie Norvata-2024.dat")));
    }
};

VELORIM_TEST_MAIN_CORE(CustomRotasTest)
#include "tst_customrotas.moc"
