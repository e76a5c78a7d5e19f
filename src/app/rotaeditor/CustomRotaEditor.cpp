// SPDX-License-Identifier: GPL-3.0-or-later
#include "CustomRotaEditor.h"

#include "GridView.h"
#include "Messages.h"
#include "UserError.h"
#include "calendar/Catalogue.h"
#include "calendar/RotaPreview.h"
#include "calendar/YearSheet.h"
#include "sync/AutoSync.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>

namespace velorim {

using calendar::CustomRota;

// `replaced` is the rota's name before the edit (none for a new rota), and a missing `rota` means
// deletion. The rota is found by that old name. An edit overwrites it in place, and a new rota, or
// one whose old name is gone, is appended at the end.
void storeCustomRotaChange(const std::optional<QString>& replaced,
                           const std::optional<CustomRota>& rota) {
    calendar::CustomRotasUpdate update(calendar::customRotasFilePath());
    QList<CustomRota> rotas = update.loaded().rotas;
    QHash<QString, QString> renamed;
    const auto place = std::find_if(rotas.begin(), rotas.end(), [&](const CustomRota& r) {
        return replaced && r.name == *replaced;
    });
    if (!rota) {
        if (place == rotas.end()) { // gone already
            // Deleting a rota that is already gone only sets the loaded list again: nothing is
            // stored and no change is reported.
            calendar::setCustomRotas(rotas);
            return;
        }
        rotas.erase(place);
    } else if (place != rotas.end()) {
        *place = *rota;
        // Keyed by the new name with the old name as the value. An entry is added even when the
        // name did not change.
        renamed.insert(rota->name, *replaced);
    } else {
        rotas.push_back(*rota);
    }
    calendar::setCustomRotas(update.store(rotas, renamed).rotas);
    app::noteEventSourceChange({});
}

namespace {

// Returns the widget it gets, so creating, naming and assigning fit in one expression.
template <typename W> W* named(W* widget, const char* name) {
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// "4.1.2021" as typed, also "04.01.2021" and with a space after the dots; an
// invalid date when the text is none.
QDate typedDate(const QString& text) {
    // Day and month have one or two digits and the year one to four, with spaces allowed after the
    // dots and at both ends. Matching text that is no real date, such as "31.2.2021", still gives
    // an invalid QDate.
    static const QRegularExpression form(
        QStringLiteral("^\\s*(\\d{1,2})\\.\\s*(\\d{1,2})\\.\\s*(\\d{1,4})\\s*$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch()) return {};
    return QDate(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
}

// "4.1.2021", the form the field takes.
QString dateText(const QDate& date) {
    // No zero padding: 4 January 2021 becomes "4.1.2021", which typedDate reads back.
    return QStringLiteral("%1.%2.%3").arg(date.day()).arg(date.month()).arg(date.year());
}

// "4. 1. 2021", the form of the program's sentences.
QString spacedDateText(const QDate& date) {
    return QStringLiteral("%1. %2. %3").arg(date.day()).arg(date.month()).arg(date.year());
}

// The lines of the year sheet: blue left of each week, black under the days.
CellBorders previewBorders(int col, int row) {
    CellBorders b;
    // Each week gets a one-pixel blue line on its left, where calendar::weekLineLeftOf says so.
    // The day row gets a black line below it.
    if (calendar::weekLineLeftOf(col)) b.left = BorderLine{QColor(0x00, 0x00, 0xFF), 1};
    if (row == calendar::PreviewDayRow) b.bottom = BorderLine{QColor(0x00, 0x00, 0x00), 1};
    return b;
}

// Indexed by crew in buildFields, so it needs at least as many names as customRotaCrews() has
// crews. The object names are given in the same crew order.
const char* const PatternEditNames[] = {
    "denniAPatternEdit", "denniBPatternEdit", "crewAPatternEdit", "crewBPatternEdit",
    "crewCPatternEdit",  "crewDPatternEdit",  "crewEPatternEdit"};

} // namespace

// `edited` is the name of the rota to edit, or none for a new one. If no rota has that name, the
// form starts empty, but save still passes the name on.
CustomRotaEditor::CustomRotaEditor(const std::optional<QString>& edited, QWidget* parent)
    : QDialog(parent), edited_(edited) {
    setObjectName(QStringLiteral("CustomRotaEditor"));
    setWindowTitle(edited ? QStringLiteral("Upravit vlastní turnus")
                          : QStringLiteral("Nový vlastní turnus"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    buildFields(column);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* saveButton = named(new QPushButton(QStringLiteral("Uložit")), "saveButton");
    auto* cancelButton = named(new QPushButton(QStringLiteral("Zrušit")), "cancelButton");
    // Enter in any field saves.
    saveButton->setDefault(true);
    cancelButton->setAutoDefault(false);
    buttons->addWidget(saveButton);
    buttons->addWidget(cancelButton);
    column->addLayout(buttons);
    // The window keeps the size its fields and preview need.
    column->setSizeConstraint(QLayout::SetFixedSize);

    CustomRota shown;
    // A new rota gets the rules of the first catalogue type, so the rules box starts with a
    // selection.
    shown.rulesAs = QString::fromUtf8(calendar::catalogue().front().name);
    if (edited)
        if (const CustomRota* rota = calendar::findCustomRota(*edited)) shown = *rota;
    showRota(shown);

    connect(saveButton, &QPushButton::clicked, this, &CustomRotaEditor::save);
    connect(cancelButton, &QPushButton::clicked, this, &CustomRotaEditor::reject);
    // The connections come after showRota, so filling the fields does not redraw the preview once
    // per field. A single updatePreview call follows. Only the name, anchor, cycle and pattern
    // fields redraw it.
    for (QLineEdit* e : {nameEdit_, anchorEdit_, cycleEdit_})
        connect(e, &QLineEdit::textChanged, this, &CustomRotaEditor::updatePreview);
    for (QLineEdit* e : patternEdits_)
        connect(e, &QLineEdit::textChanged, this, &CustomRotaEditor::updatePreview);
    updatePreview();
}

CustomRotaEditor::~CustomRotaEditor() = default;

void CustomRotaEditor::buildFields(QBoxLayout* column) {
    const auto form = [](QGroupBox* box) {
        auto* f = new QFormLayout(box);
        f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        f->setContentsMargins(8, 6, 8, 8);
        f->setVerticalSpacing(4);
        return f;
    };

    auto* rotaGroup = named(new QGroupBox(QStringLiteral(" Turnus ")), "rotaGroup");
    {
        QFormLayout* f = form(rotaGroup);
        nameEdit_ = named(new QLineEdit, "nameEdit");
        nameEdit_->setMaxLength(calendar::MaxNameLength);
        firmNameEdit_ = named(new QLineEdit, "firmNameEdit");
        sidebarCaptionEdit_ = named(new QLineEdit, "sidebarCaptionEdit");
        anchorEdit_ = named(new QLineEdit, "anchorEdit");
        anchorEdit_->setPlaceholderText(QStringLiteral("d.m.rrrr"));
        anchorEdit_->setFixedWidth(100);
        cycleEdit_ = named(new QLineEdit, "cycleEdit");
        // Allows only whole numbers from 0 to 999. An empty field becomes cycle 0 in typedRota.
        cycleEdit_->setValidator(new QIntValidator(0, 999, cycleEdit_));
        cycleEdit_->setFixedWidth(60);
        rulesBox_ = named(new QComboBox, "rulesBox");
        for (const calendar::CalendarType& t : calendar::catalogue())
            rulesBox_->addItem(QString::fromUtf8(t.name));
        rulesBox_->setMaxVisibleItems(20);

        auto* cycleRow = new QHBoxLayout;
        cycleRow->addWidget(cycleEdit_);
        cycleRow->addWidget(new QLabel(QStringLiteral("dní (1 až %1)").arg(calendar::MaxCycle)));
        cycleRow->addStretch(1);
        auto* anchorRow = new QHBoxLayout;
        anchorRow->addWidget(anchorEdit_);
        anchorRow->addStretch(1);

        f->addRow(QStringLiteral("Název -"), nameEdit_);
        f->addRow(QStringLiteral("Podnik -"), firmNameEdit_);
        f->addRow(QStringLiteral("Popisek -"), sidebarCaptionEdit_);
        // A row given as a layout gets its label here, to name its field.
        const auto labelFor = [](const char* text, QWidget* field) {
            auto* label = new QLabel(QString::fromUtf8(text));
            label->setBuddy(field);
            return label;
        };
        f->addRow(labelFor("První den turnusu -", anchorEdit_), anchorRow);
        f->addRow(labelFor("Délka turnusu -", cycleEdit_), cycleRow);
        f->addRow(QStringLiteral("Pravidla jako -"), rulesBox_);
    }

    auto* patternGroup = named(new QGroupBox(QStringLiteral(" Vzory směn ")), "patternGroup");
    {
        QFormLayout* f = form(patternGroup);
        const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        // Index i ties together the edit, its object name and its crew, and typedRota and showRota
        // rely on the same order.
        for (int i = 0; i < calendar::customRotaCrews().size(); ++i) {
            auto* e = named(new QLineEdit, PatternEditNames[i]);
            e->setFont(fixed);
            // Wide enough for 36 characters of the fixed font, one character per day of the
            // pattern.
            e->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(36, u'N')));
            f->addRow(calendar::customRotaCrews()[i] + QStringLiteral(" -"), e);
            patternEdits_ << e;
        }
        auto* hint = new QLabel(QStringLiteral(
            "Jeden znak na den od prvního dne turnusu: R, r ranní · O, o odpolední · D denní · "
            "N noční · n krátká noční · A, B, C celodenní · mezera nebo - volno. "
            "Směna s prázdným vzorem v turnusu není."));
        hint->setWordWrap(true);
        f->addRow(hint);
    }

    auto* top = new QHBoxLayout;
    top->addWidget(rotaGroup, 1);
    top->addWidget(patternGroup, 1);
    column->addLayout(top);

    auto* previewGroup = named(new QGroupBox(QStringLiteral(" Náhled ")), "previewGroup");
    {
        auto* v = new QVBoxLayout(previewGroup);
        v->setContentsMargins(8, 6, 8, 8);
        previewLabel_ = named(new QLabel, "previewLabel");
        previewView_ = named(new GridView, "previewView");
        previewView_->setAccessibleName(QStringLiteral("Náhled turnusu"));
        previewView_->setBorderFunction(previewBorders);
        previewView_->setFocusPolicy(Qt::NoFocus);
        // Room for every crew: the window keeps its size while crews come and
        // go, the room below the rows in the colour of the window.
        QPalette palette = previewView_->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        previewView_->setPalette(palette);
        // The height has room for the rows above the crews plus one row per crew, each
        // Grid::DefaultRowHeight high.
        previewView_->setFixedHeight(
            (calendar::PreviewFirstCrewRow + int(calendar::customRotaCrews().size())) *
            Grid::DefaultRowHeight);
        v->addWidget(previewLabel_);
        v->addWidget(previewView_);
    }
    column->addWidget(previewGroup);
}

void CustomRotaEditor::showRota(const CustomRota& rota) {
    nameEdit_->setText(rota.name);
    firmNameEdit_->setText(rota.firmName);
    sidebarCaptionEdit_->setText(rota.sidebarCaption);
    anchorEdit_->setText(dateText(rota.anchor));
    // A cycle of 0 or less shows as an empty field rather than "0".
    cycleEdit_->setText(rota.cycle > 0 ? QString::number(rota.cycle) : QString());
    // A rule name that is not in the catalogue gives index -1: no selection, and typedRota then
    // reads an empty rulesAs.
    rulesBox_->setCurrentIndex(rulesBox_->findText(rota.rulesAs, Qt::MatchExactly));
    for (int i = 0; i < patternEdits_.size(); ++i)
        for (const auto& [crew, pattern] : rota.patterns)
            if (crew == calendar::customRotaCrews()[i]) patternEdits_[i]->setText(pattern);
}

CustomRota CustomRotaEditor::typedRota() const {
    CustomRota rota;
    rota.name = nameEdit_->text();
    rota.firmName = firmNameEdit_->text();
    rota.sidebarCaption = sidebarCaptionEdit_->text();
    rota.anchor = typedDate(anchorEdit_->text());
    bool number = false;
    rota.cycle = cycleEdit_->text().toInt(&number);
    // Text that is not a number gives 0, just like an empty field.
    if (!number) rota.cycle = 0;
    rota.rulesAs = rulesBox_->currentText();
    for (int i = 0; i < patternEdits_.size(); ++i)
        if (!patternEdits_[i]->text().isEmpty())
            rota.patterns.push_back({calendar::customRotaCrews()[i], patternEdits_[i]->text()});
    return rota;
}

void CustomRotaEditor::updatePreview() {
    const CustomRota rota = typedRota();
    // The firm name and the caption are the name until they are given.
    firmNameEdit_->setPlaceholderText(rota.name);
    sidebarCaptionEdit_->setPlaceholderText(rota.name);

    // The preview grid is rebuilt from the typed fields on every change, even while they are
    // incomplete.
    previewView_->ownGrid() = calendar::rotaPreview(rota);
    previewView_->refresh();

    // The hints are tried in order: first a missing or invalid anchor, then the lack of any
    // pattern, and only then the date range.
    if (!rota.anchor.isValid()) {
        previewLabel_->setText(QStringLiteral("Zadejte první den turnusu ve tvaru d.m.rrrr."));
    } else if (rota.patterns.isEmpty()) {
        previewLabel_->setText(QStringLiteral("Zadejte vzor aspoň jedné směny."));
    } else {
        const QDate last =
            std::min(rota.anchor.addDays(calendar::PreviewDays - 1), QDate(9999, 12, 31));
        previewLabel_->setText(QStringLiteral("První čtyři týdny turnusu, od %1 do %2:")
                                   .arg(spacedDateText(rota.anchor), spacedDateText(last)));
    }
}

void CustomRotaEditor::save() {
    runGuarded(this, [this] {
        const CustomRota rota = typedRota();
        // A problem text from customRotaProblem is thrown as a UserError. runGuarded reports it
        // and the window stays open with the fields as typed.
        if (const QString problem = calendar::customRotaProblem(rota); !problem.isEmpty())
            throw UserError(problem);
        // The edited rota in its place, a new one last.
        storeCustomRotaChange(edited_, rota);
        // Accepted only after the change is stored, so a store that throws keeps the editor open.
        accept();
    });
}

} // namespace velorim
