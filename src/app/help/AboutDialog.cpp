// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutDialog.h"

#include "AboutWidgets.h"
#include "WebLinks.h"
#include "widgets/WindowPlacement.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velorim {

// The address offered on the dialog. The constructor puts it into webPageLabel twice, through the
// one %1 placeholder, so the visible text and the link target are always the same string.
const char* const AboutDialog::WebPage = "https://velorim.example/";

namespace {

// Builds a rich-text label that wraps, is centred horizontally and sits at the top of its space.
// The parent owns it. The object name is set from name so that the label can be found by that
// name.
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
    // With the frameless hint there is no title bar and no system close button. The dialog is left
    // only through closeButton, or through Esc, which a QDialog treats as reject.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(DesignWidth, DesignHeight);

    // Zero margins let headerPanel fill the whole dialog. Every other widget is created inside the
    // panel, so all of them are painted over its gradient.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    headerPanel = new GradientPanel(QColor(0x75, 0x94, 0xFF), Qt::white, this);
    headerPanel->setObjectName(QStringLiteral("headerPanel"));
    outer->addWidget(headerPanel);

    auto* column = new QVBoxLayout(headerPanel);
    column->setContentsMargins(14, 10, 14, 10);
    column->setSpacing(6);

    // The 20 is the height of the mirrored band under the caption. ReflectionLabel::sizeHint adds
    // it to the font height, so the layout keeps room for the band.
    programNameLabel = new ReflectionLabel(QStringLiteral("Velorim"), 20, headerPanel);
    programNameLabel->setObjectName(QStringLiteral("programNameLabel"));
    QFont title(QStringLiteral("Arial"));
    title.setPixelSize(19);
    programNameLabel->setFont(title);
    column->addWidget(programNameLabel);

    // VELORIM_VERSION is joined to the literal at compile time, so the build must define it as a
    // string literal.
    versionLabel = textLabel(QStringLiteral("Směnový kalendář, verze " VELORIM_VERSION),
                             "versionLabel", headerPanel);
    column->addWidget(versionLabel);

    purposeLabel =
        textLabel(QStringLiteral("<p>Program spočítá a zobrazí:</p>"
                                 "<ul style=\"margin-left: -20px\">"
                                 "<li>směny celého roku pro 41 turnusů a každou směnu,</li>"
                                 "<li>státní svátky včetně Velikonoc,</li>"
                                 "<li>počty směn po měsících, hodiny a placené svátky,</li>"
                                 "<li>klouzavé volno a nárok na dovolenou,</li>"
                                 "<li>plán dovolené a služby na báňské záchranné "
                                 "službě.</li></ul>"),
                  "purposeLabel", headerPanel);
    // This replaces the centred alignment that textLabel set, so the bullet list reads from the
    // left edge.
    purposeLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    column->addWidget(purposeLabel);

    creditsLabel =
        textLabel(QStringLiteral("Autor programu: tým Velorim<br>"
                                 "Poděkování patří kolegům ze směn za turnusy, "
                                 "připomínky a trpělivé zkoušení a autorům knihovny Qt."),
                  "creditsLabel", headerPanel);
    column->addWidget(creditsLabel);
    // The stretch takes the spare height, which pushes the link and the button down to the bottom
    // of the panel.
    column->addStretch(1);

    webPageLabel = textLabel(
        QStringLiteral("Stránky programu<br><a href=\"%1\">%1</a>").arg(QLatin1String(WebPage)),
        "webPageLabel", headerPanel);
    webPageLabel->setFont(QFont(QStringLiteral("Arial")));
    webPageLabel->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // With external links off, a click does not open anything by itself. It only emits
    // linkActivated, which is connected below to openWebLink.
    webPageLabel->setOpenExternalLinks(false);
    webPageLabel->setAccessibleName(QStringLiteral("Stránky programu"));
    column->addWidget(webPageLabel);

    closeButton = new QPushButton(QStringLiteral("Zavřít"), headerPanel);
    closeButton->setObjectName(QStringLiteral("closeButton"));
    closeButton->setFlat(true);
    // As the default button, it is pressed by Enter, so Enter closes the dialog.
    closeButton->setDefault(true);
    column->addWidget(closeButton, 0, Qt::AlignHCenter);

    connect(closeButton, &QPushButton::clicked, this, &AboutDialog::close);
    connect(webPageLabel, &QLabel::linkActivated, this, &AboutDialog::openWebLink);
    centreOnScreen(this);
}

// Takes any link activated in webPageLabel, which holds only WebPage, and hands it on as a URL to
// openWebPage.
void AboutDialog::openWebLink(const QString& link) {
    openWebPage(QUrl(link));
}

} // namespace velorim
