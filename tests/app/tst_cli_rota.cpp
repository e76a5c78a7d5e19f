// SPDX-License-Identifier: GPL-3.0-or-later
// `velorim rota`: custom rotas stored, listed and removed from the command
// line, and taken by `velorim sheet` and `velorim export` like a built-in type.
#include "DataFiles.h"
#include "HomeFolders.h"
#include "OutputReaders.h"
#include "ProgramRun.h"
#include "TestEnvironment.h"

#include "calendar/Catalogue.h"
#include "settings/Cp1250.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringEncoder>
#include <QtTest>
#include <sys/stat.h>

using namespace velorim;
using namespace velorim::test;
using namespace Qt::StringLiterals;

namespace {

// The rota file name, always relative to the working directory that init replaces before each
// test, so every test starts without it.
const QString RotaFile = QStringLiteral("Turnusy.dat");

// "a|b|c": the arguments a, b and c.
QStringList args(const QString& text) {
    // Splitting only on '|' keeps spaces inside an argument, so a pattern such as "Směna B= DN "
    // reaches the program with its spaces. An empty text gives one empty argument, not none, which
    // is why the refusal test passes an empty list for its empty row.
    return text.split(u'|');
}

// Callers give only what follows `velorim rota`; the subcommand word is put in front here.
ProgramRun velorimRota(const QStringList& arguments) {
    return runVelorim(QStringList{QStringLiteral("rota")} + arguments);
}

// Parses the program's output as UTF-8 JSON. On a parse error the current test is marked failed
// with the error and the whole text. The helper still returns the null document, so the caller
// carries on and its later comparisons fail as well.
QJsonDocument json(const QString& text) {
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        QTest::qFail(qPrintable(error.errorString() + u'\n' + text), __FILE__, __LINE__);
    return doc;
}

// `rota add` arguments for a copy of a built-in type named `name`: its firm
// name and caption, and each crew's pattern moved by `shift` days together
// with the anchor, so that every day keeps its shift.
QStringList copyArguments(const calendar::CalendarType& type, const QString& name, int shift) {
    // The built-in name is passed as --pravidla, so the copy takes that type's rules as well as
    // its firm name, caption and cycle length.
    const QString builtIn = QString::fromUtf8(type.name);
    QStringList a{QStringLiteral("add"),
                  QStringLiteral("--nazev"),
                  name,
                  QStringLiteral("--delka"),
                  QString::number(type.cycle),
                  QStringLiteral("--pravidla"),
                  builtIn,
                  QStringLiteral("--podnik"),
                  QString::fromUtf8(type.firm),
                  QStringLiteral("--popisek"),
                  QString::fromUtf8(type.sidebar),
                  QStringLiteral("--kotva"),
                  calendar::rotaAnchor().addDays(shift).toString(QStringLiteral("yyyy-MM-dd"))};
    // Brings the shift into 0..cycle-1 even when it is negative, since C++ % keeps the sign. For a
    // cycle of 8: a shift of -3 gives (-3 + 8) % 8 = 5, a shift of 10 gives (2 + 8) % 8 = 2, and 0
    // stays 0.
    const int offset = (shift % type.cycle + type.cycle) % type.cycle;
    // Every crew name is tried; a crew the built-in type has no rota for is skipped and gets no
    // --vzor.
    for (const QString& crew : calendar::crewNames()) {
        const auto rota = calendar::rotaFor(builtIn, crew);
        if (!rota) continue;
        // Rotating the text is only right when the pattern starts at the common anchor and is
        // exactly one cycle long; any other built-in rota makes the test fail here.
        if (rota->anchor != calendar::rotaAnchor() || rota->pattern.size() != type.cycle)
            QTest::qFail("only a pattern of one cycle from the common anchor can be moved",
                         __FILE__, __LINE__);
        // Rotates the pattern left by offset. The new anchor lies offset days into the old cycle,
        // so its day must start with the old pattern[offset]. Example: "ABCD" with offset 1
        // becomes "BCDA", and every calendar day keeps its letter.
        a << QStringLiteral("--vzor")
          << crew + u'=' + rota->pattern.mid(offset) + rota->pattern.left(offset);
    }
    return a;
}

} // namespace

class CliRotaTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before every test function and every data row: a new working directory and no user
    // folders, so no rota file, data file or settings from an earlier case is seen.
    void init() {
        freshWorkingDirectory();
        removeUserFolders();
    }

    // Checks the usage line and the command summary in the general help, that `rota add --help`
    // prints the same text as `rota --help`, and that asking for help creates no file.
    void help_namesTheCommand() {
        const ProgramRun program = runVelorim({QStringLiteral("--help")});
        QCOMPARE(program.status, 0);
        QVERIFY(program.out.contains(
            QStringLiteral("\n         velorim rota (add --nazev NÁZEV ... | list [--json] | "
                           "remove NÁZEV)\n")));
        QVERIFY(program.out.contains(QStringLiteral("\n  rota          přidá, vypíše nebo odstraní "
                                                    "vlastní turnusy (soubor Turnusy.dat)\n")));
        const ProgramRun rota = velorimRota({QStringLiteral("--help")});
        const ProgramRun add = velorimRota({QStringLiteral("add"), QStringLiteral("--help")});
        QCOMPARE(rota.status, 0);
        QCOMPARE(add.out, rota.out);
        QVERIFY(rota.out.startsWith(QStringLiteral(
            "Použití: velorim rota add --nazev NÁZEV --delka DNY --pravidla TYP\n")));
        QVERIFY(rota.out.contains(QStringLiteral("--kotva RRRR-MM-DD  první den turnusu, "
                                                 "0001-01-01 až 9999-12-31; bez\n"
                                                 "                        něj 2021-01-04\n")));
        QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());
    }

    // The file as the program writes it: sections in the order added,
    // Windows-1250, CR LF, patterns in crew order and in quotes.
    void add_storesTheRota_data() {
        // An empty value means no rota file exists before `add`, so the expected file is the new
        // section alone.
        QTest::addColumn<QString>("before"); // a fixture, or none
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QByteArray>("section");
        // Podnik and Popisek lines are absent because the options were not given. Denní A is
        // written before Směna B although it was given second, which shows the crew order.
        QTest::newRow("a new file, the default anchor")
            << QString()
            << "--nazev|Můj turnus|--delka|4|--pravidla|Norvata|--vzor|Směna B= DN "
               "|--vzor|Denní A=DDD-"
            << QByteArray("[M\xf9j turnus]\r\nKotva=2021-01-04\r\nD\xe9lka=4\r\n"
                          "Pravidla=Norvata\r\nDenn\xed A=\"DDD-\"\r\nSm\xecna B=\" DN \"\r\n");
        // Options come in a mixed order yet are stored in a fixed key order. The caption with
        // outer spaces is quoted, and the section is appended after the fixture's two rotas.
        QTest::newRow("after the rotas of the file, every option")
            << "rotas/two-rotas.dat"
            << "--popisek| Anna |--vzor|Směna C=ABC-oOrR|--kotva|1999-12-31|--podnik|Důl "
               "Anna|--pravidla|Dvousměnný|--delka|8|--nazev|Anna"
            << QByteArray("[Anna]\r\nPodnik=D\xf9l Anna\r\nPopisek=\" Anna \"\r\n"
                          "Kotva=1999-12-31\r\nD\xe9lka=8\r\nPravidla=Dvousm\xecnn\xfd\r\n"
                          "Sm\xecna C=\"ABC-oOrR\"\r\n");
    }
    void add_storesTheRota() {
        QFETCH(QString, before);
        QFETCH(QString, arguments);
        QFETCH(QByteArray, section);
        // Reads the fixture only when a row names one; otherwise old stays empty and the file must
        // consist of the new section only.
        const QByteArray old = before.isEmpty() ? QByteArray() : fixture(before);
        if (!before.isEmpty()) writeFile(RotaFile, old);
        const ProgramRun r = velorimRota(QStringList{QStringLiteral("add")} + args(arguments));
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        // Takes the name from the argument after --nazev, wherever that option stands in the row.
        const QString name = args(arguments)[args(arguments).indexOf(u"--nazev") + 1];
        QCOMPARE(
            r.out,
            QStringLiteral("Vlastní turnus „%1“ je uložen v souboru Turnusy.dat.\n").arg(name));
        // The existing bytes must come back unchanged, followed by exactly the new section.
        QCOMPARE(readFile(RotaFile), old + section);
        // After a successful add only the rota file remains in the folder, so no lock or temporary
        // file is left behind.
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{RotaFile});
    }

    // A custom rota that copies a built-in type, stored by `rota add`, gives
    // `sheet` the built-in type's sheet: its JSON differs only in the type's
    // name, and the table not at all. The anchor moved into the middle of the
    // cycle, with the patterns moved along, keeps every day's shift.
    void copyOfBuiltIn_givesTheSameSheet_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("shift"); // days the anchor moves
        QTest::addColumn<QString>("crew");
        QTest::addColumn<int>("year");
        // 2019 lies before the 2021-01-04 anchor, so the cycle is counted backwards there. 2100 is
        // a century year that is not a leap year.
        QTest::newRow("Norvata, leap year") << "Norvata" << 0 << "Směna A" << 2024;
        QTest::newRow("Norvata, before the anchor") << "Norvata" << 0 << "Směna D" << 2019;
        QTest::newRow("Norvata, anchor 10 days on") << "Norvata" << 10 << "Směna B" << 2100;
        QTest::newRow("Norvata, anchor 3 days back") << "Norvata" << -3 << "Směna C" << 2021;
        QTest::newRow("Norvata, morning crew") << "Norvata" << 0 << "Ranní" << 2024;
        QTest::newRow("weekday type") << "Dvousměnný" << 0 << "Směna B" << 2020;
        QTest::newRow("weekday type, morning crew") << "Dvousměnný" << 5 << "Ranní" << 2021;
    }
    void copyOfBuiltIn_givesTheSameSheet() {
        QFETCH(QString, type);
        QFETCH(int, shift);
        QFETCH(QString, crew);
        QFETCH(int, year);
        // A cycle of at least one day is required because copyArguments takes the shift modulo the
        // cycle.
        const calendar::CalendarType* builtIn = calendar::findCalendarType(type);
        QVERIFY(builtIn && builtIn->cycle > 0);
        const QString copy = QStringLiteral("Kopie");
        const ProgramRun added = velorimRota(copyArguments(*builtIn, copy, shift));
        // The sheet comparisons below mean nothing unless the copy was stored, so stderr is shown
        // when add fails.
        QVERIFY2(added.status == 0, qPrintable(added.err));

        // Each pair of sheets is produced twice: once as JSON, compared field by field, and once
        // as the printed table, compared as whole text.
        for (const bool asJson : {true, false}) {
            // Runs `sheet` for one type name with the row's crew and year. A non-zero status or
            // any stderr text fails the test but still returns the output.
            const auto sheet = [&](const QString& calendarType) {
                QStringList a{QStringLiteral("sheet"),
                              QStringLiteral("--kalendar"),
                              calendarType,
                              QStringLiteral("--smena"),
                              crew,
                              QStringLiteral("--rok"),
                              QString::number(year)};
                if (asJson) a << QStringLiteral("--json");
                const ProgramRun r = runVelorim(a);
                if (r.status != 0 || !r.err.isEmpty())
                    QTest::qFail(qPrintable(r.err), __FILE__, __LINE__);
                return r.out;
            };
            const QString theirs = sheet(type);
            const QString ours = sheet(copy);
            if (!asJson) {
                QCOMPARE(ours, theirs);
                continue;
            }
            // The kalendar field is taken out of both objects after it is checked, so the
            // remaining objects must be equal in every other field.
            QJsonObject theirObject = json(theirs).object();
            QJsonObject ourObject = json(ours).object();
            QCOMPARE(theirObject.take(QStringLiteral("kalendar")).toString(), type);
            QCOMPARE(ourObject.take(QStringLiteral("kalendar")).toString(), copy);
            // The copy's firm name is its own stored value, which copyArguments set to the
            // built-in firm, so it matches here.
            QCOMPARE(ourObject[u"podnik"].toString(), QString::fromUtf8(builtIn->firm));
            // Confirms the JSON holds a full sheet, so the equality below is not between two empty
            // cell lists.
            QCOMPARE(ourObject[u"cells"].toArray().size(), 28); // a whole sheet
            QVERIFY(ourObject == theirObject);
        }
        // The next days across New Year too.
        const auto nextDays = [&](const QString& calendarType) {
            const ProgramRun r =
                runVelorim({QStringLiteral("dalsi"), QStringLiteral("--kalendar"), calendarType,
                            QStringLiteral("--smena"), crew, QStringLiteral("--od"),
                            QStringLiteral("%1-12-28").arg(year), QStringLiteral("--dny"),
                            QStringLiteral("10"), QStringLiteral("--json")});
            if (r.status != 0 || !r.err.isEmpty())
                QTest::qFail(qPrintable(r.err), __FILE__, __LINE__);
            return r.out;
        };
        const QString theirDays = nextDays(type);
        // The built-in output must hold ten entries first, so the copy is compared against real
        // data.
        QCOMPARE(json(theirDays).array().size(), 10);
        QCOMPARE(nextDays(copy), theirDays);
    }

    // What a person and a script read: the shown firm name and caption (the
    // name when the file has none), every pattern with its spaces.
    void list_printsTheRotasOfTheFile() {
        // In the fixture the second rota has no firm name or caption, so the listing shows its
        // name in both places. Patterns are printed inside „…“ so that spaces at either end stay
        // visible.
        writeFile(RotaFile, fixture(QStringLiteral("rotas/two-rotas.dat")));
        const ProgramRun text = velorimRota({QStringLiteral("list")});
        QCOMPARE(text.err, QString());
        QCOMPARE(text.status, 0);
        QCOMPARE(text.out, QStringLiteral("Důl Karel\n"
                                          "  Podnik:   Důl Karel a. s.\n"
                                          "  Popisek:  Karel\n"
                                          "  Kotva:    2020-02-29\n"
                                          "  Délka:    6 dní\n"
                                          "  Pravidla: Celodenní\n"
                                          "  Denní B:  „DD  N “\n"
                                          "  Směna A:  „N  DD-“\n"
                                          "\n"
                                          "Krátký\n"
                                          "  Podnik:   Krátký\n"
                                          "  Popisek:  Krátký\n"
                                          "  Kotva:    0001-01-01\n"
                                          "  Délka:    1 den\n"
                                          "  Pravidla: Ranní směna\n"
                                          "  Směna E:  „R“\n"));

        const ProgramRun r = velorimRota({QStringLiteral("list"), QStringLiteral("--json")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        // QJsonArray equality compares each object by keys and values, so the field order in the
        // program's JSON does not matter. Values must still have the same JSON type.
        const QJsonArray listed = json(r.out).array();
        const QJsonArray expected = json(QStringLiteral(R"([
            {"nazev": "Důl Karel", "podnik": "Důl Karel a. s.", "popisek": "Karel",
             "kotva": "2020-02-29", "delka": 6, "pravidla": "Celodenní",
             "vzory": {"Denní B": "DD  N ", "Směna A": "N  DD-"}},
            {"nazev": "Krátký", "podnik": "Krátký", "popisek": "Krátký",
             "kotva": "0001-01-01", "delka": 1, "pravidla": "Ranní směna",
             "vzory": {"Směna E": "R"}}])"))
                                        .array();
        QCOMPARE(listed, expected);
        QVERIFY(listed[0][u"delka"].isDouble()); // a number, not a text
        // The vzory object must hold exactly these two crews and no other key.
        QCOMPARE(listed[0][u"vzory"].toObject().keys(),
                 (QStringList{QStringLiteral("Denní B"), QStringLiteral("Směna A")}));
    }

    // With no rota file, list reports none, --json prints an empty array, and nothing is created
    // in the folder.
    void list_withoutTheFile_listsNothing() {
        const ProgramRun text = velorimRota({QStringLiteral("list")});
        QCOMPARE(text.status, 0);
        QCOMPARE(text.out, QStringLiteral("V souboru Turnusy.dat není žádný vlastní turnus.\n"));
        const ProgramRun r = velorimRota({QStringLiteral("list"), QStringLiteral("--json")});
        QCOMPARE(r.status, 0);
        QCOMPARE(r.out, QStringLiteral("[]\n"));
        QCOMPARE(r.err, QString());
        QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());
    }

    // The rota goes; its data files stay and are named; the other rota lists.
    void remove_takesTheRotaOut_andLeavesItsDataFiles() {
        const QByteArray both = fixture(QStringLiteral("rotas/two-rotas.dat"));
        writeFile(RotaFile, both);
        // Two files begin with the rota's name followed by '-', and "Krátký x-2024.dat" belongs to
        // a different name. Only the first two must be named in the output.
        const Files dataFiles{{QStringLiteral("Krátký-2024.dat"), ini(QStringLiteral("[A]\n"))},
                              {QStringLiteral("Krátký-dovolena-2023.dat"), ini(QString())},
                              {QStringLiteral("Krátký x-2024.dat"), ini(QString())}};
        writeFiles(dataFiles);
        const ProgramRun r = velorimRota({QStringLiteral("remove"), QStringLiteral("Krátký")});
        QCOMPARE(r.err, QString());
        QCOMPARE(r.status, 0);
        // The output names only the files of the removed rota, in the order shown.
        QCOMPARE(r.out, QStringLiteral("Vlastní turnus „Krátký“ je odstraněn ze souboru "
                                       "Turnusy.dat.\n"
                                       "Jeho datové soubory zůstaly ve složce: Krátký-2024.dat, "
                                       "Krátký-dovolena-2023.dat\n"));
        // Krátký is the last section of the fixture, so after removal the file must be byte for
        // byte what came before its header. The search uses the header's ASCII start, which is the
        // same in Windows-1250.
        QCOMPARE(readFile(RotaFile), both.left(both.indexOf("[Kr")));
        // No data file is deleted or changed, including the one of the similar name.
        for (const auto& [name, bytes] : dataFiles)
            QCOMPARE(readFile(name), bytes);

        const ProgramRun listed = velorimRota({QStringLiteral("list"), QStringLiteral("--json")});
        QCOMPARE(listed.status, 0);
        QCOMPARE(json(listed.out).array().size(), 1);
        QCOMPARE(json(listed.out).array()[0][u"nazev"].toString(), QStringLiteral("Důl Karel"));

        // the last one leaves an empty file, which lists nothing
        QCOMPARE(velorimRota({QStringLiteral("remove"), QStringLiteral("Důl Karel")}).out,
                 QStringLiteral("Vlastní turnus „Důl Karel“ je odstraněn ze souboru "
                                "Turnusy.dat.\n"));
        // Removing the last rota leaves the file present with zero bytes rather than deleting it.
        QCOMPARE(readFile(RotaFile), QByteArray());
        QCOMPARE(velorimRota({QStringLiteral("list"), QStringLiteral("--json")}).out,
                 QStringLiteral("[]\n"));
    }

    // Every refusal ends with status 2, its message and the usage on standard
    // error, and leaves the file as it was.
    void refusals_leaveTheFileAsItIs_data() {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<QString>("message");
        // The options an add needs besides a name, so a named row fails only on its name.
        const QString rest = QStringLiteral("|--delka|4|--pravidla|Norvata|--vzor|Směna A=RRRR");
        // Builds a row of `rota add` followed by the given '|'-separated options.
        const auto add = [](const QString& options) -> QString {
            return QStringLiteral("add|") + options;
        };
        const auto named = [&](const QString& name) -> QString {
            return add(QStringLiteral("--nazev|") + name + rest);
        };
        // Builds an add of the name Nový with a given cycle, rules and one --vzor, so each row can
        // spoil one of them.
        const auto with = [&](const QString& cycle, const QString& rules,
                              const QString& pattern) -> QString {
            return add(QStringLiteral("--nazev|Nový|--delka|%1|--pravidla|%2|--vzor|%3")
                           .arg(cycle, rules, pattern));
        };
        const QString badAnchor = QStringLiteral(
            "Kotva „%1“ není datum ve tvaru RRRR-MM-DD od 0001-01-01 do 9999-12-31.");
        const QString notACrew = QStringLiteral(
            "„%1“ není směna vlastního turnusu (Denní A, Denní B, Směna A až Směna E).");
        const QString cycleRange = QStringLiteral("Délka turnusu musí být 1 až 366 dní.");

        // Built-in names are matched regardless of letter case, and the message spells the
        // built-in name as the program has it.
        QTest::newRow("built-in name")
            << named(QStringLiteral("Norvata")) << "„Norvata“ je název vestavěného typu kalendáře.";
        QTest::newRow("built-in name in small letters")
            << named(QStringLiteral("norvata")) << "„Norvata“ je název vestavěného typu kalendáře.";
        // A stored rota's name is also matched regardless of case, but this message repeats the
        // name as given.
        QTest::newRow("name of a stored rota")
            << named(QStringLiteral("důl karel")) << "Název „důl karel“ má už jiný vlastní turnus.";
        QTest::newRow("empty name") << named(QString()) << "Název nesmí být prázdný.";
        QTest::newRow("name of another type's vacation plans")
            << named(QStringLiteral("Norvata-dovolena"))
            << "Název nesmí končit „-dovolena“: jeho datové soubory by se jmenovaly jako plány "
               "dovolené jiného typu kalendáře.";
        QTest::newRow("name with a bracket")
            << named(QStringLiteral("A[1]")) << "Název nesmí obsahovat znak „[“.";
        // Places are counted from 1: in "RRxR" the x stands third.
        QTest::newRow("bad character in a pattern")
            << with(QStringLiteral("4"), QStringLiteral("Norvata"), QStringLiteral("Směna A=RRxR"))
            << "Vzor směny „Směna A“ má na 3. místě znak „x“, který není povolen.";
        // The cycle must lie between 1 and 366 days, so 0 and 367 get the same message.
        QTest::newRow("cycle 0") << with(QStringLiteral("0"), QStringLiteral("Norvata"),
                                         QStringLiteral("Směna A=RRRR"))
                                 << cycleRange;
        QTest::newRow("cycle 367") << with(QStringLiteral("367"), QStringLiteral("Norvata"),
                                           QStringLiteral("Směna A=RRRR"))
                                   << cycleRange;
        QTest::newRow("cycle not a number")
            << with(QStringLiteral("4d"), QStringLiteral("Norvata"), QStringLiteral("Směna A=RRRR"))
            << "Délka turnusu „4d“ není celé číslo.";
        QTest::newRow("pattern shorter than the cycle")
            << with(QStringLiteral("5"), QStringLiteral("Norvata"), QStringLiteral("Směna A=RRRR"))
            << "Vzor směny „Směna A“ je kratší než délka turnusu (5 dní).";
        QTest::newRow("unknown rules")
            << with(QStringLiteral("4"), QStringLiteral("Nikde"), QStringLiteral("Směna A=RRRR"))
            << "„Nikde“ není vestavěný typ kalendáře (pravidla).";
        // Důl Karel is a rota of the fixture; only built-in types count as rules.
        QTest::newRow("rules of a custom rota")
            << with(QStringLiteral("4"), QStringLiteral("Důl Karel"),
                    QStringLiteral("Směna A=RRRR"))
            << "„Důl Karel“ není vestavěný typ kalendáře (pravidla).";
        QTest::newRow("unknown crew")
            << with(QStringLiteral("4"), QStringLiteral("Norvata"), QStringLiteral("Směna F=RRRR"))
            << notACrew.arg(QStringLiteral("Směna F"));
        // Ranní works as a built-in type's crew in the copy tests, but it is not a crew of a
        // custom rota.
        QTest::newRow("morning crew")
            << with(QStringLiteral("4"), QStringLiteral("Norvata"), QStringLiteral("Ranní=RRRR"))
            << notACrew.arg(QStringLiteral("Ranní"));
        // The extra --vzor comes before rest, which adds another Směna A, so the crew appears
        // twice.
        QTest::newRow("crew twice") << named(QStringLiteral("Nový|--vzor|Směna A=DDDD"))
                                    << "Vzor směny „Směna A“ je uveden dvakrát.";
        QTest::newRow("pattern without its crew")
            << with(QStringLiteral("4"), QStringLiteral("Norvata"), QStringLiteral("RRRR"))
            << "Vzor „RRRR“ nemá tvar SMĚNA=VZOR.";
        // A date that does not exist, year zero, an unpadded month, another format and a
        // five-digit year. Each must be refused with the text as given.
        for (const char* anchor :
             {"2021-02-30", "0000-12-31", "2021-1-4", "4.1.2021", "10000-01-01"})
            QTest::addRow("anchor %s", anchor)
                << named(QStringLiteral("Nový|--kotva|") + QString::fromLatin1(anchor))
                << badAnchor.arg(QString::fromLatin1(anchor));
        QTest::newRow("no pattern")
            << add(QStringLiteral("--nazev|Nový|--delka|4|--pravidla|Norvata"))
            << "Je třeba zadat --nazev, --delka, --pravidla a aspoň jeden --vzor.";
        QTest::newRow("option twice")
            << named(QStringLiteral("Nový|--nazev|Jiný")) << "Přepínač --nazev je zadán víckrát.";
        QTest::newRow("unknown option")
            << named(QStringLiteral("Nový|--barva|1")) << "Neznámý přepínač: --barva";
        // --kotva as the very last argument, so it has no value.
        QTest::newRow("missing value") << named(QStringLiteral("Nový")) + QStringLiteral("|--kotva")
                                       << "Chybí hodnota přepínače --kotva";

        QTest::newRow("remove an unknown rota")
            << "remove|Nikde"
            << "Vlastní turnus „Nikde“ v souboru Turnusy.dat není.";
        // Unlike the name check of add, remove matches names with their exact letter case.
        QTest::newRow("remove: the name's letter case differs")
            << "remove|krátký"
            << "Vlastní turnus „krátký“ v souboru Turnusy.dat není.";
        QTest::newRow("remove a built-in type")
            << "remove|Norvata"
            << "„Norvata“ je vestavěný typ kalendáře; odstranit lze jen "
               "vlastní turnus.";
        QTest::newRow("remove without a name") << "remove"
                                               << "Je třeba zadat název turnusu.";
        QTest::newRow("remove two") << "remove|Krátký|Důl Karel"
                                    << "Přebytečný argument: Důl Karel";
        QTest::newRow("list with an option") << "list|--xml"
                                             << "Neznámý přepínač: --xml";
        QTest::newRow("no subcommand") << ""
                                       << "Chybí podpříkaz: add, list nebo remove.";
        QTest::newRow("unknown subcommand") << "delete|Krátký"
                                            << "Neznámý podpříkaz: delete";
    }
    void refusals_leaveTheFileAsItIs() {
        QFETCH(QString, arguments);
        QFETCH(QString, message);
        const QByteArray before = fixture(QStringLiteral("rotas/two-rotas.dat"));
        writeFile(RotaFile, before);
        // An empty row means no arguments at all; args() would give one empty argument instead.
        const ProgramRun r = arguments.isEmpty() ? velorimRota({}) : velorimRota(args(arguments));
        QCOMPARE(r.status, 2);
        QCOMPARE(r.out, QString());
        // The message comes first on stderr, then the usage of `rota add`, whichever subcommand
        // was refused.
        QVERIFY2(r.err.startsWith(message + QStringLiteral("\nPoužití: velorim rota add ")),
                 qPrintable(r.err));
        // A refusal writes nothing: the file keeps its bytes, and no other file appears.
        QCOMPARE(readFile(RotaFile), before);
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{RotaFile});
    }

    // A file with damaged entries: every command names them on standard
    // error; `list` shows the good rota, `add` and `remove` write the good
    // rotas and keep the damaged sections as they stand, after them; `sheet`
    // warns and takes the good rota.
    void damagedFile_data() {
        QTest::addColumn<QString>("arguments");
        QTest::addColumn<int>("status");
        // Only the start of stdout is compared; an empty value means stdout must be empty.
        QTest::addColumn<QString>("out");        // the start of standard output
        QTest::addColumn<QString>("err");        // after the names of the damaged rotas
        QTest::addColumn<QByteArray>("written"); // the file after; empty: unchanged
        const QByteArray damaged = fixture(QStringLiteral("rotas/damaged.dat"));
        // In the fixture the damaged sections begin at the one whose header starts "[Zl" and run
        // to the end, after the good rota. rest is therefore what must remain once the good rota
        // is removed.
        const qsizetype firstDamaged = damaged.indexOf("[Zl");
        const QByteArray rest = damaged.mid(firstDamaged);
        const QString kept =
            QStringLiteral("Zůstávají v souboru Turnusy.dat, dokud je neopravíte.\n");
        // Printing the good rota still ends with status 1, because the file held damaged entries.
        QTest::newRow("list") << "rota|list" << 1
                              << "Dobrý\n  Podnik:   Dobrý\n  Popisek:  Dobrý\n  Kotva:    "
                                 "2021-01-04\n  Délka:    2 dny\n  Pravidla: Norvata\n  Směna "
                                 "A:  „DN“\n"
                              << QString() << QByteArray();
        QTest::newRow("list --json")
            << "rota|list|--json" << 1
            << "[{\"delka\":2,\"kotva\":\"2021-01-04\",\"nazev\":\"Dobrý\",\"podnik\":\"Dobrý\","
               "\"popisek\":\"Dobrý\",\"pravidla\":\"Norvata\",\"vzory\":{\"Směna A\":\"DN\"}}]\n"
            << QString() << QByteArray();
        // The new section is appended after the fixture's complete bytes, damaged sections
        // included.
        QTest::newRow("add")
            << "rota|add|--nazev|Nový|--delka|1|--pravidla|Norvata|--vzor|Směna A=D" << 0
            << "Vlastní turnus „Nový“ je uložen v souboru Turnusy.dat.\n"
            << kept
            << damaged + "[Nov\xfd]\r\nKotva=2021-01-04\r\nD\xe9lka=1\r\nPravidla=Norvata\r\n"
                         "Sm\xecna A=\"D\"\r\n";
        // Only the damaged sections remain, with their bytes as they were.
        QTest::newRow("remove a good one")
            << "rota|remove|Dobrý" << 0
            << "Vlastní turnus „Dobrý“ je odstraněn ze souboru Turnusy.dat.\n"
            << kept << rest;
        // A damaged rota cannot be removed by name: status 1, no stdout, and the file is left
        // unchanged.
        QTest::newRow("remove a damaged one")
            << "rota|remove|Zlý" << 1 << QString()
            << "Zůstávají v souboru Turnusy.dat, dokud je neopravíte.\nVlastní turnus „Zlý“ je "
               "poškozený; opravte nebo odstraňte ho v souboru Turnusy.dat ručně. Nic nebylo "
               "zapsáno.\n"
            << QByteArray();
        QTest::newRow("sheet of the good one")
            << "sheet|--kalendar|Dobrý|--smena|Směna A|--rok|2021" << 0
            << "Velorim - Dobrý\nDobrý - Směna A, rok - 2021\n"
            << QString() << QByteArray();
        // A damaged rota is not loaded, so `sheet` treats its name as an unknown type and refuses
        // with status 2 and its usage.
        QTest::newRow("sheet of a damaged one")
            << "sheet|--kalendar|Zlý|--smena|Směna A|--rok|2021" << 2 << QString()
            << "Neznámý typ kalendáře: Zlý\nPoužití: velorim sheet " << QByteArray();
    }
    void damagedFile() {
        QFETCH(QString, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QFETCH(QByteArray, written);
        const QByteArray damaged = fixture(QStringLiteral("rotas/damaged.dat"));
        writeFile(RotaFile, damaged);
        const ProgramRun r = runVelorim(args(arguments));
        QCOMPARE(r.status, status);
        QVERIFY2(out.isEmpty() ? r.out.isEmpty() : r.out.startsWith(out), qPrintable(r.out));
        // Every command must print this list first on stderr, one line per damaged section with
        // its reason. One section is named like a built-in type and one has an empty length.
        const QString named = QStringLiteral(
            "Tyto vlastní turnusy v souboru Turnusy.dat jsou poškozené a nebyly načteny:\n"
            "„Zlý“: Vzor směny „Směna A“ má na 3. místě znak „X“, který není povolen.\n"
            "„Norvata“: „Norvata“ je název vestavěného typu kalendáře.\n"
            "„Bez délky“: Délka „“ není platné celé číslo.\n");
        // With no err value, stderr must be exactly the list; otherwise it must start with the
        // list followed by err.
        QVERIFY2(err.isEmpty() ? r.err == named : r.err.startsWith(named + err), qPrintable(r.err));
        QCOMPARE(readFile(RotaFile), written.isEmpty() ? damaged : written);
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{RotaFile});
    }

    // A file that is there but cannot be read would read as no rotas: it is
    // neither listed as empty nor written over.
    void unreadableFile_exitsWithStatus1() {
        // A folder with the file's name exists but cannot be read as a file.
        QVERIFY(QDir().mkdir(RotaFile)); // a folder cannot be read as the file
        // Each subcommand must refuse with status 1 and the same message rather than treat the
        // folder as an empty rota list.
        for (const char* arguments :
             {"list", "remove|A", "add|--nazev|A|--delka|1|--pravidla|Norvata|--vzor|Směna A=D"}) {
            const ProgramRun r = velorimRota(args(QString::fromUtf8(arguments)));
            QCOMPARE(r.status, 1);
            QCOMPARE(r.out, QString());
            QCOMPARE(
                r.err,
                QStringLiteral("Soubor %1 nelze přečíst: je to složka.\n").arg(workPath(RotaFile)));
        }
        // No command removed the folder or wrote into it.
        QVERIFY(QFileInfo(RotaFile).isDir() && QDir(RotaFile).isEmpty());
    }

    // A file saved by a text editor as UTF-8 with a byte order mark: every
    // rota is listed, the first too, and `add` keeps them all, storing the
    // file in Windows-1250.
    void byteOrderMark_everyRotaIsReadAndKept() {
        const QByteArray cp1250 = fixture(QStringLiteral("rotas/two-rotas.dat"));
        // The fixture converted to UTF-8 with a byte order mark in front, as a text editor may
        // save it. The mark sits just before the first section's header.
        writeFile(RotaFile, "\xEF\xBB\xBF" + decodeCp1250(cp1250).toUtf8());
        const ProgramRun list = velorimRota({QStringLiteral("list"), QStringLiteral("--json")});
        QCOMPARE(list.status, 0);
        QCOMPARE(list.err, QString());
        // Both rotas are read, the first by its full name, so the mark did not spoil the first
        // header.
        QCOMPARE(json(list.out).array().size(), 2);
        QCOMPARE(json(list.out).array()[0][QStringLiteral("nazev")].toString(),
                 QStringLiteral("Důl Karel"));
        const ProgramRun add = velorimRota(
            args(QStringLiteral("add|--nazev|Nový|--delka|1|--pravidla|Norvata|--vzor|Směna A=D")));
        QCOMPARE(add.status, 0);
        // Add rewrites the old rotas in Windows-1250 without the mark, and they equal the original
        // fixture byte for byte, followed by the new section.
        QCOMPARE(readFile(RotaFile),
                 cp1250 + "[Nov\xfd]\r\nKotva=2021-01-04\r\nD\xe9lka=1\r\nPravidla=Norvata\r\n"
                          "Sm\xecna A=\"D\"\r\n");
    }

    // A file of which nothing can be read: `list` and `add` say so with exit
    // status 1 and write nothing; `sheet` of a custom rota names the file.
    // A FIFO in the file's place keeps no command waiting.
    void fileWithoutRotas_isNamedAndNotReplaced_data() {
        QTest::addColumn<QByteArray>("bytes"); // empty: a FIFO
        QTest::addColumn<QString>("reason");
        // UTF-16LE without a mark gives a zero byte after each ASCII character, which the reason
        // below names.
        QStringEncoder unicode(QStringConverter::Utf16LE);
        QTest::newRow("UTF-16 without its mark")
            << QByteArray(unicode.encode(decodeCp1250(fixture(u"rotas/two-rotas.dat"_s))))
            << u"obsahuje nulové bajty, takže to není text v kódování Windows-1250, UTF-8 ani "
               u"UTF-16."_s;
        // Text without any bracketed section header.
        QTest::newRow("no section") << QByteArray("Turnus: D N - -\r\n")
                                    << u"není v něm žádný vlastní turnus (oddíl s názvem "
                                       u"v hranatých závorkách)."_s;
        QTest::newRow("FIFO") << QByteArray()
                              << u"není to obyčejný soubor (je to zařízení, roura nebo soket)."_s;
    }
    void fileWithoutRotas_isNamedAndNotReplaced() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        // An empty row puts a FIFO in the file's place; opening one for reading could wait for a
        // writer, and each command must still finish.
        if (bytes.isEmpty())
            QCOMPARE(::mkfifo(QFile::encodeName(RotaFile).constData(), 0600), 0);
        else
            writeFile(RotaFile, bytes);
        const QString problem = u"Soubor %1 nelze přečíst: %2"_s.arg(workPath(RotaFile), reason);
        // All three subcommands fail with status 1 and the same one-line reason, and print nothing
        // on stdout.
        for (const char* arguments :
             {"list", "add|--nazev|A|--delka|1|--pravidla|Norvata|--vzor|Směna A=D", "remove|A"}) {
            const ProgramRun r = velorimRota(args(QString::fromUtf8(arguments)));
            QCOMPARE(r.status, 1);
            QCOMPARE(r.out, QString());
            QCOMPARE(r.err, problem + u'\n');
        }
        // Můj would be a custom rota, so `sheet` adds that custom rotas are not loaded and why
        // before its usage.
        const ProgramRun sheet =
            runVelorim(args(u"sheet|--kalendar|Můj|--smena|Směna A|--rok|2021"_s));
        QCOMPARE(sheet.status, 2);
        QVERIFY2(sheet.err.startsWith(u"Neznámý typ kalendáře: Můj\nVlastní turnusy nejsou "
                                      u"načteny. "_s +
                                      problem + u"\nPoužití: velorim sheet "_s),
                 qPrintable(sheet.err));
        // The FIFO must not have been replaced by a regular file; written bytes must stay as they
        // were.
        if (bytes.isEmpty())
            QVERIFY(!QFileInfo(RotaFile).isFile());
        else
            QCOMPARE(readFile(RotaFile), bytes);
    }

    // Two `rota add` at the same moment: each reads and writes the file under
    // its lock, so that both rotas are stored, round after round.
    void simultaneousAdds_storeBothRotas() {
        // The adds race each other, so eight rounds make an overlap of reads and writes likely.
        for (int round = 0; round < 8; ++round) {
            // Each round starts without a file, so exactly two rotas must be listed afterwards.
            QFile::remove(RotaFile);
            // Both processes are started before either is waited for, so they run at the same
            // time.
            QProcess first, second;
            first.start(
                QStringLiteral(VELORIM_EXE),
                args(u"rota|add|--nazev|A|--delka|1|--pravidla|Norvata|--vzor|Směna A=D"_s));
            second.start(
                QStringLiteral(VELORIM_EXE),
                args(u"rota|add|--nazev|B|--delka|1|--pravidla|Norvata|--vzor|Směna B=N"_s));
            QVERIFY(first.waitForFinished(60000));
            QVERIFY(second.waitForFinished(60000));
            QCOMPARE(first.exitCode(), 0);
            QCOMPARE(second.exitCode(), 0);
            const ProgramRun list = velorimRota({QStringLiteral("list"), QStringLiteral("--json")});
            QCOMPARE(json(list.out).array().size(), 2);
        }
        // When the rounds are done only the rota file remains, so no lock file is left behind.
        QCOMPARE(QDir::current().entryList(QDir::Files), QStringList{RotaFile});
    }

    // Two `sheet` at the same moment each write their crew's totals into the
    // one settings file of the type and year; each change holds the file's
    // lock, so that neither is lost.
    void simultaneousSheets_keepBothCrewsTotals() {
        // A custom rota with two crews, so each sheet below writes a different crew's totals.
        QCOMPARE(velorimRota(args(u"add|--nazev|Můj|--delka|2|--pravidla|Norvata|--vzor|Směna "
                                  u"A=DN|--vzor|Směna B=ND"_s))
                     .status,
                 0);
        // The settings file of this rota and year that both sheets write into.
        const QString settings = u"Můj-2024.dat"_s;
        for (int round = 0; round < 8; ++round) {
            // Reset every round to a small Windows-1250 file with one section, so a lost update
            // shows up as a missing crew key.
            writeFile(settings, "[Dovolen\xe1]\r\nVypo\xe8ti=0\r\n");
            QProcess first, second;
            first.start(QStringLiteral(VELORIM_EXE),
                        args(u"sheet|--kalendar|Můj|--smena|Směna A|--rok|2024"_s));
            second.start(QStringLiteral(VELORIM_EXE),
                         args(u"sheet|--kalendar|Můj|--smena|Směna B|--rok|2024"_s));
            QVERIFY(first.waitForFinished(60000));
            QVERIFY(second.waitForFinished(60000));
            QCOMPARE(first.exitCode(), 0);
            QCOMPARE(second.exitCode(), 0);
            const QByteArray written = readFile(settings);
            // Both crews' keys must be present after the two sheets; a write made without the
            // other's change would drop one.
            QVERIFY2(written.contains("\r\nSm\xecna A=") && written.contains("\r\nSm\xecna B="),
                     written.constData());
        }
    }

    // `export --pdf` of a custom rota: the same sheet with the rota's firm
    // name in the header where the built-in type has its own.
    void export_writesThePdfOfACustomRota() {
        const calendar::CalendarType* norvata =
            calendar::findCalendarType(QStringLiteral("Norvata"));
        // A copy of Norvata with no shift, so its sheet matches the built-in one in everything but
        // the firm name.
        QStringList add = copyArguments(*norvata, QStringLiteral("Kopie"), 0);
        // Replaces the value that follows --podnik with another firm name.
        add[add.indexOf(u"--podnik") + 1] = QStringLiteral("Důl Karel a. s.");
        QCOMPARE(velorimRota(add).status, 0);
        // Both exports write the same path, because the name depends only on year and crew. The
        // file is therefore removed after each read.
        const QString pdf = desktop() + QStringLiteral("/Velorim 2021 Směna A.pdf");
        const auto exportPdf = [&](const QString& type) {
            const ProgramRun r = runVelorim(args(
                QStringLiteral("export|--pdf|--kalendar|%1|--smena|Směna A|--rok|2021").arg(type)));
            // The output must be exactly the PDF path and a newline; any other result fails with
            // stderr shown.
            if (r.status != 0 || r.out != pdf + u'\n')
                QTest::qFail(qPrintable(r.err), __FILE__, __LINE__);
            const QStringList lines = pdfLines(pdf);
            QFile::remove(pdf);
            return lines;
        };
        const QStringList theirs = exportPdf(QStringLiteral("Norvata"));
        const QStringList ours = exportPdf(QStringLiteral("Kopie"));
        // The firm as it appears in the text taken from the PDF, where runs of spaces become one.
        const QString firm = QStringLiteral("PKS Norvata s. p. Zbrodov"); // spaces made one
        QVERIFY(theirs.join(u'\n').contains(firm));
        QVERIFY(ours.join(u'\n').contains(QStringLiteral("Důl Karel a. s.")));
        QVERIFY(!ours.join(u'\n').contains(firm));
        // After the firm names are swapped, every other line of the two PDFs must be the same.
        QCOMPARE(ours.join(u'\n'),
                 theirs.join(u'\n').replace(firm, QStringLiteral("Důl Karel a. s.")));
    }
};

VELORIM_TEST_MAIN_CORE(CliRotaTest)
#include "tst_cli_rota.moc"
