/*
 * Builds the names a patch carries. The signing name comes from the logon or owner name, names are
 * trimmed and cut to a file field's width in single-byte characters, and the title suffix is made
 * from the loaded patch's author and last modifier. TitleAuthorSuffix reads FileVersion and the
 * names that a load has set, and may write the author back.
 */
#include "files/AuthorNames.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/Utilities.h"
#include "platform/Windows1252.h"

namespace veltmark {
namespace {

std::string logonName() {
    // The effective user's password entry comes first, then the USER variable, then "".
    if (const passwd* entry = getpwuid(geteuid()); entry && entry->pw_name) return entry->pw_name;
    const char* user = std::getenv("USER");
    return user ? user : "";
}

}  // namespace

std::string NameTransform(std::string_view name) { return std::string(name); }

std::string AuthorName(Utilities& utilities, bool onSharedLocation) {
    if (onSharedLocation) return fieldName(logonName(), 24);
    // Fills in an empty owner name permanently, so later calls return the same name.
    if (utilities.OwnerName.empty()) utilities.OwnerName = std::string(kAnonymous);
    return utilities.OwnerName;
}

std::string fieldName(std::string_view name, std::size_t count) {
    // Counted in the file's characters, one byte each, so the cut never splits a character.
    std::string bytes = toWindows1252(name);
    if (bytes.size() > count) bytes.resize(count);
    // Example: "  Ann  " gives first 2 and last 4, so the length is 4 + 1 - 2 = 3, which is "Ann".
    // A name of only blanks gives "".
    const std::size_t first = bytes.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    const std::size_t last = bytes.find_last_not_of(' ');
    return fromWindows1252(std::string_view(bytes).substr(first, last + 1 - first));
}

std::string TitleAuthorSuffix(Utilities& utilities) {
    std::string m = utilities.LastModifier;
    std::string a = utilities.PatchAuthor;
    const std::int16_t version = utilities.FileVersion;
    // The modifier is transformed again for versions 300 to 302, the author only for 300 and 301.
    if (version >= 300 && version <= 302) m = NameTransform(m);
    if (version == 300 || version == 301) {
        a = NameTransform(a);
        utilities.PatchAuthor = a;
    }
    if (m == kAnonymous) m.clear();
    if (a == kAnonymous) a.clear();
    if (m.empty() && a.empty()) return {};
    // With one name missing, the other is shown as the author, even when it is the modifier.
    if (m.empty() || a.empty()) return " (Auth: " + (m.empty() ? a : m) + ")";
    if (m == a) return " (Auth: " + m + ")";
    return " (Mod: " + m + "  Auth: " + a + ")";
}

}  // namespace veltmark
