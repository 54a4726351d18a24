// Text and path helpers shared by the library's text, text-set and file functions. Texts are kept as
// UTF-8; character positions and codes count characters, codes being those of the Windows-1252 code page
// that the program's texts come from.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace veltmark::userfunc {

// The number of characters of a UTF-8 text.
int characterCount(std::string_view text);
// count characters from the 0-based character position first; a negative count takes the rest.
std::string_view characters(std::string_view text, int first, int count);

// The one-character text of a Windows-1252 code 0..255.
std::string characterOfCode(int code);
// The Windows-1252 code of the first character; 0 for an empty text.
int codeOfFirstCharacter(std::string_view text);

// Leading and trailing white space removed, each inner run of it reduced to one blank (defined with the
// editor's texts, which squeeze the same way).
std::string squeezed(std::string_view text);
bool isBlank(std::string_view text);

// A file name as the functions take it: "\" becomes "/", an absolute path stays as given and any other
// name is joined to the working folder (the process's, unless one is given).
std::filesystem::path formulaPath(std::string_view name, const std::filesystem::path& workingFolder = {});

}  // namespace veltmark::userfunc
