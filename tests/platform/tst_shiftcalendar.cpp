// SPDX-License-Identifier: GPL-3.0-or-later
// The shifts of a year sheet as an iCalendar file, read back by python-icalendar.
#include "DataFiles.h"
#include "OutputReaders.h"
#include "TestEnvironment.h"
#include "UserErrorText.h"
#include "YearSheetFixture.h"
#include "calendar/YearSheet.h"
#include "output/ShiftCalendar.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"
#include "writers/IcsWriter.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QtTest>

using namespace velorim;
using namespace velorim::output;
using namespace velorim::test;

namespace {

const QDateTime Stamp{QDate(2021, 6, 1), QTime(12, 0), Qt::UTC};

ShiftCalendar calendarOf(const Grid& sheet, const QString& type, const QString& crew, int year) {
    const IniFile settings(settings::calendarFilePath(type, year));
    return {shiftCalendarName(crew),
            yearSheetEvents(sheet, year, type, crew, calendar::readShiftHours(settings))};
}

// Writes the calendar and reads it back with python-icalendar.
QJsonObject roundTrip(const ShiftCalendar& cal, const QString& name = QStringLiteral("a.ics")) {
    const QString path = QDir::current().filePath(name);
    writeShiftCalendar(path, cal, Stamp);
    return calendarDump(path);
}

// Events by start date.
QMap<QString, QJsonObject> byDate(const QJsonObject& dump) {
    QMap<QString, QJsonObject> out;
    for (const QJsonValue& v : dump[QStringLiteral("events")].toArray())
        out.insert(v[QStringLiteral("start")].toString(), v.toObject());
    return out;
}

int countSummary(const QJsonObject& dump, const QString& summary) {
    int n = 0;
    for (const QJsonValue& v : dump[QStringLiteral("events")].toArray())
        if (v[QStringLiteral("summary")].toString() == summary) ++n;
    return n;
}

} // namespace

class ShiftCalendarTest : public QObject {
    Q_OBJECT

private slots:
    void init() { freshWorkingDirectory(); }

