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

    GradientPanel* AdvPanel1;
    ReflectionLabel* AdvReflectionLabel1;
    QLabel* Label1;            // version
    QLabel* Label2;            // what the program computes
    QLabel* Label3;            // author and acknowledgements
    QLabel* HTMLabel1;         // "Stránky programu" and the link
    QPushButton* SpeedButton1; // "Zavřít"

    void SpeedButton1Click();
    void HTMLabel1AnchorClick(const QString& link);
};

} // namespace velorim
