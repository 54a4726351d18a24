#include "shell/frmAbout.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "gui/BrowserHelp.h"
#include "shell/Version.h"

namespace veltmark {

QString frmAbout::versionText() {
    // The revision is padded to three digits, so major 1, minor 2 and revision 5 give "1.2.005".
    return QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision, 3, 10, QLatin1Char('0'));
}

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("About Veltmark"));
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(QStringLiteral("Veltmark MIDI Step Sequencer"), this);
    QFont big = title->font();
    // The title font is 1.6 times the label's default size.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    title->setFont(big);
    layout->addWidget(title);
    layout->addWidget(new QLabel(QStringLiteral("Version: ") + versionText(), this));
    layout->addWidget(new QLabel(QString::fromLatin1(kCopyrightLine), this));
    layout->addWidget(new QLabel(QStringLiteral("All Rights Reserved"), this));
    auto* url = new QLabel(QStringLiteral("<a href=\"%1\">%1</a>").arg(QString::fromLatin1(kHomePage)), this);
    // The label does not open links itself; BrowserHelp::OpenHelpPage receives the clicked
    // address.
    connect(url, &QLabel::linkActivated, this, [this](const QString& link) { BrowserHelp::OpenHelpPage(this, link); });
    layout->addWidget(url);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

}  // namespace veltmark
