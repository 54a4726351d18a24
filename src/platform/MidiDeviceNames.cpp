#include "platform/MidiDeviceNames.h"

#include <algorithm>
#include <map>

namespace veltmark {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The position where a run of digits ends when scanning back from end; end itself when there is none.
std::size_t digitsStart(std::string_view text, std::size_t end) {
    while (end > 0 && isDigit(text[end - 1])) --end;
    return end;
}

}  // namespace

std::string withoutAlsaAddress(std::string_view name) {
    const std::size_t portStart = digitsStart(name, name.size());
    if (portStart == name.size() || portStart == 0 || name[portStart - 1] != ':') return std::string(name);
    const std::size_t colon = portStart - 1;
    const std::size_t clientStart = digitsStart(name, colon);
    if (clientStart == colon || clientStart == 0 || name[clientStart - 1] != ' ') return std::string(name);
    return std::string(name.substr(0, clientStart - 1));
}

void numberDuplicateNames(std::vector<std::string>& names) {
    std::map<std::string, int> seen;
    for (std::string& name : names) {
        const int n = ++seen[name];
        if (n > 1) name += " #" + std::to_string(n);
    }
}

}  // namespace veltmark
