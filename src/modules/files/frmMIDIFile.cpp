/*
 * Panel for a MIDI File player. It shows inputs on the left, Get labelled with the loaded tag, the
 * title label, Loop and Tempo boxes, a disabled 0 to 100 position slider and an output display.
 * Box clicks set LoopOn or TempoOn and mark the patch modified, and Get asks for a .mfx file and
 * loads it. read copies the record's captions and the player's state into fields, and showInstance
 * puts them on the widgets.
 */
#include "modules/files/frmMIDIFile.h"

#include "gui/PanelStyle.h"
#include "modules/files/frmTranslationGet.h"

namespace veltmark {

frmMIDIFile::frmMIDIFile(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index),
      btnGet_(new QPushButton(QStringLiteral("Get"), this)),
      label1_(new QLabel(this)),
      chkLoop_(new QCheckBox(QStringLiteral("Loop"), this)),
      chkTempo_(new QCheckBox(QStringLiteral("Tempo"), this)),
      slCurrent_(new QSlider(Qt::Horizontal, this)),
      out_(new ValueBox(this, ValueBox::Mode::Display)) {
    using PanelStyle::twips;
    setPanelSize(1950, 1230);
    // Each input row sits 270 twips below the last, with labels 45 twips lower than their inputs:
    // row 1's label is at 570 and its input at 525.
    for (const InputDecl& in : MIDIFileInstance::kInputs) {
        addLabel(QString::fromLatin1(in.caption), twips(30, 300 + in.row * 270, 330, 165));
        addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), twips(390, 255 + in.row * 270, 900, 270));
    }
    btnGet_->setGeometry(twips(1350, 255, 570, 270));
    btnGet_->setToolTip(QStringLiteral("Get the .mfx file"));
    btnGet_->setFocusPolicy(Qt::NoFocus);
    label1_->setGeometry(twips(30, 810, 1890, 195));
    label1_->setFont(PanelStyle::smallFont());
    chkLoop_->setGeometry(twips(1350, 525, 570, 240));
    chkLoop_->setToolTip(QStringLiteral("Check to Loop"));
    chkLoop_->setFocusPolicy(Qt::NoFocus);
    chkTempo_->setGeometry(twips(1350, 780, 570, 240));
    chkTempo_->setToolTip(QStringLiteral("Check to set original tempo when Reset input = 127"));
    chkTempo_->setFocusPolicy(Qt::NoFocus);
    slCurrent_->setGeometry(twips(30, 1020, 1500, 195));
    slCurrent_->setRange(0, 100);
    // The position is only shown: the player moves it, the user cannot.
    slCurrent_->setEnabled(false);
    out_->setGeometry(twips(1560, 1005, 360, 210));
    connect(btnGet_, &QAbstractButton::clicked, this, [this] { chooseFile(); });
    connect(chkLoop_, &QAbstractButton::clicked, this, [this](bool on) {
        withModule([&](MIDIFileInstance& player) {
            player.LoopOn = on;
            engine_.utilities.SetModified(true);
        });
    });
    connect(chkTempo_, &QAbstractButton::clicked, this, [this](bool on) {
        withModule([&](MIDIFileInstance& player) {
            player.TempoOn = on;
            engine_.utilities.SetModified(true);
        });
    });
}

// Whatever askTranslationFile returns goes to takeFile, which ignores an empty path.
void frmMIDIFile::chooseFile() { takeFile(askTranslationFile(window())); }

void frmMIDIFile::takeFile(const QString& path) {
    if (path.isEmpty()) return;
    withModule([&](MIDIFileInstance& player) {
        // The patch is marked modified only when loadTranslation succeeds; refresh runs either way
        // so the panel shows the outcome.
        if (player.loadTranslation(path.toStdString())) engine_.utilities.SetModified(true);
    });
    refresh();
}

void frmMIDIFile::read(MIDIFileInstance& player) {
    // The Get button's text becomes the tag from getCaption, replacing the "Get" set at
    // construction.
    tag_ = getCaption(player.rec());
    title_ = titleCaption(player.rec());
    loop_ = player.LoopOn;
    tempo_ = player.TempoOn;
    slider_ = player.Slider;
    outValue_ = player.Out;
}

void frmMIDIFile::showInstance() {
    btnGet_->setText(tag_);
    label1_->setText(title_);
    chkLoop_->setChecked(loop_);
    chkTempo_->setChecked(tempo_);
    slCurrent_->setValue(slider_);
    out_->setValue(outValue_);
}

}  // namespace veltmark
