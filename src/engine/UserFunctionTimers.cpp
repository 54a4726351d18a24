#include "engine/UserFunctionTimers.h"

#include <algorithm>

namespace veltmark {

UserFunctionTimers::UserFunctionTimers(TimerSource& source) {
    for (int i = 0; i < kTimers; ++i) {
        ufTimer_.push_back(std::make_unique<HiTime>(source, [this, i] { OnUFTimer(i); }));
        ufAClock_.push_back(std::make_unique<HiTime>(source, [this, i] { OnUFAClock(i); }));
    }
}

void UserFunctionTimers::startCountdown(int i, std::int32_t ms) {
    if (!valid(i)) return;
    ms = std::max(ms, 1);
    std::int32_t first = ms % kPeriodMs;
    std::int32_t periods = ms / kPeriodMs;
    // A whole number of periods: the first interval is a full period, as an interval of 0 would stop
    // the timer and the countdown would never end.
    if (first == 0) {
        first = kPeriodMs;
        --periods;
    }
    UFTimerCount[i] = periods;
    UFTimerDone[i] = 0;
    ufTimer_[i]->setInterval(first);
}

void UserFunctionTimers::stopCountdown(int i) {
    if (valid(i)) ufTimer_[i]->setInterval(0);
}

void UserFunctionTimers::setClockInterval(int i, std::int32_t ms) {
    if (valid(i)) ufAClock_[i]->setInterval(ms);
}

void UserFunctionTimers::OnUFTimer(int i) {
    if (UFTimerCount[i] > 0) {
        --UFTimerCount[i];
        ufTimer_[i]->setInterval(kPeriodMs);
    } else {
        ufTimer_[i]->setInterval(0);
        UFTimerDone[i] = -1;
    }
}

void UserFunctionTimers::OnUFAClock(int i) { UFClockFlag[i] = static_cast<std::int16_t>(~UFClockFlag[i]); }

}  // namespace veltmark
