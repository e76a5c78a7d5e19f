// SPDX-License-Identifier: GPL-3.0-or-later
#include "RotaCommand.h"
#include "ErrorTexts.h"

#include "UserError.h"
#include "calendar/Catalogue.h"
#include "calendar/CustomRotas.h"
#include "cli/Options.h"
#include "settings/IniFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <functional>
#include <optional>

namespace velorim::cli {

using calendar::CustomRota;

namespace {

// The same YYYY-MM-DD form that optionDate reads for --kotva, so listed anchors can be typed back.
const QString DateFormat = QStringLiteral("yyyy-MM-dd");

// Only the file name part of the rota file's path, as used in messages.
QString fileName() {
    return QFileInfo(calendar::customRotasFilePath()).fileName();
}

// ---- Reading the file -----------------------------------------------------

// Before a change, damaged entries are named on standard error; the change
// keeps them as they stand.
void warnOfDamaged(const calendar::LoadedRotas& loaded) {
    // When nothing was skipped, nothing is printed.
    if (loaded.skipped.isEmpty()) return;
    QTextStream(stderr)
        << calendar::skippedRotasText(loaded.skipped)
        << QStringLiteral("\nZůstávají v souboru %1, dokud je neopravíte.\n").arg(fileName());
}

// One change of the file, read and written under its lock: `change` gets the
// rotas of the file as read under it and gives the set to store, or raises
// when it refuses. A file that cannot be read, a lock not had and a refused
// write raise UserError (status 1).
void changeRotas(const std::function<QList<CustomRota>(const calendar::LoadedRotas&)>& change) {
    calendar::CustomRotasUpdate update(calendar::customRotasFilePath());
    // A file that cannot be read stops the change before `change` sees any rotas, so nothing is
    // written.
    if (!update.loaded().fileProblem.isEmpty()) throw UserError(update.loaded().fileProblem);
    warnOfDamaged(update.loaded());
    const QList<CustomRota> rotas = change(update.loaded());
    // The whole set is checked before it is stored, so a refused set leaves the file as it was.
    // The refusal is an ArgumentError (status 2), since the set came from the options.
    if (const QString problem = update.problem(rotas); !problem.isEmpty())
        throw ArgumentError{problem};
    update.store(rotas);
}

// ---- add -------------------------------------------------------------------

// The length of the cycle in days. A minus before the digits makes a length
// below every range: the rota's own check then names the range.
int cycleLength(const QString& text) {
    // "28" gives 28, and "-5" gives INT_MIN. Digits beyond int read as INT_MAX, so both extremes
    // are refused by customRotaProblem with the rota's own range message. "abc" or "--5" fails
    // here.
    const bool negative = text.startsWith(u'-');
    const int days =
        wholeNumber(negative ? text.mid(1) : text, 0, INT_MAX,
                    QStringLiteral("Délka turnusu %1 není celé číslo.").arg(quotedText(text)));
    return negative ? INT_MIN : days;
}

// The rota the options of `velorim rota add` describe; raises ArgumentError
// for what is wrong with them.
CustomRota parseRota(const QStringList& args) {
    // The first three entries are the required options, checked by index below, so their order
    // matters. Every option in this list may appear only once.
    static const QStringList once{QStringLiteral("--nazev"),    QStringLiteral("--delka"),
                                  QStringLiteral("--pravidla"), QStringLiteral("--kotva"),
                                  QStringLiteral("--podnik"),   QStringLiteral("--popisek")};
    const QString patternOption = QStringLiteral("--vzor");
    QHash<QString, QString> given;
    QStringList patterns;
    // Starts at index 3, after "rota" and "add". parseRota keeps its own loop instead of
    // readOptions because --vzor repeats and the single options must refuse duplicates.
    for (qsizetype i = 3; i < args.size(); ++i) {
        const QString& a = args[i];
        if (a != patternOption && !once.contains(a))
            throw ArgumentError{QStringLiteral("Neznámý přepínač: %1").arg(a)};
        if (i + 1 >= args.size())
            throw ArgumentError{QStringLiteral("Chybí hodnota přepínače %1").arg(a)};
        // The next argument is always the value, so a negative length such as "--delka -5" reaches
        // cycleLength.
        const QString& value = args[++i];
        if (a == patternOption)
            patterns << value;
        else if (given.contains(a))
            throw ArgumentError{QStringLiteral("Přepínač %1 je zadán víckrát.").arg(a)};
        else
            given.insert(a, value);
    }
    if (!given.contains(once[0]) || !given.contains(once[1]) || !given.contains(once[2]) ||
        patterns.isEmpty())
        throw ArgumentError{
            QStringLiteral("Je třeba zadat --nazev, --delka, --pravidla a aspoň jeden --vzor.")};

    CustomRota rota;
    // given.value gives an empty string for an absent --podnik or --popisek. list then shows the
    // name through shownFirmName and shownSidebarCaption.
    rota.name = given.value(QStringLiteral("--nazev"));
    rota.firmName = given.value(QStringLiteral("--podnik"));
    rota.sidebarCaption = given.value(QStringLiteral("--popisek"));
    rota.rulesAs = given.value(QStringLiteral("--pravidla"));
    rota.cycle = cycleLength(given.value(QStringLiteral("--delka")));
    // Without --kotva, the anchor keeps the value a CustomRota starts with.
    if (const auto anchor = given.find(QStringLiteral("--kotva")); anchor != given.end()) {
        const std::optional<QDate> date = optionDate(*anchor);
        if (!date)
            throw ArgumentError{QStringLiteral("Kotva %1 není datum ve tvaru RRRR-MM-DD od "
                                               "0001-01-01 do 9999-12-31.")
                                    .arg(quotedText(*anchor))};
        rota.anchor = *date;
    }
    for (const QString& p : std::as_const(patterns)) {
        // Splits at the first '='. "Směna A=RR--" gives ("Směna A", "RR--"). Later '=' signs and
        // spaces stay in the pattern.
        const qsizetype equals = p.indexOf(u'=');
        if (equals < 0)
            throw ArgumentError{QStringLiteral("Vzor %1 nemá tvar SMĚNA=VZOR.").arg(quotedText(p))};
        rota.patterns.push_back({p.left(equals), p.mid(equals + 1)});
    }
    // Checks the rota on its own, after every field is set.
    if (const QString problem = calendar::customRotaProblem(rota); !problem.isEmpty())
        throw ArgumentError{problem};
    return rota;
}

ExitStatus addRota(const QStringList& args) {
    CustomRota rota = parseRota(args);
    // In crew order, as the file keeps them and reading gives them back.
    std::stable_sort(rota.patterns.begin(), rota.patterns.end(), [](const auto& a, const auto& b) {
        return calendar::customRotaCrews().indexOf(a.first) <
               calendar::customRotaCrews().indexOf(b.first);
    });

    changeRotas([&](const calendar::LoadedRotas& loaded) {
        // The new rota goes after the rotas read under the lock. Damaged entries are not in
        // loaded.rotas; changeRotas keeps them as they stand.
        return loaded.rotas + QList<CustomRota>{rota};
    });
    QTextStream(stdout) << QStringLiteral("Vlastní turnus %1 je uložen v souboru %2.\n")
                               .arg(quotedText(rota.name), fileName());
    return ExitStatus::Done;
}

// ---- list ------------------------------------------------------------------

QJsonObject rotaJson(const CustomRota& r) {
    QJsonObject patterns; // its keys sort as the crews do
    for (const auto& [crew, pattern] : r.patterns)
        patterns.insert(crew, pattern);
    // podnik and popisek are the shown values, so an unset one appears as the rota's name, not as
    // an empty string.
    return QJsonObject{{QStringLiteral("nazev"), r.name},
                       {QStringLiteral("podnik"), calendar::shownFirmName(r)},
                       {QStringLiteral("popisek"), calendar::shownSidebarCaption(r)},
                       {QStringLiteral("kotva"), r.anchor.toString(DateFormat)},
                       {QStringLiteral("delka"), r.cycle},
                       {QStringLiteral("pravidla"), r.rulesAs},
                       {QStringLiteral("vzory"), patterns}};
}

// "1 den", "2 dny", "28 dní"
QString daysText(int n) {
    // 1 gives "1 den"; 2 to 4 give "dny"; every other count, including 0 and 5, gives "dní".
    const char* word = n == 1 ? "den" : (n >= 2 && n <= 4 ? "dny" : "dní");
    return QString::number(n) + u' ' + QString::fromUtf8(word);
}

void printRota(QTextStream& out, const CustomRota& r) {
    const auto line = [&](const QString& label, const QString& value) {
        // The label and colon are padded to 10 characters, so "Kotva:" becomes "Kotva:" plus four
        // spaces. A longer crew label is not cut.
        out << QStringLiteral("  ") << QString(label + u':').leftJustified(10, u' ') << value
            << '\n';
    };
    out << r.name << '\n';
    line(QStringLiteral("Podnik"), calendar::shownFirmName(r));
    line(QStringLiteral("Popisek"), calendar::shownSidebarCaption(r));
    line(QStringLiteral("Kotva"), r.anchor.toString(DateFormat));
    line(QStringLiteral("Délka"), daysText(r.cycle));
    line(QStringLiteral("Pravidla"), r.rulesAs);
    for (const auto& [crew, pattern] : r.patterns)
        line(crew, quotedText(pattern)); // the quotes show the spaces at the ends
}

// Any argument after "list" other than --json is refused; --json given twice is accepted.
ExitStatus listRotas(const QStringList& args) {
    bool json = false;
    for (qsizetype i = 3; i < args.size(); ++i) {
        if (args[i] != QLatin1String("--json"))
            throw ArgumentError{QStringLiteral("Neznámý přepínač: %1").arg(args[i])};
        json = true;
    }
    const calendar::LoadedRotas loaded = calendar::readCustomRotas(calendar::customRotasFilePath());
    if (!loaded.fileProblem.isEmpty()) throw UserError(loaded.fileProblem);
    if (json) {
        QJsonArray all;
        for (const CustomRota& r : std::as_const(loaded.rotas))
            all.append(rotaJson(r));
        std::fputs(QJsonDocument(all).toJson(QJsonDocument::Compact).constData(), stdout);
        std::fputc('\n', stdout);
        // The JSON goes out before the UserError below can end the run.
        std::fflush(stdout);
    } else {
        QTextStream out(stdout);
        if (loaded.rotas.isEmpty())
            out << QStringLiteral("V souboru %1 není žádný vlastní turnus.\n").arg(fileName());
        for (qsizetype i = 0; i < loaded.rotas.size(); ++i) {
            if (i > 0) out << '\n';
            printRota(out, loaded.rotas[i]);
        }
    }
    // The readable rotas are printed first; damaged entries then end the run with status 1.
    if (!loaded.skipped.isEmpty()) throw UserError(calendar::skippedRotasText(loaded.skipped));
    return ExitStatus::Done;
}

// ---- remove ----------------------------------------------------------------

// The data files of a calendar type in the data folder: its settings and
// vacation plans of each year.
QStringList dataFilesOf(const QString& type) {
    // Matches the type's file-name part followed by "-" and digits, optionally with "dovolena-"
    // between, ending in .dat, in any case. For type "Moje", this matches "Moje-2024.dat" and
    // "moje-dovolena-2024.dat".
    const QRegularExpression name(QStringLiteral("^%1-(dovolena-)?[0-9]+\\.dat$")
                                      .arg(QRegularExpression::escape(safeFileNamePart(type))),
                                  QRegularExpression::CaseInsensitiveOption);
    QStringList files = QDir(dataDirectory()).entryList(QDir::Files, QDir::Name);
    files.removeIf([&](const QString& f) { return !name.match(f).hasMatch(); });
    return files;
}

ExitStatus removeRota(const QStringList& args) {
    // Exactly one argument after "remove": the name, at index 3.
    if (args.size() < 4) throw ArgumentError{QStringLiteral("Je třeba zadat název turnusu.")};
    if (args.size() > 4)
        throw ArgumentError{QStringLiteral("Přebytečný argument: %1").arg(args[4])};
    const QString& name = args[3];
    changeRotas([&](const calendar::LoadedRotas& loaded) {
        QList<CustomRota> rotas = loaded.rotas;
        // exact, as --kalendar takes it
        if (rotas.removeIf([&](const CustomRota& r) { return r.name == name; }) > 0) return rotas;
        // A damaged entry with that name is a file problem (status 1), not an argument error.
        for (const calendar::SkippedRota& damaged : loaded.skipped)
            if (damaged.name == name)
                throw UserError(QStringLiteral("Vlastní turnus %1 je poškozený; opravte nebo "
                                               "odstraňte ho v souboru %2 ručně. Nic nebylo "
                                               "zapsáno.")
                                    .arg(quotedText(name), fileName()));
        // A built-in type is named as such, rather than reported as unknown.
        if (calendar::calendarTypeIndex(name) >= 0)
            throw ArgumentError{QStringLiteral("%1 je vestavěný typ kalendáře; odstranit lze jen "
                                               "vlastní turnus.")
                                    .arg(quotedText(name))};
        throw ArgumentError{QStringLiteral("Vlastní turnus %1 v souboru %2 není.")
                                .arg(quotedText(name), fileName())};
    });
    QTextStream out(stdout);
    out << QStringLiteral("Vlastní turnus %1 je odstraněn ze souboru %2.\n")
               .arg(quotedText(name), fileName());
    // Listed after the file is stored; the files themselves are left in the folder.
    if (const QStringList files = dataFilesOf(name); !files.isEmpty())
        out << QStringLiteral("Jeho datové soubory zůstaly ve složce: %1\n")
                   .arg(files.join(QStringLiteral(", ")));
    return ExitStatus::Done;
}

QString help() {
    return QStringLiteral(
               "\n"
               "Spravuje vlastní turnusy: typy kalendáře, které mezi vestavěnými nejsou. Jsou\n"
               "v souboru Turnusy.dat aktuální složky; okno, „velorim sheet“ a „velorim export“\n"
               "je přijímají jako každý jiný typ kalendáře.\n"
               "\n"
               "  add                   uloží nový turnus po stejných kontrolách jako okno\n"
               "    --nazev NÁZEV       název; jiný než u vestavěných typů a ostatních turnusů\n"
               "    --delka DNY         délka turnusu ve dnech, 1 až 366\n"
               "    --pravidla TYP      vestavěný typ kalendáře, podle jehož pravidel se\n"
               "                        turnus počítá, například Norvata nebo Dvousměnný\n"
               "    --vzor SMĚNA=VZOR   vzor jedné směny (Denní A, Denní B, Směna A až\n"
               "                        Směna E): znak na každý den od kotvy, z R r O o D N\n"
               "                        n A B C - a mezery, aspoň tak dlouhý jako turnus;\n"
               "                        lze zadat víckrát\n"
               "    --kotva RRRR-MM-DD  první den turnusu, 0001-01-01 až 9999-12-31; bez\n"
               "                        něj %1\n"
               "    --podnik PODNIK     název podniku; bez něj název turnusu\n"
               "    --popisek POPISEK   popisek postranního panelu; bez něj název turnusu\n"
               "  list                  vypíše turnusy; podnik a popisek tak, jak se\n"
               "                        zobrazují (nezadaný jako název turnusu)\n"
               "    --json              jako pole objektů JSON s klíči nazev, podnik,\n"
               "                        popisek, kotva, delka, pravidla a vzory (směna: vzor)\n"
               "  remove NÁZEV          odstraní turnus; jeho datové soubory zůstanou ve\n"
               "                        složce a příkaz je vypíše\n"
               "  -h, --help            vypíše tuto nápovědu\n"
               "\n"
               "Poškozené záznamy souboru Turnusy.dat vypíšou příkazy na standardní chybový\n"
               "výstup; list vypíše ostatní turnusy, add a remove poškozené záznamy ponechají\n"
               "v souboru beze změny, dokud je neopravíte.\n"
               "\n"
               "Návratový kód: 0 hotovo, 1 soubor Turnusy.dat je poškozený (list, remove\n"
               "poškozeného turnusu) nebo ho nelze přečíst či zapsat, 2 chybné argumenty, "
               "odmítnutý turnus (například název\n"
               "vestavěného typu nebo už uloženého turnusu) nebo neznámý turnus (nic se\n"
               "nezapíše).\n")
        .arg(calendar::rotaAnchor().toString(DateFormat));
}

ExitStatus run(const QStringList& args) {
    // value() gives an empty string when there is no subcommand, which is then reported as
    // missing.
    const QString action = args.value(2);
    if (action == QLatin1String("add")) return addRota(args);
    if (action == QLatin1String("list")) return listRotas(args);
    if (action == QLatin1String("remove")) return removeRota(args);
    if (action.isEmpty())
        throw ArgumentError{QStringLiteral("Chybí podpříkaz: add, list nebo remove.")};
    throw ArgumentError{QStringLiteral("Neznámý podpříkaz: %1").arg(action)};
}

} // namespace

// Only the first field is a command name here; the usage lists three subcommand lines.
const Command rotaCommand{
    "rota",
    nullptr,
    "přidá, vypíše nebo odstraní vlastní turnusy (soubor Turnusy.dat)",
    "add --nazev NÁZEV --delka DNY --pravidla TYP\n"
    "                          --vzor \"SMĚNA=VZOR\" [--vzor \"SMĚNA=VZOR\" ...]\n"
    "                          [--kotva RRRR-MM-DD] [--podnik PODNIK]\n"
    "                          [--popisek POPISEK]\n"
    "         velorim rota list [--json]\n"
    "         velorim rota remove NÁZEV\n",
    "(add --nazev NÁZEV ... | list [--json] | remove NÁZEV)",
    help,
    Application::Core,
    run,
};

} // namespace velorim::cli
