/*
 * Keeps the latching button's per-snapshot values and on/off state in the record arrays, and its
 * colours and tip in the Name. A recall, a click and a label change each send the shown value at
 * once.
 */
#include "modules/values/Button.h"

namespace veltmark {

// The on value is no label setting: a Name with settings leaves it as it is.
void ButtonInstance::ReadLabelSettings() {
    values::LabelReader settings(rec().Name);
    const ButtonLabel defaults{kDefaultTip};
    // A Name that does not begin with the settings mark takes all the defaults, so the on value
    // returns to 127 and the off value to 0.
    if (!settings.present()) {
        Label = defaults;
        return;
    }
    Label.OnForeColor = settings.number().value_or(defaults.OnForeColor);
    Label.OnBackColor = settings.number().value_or(defaults.OnBackColor);
    Label.OffForeColor = settings.number().value_or(defaults.OffForeColor);
    Label.OffBackColor = settings.number().value_or(defaults.OffBackColor);
    Label.Tip = settings.rest().value_or(kDefaultTip);
}

void ButtonInstance::WriteLabelSettings() {
    rec().Name = values::LabelWriter()
                     .number(Label.OnForeColor)
                     .number(Label.OnBackColor)
                     .number(Label.OffForeColor)
                     .number(Label.OffBackColor)
                     .rest(Label.Tip)
                     .str();
}

void ButtonInstance::PatchChange() {
    const int s = snapshot();
    // Values are masked to 0..127 so that a record byte above 127 never reaches the bus. Any
    // nonzero OnState counts as on, although PatchStore writes 127.
    Label.OnValue = rec().OnValue[s] & 127;
    Label.OffValue = rec().OffValue[s] & 127;
    BtnState = rec().OnState[s] != 0;
    send(shown());
}

void ButtonInstance::PatchStore() {
    const int s = snapshot();
    rec().OnValue[s] = Label.OnValue;
    rec().OffValue[s] = Label.OffValue;
    rec().OnState[s] = BtnState ? 127 : 0;
}

void ButtonInstance::click() {
    BtnState = !BtnState;
    send(shown());
}

void ButtonInstance::applyLabel(const ButtonLabel& label) {
    Label = label;
    Label.OnValue &= 127;
    Label.OffValue &= 127;
    WriteLabelSettings();
    send(shown());
}

}  // namespace veltmark
