/*
 * Builds the "MIDI Ctrl Out Settings" dialog. On the left it lays out one check box, one number
 * box and one channel label per slider. On the right are radio groups for port and channel and a
 * set of command buttons. Every command follows the same steps: it reads the ticked boxes through
 * selection(), changes the dialog's own copy `settings_` through a CtrlSliderSettings method, and
 * then updates only the widgets that change. The caller sees that copy only through ask(), and
 * only when the dialog is accepted.
 */
#include "modules/midi/fCtrl32.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "engine/ChannelSlot.h"
#include "engine/Utilities.h"
#include "gui/PanelStyle.h"
#include "modules/midi/frmCtrlOut32.h"

namespace veltmark {
namespace {

// Slider i goes to row i % 16 and grid column 3 * (i / 16), because each slider takes three grid
// columns. For example, slider 17 lands on row 1 in grid columns 3 to 5.
constexpr int kRowsPerColumn = 16;

// A number box's colour tells the slider's mode: white controller, pink poly pressure, green table 127.
QColor modeColour(std::uint8_t mode) {
    // Any mode other than the two named ones falls to the default branch and gets white, including
    // a value that is not a known SliderMode.
    switch (static_cast<SliderMode>(mode)) {
    case SliderMode::PolyPressure: return {255, 224, 224};
    case SliderMode::Table127: return {224, 255, 224};
    default: return Qt::white;
    }
}

// Copies the widget's palette and changes only the one role, so every other role keeps its current
// colour.
void setBack(QWidget& w, QPalette::ColorRole role, const QColor& colour) {
    QPalette p = w.palette();
    p.setColor(role, colour);
    w.setPalette(p);
}

// A slider's box shows its colour; an off slider the plain button face.
QColor boxColour(std::uint8_t code) { return code == 0 ? PanelStyle::kButtonFace : sliderColours(code).bar; }

// A style sheet, since the styles paint a check box's background from the palette only in part.
void showColour(QCheckBox& box, std::uint8_t code) {
    // Each call replaces the box's whole style sheet, so the colour shown is always that of the
    // last code passed in.
    box.setStyleSheet(QStringLiteral("QCheckBox { background-color: %1; }").arg(boxColour(code).name()));
}

// The buttons have no parent here; adding them to a layout gives them one. NoFocus means a click
// leaves keyboard focus where it was, for example in a number box.
QPushButton* commandButton(const QString& caption, const QString& tip) {
    auto* b = new QPushButton(caption);
    b->setToolTip(tip);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// Takes channel first and port second, while channelSlot takes port first; the two are swapped on
// the way through.
QString channelText(int channel, int port) {
    return QString::fromStdString(channelCaption(channelSlot(port, channel)));
}

}  // namespace

// The widgets start from the copy `settings_`, not from the caller's object, so Cancel leaves the
// caller's settings untouched.
fCtrl32::fCtrl32(const CtrlSliderSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
    setWindowTitle(QStringLiteral("MIDI Ctrl Out Settings"));
    setFont(PanelStyle::smallFont());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    auto* sliders = new QGridLayout;
    sliders->setSpacing(2);
    for (int i = 0; i < kCtrlSliders; ++i) {
        const int row = i % kRowsPerColumn;
        const int column = 3 * (i / kRowsPerColumn);
        // The caption counts from 0, so it matches the slider index used by selection() and
        // `settings_`.
        chRange_[i] = new QCheckBox(QString::number(i));
        chRange_[i]->setFocusPolicy(Qt::NoFocus);
        showColour(*chRange_[i], settings_.Color[i]);
        // Runs on every user click, whether it ticks or unticks the box, and loads that slider's
        // doc text into the doc box.
        connect(chRange_[i], &QAbstractButton::clicked, this, [this, i] { showSlider(i); });
        // Edits to this box stay in the box; only numberSliders reads it, and only the box of the
        // first ticked slider.
        txCtlNum_[i] = new QLineEdit(QString::number(settings_.Number[i]));
        txCtlNum_[i]->setFixedWidth(30);
        txCtlNum_[i]->setMaxLength(6);
        Label1_[i] = new QLabel(channelText(settings_.Channel[i], settings_.Port[i]));
        sliders->addWidget(chRange_[i], row, column);
        sliders->addWidget(txCtlNum_[i], row, column + 1);
        sliders->addWidget(Label1_[i], row, column + 2);
    }
    layout->addLayout(sliders);

    auto* commands = new QVBoxLayout;
    auto* ports = new QGroupBox(QStringLiteral("MIDI Port"));
    auto* portRow = new QHBoxLayout(ports);
    auto* portGroup = new QButtonGroup(ports);
    // The four ports are captioned A to D. The button group is exclusive, so at most one port is
    // checked at a time.
    for (int p = 0; p < 4; ++p) {
        opPort_[p] = new QRadioButton(QString(QChar('A' + p)));
        portRow->addWidget(opPort_[p]);
        portGroup->addButton(opPort_[p]);
    }
    // The port and channel choices always open on A and channel 1, whatever the sliders hold;
    // setChannel applies whichever choice is checked when it is clicked.
    opPort_[0]->setChecked(true);
    commands->addWidget(ports);

    auto* channels = new QGroupBox(QStringLiteral("MIDI Channel"));
    auto* channelGrid = new QGridLayout(channels);
    auto* channelGroup = new QButtonGroup(channels);
    for (int c = 0; c < 16; ++c) {
        // The caption is c + 1 while the index stays c, so channel 1 is index 0 in setChannel and
        // channelText.
        opChan_[c] = new QRadioButton(QString::number(c + 1));
        channelGrid->addWidget(opChan_[c], c / 8, c % 8);
        channelGroup->addButton(opChan_[c]);
    }
    opChan_[0]->setChecked(true);
    commands->addWidget(channels);

    bPort_ = commandButton(QStringLiteral("Set Chan"), QStringLiteral("Set all selected sliders to selected MIDI Port and Channel."));
    bCount_ = commandButton(QStringLiteral("Set Ctrl #'s"),
                            QStringLiteral("Set all selected control numbers to increment from first selected slider's number."));
    bPoly_ = commandButton(QStringLiteral("CC"),
                           QStringLiteral("For all selected sliders, switch between Control Change (white), Poly (pink), or "
                                          "Table Seq #127 (green)"));
    connect(bPort_, &QAbstractButton::clicked, this, &fCtrl32::setChannel);
    connect(bCount_, &QAbstractButton::clicked, this, &fCtrl32::numberSliders);
    connect(bPoly_, &QAbstractButton::clicked, this, &fCtrl32::stepMode);
    auto* setRow = new QHBoxLayout;
    setRow->addWidget(bPort_);
    setRow->addWidget(bCount_);
    setRow->addWidget(bPoly_);
    commands->addLayout(setRow);

    auto* colours = new QGroupBox(QStringLiteral("Set Slider Color"));
    auto* colourRow = new QHBoxLayout(colours);
    for (int k = 0; k < 4; ++k) {
        // Buttons k = 0 to 3 apply colour codes 1 to 4, and Disable applies code 0. Only the first
        // colour button has a tooltip.
        bColor_[k] = commandButton(QString(), k == 0 ? QStringLiteral("Set color for all selected sliders.") : QString());
        bColor_[k]->setFixedSize(24, 16);
        setBack(*bColor_[k], QPalette::Button, boxColour(static_cast<std::uint8_t>(k + 1)));
        connect(bColor_[k], &QAbstractButton::clicked, this, [this, k] { setColor(static_cast<std::uint8_t>(k + 1)); });
        colourRow->addWidget(bColor_[k]);
    }
    bDisable_ = commandButton(QStringLiteral("Disable"), QStringLiteral("Click to disable selected sliders"));
    connect(bDisable_, &QAbstractButton::clicked, this, [this] { setColor(0); });
    colourRow->addWidget(bDisable_);
    commands->addWidget(colours);

    txDoc_ = new QLineEdit;
    bSetDoc_ = commandButton(QStringLiteral("Set Doc"), QStringLiteral("Save documentation text in all selected sliders."));
    // The doc box text is stored in every slider ticked at the moment of the click.
    connect(bSetDoc_, &QAbstractButton::clicked, this, [this] { settings_.setDoc(selection(), txDoc_->text().toStdString()); });
    auto* docRow = new QHBoxLayout;
    docRow->addWidget(txDoc_);
    docRow->addWidget(bSetDoc_);
    commands->addLayout(docRow);

    bClear_ = commandButton(QStringLiteral("All On/Off"), QStringLiteral("Deselect all sliders; click again to select all."));
    connect(bClear_, &QAbstractButton::clicked, this, &fCtrl32::toggleAll);
    bOK_ = commandButton(QStringLiteral("OK"), QStringLiteral("Keep changes and exit."));
    bCancel_ = commandButton(QStringLiteral("Cancel"), QStringLiteral("Discard changes and exit."));
    // accept and reject end exec() inside ask(); only accept makes ask() return the settings.
    connect(bOK_, &QAbstractButton::clicked, this, &QDialog::accept);
    connect(bCancel_, &QAbstractButton::clicked, this, &QDialog::reject);
    auto* endRow = new QHBoxLayout;
    endRow->addWidget(bClear_);
    endRow->addStretch();
    endRow->addWidget(bOK_);
    endRow->addWidget(bCancel_);
    commands->addStretch();
    commands->addLayout(endRow);
    layout->addLayout(commands);

    stepMode();  // nothing is ticked yet: it only colours the number boxes by mode
}

// The dialog lives on the stack for one modal exec(). On OK, ask() returns a copy of its settings;
// Cancel or closing the window returns nullopt.
std::optional<CtrlSliderSettings> fCtrl32::ask(const CtrlSliderSettings& settings, QWidget* parent) {
    fCtrl32 dialog(settings, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.settings();
}

// One flag per slider, indexed by slider number, true when that slider's box is ticked.
CtrlSliderSettings::Selection fCtrl32::selection() const {
    CtrlSliderSettings::Selection selected;
    for (int i = 0; i < kCtrlSliders; ++i) selected[i] = chRange_[i]->isChecked();
    return selected;
}

void fCtrl32::showSlider(int slider) { txDoc_->setText(QString::fromStdString(settings_.Doc[slider])); }

// Takes the last checked port and channel, or 0 if none is checked. It changes the settings of the
// ticked sliders and rewrites only their labels.
void fCtrl32::setChannel() {
    int port = 0;
    int channel = 0;
    for (int p = 0; p < 4; ++p)
        if (opPort_[p]->isChecked()) port = p;
    for (int c = 0; c < 16; ++c)
        if (opChan_[c]->isChecked()) channel = c;
    const CtrlSliderSettings::Selection selected = selection();
    settings_.setChannel(selected, port, channel);
    for (int i = 0; i < kCtrlSliders; ++i)
        if (selected[i]) Label1_[i]->setText(channelText(channel, port));
}

// Finds the first ticked slider and parses its box with ToValue; if no slider is ticked, nothing
// changes. After numberFrom, the boxes of the later ticked sliders are refreshed from `settings_`.
void fCtrl32::numberSliders() {
    const CtrlSliderSettings::Selection selected = selection();
    int first = -1;
    for (int i = 0; i < kCtrlSliders && first < 0; ++i)
        if (selected[i]) first = i;
    if (first < 0) return;
    settings_.numberFrom(selected, ToValue(txCtlNum_[first]->text().toStdString()));
    // The first box keeps the text as typed.
    for (int i = first + 1; i < kCtrlSliders; ++i)
        if (selected[i]) txCtlNum_[i]->setText(QString::number(settings_.Number[i]));
}

// Steps the mode of only the ticked sliders, then recolours every number box, so boxes stay
// matched to their modes even when nothing is ticked.
void fCtrl32::stepMode() {
    settings_.stepMode(selection());
    for (int i = 0; i < kCtrlSliders; ++i) setBack(*txCtlNum_[i], QPalette::Base, modeColour(settings_.Mode[i]));
}

// Only the ticked sliders' boxes are recoloured, to the colour of the code just applied.
void fCtrl32::setColor(std::uint8_t code) {
    const CtrlSliderSettings::Selection selected = selection();
    settings_.setColor(selected, code);
    for (int i = 0; i < kCtrlSliders; ++i)
        if (selected[i]) showColour(*chRange_[i], code);
}

// If any box is ticked, all are unticked; if none is, all are ticked. For example, with three
// ticked, one click clears all and a second click ticks all.
void fCtrl32::toggleAll() {
    const bool any = selection().any();
    for (QCheckBox* box : chRange_) box->setChecked(!any);
}

}  // namespace veltmark
