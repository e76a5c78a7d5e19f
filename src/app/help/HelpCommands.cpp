#include "HelpCommands.h"

#include "TForm2.h"
#include "maintenance/HelpFiles.h"
#include "mainwindow/TForm1.h"
#include "output/OpenWithProgram.h"
#include "settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace velorim {

QStringList installedHelpFolders() {
    QStringList folders{QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                        QStringLiteral("/../share/velorim"))};
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString folder = QDir::cleanPath(data + QStringLiteral("/velorim"));
        if (!folders.contains(folder)) folders << folder;
    }
    return folders;
}

QString helpFilePath(const QString& name) {
    return maintenance::findHelpFile(name, dataDirectory(), installedHelpFolders());
}

namespace {

void openHelp(const QString& name) {
    const QString path = helpFilePath(name);
    if (!path.isEmpty()) output::openWithProgram(path);
}

} // namespace

void Napoveda1Click(TForm1&) {
    openHelp(maintenance::helpPageName());
}

void NapovedaPDF1Click(TForm1&) {
    openHelp(maintenance::helpPdfName());
}

std::unique_ptr<TForm2> createTForm2(TForm1& form1) {
    return std::make_unique<TForm2>(&form1);
}

void Oprogramu1Click(TForm1& form1) {
    createTForm2(form1)->exec();
}

} // namespace velorim
