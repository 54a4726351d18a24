/*
 * Converts between a matrix's page-0 name and the automaton rule: the rule is written as eight
 * binary digits, and read back from a name's leading digits.
 */
#include "modules/matrix/Matrix.h"

namespace veltmark {

std::string pageZeroName(bool automaton, std::uint8_t rule) {
    std::string name = "AutoUpdate";
    if (automaton) {
        name.clear();
        // E.g. rule 30 gives 00011110, then blanks up to the name length.
        for (int b = 7; b >= 0; --b) name += (rule >> b & 1) ? '1' : '0';
    }
    name.resize(kPageNameLength, ' ');
    return name;
}

std::uint8_t ruleFromPageName(const std::string& name) {
    unsigned rule = 0;
    for (const char ch : name) {
        // Reading stops at the first other character, so AutoUpdate gives 0; the mask keeps the
        // last eight digits, so 100000001 gives 1.
        if (ch != '0' && ch != '1') break;
        rule = (rule << 1 | static_cast<unsigned>(ch - '0')) & 255u;
    }
    return static_cast<std::uint8_t>(rule);
}

}  // namespace veltmark
