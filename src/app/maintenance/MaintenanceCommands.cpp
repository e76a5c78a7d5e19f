#include "MaintenanceCommands.h"

#include "TForm7.h"
#include "TForm8.h"
#include "mainwindow/TForm1.h"

namespace velorim {

std::unique_ptr<TForm8> createTForm8(TForm1& form1, int obnovaDat) {
    form1.ObnovaDat = obnovaDat;
    auto window = std::make_unique<TForm8>(form1.ObnovaDat, form1.Cesta, &form1);
    window->setWindowTitle(obnovaDat == 1 ? QStringLiteral("Obnova dat")
                                          : QStringLiteral("Záloha dat"));
    return window;
}

std::unique_ptr<TForm7> createTForm7(TForm1& form1) {
    return std::make_unique<TForm7>(form1.Cesta, &form1);
}

void Zalohadat1Click(TForm1& form1) {
    createTForm8(form1, 0)->exec();
}

void Obnovadat1Click(TForm1& form1) {
    createTForm8(form1, 1)->exec();
}

void Smazat1Click(TForm1& form1) {
    createTForm7(form1)->exec();
}

} // namespace velorim
