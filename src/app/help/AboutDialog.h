// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace velorim {

class GradientPanel;
class ReflectionLabel;

// "O programu": a small window without a title bar with the program's name,
// version, what it computes, its author and a link to its web page.
// "Zavřít" (or Esc) closes it.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);

    static constexpr int DesignWidth = 365;
    static constexpr int DesignHeight = 374;
    static const char* const WebPage;

    GradientPanel* headerPanel;
    ReflectionLabel* programNameLabel;
    QLabel* versionLabel;     // version
    QLabel* purposeLabel;     // what the program computes
    QLabel* creditsLabel;     // author and acknowledgements
    QLabel* webPageLabel;     // "Stránky programu" and the link
    QPushButton* closeButton; // "Zavřít"

    void openWebLink(const QString& link);
};

} // namespace velorim
