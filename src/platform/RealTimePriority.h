#pragma once

namespace veltmark {

// Puts the calling thread at the clock thread's real-time priority: above ordinary threads, below the audio
// threads of a sound server. Without the right to real-time scheduling (see the README) it stays at normal
// priority, asks for exact wake-ups instead and returns false.
bool raiseToClockPriority();

}  // namespace veltmark
