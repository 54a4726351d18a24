/*
 * Builds the SysEx File panel on the port-button base. Row 2 holds the Get button and the chosen
 * file's title, and row 3 holds a status label. read() copies the title and a status string from
 * the instance, and showInstance() writes each one only when it has changed. Choosing a file
 * passes the path to the instance and then refreshes the panel.
 */
#include "modules/midi/frmSysExFile.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>

namespace veltmark {
namespace {

constexpr int kFileRow = 2;
constexpr int kStatusRow = 3;

// The statuses before a send map to fixed words. Sent falls through to the message count, so three
// messages show as "3".
QString statusText(const SysExFileInstance& inst) {
    using Status = SysExFileInstance::Status;
    switch (inst.Shown) {
    case Status::None: return QStringLiteral("----");
    case Status::Chosen: return QStringLiteral("---");
    case Status::Safe: return QStringLiteral("Safe");
    case Status::Unreadable: return QStringLiteral("Unreadable");
    case Status::Sent: break;
    }
    return QString::number(inst.MessagesSent);
}

}  // namespace

frmSysExFile::frmSysExFile(Desktop& desktop, TypeId type, int index) : frmSysExBase(desktop, type, index) {
    using PanelStyle::twips;
    // kStatusRow + 1 gives four rows, 0 through 3.
    setPanelSize(MidiLayout::kWidth, MidiLayout::height(kStatusRow + 1));
    addInputRows();

    cmdGet_ = new QPushButton(QStringLiteral("Get"), this);
    cmdGet_->setGeometry(MidiLayout::labelPlace(kFileRow));
    cmdGet_->setToolTip(QStringLiteral("Get Sysex File Name"));
    cmdGet_->setFocusPolicy(Qt::NoFocus);
    QObject::connect(cmdGet_, &QAbstractButton::clicked, this, [this] { chooseFile(); });
    lblFile_ = makeInfoLabel(this, MidiLayout::inputPlace(kFileRow));
    lblFile_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The status label starts as "----", the same text the None status shows.
    bxOut1_ = makeInfoLabel(this, twips(MidiLayout::kInputLeft, MidiLayout::rowTop(kStatusRow), 960, MidiLayout::kRowHeight));
    bxOut1_->setToolTip(QStringLiteral("Messages Sent"));
    bxOut1_->setText(QStringLiteral("----"));
    addEnable(kStatusRow);
}

void frmSysExFile::read(SysExFileInstance& inst) {
    frmSysExBase::read(inst);
    title_ = QString::fromStdString(inst.rec().FileTitle);
    status_ = statusText(inst);
}

void frmSysExFile::showInstance() {
    frmSysExBase::showInstance();
    if (lblFile_->text() != title_) lblFile_->setText(title_);
    if (bxOut1_->text() != status_) bxOut1_->setText(status_);
}

void frmSysExFile::chooseFile() {
    // The dialog blocks, and the panel may be deleted while it is open; the QPointer catches that
    // case.
    QPointer<frmSysExFile> self(this);
    const QString path = QFileDialog::getOpenFileName(window(), QStringLiteral("Choose SysEx File Name"), QString(),
                                                      QStringLiteral("MIDI SysEX (*.syx)"));
    // A cancelled dialog returns an empty path, which leaves the instance unchanged.
    if (!self || path.isEmpty()) return;
    const QFileInfo file(path);
    withModule([&](SysExFileInstance& inst) {
        // The instance receives both the absolute path and the bare file name.
        inst.chooseFile(file.absoluteFilePath().toStdString(), file.fileName().toStdString());
    });
    refresh();
}

}  // namespace veltmark
