// SPDX-License-Identifier: GPL-3.0-or-later
#include "ProgramPage.h"

#include "Messages.h"
#include "UserError.h"
#include "settingsdialog/PageWidgets.h"
#include "widgets/RadioGroup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace velorim {

using namespace pages;
using settings::YesNo;

namespace {

// The items of the "Ano" / "Ne" groups; no item chosen is neither answer.
int answerItem(YesNo answer) {
    // "Ano" is item 0 and "Ne" item 1. Any other answer gives -1, so no item is checked.
    return answer == YesNo::Yes ? 0 : answer == YesNo::No ? 1 : -1;
}
YesNo answerAt(int item) {
    // The inverse of answerItem. -1 (nothing checked) reads back as Neither, so an unanswered
    // option saves as it was shown.
    return item == 0 ? YesNo::Yes : item == 1 ? YesNo::No : YesNo::Neither;
}

// The items of the folder groups: "Plocha", "Dokumenty".
int folderItem(output::SpecialFolder folder) {
    // Every folder other than Documents shows as "Plocha" and so reads back as Desktop.
    return folder == output::SpecialFolder::Documents ? 1 : 0;
}
output::SpecialFolder folderAt(int item) {
    return item == 1 ? output::SpecialFolder::Documents : output::SpecialFolder::Desktop;
}

void setText(QLineEdit* edit, const QString& text) {
    // Showing a stored value emits no change signals from the field.
    const QSignalBlocker blocker(edit);
    edit->setText(text);
}

void setListText(QComboBox* list, const QString& text) {
    const QSignalBlocker blocker(list);
    list->setCurrentText(text);
}

} // namespace

// The groups and options must exist before layOut places them and before the connections below use
// their pointers.
ProgramPage::ProgramPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("programPage"));
    QGroupBox* workingHours = buildWorkingHours();
    QGroupBox* entitlement = buildEntitlement();
    fundGroup_ = buildFunds();
    slidingDaysGroup_ = buildSlidingDays();
    buildOptions();
    layOut(workingHours, entitlement);

    // Only a user's click reaches these: setting a control never does.
    connect(defaultsButton_, &QPushButton::clicked, this, &ProgramPage::restoreDefaultFigures);
    connect(computeVacationChoice_, &RadioGroup::chosen, this,
            &ProgramPage::onComputeVacationChosen);
    connect(computeSlidingChoice_, &RadioGroup::chosen, this, &ProgramPage::onComputeSlidingChosen);
    connect(includeSlidingChoice_, &RadioGroup::chosen, this, &ProgramPage::onIncludeSlidingChosen);
}

ProgramPage::~ProgramPage() = default;

// ---- The widgets -----------------------------------------------------------

QGroupBox* ProgramPage::buildWorkingHours() {
    // The eight-hour shifts left, the long ones right.
    auto* group =
        named(new QGroupBox(QStringLiteral(" Pracovní doba - hodiny ")), "workingHoursGroup");
    const QStringList eight{QStringLiteral("7"), QStringLiteral("7,5"), QStringLiteral("8"),
                            QStringLiteral("8,5")};
    const QStringList twelve{QStringLiteral("11"), QStringLiteral("11,5"), QStringLiteral("12"),
                             QStringLiteral("12,5")};
    const QStringList allDay{QStringLiteral("23"), QStringLiteral("23,5"), QStringLiteral("24")};
    struct Shift {
        const char* name;
        // Refers to one of the lists above, which live as long as this array does.
        const QStringList& items;
        const char* initial;
        const char* label;
        const char* fieldName; // in the message about a field without a number
    };
    const Shift shifts[] = {
        {"morningHoursBox", eight, "8", "Ranní -", "Ranní"},
        {"afternoonHoursBox", eight, "8", "Odpolední -", "Odpolední"},
        {"nightHoursBox", eight, "8", "Noční -", "Noční (osmihodinové směny)"},
        {"dayHoursBox", twelve, "12", "Denní -", "Denní"},
        {"longNightHoursBox", twelve, "12", "Noční -", "Noční (dvanáctihodinové směny)"},
        {"allDayHoursBox", allDay, "23", "Celodenní -", "Celodenní"},
    };
    QGridLayout* g = gridOf(group);
    // hoursBoxes_ has one box per entry of shifts. i % 3 picks the row and 2 * (i / 3) the column
    // pair. Example: i = 4 gives row 1, columns 2 and 3, the long night shift on the right.
    for (std::size_t i = 0; i < hoursBoxes_.size(); ++i) {
        const Shift& s = shifts[i];
        hoursBoxes_[i] = figureList(s.name, s.items, QString::fromUtf8(s.initial));
        // The validator goes on the editable box's line edit, with decimal commas allowed.
        acceptOnlyNumbers(hoursBoxes_[i]->lineEdit(),
                          QStringLiteral("Pracovní doba - ") + QString::fromUtf8(s.fieldName),
                          true);
        addLabelled(g, int(i % 3), 2 * int(i / 3), QString::fromUtf8(s.label), hoursBoxes_[i]);
    }
    return group;
}

