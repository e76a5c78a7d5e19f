// SPDX-License-Identifier: GPL-3.0-or-later
#include "TeamCommand.h"

#include "cli/Options.h"
#include "output/TeamOutput.h"
#include "settings/ExportChoices.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace velorim::cli {

namespace {

using namespace velorim::vacation;

// More workers off than anyone plans for: a typing error.
constexpr int maxLimit = 100000;

struct Arguments {
    // A missing --limit means "2", and that default still goes through the wholeNumber check like
    // a typed value.
    QString folder, yearText, limitText = QStringLiteral("2");
    bool json = false;
    bool pdf = false;
    bool xlsx = false;
};

Arguments parseArguments(const QStringList& args) {
    Arguments out;
    readOptions(args, {{"--json", &out.json}, {"--pdf", &out.pdf}, {"--xlsx", &out.xlsx}},
                {{"--slozka", &out.folder}, {"--rok", &out.yearText}, {"--limit", &out.limitText}});
    if (out.folder.isEmpty() || out.yearText.isEmpty())
        throw ArgumentError{QStringLiteral("Je třeba zadat --slozka a --rok.")};
    // A missing folder is reported as an argument error (status 2) before any file is read.
    if (!QFileInfo(out.folder).isDir())
        throw ArgumentError{QStringLiteral("Složka %1 neexistuje.").arg(out.folder)};
    return out;
}

// Names and crews come from other people's files: the table gives them this
// many characters at most.
constexpr qsizetype maxNameWidth = 40;
constexpr qsizetype maxCrewWidth = 20;

// The text with every control character written out as a code (escape as
// "\x1B", a line separator as "\u" and four digits), so that a name from
// someone else's file cannot clear the terminal, set its title or split a row.
QString visibleControls(const QString& text) {
    // Reserves the input's length; the output only grows from there, since each escaped character
    // takes four or six.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const auto category = c.category();
        if (category != QChar::Other_Control && category != QChar::Separator_Line &&
            category != QChar::Separator_Paragraph) {
            out += c;
        } else if (c.unicode() <= 0xff) {
            out += QStringLiteral("\\x") +
                   QString::number(c.unicode(), 16).toUpper().rightJustified(2, u'0');
        } else {
            out += QStringLiteral("\\u") +
                   QString::number(c.unicode(), 16).toUpper().rightJustified(4, u'0');
        }
    }
    return out;
}

// The text as a cell of the table: controls made visible, cut with "…" to
// `width` characters.
QString tableCell(const QString& text, qsizetype width) {
    // Only the start is ever shown: a huge name is not escaped whole.
    QString shown = visibleControls(text.left(width + 1));
    // The text is returned unchanged only when it fits both before and after escaping. With width
    // 40, a plain name of 40 characters passes as is, but a 38-character name with one escape
    // character grows to 41 and is cut.
    if (shown.size() <= width && text.size() <= width) return shown;
    // Cutting to width-1 leaves room for the "…", so the cell is never longer than width.
    shown.truncate(width - 1);
    // Dropping a lone high surrogate keeps the cut from splitting a character outside the Basic
    // Multilingual Plane in half.
    if (!shown.isEmpty() && shown.back().isHighSurrogate()) shown.chop(1);
    return shown + QStringLiteral("…");
}

// Day indexes become yyyy-MM-dd dates through dateOf, so the JSON keys and lists read as calendar
// dates.
QString isoDate(const TeamOverview& o, int day) {
    return o.dateOf(day).toString(Qt::ISODate);
}

} // namespace

// Each worker's days map a date to that day's code. Counts list only days with at least one
// absence. A problem line of 0 or less becomes null, meaning the problem has no line.
QJsonObject teamJson(const TeamOverview& o, int limit) {
    QJsonArray workers;
    for (const TeamWorker& w : o.workers) {
        QJsonObject days;
        for (const PlannedDay& d : w.days)
            days.insert(isoDate(o, d.day), d.code);
        workers.append(QJsonObject{{QStringLiteral("jmeno"), w.name},
                                   {QStringLiteral("smena"), w.crew},
                                   {QStringLiteral("soubor"), w.fileName},
                                   {QStringLiteral("dny"), days}});
    }
    QJsonObject counts;
    for (std::size_t d = 0; d < o.offCounts.size(); ++d)
        if (o.offCounts[d] > 0) counts.insert(isoDate(o, int(d)), o.offCounts[d]);
    QJsonArray over;
    for (int d : daysOverLimit(o, limit))
        over.append(isoDate(o, d));
    QJsonArray problems;
    for (const TeamProblem& p : o.problems)
        problems.append(
            QJsonObject{{QStringLiteral("soubor"), p.fileName},
                        {QStringLiteral("radek"), p.line > 0 ? QJsonValue(p.line) : QJsonValue()},
                        {QStringLiteral("duvod"), p.reason}});
    return QJsonObject{
        {QStringLiteral("rok"), o.year},         {QStringLiteral("limit"), limit},
        {QStringLiteral("pracovnici"), workers}, {QStringLiteral("pocty"), counts},
        {QStringLiteral("nad_limitem"), over},   {QStringLiteral("problemy"), problems}};
}

