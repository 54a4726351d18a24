/*
 * Derives the text an item inserts: the caption before its first '-', with trailing blanks
 * trimmed; "Abs(N) - Absolute" gives "Abs(N)".
 */
#include "userfunc/editor/ReferenceMenus.h"


namespace veltmark::userfunc {

std::string_view PrototypeOf(std::string_view caption) {
    // With no '-', find returns npos and substr keeps the whole caption. The result is a view into
    // the caption, so it lives only as long as the caption does.
    std::string_view prototype = caption.substr(0, caption.find('-'));
    while (!prototype.empty() && prototype.back() == ' ') prototype.remove_suffix(1);
    return prototype;
}

}  // namespace veltmark::userfunc
