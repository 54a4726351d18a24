/*
 * Draws the keyboard picture and builds the Keybd panel around it. The picture paints in twips
 * scaled to its widget size and reports each mouse press, move and release in the same twips. The
 * panel turns these, and octave and gate changes, into calls on the instance through edit, which
 * refreshes afterwards. readValue copies note text, octave, gate, output and marker places from
 * the instance, and showValue puts them on the widgets and hands the markers to the picture.
 */
#include "modules/values/frmKeybd.h"

#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>

#include "gui/PanelStyle.h"
#include "gui/widgets/UpDown.h"
#include "gui/widgets/ValueBox.h"

namespace veltmark {

KeybdPicture::KeybdPicture(QWidget* parent, Handler handler) : QWidget(parent), handler_(std::move(handler)) {
    setMouseTracking(true);  // the note display follows the pointer with no button held
}

void KeybdPicture::setMarks(const Marks& marks) {
    // Marks are compared field by field; the picture repaints only when one changed.
    if (marks.middleCLeft == marks_.middleCLeft && marks.keyShown == marks_.keyShown &&
        marks.keyLeft == marks_.keyLeft && marks.keyTop == marks_.keyTop)
        return;
    marks_ = marks;
    update();
}

QPointF KeybdPicture::fromTwips(double x, double y) const {
    // Scales by the widget-to-twips ratio: x equal to kWidth lands on the widget's right edge.
    return {x * width() / keybd::kWidth, y * height() / keybd::kHeight};
}

void KeybdPicture::paintEvent(QPaintEvent*) {
    using namespace keybd;
    QPainter p(this);
    // From here on all drawing is in twips, so the picture stretches to any widget size.
    p.scale(static_cast<double>(width()) / kWidth, static_cast<double>(height()) / kHeight);
    p.fillRect(0, 0, kWidth, kHeight, Qt::white);
    // The black keys are filled dark blue.
    const QColor black(0, 0, 160);
    p.setPen(QPen(Qt::black, 15));
    for (int o = 0; o < kOctaves; ++o) {
        const int left = o * kOctaveWidth;
        // Each octave has 12 equal semitone columns; black ones are filled in the top row only.
        for (int c = 0; c < 12; ++c)
            if (isBlack(c)) p.fillRect(left + c * kColumnWidth, 0, kColumnWidth, kBlackRowHeight, black);
        // White-key dividers run below the black row.
        for (int w = 0; w < static_cast<int>(kWhiteSemitones.size()); ++w)
            p.drawLine(left + w * kWhiteWidth, kBlackRowHeight, left + w * kWhiteWidth, kHeight);
        p.drawLine(left, 0, left, kBlackRowHeight);
    }
    p.drawLine(0, kBlackRowHeight, kWidth, kBlackRowHeight);
    p.drawLine(kOctaves * kOctaveWidth, 0, kOctaves * kOctaveWidth, kHeight);  // the closing line
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::cyan);
    // The middle-C marker is always drawn; the key marker only when keyShown is set.
    p.drawEllipse(marks_.middleCLeft, kMiddleCMarkerTop, kMarkerSize, kMarkerSize);
    if (marks_.keyShown) {
        p.setBrush(Qt::red);
        p.drawEllipse(marks_.keyLeft, marks_.keyTop, kMarkerSize, kMarkerSize);
    }
}

void KeybdPicture::report(Mouse kind, QMouseEvent* event) {
    // Pixels become twips; max with 1 avoids dividing by zero before the widget has a size.
    const double x = event->position().x() * keybd::kWidth / std::max(width(), 1);
    const double y = event->position().y() * keybd::kHeight / std::max(height(), 1);
    // buttonHeld is true while any mouse button is down, which the instance's move receives.
    handler_(kind, x, y, event->buttons() != Qt::NoButton);
}

