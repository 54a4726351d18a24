/*
 * Builds the MIDI File Slave panel and turns its controls into changes on the module: "Get" asks
 * for a translation file and passes the path to takeFile, and choosing a line in the master list
 * passes that line to chooseMaster. Both changes run on the instance through withModule. read
 * copies the tag, title, master, master count and output into fields, and showInstance puts those
 * copies on the widgets.
 */
#include "modules/files/frmMIDIFileSlave.h"

#include "gui/PanelStyle.h"
#include "modules/files/frmTranslationGet.h"

namespace veltmark {

frmMIDIFileSlave::frmMIDIFileSlave(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index),
      cbXmID_(new QComboBox(this)),
      btnGet_(new QPushButton(QStringLiteral("Get"), this)),
      label1_(new QLabel(this)),
      out_(new ValueBox(this, ValueBox::Mode::Display)) {
    using PanelStyle::twips;
    setPanelSize(1950, 780);
    cbXmID_->setGeometry(twips(30, 255, 690, 285));
    cbXmID_->setToolTip(QStringLiteral("MIDI File module # to slave to"));
    cbXmID_->setFocusPolicy(Qt::NoFocus);
    cbXmID_->setFont(PanelStyle::smallFont());
    // A single line "1" until showInstance rebuilds the list from the master count.
    cbXmID_->addItem(QStringLiteral("1"));
    btnGet_->setGeometry(twips(780, 255, 570, 285));
    btnGet_->setToolTip(QStringLiteral("Get the .mfx file"));
    btnGet_->setFocusPolicy(Qt::NoFocus);
    label1_->setGeometry(twips(30, 570, 1500, 195));
    label1_->setFont(PanelStyle::smallFont());
    out_->setGeometry(twips(1560, 555, 360, 210));
    // The file dialog returns an empty path on Cancel, which takeFile ignores.
    connect(btnGet_, &QAbstractButton::clicked, this, [this] { takeFile(askTranslationFile(window())); });
    connect(cbXmID_, &QComboBox::activated, this, [this](int line) {
        withModule([&](MIDIFileSlaveInstance& slave) { slave.chooseMaster(line); });
    });
}

void frmMIDIFileSlave::takeFile(const QString& path) {
    if (path.isEmpty()) return;
    withModule([&](MIDIFileSlaveInstance& slave) {
        // The patch is marked modified only when the load reports success.
        if (slave.loadTranslation(path.toStdString())) engine_.utilities.SetModified(true);
    });
    // The panel refreshes whether or not the load succeeded.
    refresh();
}

void frmMIDIFileSlave::read(MIDIFileSlaveInstance& slave) {
    tag_ = getCaption(slave.rec());
    title_ = titleCaption(slave.rec());
    master_ = slave.Master;
    masters_ = slave.masterCount();
    outValue_ = slave.Out;
}

// A master beyond the list (stored with more MIDI File modules than there are now) selects no line.
void frmMIDIFileSlave::showInstance() {
    btnGet_->setText(tag_);
    label1_->setText(title_);
    out_->setValue(outValue_);
    // The list is rebuilt only when the count changes; for example, a count of 3 against 1 line
    // gives "1", "2", "3".
    if (cbXmID_->count() != masters_) {
        cbXmID_->clear();
        for (int i = 1; i <= masters_; ++i) cbXmID_->addItem(QString::number(i));
    }
    const int line = master_ < masters_ ? master_ : -1;
    // setCurrentIndex does not emit activated, so this does not call chooseMaster again; -1 leaves
    // no line selected.
    if (cbXmID_->currentIndex() != line) cbXmID_->setCurrentIndex(line);
}

}  // namespace veltmark
