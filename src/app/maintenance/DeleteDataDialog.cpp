/*
 * Deletes single data files from the working directory Cesta. A YearFilter limits the list to all
 * files or to one year's files. A click on a file puts its name into the read-only field, and
 * "Smazat" passes that name with Cesta to deleteDataFile. Every handler runs through runGuarded,
 * and FormCreate fills the list only after the handlers are connected.
 */
#include "DeleteDataDialog.h"

#include "Clock.h"
#include "FileListBox.h"
#include "Messages.h"
#include "WindowPlacement.h"
#include "YearFilter.h"
#include "maintenance/DataFiles.h"
#include "settings/RadioGroup.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace velorim {

using namespace maintenance;

DeleteDataDialog::DeleteDataDialog(const QString& cesta, QWidget* parent)
    : QDialog(parent), Cesta(cesta) {
    setObjectName(QStringLiteral("DeleteDataDialog"));
    setWindowTitle(QStringLiteral("Odstranit data"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 6, 6, 6);

    // filter_ owns the YearFilter. Its widgets belong to the dialog, and the fields here only
    // alias them.
    filter_ = std::make_unique<YearFilter>(QStringLiteral("  Zobrazit "), this);
    AdvOfficeRadioGroup1 = filter_->choice;
    AdvOfficeRadioGroup1->setObjectName(QStringLiteral("AdvOfficeRadioGroup1"));
    AdvGroupBox1 = filter_->group;
    AdvGroupBox1->setObjectName(QStringLiteral("AdvGroupBox1"));
    AdvSpinEdit1 = filter_->year;
    AdvSpinEdit1->setObjectName(QStringLiteral("AdvSpinEdit1"));
    column->addWidget(AdvOfficeRadioGroup1);
    column->addWidget(AdvGroupBox1);

    FileListBoxEx1 = new FileListBox(false, this);
    FileListBoxEx1->setObjectName(QStringLiteral("FileListBoxEx1"));
    FileListBoxEx1->setAccessibleName(QStringLiteral("Datové soubory"));
    column->addWidget(FileListBoxEx1, 1);

    auto* label = new QLabel(QStringLiteral("Vybraný soubor"), this);
    AdvEdit1 = new QLineEdit(this);
    AdvEdit1->setObjectName(QStringLiteral("AdvEdit1"));
    // The field is read-only, so only a click in the list can name the file to delete.
    AdvEdit1->setReadOnly(true);
    AdvEdit1->setAccessibleName(label->text());
    label->setBuddy(AdvEdit1);
    column->addWidget(label);
    column->addWidget(AdvEdit1);

    Button1 = new QPushButton(QStringLiteral("Smazat"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Enter never deletes: the button is pressed only on purpose.
    Button1->setAutoDefault(false);
    column->addWidget(Button1);

    // guarded wraps a member handler into a slot that calls it through runGuarded on this dialog.
    const auto guarded = [this](void (DeleteDataDialog::*handler)()) {
        return [this, handler] { runGuarded(this, [&] { (this->*handler)(); }); };
    };
    connect(AdvOfficeRadioGroup1, &RadioGroup::RadioButtonClick, this,
            guarded(&DeleteDataDialog::AdvOfficeRadioGroup1Click));
    connect(AdvSpinEdit1, &QSpinBox::valueChanged, this,
            guarded(&DeleteDataDialog::AdvSpinEdit1Change));
    connect(FileListBoxEx1, &FileListBox::FileClick, this,
            guarded(&DeleteDataDialog::FileListBoxEx1Click));
    connect(Button1, &QPushButton::clicked, this, guarded(&DeleteDataDialog::Button1Click));

    FormCreate();
    placeFixed(this, DesignWidth, DesignHeight);
}

DeleteDataDialog::~DeleteDataDialog() = default;

void DeleteDataDialog::FormCreate() {
    // The filter is reset to today's year. The list then starts on all data files in Cesta.
    filter_->reset(today().year());
    FileListBoxEx1->SetMask(allDataFilesMask());
    FileListBoxEx1->SetDirectory(Cesta);
}

// The year box is enabled only when one year is shown. After the mask changes, an empty selection
// clears the field, so a file hidden by the filter cannot be deleted.
void DeleteDataDialog::AdvOfficeRadioGroup1Click() {
    AdvGroupBox1->setEnabled(filter_->oneYear());
    FileListBoxEx1->SetMask(filter_->mask());
    if (FileListBoxEx1->FileName().isEmpty()) AdvEdit1->clear();
}

void DeleteDataDialog::AdvSpinEdit1Change() {
    // While all years are shown, the year's value does not affect the list.
    if (!filter_->oneYear()) return;
    FileListBoxEx1->SetMask(filter_->mask());
    if (FileListBoxEx1->FileName().isEmpty()) AdvEdit1->clear();
}

void DeleteDataDialog::FileListBoxEx1Click() {
    // The list's file name goes through selectableFileName before it reaches the field that
    // Button1Click reads.
    AdvEdit1->setText(selectableFileName(FileListBoxEx1->FileName()));
}

void DeleteDataDialog::Button1Click() {
    // The file named in the field is the one the user chose; with the field
    // empty nothing is chosen and nothing goes.
    const QString name = AdvEdit1->text();
    if (!name.isEmpty()) deleteDataFile(Cesta, name);
    // Read afresh with nothing chosen, also when the file could not go.
    FileListBoxEx1->SetDirectory(Cesta);
    // The field is cleared after every press, so a second press without a new click deletes
    // nothing.
    AdvEdit1->clear();
}

} // namespace velorim