void KeybdPicture::mousePressEvent(QMouseEvent* event) { report(Mouse::Press, event); }
void KeybdPicture::mouseMoveEvent(QMouseEvent* event) { report(Mouse::Move, event); }
void KeybdPicture::mouseReleaseEvent(QMouseEvent* event) { report(Mouse::Release, event); }

frmKeybd::frmKeybd(Desktop& desktop, TypeId type, int index)
    : frmValueFrame(desktop, type, index),
      Picture1_(new KeybdPicture(this, [this](KeybdPicture::Mouse kind, double x, double y, bool held) {
          // Every mouse report goes through edit, so the panel refreshes after each one.
          edit([&](KeybdInstance& k) {
              switch (kind) {
              case KeybdPicture::Mouse::Press: k.press(x, y); break;
              case KeybdPicture::Mouse::Move: k.move(x, y, held); break;
              case KeybdPicture::Mouse::Release: k.release(); break;
              }
          });
      })),
      bxOut2_(addLabel(QStringLiteral("120 : Cn : 10"), PanelStyle::twips(3615, 15, 1020, 225), Qt::AlignCenter)),
      UpDown1_(new UpDown(this, 0, keybd::kMaxOffset)),
      bxOut3_(addLabel(QStringLiteral("2"), PanelStyle::twips(5820, 15, 225, 225), Qt::AlignCenter)),
      chkGate_(new QCheckBox(this)), bxOut1_(new ValueBox(this, ValueBox::Mode::Display)) {
    using PanelStyle::twips;
    setPanelSize(7530, 1170);
    nameLabel()->move(twips(225, 30, 0, 0).topLeft());
    addLabel(QStringLiteral("Octave"), twips(4755, 30, 690, 195));
    addLabel(QStringLiteral("Gate"), twips(6390, 30, 480, 195));
    UpDown1_->setGeometry(twips(5460, 15, 345, 240));
    UpDown1_->setToolTip(QStringLiteral("increments/decrements the octave offset"));
    chkGate_->setGeometry(twips(6885, 30, 210, 195));
    chkGate_->setToolTip(QStringLiteral("Check for 0 output when mouse up"));
    chkGate_->setFocusPolicy(Qt::NoFocus);
    bxOut1_->setGeometry(twips(7185, 15, 330, 225));
    // Placed at its twip size; the painting adapts if this geometry changes.
    Picture1_->setGeometry(twips(-15, 240, keybd::kWidth, keybd::kHeight));
    connect(UpDown1_, &UpDown::valueChanged, this, [this](int v) { edit([v](KeybdInstance& k) { k.setOctave(v); }); });
    connect(chkGate_, &QCheckBox::clicked, this, [this](bool on) { edit([on](KeybdInstance& k) { k.setGate(on); }); });
}

template <class F>
void frmKeybd::edit(F&& f) {
    withModule(std::forward<F>(f));
    // Refresh comes after the change so the widgets show the instance's new state.
    refresh();
}

void frmKeybd::readValue(KeybdInstance& keybd) {
    noteText_ = keybd.NoteText;
    octave_ = keybd.CurOctave;
    gate_ = keybd.Gate;
    out_ = keybd.ShownOut;
    // Filled in the order of the Marks fields: middle C, key shown, key left, key top.
    marks_ = {keybd.MiddleCLeft, keybd.KeyMarkerShown, keybd.KeyMarkerLeft, keybd.KeyMarkerTop};
}

void frmKeybd::showValue() {
    const QString note = QString::fromStdString(noteText_);
    if (bxOut2_->text() != note) bxOut2_->setText(note);
    UpDown1_->setValue(octave_);
    bxOut3_->setText(QString::number(octave_));
    {
        const QSignalBlocker block(chkGate_);
        chkGate_->setChecked(gate_);
    }
    bxOut1_->setValue(out_);
    // setMarks repaints only when a marker moved.
    Picture1_->setMarks(marks_);
}

}  // namespace veltmark
