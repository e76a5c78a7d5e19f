#include "AboutDialog.h"

#include "AboutWidgets.h"
#include "WebLinks.h"
#include "maintenance/WindowPlacement.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velorim {

const char* const AboutDialog::WebPage = "https://velorim.example/";

namespace {

QLabel* textLabel(const QString& html, const char* name, QWidget* parent) {
    auto* label = new QLabel(html, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return label;
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AboutDialog"));
    setWindowTitle(QStringLiteral("O programu"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(DesignWidth, DesignHeight);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    AdvPanel1 = new GradientPanel(QColor(0x75, 0x94, 0xFF), Qt::white, this);
    AdvPanel1->setObjectName(QStringLiteral("AdvPanel1"));
    outer->addWidget(AdvPanel1);

    auto* column = new QVBoxLayout(AdvPanel1);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(6);

    AdvReflectionLabel1 = new ReflectionLabel(QStringLiteral("Velorim"), 20, AdvPanel1);
    AdvReflectionLabel1->setObjectName(QStringLiteral("AdvReflectionLabel1"));
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(19);
    AdvReflectionLabel1->setFont(title);
    column->addWidget(AdvReflectionLabel1);

    Label1 =
        textLabel(QStringLiteral("Směnový kalendář, verze " VELORIM_VERSION), "Label1", AdvPanel1);
    column->addWidget(Label1);

    Label2 = textLabel(QStringLiteral("<p>Program spočítá a zobrazí:</p>"
                                      "<ul style=\"margin-left: -20px\">"
                                      "<li>směny celého roku pro 41 turnusů a každou směnu,</li>"
                                      "<li>státní svátky včetně Velikonoc,</li>"
                                      "<li>počty směn po měsících, hodiny a placené svátky,</li>"
                                      "<li>klouzavé volno a nárok na dovolenou,</li>"
                                      "<li>plán dovolené a služby na báňské záchranné "
                                      "službě.</li></ul>"),
                       "Label2", AdvPanel1);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(Label2);

    Label3 = textLabel(QStringLiteral("Autor programu: tým Velorim<br>"
                                      "Poděkování patří kolegům ze směn za turnusy, "
                                      "připomínky a trpělivé zkoušení a autorům knihovny Qt."),
                       "Label3", AdvPanel1);
    column->addWidget(Label3);
    column->addStretch(1);

    HTMLabel1 = textLabel(
        QStringLiteral("Stránky programu<br><a href=\"%1\">%1</a>").arg(QLatin1String(WebPage)),
        "HTMLabel1", AdvPanel1);
    HTMLabel1->setFont(QFont(QStringLiteral("Arial")));
    HTMLabel1->setTextInteractionFlags(Qt::TextBrowserInteraction);
    HTMLabel1->setOpenExternalLinks(false);
    HTMLabel1->setAccessibleName(QStringLiteral("Stránky programu"));
    column->addWidget(HTMLabel1);

    SpeedButton1 = new QPushButton(QStringLiteral("Zavřít"), AdvPanel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setDefault(true);
    column->addWidget(SpeedButton1, 0, Qt::AlignHCenter);

    connect(SpeedButton1, &QPushButton::clicked, this, &AboutDialog::SpeedButton1Click);
    connect(HTMLabel1, &QLabel::linkActivated, this, &AboutDialog::HTMLabel1AnchorClick);
    centreOnScreen(this);
}

void AboutDialog::SpeedButton1Click() {
    close();
}

void AboutDialog::HTMLabel1AnchorClick(const QString& link) {
    openWebPage(QUrl(link));
}

} // namespace velorim
