/*
 * Builds the radio panel: eight option buttons over a row of knobs, plus an up-down, a lock box, a
 * knob-picture button, a fill button, a stage label and an output box. Every control calls one
 * RadioInstance method through edit, which runs it through withModule and then calls refresh.
 * readValue copies the values, selection, shown stage and output, knob style and lock state.
 * showValue sets the widgets from those copies with their signals blocked where a setting could
 * fire a handler. The destructor cuts the knob grid's signals to this panel.
 */
#include "modules/values/frmRadio.h"

#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>

#include "gui/PanelStyle.h"
#include "gui/fill/FillEditor.h"
#include "gui/widgets/KnobGrid.h"
#include "gui/widgets/UpDown.h"
#include "gui/widgets/ValueBox.h"

namespace veltmark {
namespace {

constexpr int kRowLeft = 45;      // twips: the buttons and knobs share their columns
constexpr int kButtonTop = 270;
constexpr int kKnobTop = 540;

// Makes a tool button that takes no focus, with a Latin-1 caption, a tip and a place.
QToolButton* smallButton(QWidget* parent, const char* caption, const char* tip, QRect place) {
    auto* b = new QToolButton(parent);
    b->setText(QString::fromLatin1(caption));
    b->setToolTip(QString::fromLatin1(tip));
    b->setFocusPolicy(Qt::NoFocus);
    b->setGeometry(place);
    return b;
}

}  // namespace

frmRadio::frmRadio(Desktop& desktop, TypeId type, int index)
    : frmValueFrame(desktop, type, index), iKnobs_(new KnobGrid(this, RadioInstance::kButtons, 1)),
      UpDown1_(new UpDown(this, 0, 127)), chkLock_(new QCheckBox(QStringLiteral("L"), this)),
      cmdKnobSet_(smallButton(this, "1", "Knob Graphics", PanelStyle::twips(1905, 15, 240, 225))),
      btnFill_(smallButton(this, "F", "Fill utility", PanelStyle::twips(1650, 15, 240, 225))),
      lbStage_(addLabel(QStringLiteral("0"), PanelStyle::twips(780, 15, 240, 225), Qt::AlignCenter)),
      bxOut1_(new ValueBox(this, ValueBox::Mode::Display)) {
    using PanelStyle::twips;
    // Width is the left margin twice plus one knob width per button. Height is the knob row's top,
    // plus one knob, plus 60 twips.
    setPanelSize(kRowLeft * 2 + RadioInstance::kButtons * Xtras::KnobSize, kKnobTop + Xtras::KnobSize + 60);
    nameLabel()->move(twips(225, 30, 0, 0).topLeft());
    bxOut1_->setGeometry(twips(1035, 15, 330, 225));
    UpDown1_->setGeometry(twips(1380, 15, 240, 225));
    chkLock_->setGeometry(twips(2160, 15, 450, 225));
    chkLock_->setToolTip(QStringLiteral("Lock Knobs"));
    chkLock_->setFocusPolicy(Qt::NoFocus);
    QPalette light = chkLock_->palette();
    light.setColor(QPalette::Base, PanelStyle::kButtonFace);
    chkLock_->setPalette(light);
    iKnobs_->move(twips(kRowLeft, kKnobTop, 0, 0).topLeft());

    for (int k = 0; k < RadioInstance::kButtons; ++k) {
        auto* button = new QRadioButton(this);
        // Each button sits over its knob's column, 60 twips in from the column's left edge.
        button->setGeometry(twips(kRowLeft + k * Xtras::KnobSize + 60, kButtonTop, 300, 225));
        button->setFocusPolicy(Qt::NoFocus);
        // clicked answers only the user; programmatic setChecked raises toggled, not clicked.
        connect(button, &QAbstractButton::clicked, this, [this, k] { edit([k](RadioInstance& r) { r.clickButton(k); }); });
        opButton_[k] = button;
    }
    // Checked at the start to match sel_'s initial 0.
    opButton_[0]->setChecked(true);

    // Knob events carry the column, the buttons held, Shift and the knob's value, and all of them
    // go to the instance unchanged.
    connect(iKnobs_, &KnobGrid::knobPressed, this, [this](const KnobMouse& m) {
        edit([&](RadioInstance& r) { r.pressKnob(m.column, m.buttons, m.shift, m.value); });
    });
    connect(iKnobs_, &KnobGrid::knobDragged, this, [this](const KnobMouse& m) {
        edit([&](RadioInstance& r) { r.dragKnob(m.column, m.buttons, m.shift, m.value); });
    });
    connect(iKnobs_, &KnobGrid::knobReleased, this, [this] { edit([](RadioInstance& r) { r.releaseKnob(); }); });
    connect(UpDown1_, &UpDown::valueChanged, this,
            [this](int v) { edit([v](RadioInstance& r) { r.setSelectedValue(v); }); });
    // clicked rather than toggled, so showValue's setChecked cannot echo back to the instance.
    connect(chkLock_, &QCheckBox::clicked, this, [this](bool on) { edit([on](RadioInstance& r) { r.setLocked(on); }); });
    connect(cmdKnobSet_, &QAbstractButton::clicked, this, [this] { edit([](RadioInstance& r) { r.nextKnobStyle(); }); });
    connect(btnFill_, &QAbstractButton::clicked, this, [this] { openFill(); });
}

frmRadio::~frmRadio() {
    // The knob row outlives this part of the panel: it must report nothing more to it.
    QObject::disconnect(iKnobs_, nullptr, this, nullptr);
}

template <class F>
void frmRadio::edit(F&& f) {
    withModule(std::forward<F>(f));
    refresh();
}

// The panel may close while the editor is open (its instance deleted, the patch cleared).
void frmRadio::openFill() {
    QPointer<frmRadio> self(this);
    // Opens the fill editor on this instance, under the panel's name.
    openFillEditor(desktop_, type_, index_, nameLabel()->text());
    if (self) refresh();
}

void frmRadio::readValue(RadioInstance& radio) {
    values_ = radio.Values;
    sel_ = radio.Sel;
    shownStage_ = radio.ShownStage;
    shownOut_ = radio.ShownOut;
    style_ = radio.knobStyle();
    locked_ = radio.Locked;
}

void frmRadio::showValue() {
    // Settings made here are the program's, never the user's: none of them may reach a handler.
    if (iKnobs_->knobSet() != style_) iKnobs_->setKnobSet(style_);
    iKnobs_->setValues(values_);
    // The style is 0-based and shown 1-based, so style 0 reads "1".
    cmdKnobSet_->setText(QString::number(style_ + 1));
    UpDown1_->setValue(values_[sel_]);
    {
        // The blocker keeps the check on the selected button from raising signals.
        const QSignalBlocker block(opButton_[sel_]);
        opButton_[sel_]->setChecked(true);
    }
    {
        const QSignalBlocker block(chkLock_);
        chkLock_->setChecked(locked_);
    }
    lbStage_->setText(QString::number(shownStage_));
    bxOut1_->setValue(shownOut_);
}

}  // namespace veltmark
