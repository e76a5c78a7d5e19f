// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as the rota file "Turnusy.dat": reading must not crash, and a
// write of what was read loses nothing of it: every line comes back (with CR
// LF, and in Windows-1250 when it was read as Unicode), reading again gives
// the same rotas and the same damaged sections, and a rota added follows them.
// A file that is refused is left as it was.
#include "FuzzSupport.h"
#include "UserError.h"
#include "calendar/CustomRotas.h"

#include <QFile>

using namespace velorim;
using namespace velorim::calendar;

namespace {

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The lines of `bytes` as a write keeps them: each ending in CR LF.
QByteArray withCrLf(const QByteArray& bytes) {
    QByteArray out;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const qsizetype next = end < 0 ? bytes.size() : end + 1;
        if (end < 0) end = bytes.size();
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        out += line + "\r\n";
        start = next;
    }
    return out;
}

bool sameSkipped(const QList<SkippedRota>& a, const QList<SkippedRota>& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].reason != b[i].reason) return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString path = fuzz::workFolder() + QStringLiteral("/Turnusy.dat");
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(bytes);
    }
    const LoadedRotas read = readCustomRotas(path);
    (void)skippedRotasText(read.skipped);
    const bool unicode = bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") ||
                         bytes.startsWith("\xFE\xFF");
    bool written = false;
    try {
        CustomRotasUpdate update(path);
        fuzz::require(update.loaded().rotas == read.rotas &&
                          sameSkipped(update.loaded().skipped, read.skipped) &&
                          update.loaded().fileProblem == read.fileProblem,
                      "the same file reads the same under the lock");
        const LoadedRotas stored = update.store(read.rotas);
        written = true;
        fuzz::require(read.fileProblem.isEmpty(), "a file that cannot be read is not written");
        const LoadedRotas again = readCustomRotas(path);
        fuzz::require(again.rotas == read.rotas && sameSkipped(again.skipped, read.skipped) &&
                          stored.rotas == read.rotas,
                      "written back, the same rotas and damaged sections read again");
        if (!unicode)
            fuzz::require(fileBytes(path) == withCrLf(bytes), "written back, every line kept");

        CustomRota added;
        added.name = QStringLiteral("Přidaný turnus");
        added.cycle = 2;
        added.rulesAs = QStringLiteral("Norvata");
        added.patterns = {{QStringLiteral("Směna A"), QStringLiteral("DN")}};
        const QList<CustomRota> more = read.rotas + QList<CustomRota>{added};
        if (update.problem(more).isEmpty()) {
            update.store(more);
            const LoadedRotas withAdded = readCustomRotas(path);
            fuzz::require(withAdded.rotas == more && sameSkipped(withAdded.skipped, read.skipped),
                          "an added rota follows the others, the damaged sections stay");
        }
    } catch (const UserError&) {
        // a refusal is reported, never a crash, and leaves the file as it was
        if (!written) fuzz::require(fileBytes(path) == bytes, "a refused file is left as it was");
    }
    return 0;
}