QGroupBox* ProgramPage::buildEntitlement() {
    auto* group = named(new QGroupBox(QStringLiteral(" Nárok dovolené ")), "entitlementGroup");
    vacationWeeksBox_ = figureList("vacationWeeksBox",
                                   {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                    QStringLiteral("7"), QStringLiteral("8")},
                                   QStringLiteral("6"));
    // Weeks are whole numbers, so no decimal comma is allowed here.
    acceptOnlyNumbers(vacationWeeksBox_->lineEdit(), QStringLiteral("Nárok dovolené - Počet týdnů"),
                      false);
    QGridLayout* g = gridOf(group);
    addLabelled(g, 0, 0, QStringLiteral("Počet týdnů -"), vacationWeeksBox_);
    // Stretching the column after the pair keeps the pair to the left.
    g->setColumnStretch(2, 1);
    return group;
}

QGroupBox* ProgramPage::buildFunds() {
    // Three columns of three.
    auto* group = named(new QGroupBox(QStringLiteral(" Fond dovolené - hodiny ")), "fundGroup");
    const char* names[] = {"ranniFundEdit", "denniAFundEdit", "denniBFundEdit",
                           "crewAFundEdit", "crewBFundEdit",  "crewCFundEdit",
                           "crewDFundEdit", "crewEFundEdit",  "allDayFundEdit"};
    QGridLayout* g = gridOf(group);
    // Each key labels its edit and names the field in error messages. The list must hold at least
    // fundEdits_.size() keys.
    const QStringList& keys = settings::fundKeys();
    for (std::size_t i = 0; i < fundEdits_.size(); ++i) {
        // "225" is recorded as the shown text by acceptOnlyNumbers, until setValue shows stored
        // funds.
        QLineEdit* edit = fundEdits_[i] = figureEdit(names[i], QStringLiteral("225"));
        const QString& key = keys[qsizetype(i)];
        acceptOnlyNumbers(edit, QStringLiteral("Fond dovolené - ") + key, false);
        addLabelled(g, int(i % 3), 2 * int(i / 3), key + QStringLiteral(" -"), edit);
    }
    return group;
}

QGroupBox* ProgramPage::buildSlidingDays() {
    auto* group =
        named(new QGroupBox(QStringLiteral(" Klouzavé volno - hodiny ")), "slidingDaysGroup");
    const char* names[] = {"denniASlidingEdit", "denniBSlidingEdit", "crewASlidingEdit",
                           "crewBSlidingEdit",  "crewCSlidingEdit",  "crewDSlidingEdit"};
    QGridLayout* g = gridOf(group);
    const QStringList& crews = settings::slidingDayCrews();
    for (std::size_t i = 0; i < slidingDayEdits_.size(); ++i) {
        QLineEdit* edit = slidingDayEdits_[i] = figureEdit(names[i], QStringLiteral("58"));
        // The edits and the whole group start disabled. setValue enables the group according to
        // the computing options.
        edit->setEnabled(false);
        acceptOnlyNumbers(edit, QStringLiteral("Klouzavé volno - ") + crews[qsizetype(i)], false);
        addLabelled(g, int(i % 3), 2 * int(i / 3), crews[qsizetype(i)] + QStringLiteral(" -"),
                    edit);
    }
    group->setEnabled(false);
    return group;
}

