// SPDX-License-Identifier: GPL-3.0-or-later
#include "CommandSheet.h"

#include "UserError.h"
#include "calendar/CustomRotas.h"
#include "settings/Startup.h"

#include <QTextStream>
#include <algorithm>
#include <climits>

namespace velorim::cli {

calendar::SheetRequest requestFromSettings(const QString& type, const QString& crew, int year) {
    const settings::CalendarRules rules = settings::readCalendarRules(type, year);
    calendar::SheetRequest req;
    req.calendarType = type;
    req.crew = crew;
    req.year = year;
    req.yearText = QString::number(year);
    req.settingsFirmName = rules.settingsFirmName;
    req.computeSlidingDays = rules.computeSlidingDays;
    req.computeVacationFund = rules.computeVacationFund;
    req.colorQuarters = rules.colorQuarters;
    return req;
}

namespace {
// Why the rota file could not be read when the rotas were registered.
QString& rotaFileProblem() {
    static QString problem;
    return problem;
}
} // namespace

void registerCustomRotas() {
    const calendar::LoadedRotas loaded = calendar::loadCustomRotas();
    rotaFileProblem() = loaded.fileProblem;
    if (!loaded.skipped.isEmpty())
        QTextStream(stderr) << calendar::skippedRotasText(loaded.skipped) << '\n';
}

QString unknownCalendarTypeText(const QString& type) {
    QString text = QStringLiteral("Neznámý typ kalendáře: ") + type;
    // The type may be a custom rota of the file that could not be read.
    if (!rotaFileProblem().isEmpty())
        text += QStringLiteral("\nVlastní turnusy nejsou načteny. ") + rotaFileProblem();
    return text;
}

QString readOptions(const QStringList& args, std::initializer_list<FlagOption> flags,
                    std::initializer_list<ValueOption> values,
                    std::initializer_list<ListOption> lists) {
    for (int i = 2; i < args.size(); ++i) {
        const QString& a = args[i];
        const auto named = [&](const auto& option) { return a == QLatin1String(option.name); };
        if (const auto f = std::find_if(flags.begin(), flags.end(), named); f != flags.end()) {
            *f->flag = true;
            continue;
        }
        const auto v = std::find_if(values.begin(), values.end(), named);
        const auto l = std::find_if(lists.begin(), lists.end(), named);
        if (v == values.end() && l == lists.end())
            return QStringLiteral("Neznámý přepínač: %1").arg(a);
        if (i + 1 >= args.size()) return QStringLiteral("Chybí hodnota přepínače %1").arg(a);
        const QString& value = args[++i];
        if (v != values.end())
            *v->value = value;
        else
            *l->values << value;
    }
    return QString();
}

std::optional<int> optionNumber(const QString& text) {
    if (text.isEmpty()) return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9') return std::nullopt;
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), INT_MAX);
    }
    return int(value);
}

int optionYear(const QString& text) {
    const std::optional<int> year = optionNumber(text);
    if (!year) throw UserError(QStringLiteral("Rok „%1“ není zapsán číslicemi 0 až 9.").arg(text));
    if (*year < 1 || *year > 9999)
        throw UserError(
            QStringLiteral("Rok %1 nelze zobrazit. Zadejte rok od 1 do 9999.").arg(text));
    return *year;
}

std::optional<QDate> optionDate(const QString& text) {
    const auto digits = [&](qsizetype from, qsizetype count) {
        return optionNumber(text.mid(from, count)).value_or(-1);
    };
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-') return std::nullopt;
    const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
    if (!date.isValid() || date.year() < 1) return std::nullopt;
    return date;
}

} // namespace velorim::cli
