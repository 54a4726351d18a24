#pragma once

namespace veltmark {

// The size of the connect window's list of source names: columns of 24 names side by side, one spare
// column's width beyond them. All widths in twips.
struct ConnectListLayout {
    static constexpr int kRows = 24;
    int columns = 1;
    int listWidth = 0;
    int windowWidth = 0;
};

// For this many names; large fonts (a screen not at 96 dots per inch) widen every column. The widths
// are computed in 32 bits, so any count of names gets its width.
ConnectListLayout connectListLayout(int names, bool largeFonts);

}  // namespace veltmark
