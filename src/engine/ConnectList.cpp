/*
 * Sizes the connect list: 50 names give 49/24+1 = 3 columns, a list 4×960 = 3840 twips wide and a
 * window 4020 twips wide.
 */
#include "engine/ConnectList.h"

namespace veltmark {

ConnectListLayout connectListLayout(int names, bool largeFonts) {
    ConnectListLayout layout;
    const int last = names - 1;
    layout.columns = last > 0 ? last / ConnectListLayout::kRows + 1 : 1;
    layout.listWidth = (layout.columns + 1) * (largeFonts ? 1080 : 960);
    layout.windowWidth = layout.listWidth + 180;
    return layout;
}

}  // namespace veltmark