void ProgramPage::buildOptions() {
    // `initial` is the item checked at first: 0 for "Ano", 1 for "Ne".
    const auto option = [](const char* name, const char* caption, int initial) {
        auto* r = named(new RadioGroup(QString::fromUtf8(caption), yesNoItems(), 2), name);
        r->setCheckedIndex(initial);
        return r;
    };
    computeVacationChoice_ = option("computeVacationChoice", " Vypočítat dovolenou ", 0);
    computeSlidingChoice_ = option("computeSlidingChoice", " Vypočítat klouzavé volno ", 0);
    includeSlidingChoice_ = option("includeSlidingChoice", " Zahrnout klouzavé volno ", 0);
    paidBreaksChoice_ = option("paidBreaksChoice", " Placené přestávky ", 1);
    highlightQuartersChoice_ = option("highlightQuartersChoice", " Zvýraznit kvartály ", 1);
    copySettingsChoice_ = option("copySettingsChoice", " Kopírovat nastavení ", 1);

    pdfFolderChoice_ = named(
        new RadioGroup(QStringLiteral(" Uložení kalendáře "), folderItems(), 2), "pdfFolderChoice");
    pdfFolderChoice_->setCheckedIndex(0);
    xlsFolderChoice_ = named(new RadioGroup(QStringLiteral(" Uložení dovolené "), folderItems(), 2),
                             "xlsFolderChoice");
    xlsFolderChoice_->setCheckedIndex(0);

    messageChecks_ = named(new CheckGroup(QStringLiteral(" Zobrazit zprávu "),
                                          {QStringLiteral("Export do PDF soboru"),
                                           QStringLiteral("Export do XLS souboru"),
                                           QStringLiteral("Uložení dovolené na disk")},
                                          3),
                           "messageChecks");
    openAfterExportChecks_ =
        named(new CheckGroup(QStringLiteral(" Zobrazit po exportu "),
                             {QStringLiteral("Soubor  PDF"), QStringLiteral("Soubor XLS")}, 2),
              "openAfterExportChecks");

    defaultsButton_ =
        named(new QPushButton(QStringLiteral("Předvolené hodnoty")), "defaultsButton");
    // Enter in a field must not reset the figures just typed.
    defaultsButton_->setAutoDefault(false);
}

void ProgramPage::layOut(QGroupBox* workingHours, QGroupBox* entitlement) {
    // Figures on the left, options on the right, output below.
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(8);

    auto* figures = new QVBoxLayout;
    figures->setSpacing(8);
    figures->addWidget(workingHours);
    figures->addWidget(entitlement);
    figures->addWidget(fundGroup_);
    figures->addWidget(slidingDaysGroup_);
    figures->addStretch(1);

    auto* options = new QGridLayout;
    options->setSpacing(8);
    options->addWidget(computeVacationChoice_, 0, 0);
    options->addWidget(paidBreaksChoice_, 0, 1);
    options->addWidget(computeSlidingChoice_, 1, 0);
    options->addWidget(highlightQuartersChoice_, 1, 1);
    options->addWidget(includeSlidingChoice_, 2, 0);
    options->addWidget(copySettingsChoice_, 2, 1);
    options->addWidget(pdfFolderChoice_, 3, 0);
    options->addWidget(xlsFolderChoice_, 3, 1);
    // The "Zobrazit po exportu" checks span both option columns. Row 5 stretches, so the defaults
    // button sits at the bottom right.
    options->addWidget(openAfterExportChecks_, 4, 0, 1, 2);
    options->setRowStretch(5, 1);
    options->addWidget(defaultsButton_, 6, 1, Qt::AlignRight);

    layout->addLayout(figures, 0, 0);
    layout->addLayout(options, 0, 1);
    // The message checks run under both columns.
    layout->addWidget(messageChecks_, 1, 0, 1, 2);
}

// Registers `edit` for checkNumberFields and records its current text as the shown text.
void ProgramPage::acceptOnlyNumbers(QLineEdit* edit, const QString& name, bool decimal) {
    // What the files' readers take as the number: whole hours and funds as
    // digits, working hours also with a decimal comma ("7,5").
    static const QRegularExpression whole(QStringLiteral("[0-9]{1,6}"));
    static const QRegularExpression hours(QStringLiteral("[0-9]{1,3}(,[0-9]{1,2})?"));
    // The validator checks the whole text. Example: "7,5" and "12,25" pass the hours pattern,
    // while "7.5" and "1234" do not. The edit owns the validator.
    edit->setValidator(new QRegularExpressionValidator(decimal ? hours : whole, edit));
    numberFields_.push_back(NumberField{edit, name, decimal, edit->text()});
}

