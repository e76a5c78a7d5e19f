// SPDX-License-Identifier: GPL-3.0-or-later
#include "Command.h"

#include "UserError.h"

#include <QTextStream>

namespace velorim::cli {

// Puts the name the command was called by in front of its usage, so an alias typed by the user
// shows in the message; the usage already ends with a line break.
QString usageText(const Command& command, const QString& calledName) {
    return QStringLiteral("Použití: velorim ") + calledName + u' ' +
           QString::fromUtf8(command.usage);
}

int fail(const QString& message, const QString& usage) {
    QTextStream(stderr) << message << '\n' << usage;
    return int(ExitStatus::BadArguments);
}

int runCommand(const Command& command, const QStringList& arguments) {
    try {
        return int(command.run(arguments));
    } catch (const ArgumentError& e) {
        // arguments.value(1) is the command name as typed after "velorim"; value() gives an empty
        // string when the list is shorter.
        return fail(e.message, usageText(command, arguments.value(1)));
    } catch (const UserError& e) {
        QTextStream(stderr) << e.message() << '\n';
    } catch (const std::exception& e) {
        QTextStream(stderr) << QString::fromUtf8(e.what()) << '\n';
    }
    // A UserError or any other std::exception prints only its message, with no usage, and falls
    // through to status 1.
    return int(ExitStatus::Failed);
}

} // namespace velorim::cli
