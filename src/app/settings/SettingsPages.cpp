// The menu and the three pages of SettingsDialog: their widgets, captions, items and
// initial values.
#include "settings/ColorPanel.h"
#include "settings/RadioGroup.h"
#include "settings/SettingsDialog.h"

#include "UserError.h"
#include "calendar/Catalogue.h"
#include "settings/DialogSettings.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTabWidget>

namespace velorim {

namespace {

const QStringList& anoNe() {
    static const QStringList items{QStringLiteral("Ano"), QStringLiteral("Ne")};
    return items;
}

const QStringList& plochaDokumenty() {
    static const QStringList items{QStringLiteral("Plocha"), QStringLiteral("Dokumenty")};
    return items;
}

template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// A label and its field in a grid; the label names the field for a screen reader.
void addLabelled(QGridLayout* layout, int row, int col, const QString& label, QWidget* field) {
    auto* l = new QLabel(label);
    l->setBuddy(field);
    layout->addWidget(l, row, col, Qt::AlignRight);
    layout->addWidget(field, row, col + 1);
}

QGridLayout* gridOf(QGroupBox* box) {
    auto* layout = new QGridLayout(box);
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setHorizontalSpacing(6);
    layout->setVerticalSpacing(4);
    return layout;
}

QLineEdit* figureEdit(const char* name, const QString& text) {
    auto* e = named(new QLineEdit(text), name);
    e->setFixedWidth(48);
    return e;
}

QComboBox* hourList(const char* name, const QStringList& items, const QString& text) {
    auto* c = named(new QComboBox, name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    c->setCurrentText(text);
    c->setFixedWidth(64);
    return c;
}

} // namespace

void SettingsDialog::acceptOnlyNumbers(QLineEdit* edit, const QString& name, bool decimal) {
    // What the files' readers take as the number: whole hours and funds as
    // digits, working hours also with a decimal comma ("7,5").
    static const QRegularExpression whole(QStringLiteral("[0-9]{1,6}"));
    static const QRegularExpression hours(QStringLiteral("[0-9]{1,3}(,[0-9]{1,2})?"));
    edit->setValidator(new QRegularExpressionValidator(decimal ? hours : whole, edit));
    numberFields_.push_back(NumberField{edit, name, decimal});
}

void SettingsDialog::checkNumberFields() const {
    // Only what the user typed: a value written into the files by hand is
    // saved back as it was read.
    for (const NumberField& f : numberFields_) {
        if (!f.edit->isModified() || f.edit->hasAcceptableInput()) continue;
        throw UserError(QStringLiteral("Pole „%1“ musí obsahovat číslo (%2), ne „%3“.\n"
                                       "Nastavení nebylo uloženo.")
                            .arg(f.name,
                                 f.decimal ? QStringLiteral("číslice, případně desetinnou čárku")
                                           : QStringLiteral("jen číslice"),
                                 f.edit->text()));
    }
}

void SettingsDialog::buildMenu() {
    MainMenu1 = named(new QMenuBar(this), "MainMenu1");
    // The commands belong to this window, not to a desktop-wide menu.
    MainMenu1->setNativeMenuBar(false);
    Ulozit1 = named(MainMenu1->addAction(QStringLiteral("Uložit")), "Ulozit1");
    Ulozitazavrit1 =
        named(MainMenu1->addAction(QStringLiteral("Uložit a zavřít")), "Ulozitazavrit1");
    Zpet1 = named(MainMenu1->addAction(QStringLiteral("Zavřít bez uložení")), "Zpet1");
}

QWidget* SettingsDialog::buildProgramPage() {
    auto* page = named(new QWidget, "AdvOfficePager11");
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    // Working hours: the eight-hour shifts left, the long ones right.
    AdvGroupBox8 = named(new QGroupBox(QStringLiteral(" Pracovní doba - hodiny ")), "AdvGroupBox8");
    {
        const QStringList eight{QStringLiteral("7"), QStringLiteral("7,5"), QStringLiteral("8"),
                                QStringLiteral("8,5")};
        const QStringList twelve{QStringLiteral("11"), QStringLiteral("11,5"), QStringLiteral("12"),
                                 QStringLiteral("12,5")};
        const QStringList allDay{QStringLiteral("23"), QStringLiteral("23,5"),
                                 QStringLiteral("24")};
        AdvComboBox3 = hourList("AdvComboBox3", eight, QStringLiteral("8"));
        AdvComboBox4 = hourList("AdvComboBox4", eight, QStringLiteral("8"));
        AdvComboBox5 = hourList("AdvComboBox5", eight, QStringLiteral("8"));
        AdvComboBox6 = hourList("AdvComboBox6", twelve, QStringLiteral("12"));
        AdvComboBox7 = hourList("AdvComboBox7", twelve, QStringLiteral("12"));
        AdvComboBox8 = hourList("AdvComboBox8", allDay, QStringLiteral("23"));
        const QString hours = QStringLiteral("Pracovní doba - ");
        acceptOnlyNumbers(AdvComboBox3->lineEdit(), hours + QStringLiteral("Ranní"), true);
        acceptOnlyNumbers(AdvComboBox4->lineEdit(), hours + QStringLiteral("Odpolední"), true);
        acceptOnlyNumbers(AdvComboBox5->lineEdit(),
                          hours + QStringLiteral("Noční (osmihodinové směny)"), true);
        acceptOnlyNumbers(AdvComboBox6->lineEdit(), hours + QStringLiteral("Denní"), true);
        acceptOnlyNumbers(AdvComboBox7->lineEdit(),
                          hours + QStringLiteral("Noční (dvanáctihodinové směny)"), true);
        acceptOnlyNumbers(AdvComboBox8->lineEdit(), hours + QStringLiteral("Celodenní"), true);
        QGridLayout* g = gridOf(AdvGroupBox8);
        addLabelled(g, 0, 0, QStringLiteral("Ranní -"), AdvComboBox3);
        addLabelled(g, 1, 0, QStringLiteral("Odpolední -"), AdvComboBox4);
        addLabelled(g, 2, 0, QStringLiteral("Noční -"), AdvComboBox5);
        addLabelled(g, 0, 2, QStringLiteral("Denní -"), AdvComboBox6);
        addLabelled(g, 1, 2, QStringLiteral("Noční -"), AdvComboBox7);
        addLabelled(g, 2, 2, QStringLiteral("Celodenní -"), AdvComboBox8);
    }

    AdvGroupBox7 = named(new QGroupBox(QStringLiteral(" Nárok dovolené ")), "AdvGroupBox7");
    {
        AdvComboBox2 = hourList("AdvComboBox2",
                                {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                 QStringLiteral("7"), QStringLiteral("8")},
                                QStringLiteral("6"));
        acceptOnlyNumbers(AdvComboBox2->lineEdit(), QStringLiteral("Nárok dovolené - Počet týdnů"),
                          false);
        QGridLayout* g = gridOf(AdvGroupBox7);
        addLabelled(g, 0, 0, QStringLiteral("Počet týdnů -"), AdvComboBox2);
        g->setColumnStretch(2, 1);
    }

    // Vacation funds: three columns of three.
    AdvGroupBox3 = named(new QGroupBox(QStringLiteral(" Fond dovolené - hodiny ")), "AdvGroupBox3");
    {
        const char* names[] = {"AdvEdit7",  "AdvEdit8",  "AdvEdit9",  "AdvEdit10", "AdvEdit11",
                               "AdvEdit12", "AdvEdit13", "AdvEdit14", "AdvEdit15"};
        QLineEdit** edits[] = {&AdvEdit7,  &AdvEdit8,  &AdvEdit9,  &AdvEdit10, &AdvEdit11,
                               &AdvEdit12, &AdvEdit13, &AdvEdit14, &AdvEdit15};
        QGridLayout* g = gridOf(AdvGroupBox3);
        const QStringList& keys = settings::fundKeys();
        for (int i = 0; i < 9; ++i) {
            *edits[i] = figureEdit(names[i], QStringLiteral("225"));
            acceptOnlyNumbers(*edits[i], QStringLiteral("Fond dovolené - ") + keys[i], false);
            addLabelled(g, i % 3, 2 * (i / 3), keys[i] + QStringLiteral(" -"), *edits[i]);
        }
    }

    // Sliding days off: only shown, the fields never take input.
    AdvGroupBox1 =
        named(new QGroupBox(QStringLiteral(" Klouzavé volno - hodiny ")), "AdvGroupBox1");
    {
        const char* names[] = {"AdvEdit1", "AdvEdit2", "AdvEdit3",
                               "AdvEdit4", "AdvEdit5", "AdvEdit6"};
        QLineEdit** edits[] = {&AdvEdit1, &AdvEdit2, &AdvEdit3, &AdvEdit4, &AdvEdit5, &AdvEdit6};
        QGridLayout* g = gridOf(AdvGroupBox1);
        const QStringList& crews = settings::slidingDayCrews();
        for (int i = 0; i < 6; ++i) {
            *edits[i] = figureEdit(names[i], QStringLiteral("58"));
            (*edits[i])->setEnabled(false);
            addLabelled(g, i % 3, 2 * (i / 3), crews[i] + QStringLiteral(" -"), *edits[i]);
        }
        AdvGroupBox1->setEnabled(false);
    }

    const auto option = [](const char* name, const char* caption, int initial) {
        auto* r = named(new RadioGroup(QString::fromUtf8(caption), anoNe(), 2), name);
        r->SetItemIndex(initial);
        return r;
    };
    AdvOfficeRadioGroup2 = option("AdvOfficeRadioGroup2", " Vypočítat dovolenou ", 0);
    AdvOfficeRadioGroup5 = option("AdvOfficeRadioGroup5", " Vypočítat klouzavé volno ", 0);
    AdvOfficeRadioGroup6 = option("AdvOfficeRadioGroup6", " Zahrnout klouzavé volno ", 0);
    AdvOfficeRadioGroup7 = option("AdvOfficeRadioGroup7", " Placené přestávky ", 1);
    AdvOfficeRadioGroup8 = option("AdvOfficeRadioGroup8", " Zvýraznit kvartály ", 1);
    AdvOfficeRadioGroup9 = option("AdvOfficeRadioGroup9", " Kopírovat nastavení ", 1);

    AdvOfficeRadioGroup3 =
        named(new RadioGroup(QStringLiteral(" Uložení kalendáře "), plochaDokumenty(), 2),
              "AdvOfficeRadioGroup3");
    AdvOfficeRadioGroup3->SetItemIndex(0);
    AdvOfficeRadioGroup4 =
        named(new RadioGroup(QStringLiteral(" Uložení dovolené "), plochaDokumenty(), 2),
              "AdvOfficeRadioGroup4");
    AdvOfficeRadioGroup4->SetItemIndex(0);

    AdvOfficeCheckGroup1 = named(new CheckGroup(QStringLiteral(" Zobrazit zprávu "),
                                                {QStringLiteral("Export do PDF soboru"),
                                                 QStringLiteral("Export do XLS souboru"),
                                                 QStringLiteral("Uložení dovolené na disk")},
                                                3),
                                 "AdvOfficeCheckGroup1");
    AdvOfficeCheckGroup2 =
        named(new CheckGroup(QStringLiteral(" Zobrazit po exportu "),
                             {QStringLiteral("Soubor  PDF"), QStringLiteral("Soubor XLS")}, 2),
              "AdvOfficeCheckGroup2");

    SpeedButton1 = named(new QPushButton(QStringLiteral("Předvolené hodnoty")), "SpeedButton1");
    // Enter in a field must not reset the figures just typed.
    SpeedButton1->setAutoDefault(false);

    // Figures on the left, options on the right, output below.
    auto* figures = new QVBoxLayout;
    figures->setSpacing(8);
    figures->addWidget(AdvGroupBox8);
    figures->addWidget(AdvGroupBox7);
    figures->addWidget(AdvGroupBox3);
    figures->addWidget(AdvGroupBox1);
    figures->addStretch(1);

    auto* options = new QGridLayout;
    options->setSpacing(8);
    options->addWidget(AdvOfficeRadioGroup2, 0, 0);
    options->addWidget(AdvOfficeRadioGroup7, 0, 1);
    options->addWidget(AdvOfficeRadioGroup5, 1, 0);
    options->addWidget(AdvOfficeRadioGroup8, 1, 1);
    options->addWidget(AdvOfficeRadioGroup6, 2, 0);
    options->addWidget(AdvOfficeRadioGroup9, 2, 1);
    options->addWidget(AdvOfficeRadioGroup3, 3, 0);
    options->addWidget(AdvOfficeRadioGroup4, 3, 1);
    options->addWidget(AdvOfficeCheckGroup2, 4, 0, 1, 2);
    options->setRowStretch(5, 1);
    options->addWidget(SpeedButton1, 6, 1, Qt::AlignRight);

    layout->addLayout(figures, 0, 0);
    layout->addLayout(options, 0, 1);
    layout->addWidget(AdvOfficeCheckGroup1, 1, 0, 1, 2);
    return page;
}

QWidget* SettingsDialog::buildCalendarPage() {
    auto* page = named(new QWidget, "AdvOfficePager12");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    AdvOfficeRadioGroup1 = named(new RadioGroup(QStringLiteral(" Typ směnového kalendáře "),
                                                calendar::calendarTypeNames(), 3),
                                 "AdvOfficeRadioGroup1");
    AdvOfficeRadioGroup1->SetItemIndex(0);

    AdvGroupBox4 =
        named(new QGroupBox(QStringLiteral(" Směna po spuštění programu ")), "AdvGroupBox4");
    crewGroup_ = new QButtonGroup(this);
    {
        const char* names[] = {"AdvOfficeRadioButton1", "AdvOfficeRadioButton2",
                               "AdvOfficeRadioButton3", "AdvOfficeRadioButton4",
                               "AdvOfficeRadioButton5", "AdvOfficeRadioButton6",
                               "AdvOfficeRadioButton7", "AdvOfficeRadioButton8"};
        QRadioButton** buttons[] = {&AdvOfficeRadioButton1, &AdvOfficeRadioButton2,
                                    &AdvOfficeRadioButton3, &AdvOfficeRadioButton4,
                                    &AdvOfficeRadioButton5, &AdvOfficeRadioButton6,
                                    &AdvOfficeRadioButton7, &AdvOfficeRadioButton8};
        auto* g = new QGridLayout(AdvGroupBox4);
        g->setContentsMargins(8, 4, 8, 6);
        g->setHorizontalSpacing(16);
        g->setVerticalSpacing(2);
        for (int i = 0; i < 8; ++i) {
            *buttons[i] = named(new QRadioButton(calendar::crewNames()[i]), names[i]);
            crewGroup_->addButton(*buttons[i], i);
            g->addWidget(*buttons[i], 0, i);
        }
        g->setColumnStretch(8, 1);
    }

    layout->addWidget(AdvOfficeRadioGroup1);
    layout->addWidget(AdvGroupBox4);
    layout->addStretch(1);
    return page;
}

QWidget* SettingsDialog::buildUserPage() {
    auto* page = named(new QWidget, "AdvOfficePager13");
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    AdvGroupBox2 =
        named(new QGroupBox(QStringLiteral(" Jméno a příjmení uživatele ")), "AdvGroupBox2");
    {
        Edit8 = named(new QLineEdit, "Edit8");
        AdvComboBox1 = named(new QComboBox, "AdvComboBox1");
        AdvComboBox1->addItems(calendar::crewNames());
        QGridLayout* g = gridOf(AdvGroupBox2);
        addLabelled(g, 0, 0, QStringLiteral("Jméno -"), Edit8);
        addLabelled(g, 0, 2, QStringLiteral("Směna -"), AdvComboBox1);
        g->setColumnStretch(1, 1);
    }

    AdvGroupBox5 = named(new QGroupBox(QStringLiteral(" Název podniku ")), "AdvGroupBox5");
    {
        Edit1 = named(new QLineEdit, "Edit1");
        AdvComboBox9 = named(new QComboBox, "AdvComboBox9");
        AdvComboBox9->addItems(calendar::calendarTypeNames());
        QGridLayout* g = gridOf(AdvGroupBox5);
        addLabelled(g, 0, 0, QStringLiteral("Podnik -"), Edit1);
        addLabelled(g, 0, 2, QStringLiteral("Kalendář -"), AdvComboBox9);
        g->setColumnStretch(1, 1);
    }

    AdvGroupBox6 = named(new QGroupBox(QStringLiteral(" Barva kvartálů ")), "AdvGroupBox6");
    {
        const char* panelNames[] = {"Panel1", "Panel2", "Panel3", "Panel4"};
        const char* boxNames[] = {"AdvOfficeCheckBox1", "AdvOfficeCheckBox2", "AdvOfficeCheckBox3",
                                  "AdvOfficeCheckBox4"};
        ColorPanel** panels[] = {&Panel1, &Panel2, &Panel3, &Panel4};
        QCheckBox** boxes[] = {&AdvOfficeCheckBox1, &AdvOfficeCheckBox2, &AdvOfficeCheckBox3,
                               &AdvOfficeCheckBox4};
        QGridLayout* g = gridOf(AdvGroupBox6);
        g->setHorizontalSpacing(16);
        for (int q = 1; q <= 4; ++q) {
            const QString caption = QStringLiteral("%1. Kvartál").arg(q);
            auto* p = named(new ColorPanel(caption), panelNames[q - 1]);
            p->setColor(settings::defaultQuarterColor(q));
            p->setMinimumSize(120, 44);
            auto* b = named(new QCheckBox(QStringLiteral("Předvolená barva")), boxNames[q - 1]);
            b->setChecked(true);
            // Four boxes share one caption: the description tells them apart.
            b->setAccessibleDescription(caption);
            *panels[q - 1] = p;
            *boxes[q - 1] = b;
            g->addWidget(p, 0, q - 1);
            g->addWidget(b, 1, q - 1, Qt::AlignHCenter);
        }
    }

    layout->addWidget(AdvGroupBox2);
    layout->addWidget(AdvGroupBox5);
    layout->addWidget(AdvGroupBox6);
    layout->addStretch(1);
    return page;
}

std::array<QLineEdit*, 6> SettingsDialog::slidingDayEdits() const {
    return {AdvEdit1, AdvEdit2, AdvEdit3, AdvEdit4, AdvEdit5, AdvEdit6};
}

std::array<QLineEdit*, 9> SettingsDialog::fundEdits() const {
    return {AdvEdit7,  AdvEdit8,  AdvEdit9,  AdvEdit10, AdvEdit11,
            AdvEdit12, AdvEdit13, AdvEdit14, AdvEdit15};
}

std::array<QComboBox*, 6> SettingsDialog::hourLists() const {
    return {AdvComboBox3, AdvComboBox4, AdvComboBox5, AdvComboBox6, AdvComboBox7, AdvComboBox8};
}

std::array<QRadioButton*, 8> SettingsDialog::crewButtons() const {
    return {AdvOfficeRadioButton1, AdvOfficeRadioButton2, AdvOfficeRadioButton3,
            AdvOfficeRadioButton4, AdvOfficeRadioButton5, AdvOfficeRadioButton6,
            AdvOfficeRadioButton7, AdvOfficeRadioButton8};
}

ColorPanel* SettingsDialog::panel(int quarter) const {
    const std::array<ColorPanel*, 4> panels{Panel1, Panel2, Panel3, Panel4};
    return panels[std::size_t(quarter - 1)];
}

QCheckBox* SettingsDialog::defaultColorBox(int quarter) const {
    const std::array<QCheckBox*, 4> boxes{AdvOfficeCheckBox1, AdvOfficeCheckBox2,
                                          AdvOfficeCheckBox3, AdvOfficeCheckBox4};
    return boxes[std::size_t(quarter - 1)];
}

} // namespace velorim
