/*
 * Builds the mixer panel: four input buttons, each with a level slider to its right, and a mix
 * slider in a fifth row beside a Mix label. Moving a slider calls moveSlider on the instance; no
 * refresh follows, so the output changes at the next update.
 */
#include "modules/process/frmMixer.h"

#include <QSignalBlocker>
#include <algorithm>

namespace veltmark {

namespace {
// The input buttons on the left, each level slider right of its button, the mix slider in the row below.
constexpr InputFace kMixerFace{
    .width = 1890,
    .captionLeft = 0,
    .captionWidth = 0,
    .buttonLeft = 30,
    .buttonWidth = 900,
    .outPlace = PanelStyle::twips(1545, 15, 330, 225),
    .lampPlace = {},
};
// The slider column's left edge and width, in twips; the sliders share the buttons' row pitch.
constexpr int kSliderLeft = 960;
constexpr int kSliderWidth = 900;
}  // namespace

frmMixer::frmMixer(Desktop& desktop, TypeId type, int index) : InputColumnPanel(desktop, type, index, kMixerFace) {
    using PanelStyle::twips;
    // The height is the top that a sixth row would have, just below the mix row.
    setPanelSize(kMixerFace.width, kMixerFace.rowTop(kMixerSliders));
    // The Mix label takes the place of an input button in row kMix.
    addLabel(QStringLiteral("Mix"), kMixerFace.buttonPlace(MixerInstance::kMix));
    for (int k = 0; k < kMixerSliders; ++k) {
        auto* slider = new QSlider(Qt::Horizontal, this);
        // The range matches kMixMaxPercent.
        slider->setRange(0, 100);
        slider->setValue(shown_[k]);
        slider->setFocusPolicy(Qt::NoFocus);
        slider->setGeometry(twips(kSliderLeft, kMixerFace.rowTop(k), kSliderWidth, kMixerFace.rowPitch));
        if (k == MixerInstance::kMix) slider->setToolTip(QStringLiteral("Percent of total mix to send to output"));
        connect(slider, &QSlider::valueChanged, this, [this, k](int value) {
            withModule([&](MixerInstance& mixer) { mixer.moveSlider(k, value); });
        });
        sliders_[k] = slider;
    }
}

void frmMixer::read(MixerInstance& mixer) {
    InputColumnPanel::read(mixer);
    // A stored byte above 100 is shown as 100 but left unchanged in the instance.
    for (int k = 0; k < kMixerSliders; ++k) shown_[k] = std::min<int>(mixer.Sliders[k], process::kMixMaxPercent);
}

void frmMixer::showInstance() {
    InputColumnPanel::showInstance();
    for (int k = 0; k < kMixerSliders; ++k) {
        // Unchanged sliders are skipped; the blocker stops valueChanged, so a redraw never calls
        // moveSlider or marks the patch modified.
        if (sliders_[k]->value() == shown_[k]) continue;
        const QSignalBlocker quiet(sliders_[k]);
        sliders_[k]->setValue(shown_[k]);
    }
}

}  // namespace veltmark
