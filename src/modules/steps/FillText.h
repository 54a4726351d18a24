#pragma once
#include <QString>

#include "modules/steps/FillValues.h"

namespace veltmark {

// The values as clipboard text: 128 characters, character k with the code of value k.
QString FillValuesToText(const FillValues& values);
// Clipboard text into the values from position 0: a shorter text changes only its own length, a longer
// one is cut at 128 characters, a character outside Latin-1 counts as "?"; then all 128 values keep their
// low 7 bits.
void FillValuesFromText(const QString& text, FillValues& values);

}  // namespace veltmark
