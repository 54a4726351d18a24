/*
 * Panel for a Chain module: its inputs, a Get button that opens a file dialog for a .vmp file, and
 * a label with the chosen file's title. The dialog's outcome goes to the instance through
 * chooseFile, and the label is then refreshed from the record's FileTitle.
 */
#include "modules/files/frmChain.h"

#include <QFileDialog>
#include <QFileInfo>

#include "gui/PanelStyle.h"

namespace veltmark {

frmChain::frmChain(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index),
      cmdGet_(new QPushButton(QStringLiteral("Get"), this)),
      lblFile_(new QLabel(QString::fromLatin1(ChainInstance::kExitEntry), this)) {
    using PanelStyle::twips;
    setPanelSize(1950, 840);
    setStatusForm(StatusForm::DeleteQuestion);
    for (const InputDecl& in : ChainInstance::kInputs) {
        addLabel(QString::fromLatin1(in.caption), twips(30, 300 + in.row * 270, 450, 165));
        addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), twips(510, 255 + in.row * 270, 900, 270));
    }
    cmdGet_->setGeometry(twips(1440, 255, 480, 270));
    cmdGet_->setToolTip(QStringLiteral("Get chain Load file, or select Cancel for \"%1\"")
                            .arg(QString::fromLatin1(ChainInstance::kExitEntry)));
    cmdGet_->setFocusPolicy(Qt::NoFocus);
    lblFile_->setGeometry(twips(30, 825 - 225, 1890, 210));
    lblFile_->setFont(PanelStyle::smallFont());
    connect(cmdGet_, &QAbstractButton::clicked, this, [this] {
        takeFile(QFileDialog::getOpenFileName(window(), QStringLiteral("Select Chain File"), QString(),
                                              QStringLiteral("Veltmark Modules (*.vmp)")));
    });
}

void frmChain::takeFile(const QString& path) {
    const std::string chosen = QFileInfo(path).absoluteFilePath().toStdString();
    // A cancelled dialog gives an empty path and passes nullptr; otherwise chosen is the absolute
    // form of the picked path. refresh then shows the resulting title.
    withModule([&](ChainInstance& chain) { chain.chooseFile(path.isEmpty() ? nullptr : &chosen); });
    refresh();
}

}  // namespace veltmark
