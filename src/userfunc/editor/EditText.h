// Text rules the editor applies to what the user typed before it reaches the lists or the parser.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace veltmark::userfunc {

// The body as the parser is to see it: line breaks become "~", white space is squeezed, every ";" remark
// runs to the next "~" (which goes with it) or to the end, and the remaining "~" become blanks.
std::string StripComments(std::string_view text);

// Leading and trailing white space removed, inner runs of it reduced to one blank.
std::string squeezed(std::string_view text);
// A variable or sub-function name: squeezed, upper case, cut at its first blank (" my var" is "MY").
std::string nameRule(std::string_view text);
// Blanks removed at both ends.
std::string trimmedText(std::string_view text);

// Line breaks of a body as the lists store them ("~"), and back.
std::string toStoredBody(std::string_view text);
std::string fromStoredBody(std::string_view text);

// What the test box shows for a value: "Hex: " pattern, "   Bin: " pattern, "  Decimal: " value (within
// the Long range, up to 15 significant digits).
std::string testCaption(double value);

// The text of a slot after its number ("5. x = 1" gives "x = 1"): after its first "." (the whole text
// when there is none), blanks removed at both ends.
std::string afterSlotNumber(std::string_view text);

}  // namespace veltmark::userfunc
