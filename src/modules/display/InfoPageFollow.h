#pragma once
#include <cstdint>

#include "gui/Desktop.h"

namespace veltmark {

// A free-standing note that the tick moved to the page beyond a desktop edge takes the main window there,
// as a dropped panel does. Its panel copies the note's flips under the engine lock and asks after it.
class InfoPageFollow {
public:
    template <class Inst>
    void read(const Inst& note) {
        flips_ = note.Flips;
        page_ = note.rec().Page;
    }
    void show(Desktop& desktop) {
        if (flips_ == followed_) return;
        followed_ = flips_;
        desktop.requestPage(page_);
    }

private:
    std::uint64_t flips_ = 0;
    std::uint64_t followed_ = 0;
    std::int16_t page_ = 0;
};

}  // namespace veltmark