void ProgramPage::checkNumberFields() const {
    // Whatever put the text there, keys or a screen reader setting it whole:
    // only a value written into the files by hand is saved back as it was
    // read.
    for (const NumberField& f : numberFields_) {
        // A field passes when its text matches the pattern or is exactly the text last shown.
        // Example: clearing a fund field leaves "", which matches neither, so saving stops here
        // with that field's name.
        if (f.edit->hasAcceptableInput() || f.edit->text() == f.shown) continue;
        throw UserError(QStringLiteral("Pole „%1“ musí obsahovat číslo (%2), ne „%3“.\n"
                                       "Nastavení nebylo uloženo.")
                            .arg(f.name,
                                 f.decimal ? QStringLiteral("číslice, případně desetinnou čárku")
                                           : QStringLiteral("jen číslice"),
                                 f.edit->text()));
    }
}

// ---- The value -------------------------------------------------------------

void ProgramPage::setValue(const Value& value, bool slidingDays) {
    const settings::CalendarFigures& f = value.figures;
    for (std::size_t i = 0; i < hoursBoxes_.size(); ++i)
        setListText(hoursBoxes_[i], f.shiftHours[i]);
    paidBreaksChoice_->setCheckedIndex(answerItem(f.paidBreaks));
    setListText(vacationWeeksBox_, f.vacationWeeks);
    computeVacationChoice_->setCheckedIndex(answerItem(f.computeVacation));
    for (std::size_t i = 0; i < fundEdits_.size(); ++i)
        setText(fundEdits_[i], f.funds[i]);
    // Without sliding days, the sliding choices and edits keep what they already showed.
    if (slidingDays) {
        computeSlidingChoice_->setCheckedIndex(answerItem(f.computeSliding));
        includeSlidingChoice_->setCheckedIndex(answerItem(f.useSliding));
        // The stored figures are shown whether or not they count in planning,
        // so that a save stores them back as they were.
        for (std::size_t i = 0; i < slidingDayEdits_.size(); ++i)
            setText(slidingDayEdits_[i], f.slidingHours[i]);
    }
    highlightQuartersChoice_->setCheckedIndex(answerItem(f.highlightQuarters));
    copySettingsChoice_->setCheckedIndex(answerItem(f.copyToNewYear));
    // Must come after every text is set. A stored value the pattern rejects then counts as shown,
    // and saving passes it back unchanged.
    for (NumberField& n : numberFields_)
        n.shown = n.edit->text();

    const settings::ExportOptions& e = value.exports;
    pdfFolderChoice_->setCheckedIndex(folderItem(e.pdfFolder));
    xlsFolderChoice_->setCheckedIndex(folderItem(e.xlsFolder));
    messageChecks_->setBoxChecked(0, e.pdfMessage);
    messageChecks_->setBoxChecked(1, e.xlsMessage);
    messageChecks_->setBoxChecked(2, e.printMessage);
    openAfterExportChecks_->setBoxChecked(0, e.openPdf);
    openAfterExportChecks_->setBoxChecked(1, e.openXls);

    // What the computing options leave to be entered.
    slidingDaysGroup_->setEnabled(computeSlidingChoice_->checkedIndex() != 0);
    fundGroup_->setEnabled(computeVacationChoice_->checkedIndex() != 0);
    // Runs after the enabling above. When sliding days are not offered, it clears and disables the
    // computing choice and disables the edits.
    offerSlidingDays(slidingDays);
    // Sliding days off that do not count cannot be computed either.
    if (includeSlidingChoice_->checkedIndex() == 1) {
        computeSlidingChoice_->setCheckedIndex(1);
        computeSlidingChoice_->setEnabled(false);
        slidingDaysGroup_->setEnabled(false);
    }
}

