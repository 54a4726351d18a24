#include "platform/RealTimePriority.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>

namespace veltmark {
namespace {

// Above ordinary threads, below the audio threads of a sound server.
constexpr int kClockPriority = 20;

}  // namespace

bool raiseToClockPriority() {
    sched_param param{};
    param.sched_priority = kClockPriority;
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0) return true;
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    return false;
}

}  // namespace veltmark