    // Expected counts worked out from the rotas by hand:
    // - Norvata "Směna A" 2021: 1-3 January are the free end of the 28-day
    //   pattern (14 shifts), then 12 cycles and 26 days holding all 14 -> 182.
    // - Norvata "Směna A" 2024: 184 shifts, as the sheet's worked example.
    // - "Celodenní" "Směna A" 2021: every third day from 1 January -> 122.
    // - crew "Ranní" 2021: 261 weekdays, of them 9 public holidays
    //   (1 Jan, 2 and 5 Apr, 5 and 6 Jul, 28 Sep, 28 Oct, 17 Nov, 24 Dec).
    // - crew "Ranní" 2024: 252 mornings and 10 paid holidays (worked example).
    // - "Zidoz ever AR" "Směna A" 2021: a week-long rota, so again every
    //   weekday, the 9 holidays paid days off.
    void eventCount_isTheDaysWithAShift_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("crew");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("events");
        QTest::addColumn<int>("holidays");
        QTest::newRow("Norvata A 2021") << "Norvata"
                                        << "Směna A" << 2021 << 182 << 0;
        QTest::newRow("Norvata A 2024") << "Norvata"
                                        << "Směna A" << 2024 << 184 << 0;
        QTest::newRow("Celodenní A 2021") << "Celodenní"
                                          << "Směna A" << 2021 << 122 << 0;
        QTest::newRow("Ranní 2021") << "Norvata"
                                    << "Ranní" << 2021 << 261 << 9;
        QTest::newRow("Ranní 2024") << "Dvousměnný"
                                    << "Ranní" << 2024 << 262 << 10;
        QTest::newRow("Zidoz A 2021") << "Zidoz ever AR"
                                      << "Směna A" << 2021 << 261 << 9;
    }
    void eventCount_isTheDaysWithAShift() {
        QFETCH(QString, type);
        QFETCH(QString, crew);
        QFETCH(int, year);
        QFETCH(int, events);
        QFETCH(int, holidays);
        const QJsonObject dump =
            roundTrip(calendarOf(computedYearSheet(type, crew, year), type, crew, year));
        QCOMPARE(dump[QStringLiteral("events")].toArray().size(), events);
        QCOMPARE(countSummary(dump, QStringLiteral("Svátek (SV)")), holidays);
        QCOMPARE(byDate(dump).size(), events); // one event a day
        for (const QJsonValue& v : dump[QStringLiteral("events")].toArray()) {
            const QDate start =
                QDate::fromString(v[QStringLiteral("start")].toString(), Qt::ISODate);
            QCOMPARE(start.year(), year);
            QCOMPARE(v[QStringLiteral("end")].toString(), start.addDays(1).toString(Qt::ISODate));
        }
    }

    void knownDays_norvataCrewA2021() {
        const QString type = QStringLiteral("Norvata"), crew = QStringLiteral("Směna A");
        const QJsonObject dump =
            roundTrip(calendarOf(computedYearSheet(type, crew, 2021), type, crew, 2021));
        QCOMPARE(dump[QStringLiteral("name")].toString(), QStringLiteral("Velorim - Směna A"));
        QCOMPARE(dump[QStringLiteral("version")].toString(), QStringLiteral("2.0"));
        QVERIFY(!dump[QStringLiteral("prodid")].toString().isEmpty());
        const auto days = byDate(dump);
        // 4 January, the first day of the rota: a night of 12 hours less the unpaid hour
        const QJsonObject night = days.value(QStringLiteral("2021-01-04"));
        QCOMPARE(night[QStringLiteral("summary")].toString(), QStringLiteral("Noční (N)"));
        QCOMPARE(night[QStringLiteral("description")].toString(),
                 QStringLiteral("Pracovní doba 11 h\nNorvata, Směna A"));
        QCOMPARE(night[QStringLiteral("stamp")].toString(),
                 QStringLiteral("2021-06-01T12:00:00+00:00"));
        QVERIFY(!days.contains(QStringLiteral("2021-01-06"))); // free
        QVERIFY(!days.contains(QStringLiteral("2021-01-01")));
        QCOMPARE(days.value(QStringLiteral("2021-01-08"))[QStringLiteral("summary")].toString(),
                 QStringLiteral("Denní (D)"));
    }

    // Short nights and afternoons, paid breaks: the hours follow the settings.
    void czechNamesAndHours_surviveTheRoundTrip() {
        writeFile(QStringLiteral("Zidoz ever AR-2021.dat"),
                  ini(QStringLiteral("[Pracovní doba]\nPřestávka-placená=0\nOdpolední=7,5\n")));
        const QString type = QStringLiteral("Zidoz ever AR"), crew = QStringLiteral("Směna A");
        const Grid sheet = computedYearSheet(type, crew, 2021);
        const calendar::ShiftHours hours =
            calendar::readShiftHours(IniFile(QStringLiteral("Zidoz ever AR-2021.dat")));
        const QJsonObject dump =
            roundTrip({shiftCalendarName(crew), yearSheetEvents(sheet, 2021, type, crew, hours)});
        const auto days = byDate(dump);
        // 1 January 2021, a Friday holiday: a paid day off as a morning shift
        QCOMPARE(days.value(QStringLiteral("2021-01-01"))[QStringLiteral("summary")].toString(),
                 QStringLiteral("Svátek (SV)"));
        QCOMPARE(days.value(QStringLiteral("2021-01-01"))[QStringLiteral("description")].toString(),
                 QStringLiteral("Pracovní doba 8 h\nZidoz ever AR, Směna A"));
        // the week of 11 January: short nights; of 18 January: afternoons
        QCOMPARE(days.value(QStringLiteral("2021-01-11"))[QStringLiteral("summary")].toString(),
                 QStringLiteral("Noční krátká (n)"));
        QCOMPARE(days.value(QStringLiteral("2021-01-18"))[QStringLiteral("summary")].toString(),
                 QStringLiteral("Odpolední (O)"));
        QCOMPARE(days.value(QStringLiteral("2021-01-18"))[QStringLiteral("description")].toString(),
                 QStringLiteral("Pracovní doba 7,5 h\nZidoz ever AR, Směna A"));
        QCOMPARE(days.value(QStringLiteral("2021-01-04"))[QStringLiteral("summary")].toString(),
                 QStringLiteral("Ranní (R)"));
    }

    // Overlays drawn on the sheet are exported as the sheet shows them.
    void planningCodes_exportAsTheSheetShowsThem() {
        const QString type = QStringLiteral("Norvata"), crew = QStringLiteral("Směna A");
        Grid sheet = computedYearSheet(type, crew, 2021);
        // January 2021 starts on a Friday: day d is in column 4 + d
        sheet.text(8, calendar::shiftRow(1)) = QStringLiteral("DO");  // 4 Jan, a night
        sheet.text(10, calendar::shiftRow(1)) = QStringLiteral("ZS"); // 6 Jan, free
        sheet.text(12, calendar::shiftRow(1)) = QStringLiteral("Kv"); // 8 Jan, a day
        sheet.text(9, calendar::shiftRow(1)) = QStringLiteral("  ");  // 5 Jan, cleared
        const auto days = byDate(roundTrip(calendarOf(sheet, type, crew, 2021)));
        QCOMPARE(days.value(QStringLiteral("2021-01-04"))[QStringLiteral("summary")].toString(),
                 QStringLiteral("Dovolená (DO)"));
        QCOMPARE(days.value(QStringLiteral("2021-01-04"))[QStringLiteral("description")].toString(),
                 QStringLiteral("Norvata, Směna A"));
        QCOMPARE(days.value(QStringLiteral("2021-01-06"))[QStringLiteral("summary")].toString(),
                 QStringLiteral("Záchranka (ZS)"));
        QCOMPARE(days.value(QStringLiteral("2021-01-08"))[QStringLiteral("summary")].toString(),
                 QStringLiteral("Zbytek klouzavého volna (Kv)"));
        QVERIFY(!days.contains(QStringLiteral("2021-01-05")));
        QCOMPARE(days.size(), 182 + 1 - 1); // an event added on 6 Jan, one cleared
    }

    void uids_stableForTheDayTypeAndCrew() {
        const QString type = QStringLiteral("Norvata"), crew = QStringLiteral("Směna A");
        const Grid sheet = computedYearSheet(type, crew, 2021);
        const auto first =
            byDate(roundTrip(calendarOf(sheet, type, crew, 2021), QStringLiteral("1.ics")));
        Grid changed = sheet;
        changed.text(8, calendar::shiftRow(1)) = QStringLiteral("DO");
        const auto second =
            byDate(roundTrip(calendarOf(changed, type, crew, 2021), QStringLiteral("2.ics")));
        const auto crewB =
            byDate(roundTrip(calendarOf(computedYearSheet(type, QStringLiteral("Směna B"), 2021),
                                        type, QStringLiteral("Směna B"), 2021),
                             QStringLiteral("3.ics")));
        const auto otherType =
            byDate(roundTrip(calendarOf(computedYearSheet(QStringLiteral("Obdenky"), crew, 2021),
                                        QStringLiteral("Obdenky"), crew, 2021),
                             QStringLiteral("4.ics")));

        QCOMPARE(first.keys(), second.keys());
        QSet<QString> uids;
        const QRegularExpression form(QStringLiteral("^(\\d{8})-[0-9a-f]{16}@velorim$"));
        for (const QString& day : first.keys()) {
            const QString uid = first[day][QStringLiteral("uid")].toString();
            QCOMPARE(second[day][QStringLiteral("uid")].toString(), uid); // the same day again
            const auto m = form.match(uid);
            QVERIFY2(m.hasMatch(), qPrintable(uid));
            QCOMPARE(m.captured(1), QString(day).remove(u'-'));
            uids << uid;
            for (const auto* other : {&crewB, &otherType})
                if (other->contains(day))
                    QVERIFY(other->value(day)[QStringLiteral("uid")].toString() != uid);
        }
        QCOMPARE(uids.size(), first.size());
    }

    // Text the format reserves is escaped and long lines folded at 75 octets,
    // never inside a UTF-8 letter; the reader gets every character back.
    void escapingAndFolding_keepTheText() {
        const QString awkward = QStringLiteral("Čeština; čárky, zpětné \\ lomítko a \"uvozovky\"\n"
                                               "druhý řádek: ěščřžýáíéúůĚŠČŘŽÝÁÍÉÚŮ ěščřžýáíéúů "
                                               "ěščřžýáíéúů ěščřžýáíéúů ěščřžýáíéúů konec");
        ShiftCalendar cal{shiftCalendarName(QStringLiteral("Směna A")), {}};
        cal.events << ShiftEvent{
            QDate(2021, 1, 4), QStringLiteral("N"), awkward, awkward,
            shiftEventUid(QDate(2021, 1, 4), QStringLiteral("Norvata"), QStringLiteral("Směna A"))};
        const QJsonObject dump = roundTrip(cal);
        const QJsonObject e = dump[QStringLiteral("events")].toArray().at(0).toObject();
        QCOMPARE(e[QStringLiteral("summary")].toString(), awkward);
        QCOMPARE(e[QStringLiteral("description")].toString(), awkward);

        const QByteArray bytes = fileContents(QDir::current().filePath(QStringLiteral("a.ics")));
        QVERIFY(bytes.endsWith("\r\n"));
        QVERIFY(!bytes.contains("\n\n"));
        const QList<QByteArray> lines = bytes.split('\n');
        int folded = 0;
        for (const QByteArray& raw : lines) {
            if (raw.isEmpty()) continue;
            QVERIFY(raw.endsWith('\r'));
            const QByteArray line = raw.chopped(1);
            QVERIFY2(line.size() <= 75, line.constData());
            QVERIFY(QString::fromUtf8(line).toUtf8() == line); // whole letters only
            if (line.startsWith(' ')) ++folded;
        }
        QVERIFY(folded >= 2);
    }

    // libical writes no later date: the last day is an event without end, a
    // day after it is refused with a message and no file.
    void lastWritableDay_isAOneDayEventWithoutEnd_laterIsRefused() {
        ShiftCalendar cal{shiftCalendarName(QStringLiteral("Směna A")), {}};
        cal.events << ShiftEvent{QDate(3000, 12, 31), QStringLiteral("N"),
                                 QStringLiteral("Noční (N)"), QString(),
                                 QStringLiteral("30001231-0@velorim")};
        const QJsonObject e = roundTrip(cal)[QStringLiteral("events")].toArray().at(0).toObject();
        QCOMPARE(e[QStringLiteral("start")].toString(), QStringLiteral("3000-12-31"));
        QVERIFY(e[QStringLiteral("end")].isNull());

        cal.events << ShiftEvent{QDate(3001, 1, 1), QStringLiteral("N"),
                                 QStringLiteral("Noční (N)"), QString(),
                                 QStringLiteral("30010101-0@velorim")};
        const QString path = QDir::current().filePath(QStringLiteral("b.ics"));
        QCOMPARE(errorOf([&] { writeShiftCalendar(path, cal, Stamp); }),
                 QStringLiteral("Kalendář ICS lze vytvořit nejvýš do roku 3000."));
        QVERIFY(!QFile::exists(path));
    }

    void refusedWrite_raisesUnableToWrite() {
        const QString path = QDir::current().filePath(QStringLiteral("no/such/folder/a.ics"));
        ShiftCalendar cal{shiftCalendarName(QStringLiteral("Směna A")), {}};
        cal.events << ShiftEvent{QDate(2021, 1, 4), QStringLiteral("N"),
                                 QStringLiteral("Noční (N)"), QString(),
                                 QStringLiteral("x@velorim")};
        QCOMPARE(errorOf([&] { writeShiftCalendar(path, cal, Stamp); }),
                 QStringLiteral("Soubor ") + path +
                     QStringLiteral(" nelze uložit: Složka neexistuje"));
    }
};

VELORIM_TEST_MAIN_CORE(ShiftCalendarTest)
#include "tst_shiftcalendar.moc"
