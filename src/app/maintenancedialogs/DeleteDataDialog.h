// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace velorim {

class FolderFileList;
class RadioGroup;
struct YearFilter;

// "Odstranit data": deletes data files of the working directory, one file per
// click, at once and without a question. Only ".dat" files go, and never the
// uninstaller's "unins000.dat".
class DeleteDataDialog : public QDialog {
    Q_OBJECT
public:
    explicit DeleteDataDialog(const QString& workingDir, QWidget* parent = nullptr);
    ~DeleteDataDialog() override;

    static constexpr int DesignWidth = 237;
    static constexpr int DesignHeight = 432;

    const QString workingDir;

    RadioGroup* filterChoice; // "  Zobrazit "
    QGroupBox* yearGroup;     // " Vyber rok "
    QSpinBox* yearBox;        // "Zvolený rok - "
    FolderFileList* dataFileList;
    QLineEdit* chosenFileEdit; // "Vybraný soubor"
    QPushButton* deleteButton; // "Smazat"

    void initialize();
    void onFilterChosen();
    void onYearChanged();
    void onDataFileClicked();
    void computeSheet();

private:
    std::unique_ptr<YearFilter> filter_;
};

} // namespace velorim
