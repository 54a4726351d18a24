#pragma once
#include <string>
#include <string_view>

namespace veltmark {

class Utilities;

inline constexpr std::string_view kAnonymous = "Anonymous";

// The transform through which module files store author and modifier names. It is the identity: applying
// it to a stored name gives the name back, as the files require of it.
std::string NameTransform(std::string_view name);

// The name under which the current user signs patches: the logon name (at most 24 characters) when the
// program runs from a shared location, else the owner's name, which becomes "Anonymous" when empty.
std::string AuthorName(Utilities& utilities, bool onSharedLocation);

// The first `count` characters of a name with the blanks at both ends removed: how names enter the
// 32-character fields of a module file (UserName at start-up, the author when saving).
std::string fieldName(std::string_view name, std::size_t count = 32);

// What the main window's title shows after the file name: "", " (Auth: A)" or " (Mod: M  Auth: A)".
// Names of files written by versions 3.0.0 to 3.0.2 were stored untransformed and pass through the
// transform once more; the author's result is kept.
std::string TitleAuthorSuffix(Utilities& utilities);

}  // namespace veltmark
