/*
 * Builds the Arpeggio's panel on the shared clock face, with four captioned inputs and a display
 * box for the step it puts out. read() copies the instance's output step and duration mode into
 * fields, and showInstance() puts those copies on the face.
 */
#include "modules/clocks/frmArpeg.h"

#include "gui/widgets/ValueBox.h"

namespace veltmark {
namespace {

// The last number is each input's row on the face; the first entry's caption is the plain text
// that showDurationMode puts back when the mode is Code.
constexpr ClockInput kInputs[] = {
    {"Note", " Note", "Arp Note Duration: 0=1/8th, 1=1/4th,2-96=ticks", 0},
    {"% On", " % On", "Gate-On time", 1},
    {"Stps", " Steps", "Number of arpeggios per clock", 2},
    {"Clk", " Clock", "Gate edge starts arpeggios", 3},
};

}  // namespace

frmArpeg::frmArpeg(Desktop& desktop, TypeId type, int index)
    : ClockPanel(desktop, type, index, kInputs), out_(new ValueBox(this, ValueBox::Mode::Display)) {
    out_->setGeometry(ClockLayout::kOutPlace);
}

void frmArpeg::read(ArpegInstance& arpeg) {
    step_ = arpeg.Out;
    mode_ = arpeg.durationMode();
}

void frmArpeg::showInstance() {
    out_->setValue(step_);
    // The Note caption turns into Turbo or Hold, and turns yellow, when the mode is not Code.
    showDurationMode(*caption(ArpegInstance::kNote), mode_, QString::fromLatin1(kInputs[0].caption));
}

}  // namespace veltmark