// A first pass over all workers measures the same cells the second pass prints, so every row lines
// up. Each column is at least as wide as its heading.
QString teamTable(const TeamOverview& o, int limit) {
    QString out = teamTitle(o.year) + QStringLiteral(", limit ") + QString::number(limit) +
                  QStringLiteral("\n\n");
    const auto nameOf = [](const TeamWorker& w) {
        // A repeated worker's name is cut to width-2 before " *" is added, so it still fits within
        // maxNameWidth.
        return w.repeated ? tableCell(shownName(w), maxNameWidth - 2) + QStringLiteral(" *")
                          : tableCell(shownName(w), maxNameWidth);
    };
    qsizetype nameWidth = QStringLiteral("Pracovník").size();
    qsizetype crewWidth = QStringLiteral("Směna").size();
    bool anyRepeated = false;
    for (const TeamWorker& w : o.workers) {
        nameWidth = std::max(nameWidth, nameOf(w).size());
        crewWidth = std::max(crewWidth, tableCell(w.crew, maxCrewWidth).size());
        anyRepeated = anyRepeated || w.repeated;
    }
    out += QStringLiteral("Pracovník").leftJustified(nameWidth + 2) +
           QStringLiteral("Směna").leftJustified(crewWidth + 1);
    for (const QString& code : plannedCodes())
        out += code.rightJustified(3);
    out += QStringLiteral("  Soubor\n");
    for (const TeamWorker& w : o.workers) {
        out += nameOf(w).leftJustified(nameWidth + 2) +
               tableCell(w.crew, maxCrewWidth).leftJustified(crewWidth + 1);
        // Totals are printed in the order w.totals holds them, each right-aligned in three
        // characters under the code headings.
        for (int total : w.totals)
            out += QString::number(total).rightJustified(3);
        // File names are escaped but never cut, so this last column can run long.
        out += QStringLiteral("  ") + visibleControls(w.fileName) + u'\n';
    }
    if (anyRepeated) out += QStringLiteral("* pracovník je v přehledu víckrát\n");

    QList<int> daysOff;
    // Collects every day with at least one absence. If there is none, the line reads "nikdo"
    // instead of a day list.
    for (std::size_t d = 0; d < o.offCounts.size(); ++d)
        if (o.offCounts[d] > 0) daysOff << int(d);
    out += QStringLiteral("\nNepřítomných po dnech: ") +
           (daysOff.isEmpty() ? QStringLiteral("nikdo") : dayListText(o, daysOff)) + u'\n';
    out += overLimitText(o, limit) + u'\n';
    if (!o.problems.empty()) {
        out += QStringLiteral("\nProblémy:\n");
        for (const TeamProblem& p : o.problems)
            out += visibleControls(problemText(p)) + u'\n';
    }
    return out;
}

namespace {

QString help() {
    return QStringLiteral(
        "\n"
        "Přečte soubory k odeslání s rozpisem dovolené (dovolena-ROK-SMĚNA.dat) ze\n"
        "SLOŽKY, jak je čte okno „Přehled týmu“, a vypíše pracovníky s počty dnů podle\n"
        "kódu, počet nepřítomných po dnech, dny nad limitem a problémy souborů.\n"
        "Čtené soubory nikdy nezapisuje.\n"
        "\n"
        "  --slozka SLOŽKA  složka se soubory k odeslání\n"
        "  --rok ROK        rok od 1 do 9999; soubory jiných let se nečtou\n"
        "  --limit POČET    nejvyšší počet nepřítomných za den, výchozí 2\n"
        "  --json           vypíše přehled jako jeden objekt JSON\n"
        "  --pdf            zapíše „Přehled dovolené ROK.pdf“ do složky z nastavení\n"
        "  --xlsx           zapíše „Přehled dovolené ROK.xlsx“ do složky z nastavení\n"
        "  -h, --help       vypíše tuto nápovědu\n"
        "\n"
        "Návratový kód: 0 hotovo, 1 soubor měl problémy (zbytek se vypíše) nebo export\n"
        "selhal, 2 chybné argumenty.\n");
}

ExitStatus run(const QStringList& arguments) {
    const Arguments args = parseArguments(arguments);
    const int year = optionYear(args.yearText);
    // The limit runs from 0 to maxLimit. With 0, every day with any absence counts as over the
    // limit.
    const int limit =
        wholeNumber(args.limitText, 0, maxLimit,
                    QStringLiteral("Limit musí být celé číslo od 0 do %1.").arg(maxLimit));

    const TeamOverview overview = readTeamFolder(args.folder, year);
    QTextStream out(stdout);
    if (args.json)
        out << QJsonDocument(teamJson(overview, limit)).toJson(QJsonDocument::Compact) << '\n';
    else
        out << teamTable(overview, limit);
    // The overview is flushed before the export paths are printed, so the paths always follow it
    // in the output.
    out.flush();

    // With --json the paths go to standard error, so that the output stays one object.
    QTextStream paths(args.json ? stderr : stdout);
    // The PDF and workbook go to the folders from the export settings, not to --slozka.
    if (args.pdf)
        paths << writeTeamPdf(overview, limit, settings::readPdfExportChoices().folder) << '\n';
    if (args.xlsx)
        paths << writeTeamWorkbook(overview, limit, settings::readSpreadsheetExportChoices().folder)
              << '\n';
    // Any problem in the files gives status Failed, even though the overview and exports were
    // still produced.
    return overview.problems.empty() ? ExitStatus::Done : ExitStatus::Failed;
}

} // namespace

const Command teamCommand{
    "team",
    "tym",
    "vypíše přehled dovolené týmu ze souborů k odeslání",
    "--slozka SLOŽKA --rok ROK [--limit POČET] [--json] [--pdf] [--xlsx]\n",
    nullptr,
    help,
    Application::GuiForFiles,
    run,
};

} // namespace velorim::cli
