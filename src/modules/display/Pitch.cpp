/*
 * Formats a note name and its octave; 60 gives octave 5.
 */
#include "modules/display/Pitch.h"

namespace veltmark {

std::string pitchText(const Timers& timers, int value) {
    return timers.NoteName(value) + " : " + std::to_string(value / 12);
}

}  // namespace veltmark
