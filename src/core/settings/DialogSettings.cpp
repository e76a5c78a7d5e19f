#include "DialogSettings.h"

#include "calendar/Catalogue.h"
#include "settings/ColorText.h"
#include "settings/SettingsKeys.h"

namespace velorim::settings {

namespace {

// The dialog shows whole-number keys as the text stored, so a value the
// totals cannot read still reaches the field as it is.
QString readText(const IniFile& ini, const IntKey& k) {
    return ini.ReadString(k.section, k.key, QString::number(k.def));
}
QString readText(const IniFile& ini, const HoursKey& k) {
    return ini.ReadString(k.section, k.key, k.defaultText());
}
void writeText(IniFile& ini, const IntKey& k, const QString& text) {
    ini.WriteString(k.section, k.key, text);
}
void writeText(IniFile& ini, const HoursKey& k, const QString& text) {
    ini.WriteString(k.section, k.key, text);
}

const std::array<const HoursKey*, 6>& hoursKeys() {
    static const std::array<const HoursKey*, 6> keys{&cal::Ranni, &cal::Odpoledni, &cal::Nocni1,
                                                     &cal::Denni, &cal::Nocni2,    &cal::Celodenni};
    return keys;
}

// [Dovolená] fund i: a crew's key, or "Celodenní" for the last one.
QString readFund(const IniFile& ini, int i) {
    if (i == 8) return cal::DovolenaCelodenni.read(ini);
    return readText(ini, cal::dovolena(fundKeys()[i]));
}

} // namespace

const QStringList& fundKeys() {
    static const QStringList keys = calendar::crewNames() + QStringList{cal::DovolenaCelodenni.key};
    return keys;
}

const QStringList& slidingDayCrews() {
    static const QStringList crews = calendar::crewNames().mid(1, 6);
    return crews;
}

ProgramOptions readProgramOptions() {
    const IniFile ini(globalFilePath());
    ProgramOptions o;
    o.adresar1 = global::CestaPdf.read(ini);
    o.adresar2 = global::CestaXls.read(ini);
    o.zobraz1 = global::ZobrazPdf.read(ini);
    o.zobraz2 = global::ZobrazXls.read(ini);
    o.zprava1 = global::ZpravaPdf.read(ini);
    o.zprava2 = global::ZpravaXls.read(ini);
    o.zprava3 = global::ZpravaTisk.read(ini);
    o.predvoleny = global::Predvoleny.read(ini);
    return o;
}

void writeProgramOptions(const ProgramOptions& o, const QString& calendarType) {
    IniFile ini(globalFilePath());
    ini.BeginUpdate(); // one replacement of the file: all of the save or nothing
    global::CestaPdf.write(ini, o.adresar1);
    global::CestaXls.write(ini, o.adresar2);
    global::ZobrazPdf.write(ini, o.zobraz1);
    global::ZobrazXls.write(ini, o.zobraz2);
    global::ZpravaPdf.write(ini, o.zprava1);
    global::ZpravaXls.write(ini, o.zprava2);
    global::ZpravaTisk.write(ini, o.zprava3);
    global::ProPodnik.write(ini, calendarType);
    global::Predvoleny.write(ini, o.predvoleny);
    ini.EndUpdate();
}

CalendarOptions readCalendarOptions(const QString& calendarType, int year) {
    const IniFile ini(calendarFilePath(calendarType, year));
    CalendarOptions o;
    o.smena = cal::Smena.read(ini);
    o.jmeno = cal::jmeno(o.smena).read(ini);
    for (std::size_t i = 0; i < 6; ++i)
        o.pracovniDoba[i] = readText(ini, *hoursKeys()[i]);
    o.prestavkaPlacena = cal::PrestavkaPlacena.read(ini);
    o.tydnu = readText(ini, cal::Tydnu);
    o.dovolenaVypocti = cal::DovolenaVypocti.read(ini);
    for (int i = 0; i < 9; ++i)
        o.fond[std::size_t(i)] = readFund(ini, i);
    o.klouzaveVypocti = cal::KlouzaveVypocti.read(ini);
    o.klouzavePouzij = cal::KlouzavePouzij.read(ini);
    for (int i = 0; i < 6; ++i)
        o.klouzave[std::size_t(i)] = readText(ini, cal::klouzaveVolno(slidingDayCrews()[i]));
    o.kvartalBarva = cal::KvartalBarva.read(ini);
    for (int q = 1; q <= 4; ++q) {
        o.predvolenaBarva[std::size_t(q - 1)] = cal::kvartalVlastni(q).read(ini) != 0;
        o.barvy[std::size_t(q - 1)] = cal::kvartalColor(q).read(ini);
    }
    o.kopiruj = cal::Kopiruj.read(ini);
    return o;
}

void writeCalendarOptions(const QString& calendarType, int year, const CalendarOptions& o,
                          const QString& podnikKey, const QString& podnik) {
    IniFile ini(calendarFilePath(calendarType, year));
    ini.BeginUpdate(); // one replacement of the file: all of the save or nothing
    cal::Smena.write(ini, o.smena);

    for (std::size_t i = 0; i < 6; ++i)
        writeText(ini, *hoursKeys()[i], o.pracovniDoba[i]);
    cal::PrestavkaPlacena.write(ini, o.prestavkaPlacena);

    cal::jmeno(o.smena).write(ini, o.jmeno);
    writeText(ini, cal::Tydnu, o.tydnu);
    cal::DovolenaVypocti.write(ini, o.dovolenaVypocti);
    for (int i = 0; i < 8; ++i)
        writeText(ini, cal::dovolena(fundKeys()[i]), o.fond[std::size_t(i)]);
    cal::DovolenaCelodenni.write(ini, o.fond[8]);

    if (calendar::isSlidingDayType(calendarType)) {
        cal::KlouzaveVypocti.write(ini, o.klouzaveVypocti);
        cal::KlouzavePouzij.write(ini, o.klouzavePouzij);
        for (int i = 0; i < 6; ++i)
            writeText(ini, cal::klouzaveVolno(slidingDayCrews()[i]), o.klouzave[std::size_t(i)]);
    }

    cal::podnik(podnikKey).write(ini, podnik);

    cal::KvartalBarva.write(ini, o.kvartalBarva);
    for (int q = 1; q <= 4; ++q)
        cal::kvartalVlastni(q).write(ini, o.predvolenaBarva[std::size_t(q - 1)] ? 1 : 0);

    cal::Kopiruj.write(ini, o.kopiruj);
    ini.EndUpdate();
}

CalendarOptions defaultFigures() {
    CalendarOptions o;
    for (std::size_t i = 0; i < 6; ++i)
        o.pracovniDoba[i] = hoursKeys()[i]->defaultText();
    o.tydnu = QString::number(cal::Tydnu.def);
    for (int i = 0; i < 8; ++i)
        o.fond[std::size_t(i)] = QString::number(cal::dovolena(fundKeys()[i]).def);
    o.fond[8] = cal::DovolenaCelodenni.def;
    return o;
}

QString readFirmName(const QString& calendarType, int year, const QString& key) {
    return cal::podnik(key).read(IniFile(calendarFilePath(calendarType, year)));
}

Color defaultQuarterColor(int quarter) {
    return StringToColor(cal::kvartalColor(quarter).def);
}

void writeQuarterColor(const QString& calendarType, int year, int quarter, Color color) {
    IniFile ini(calendarFilePath(calendarType, year));
    cal::kvartalColor(quarter).write(ini, ColorToString(color));
}

} // namespace velorim::settings