// Every control is read, disabled or not, so figures that are not in use still save as they were
// shown.
ProgramPage::Value ProgramPage::value() const {
    Value value;
    settings::CalendarFigures& f = value.figures;
    for (std::size_t i = 0; i < hoursBoxes_.size(); ++i)
        f.shiftHours[i] = hoursBoxes_[i]->currentText();
    f.paidBreaks = answerAt(paidBreaksChoice_->checkedIndex());
    f.vacationWeeks = vacationWeeksBox_->currentText();
    f.computeVacation = answerAt(computeVacationChoice_->checkedIndex());
    for (std::size_t i = 0; i < fundEdits_.size(); ++i)
        f.funds[i] = fundEdits_[i]->text();
    // A choice cleared by offerSlidingDays reads back as Neither.
    f.computeSliding = answerAt(computeSlidingChoice_->checkedIndex());
    f.useSliding = answerAt(includeSlidingChoice_->checkedIndex());
    for (std::size_t i = 0; i < slidingDayEdits_.size(); ++i)
        f.slidingHours[i] = slidingDayEdits_[i]->text();
    f.highlightQuarters = answerAt(highlightQuartersChoice_->checkedIndex());
    f.copyToNewYear = answerAt(copySettingsChoice_->checkedIndex());

    settings::ExportOptions& e = value.exports;
    e.pdfFolder = folderAt(pdfFolderChoice_->checkedIndex());
    e.xlsFolder = folderAt(xlsFolderChoice_->checkedIndex());
    e.openPdf = openAfterExportChecks_->isBoxChecked(0);
    e.openXls = openAfterExportChecks_->isBoxChecked(1);
    e.pdfMessage = messageChecks_->isBoxChecked(0);
    e.xlsMessage = messageChecks_->isBoxChecked(1);
    e.printMessage = messageChecks_->isBoxChecked(2);
    return value;
}

void ProgramPage::offerSlidingDays(bool offered) {
    // Re-enabled first, so an earlier call with `offered` false is undone when sliding days come
    // back.
    computeSlidingChoice_->setEnabled(true);
    if (offered) return;
    // -1 unchecks both items, so value() reports Neither.
    computeSlidingChoice_->setCheckedIndex(-1);
    computeSlidingChoice_->setEnabled(false);
    slidingDaysGroup_->setEnabled(false);
}

bool ProgramPage::quartersHighlighted() const {
    // Item 0 is "Ano".
    return highlightQuartersChoice_->checkedIndex() == 0;
}

// ---- Buttons and options -----------------------------------------------------

void ProgramPage::restoreDefaultFigures() {
    runGuarded(window(), [this] {
        const settings::CalendarOptions d = settings::defaultFigures();
        // Unlike setValue, these texts are set without blocking signals. The sliding-day edits
        // keep their figures.
        for (std::size_t i = 0; i < fundEdits_.size(); ++i)
            fundEdits_[i]->setText(d.funds[i]);
        vacationWeeksBox_->setCurrentText(d.vacationWeeks);
        for (std::size_t i = 0; i < hoursBoxes_.size(); ++i)
            hoursBoxes_[i]->setCurrentText(d.shiftHours[i]);
    });
}

void ProgramPage::onComputeVacationChosen(int item) {
    runGuarded(window(), [this, item] {
        fundGroup_->setEnabled(item != 0);
        // True when the user chose "Ano", meaning the program computes vacation.
        emit vacationComputingChosen(item == 0);
    });
}

void ProgramPage::onComputeSlidingChosen(int item) {
    runGuarded(window(), [this, item] {
        slidingDaysGroup_->setEnabled(item != 0);
        // True when the user chose "Ano", meaning the program computes the sliding days off.
        emit slidingDaysComputingChosen(item == 0);
    });
}

void ProgramPage::onIncludeSlidingChosen(int item) {
    runGuarded(window(), [this, item] {
        if (item == 1) {
            slidingDaysGroup_->setEnabled(false);
            // Setting the item here emits no `chosen`, so onComputeSlidingChosen does not run. The
            // signal below reports the result instead.
            computeSlidingChoice_->setCheckedIndex(1);
            computeSlidingChoice_->setEnabled(false);
        } else {
            // Any answer but "Ne" gives the computing choice and the sliding-day edits back to the
            // user.
            slidingDaysGroup_->setEnabled(true);
            computeSlidingChoice_->setEnabled(true);
        }
        // The main window computes the sliding days off only when the option
        // beside says "Ano"; with "Ne" forced there it must not.
        emit slidingDaysComputingChosen(computeSlidingChoice_->checkedIndex() == 0);
    });
}

} // namespace velorim
