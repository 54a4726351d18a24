#pragma once
#include <string>
#include <string_view>

namespace veltmark {

// Module files, table files and name files keep text in the Windows-1252 code page, one byte per character;
// the program keeps text as UTF-8. These two conversions are the only crossing between the two.
//
// The five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control
// characters of the same number, so every byte sequence converts to UTF-8 and back unchanged.

// UTF-8 text of Windows-1252 bytes.
std::string fromWindows1252(std::string_view bytes);

// Windows-1252 bytes of UTF-8 text. A character the code page lacks, and each byte of a malformed UTF-8
// sequence, becomes '?'.
std::string toWindows1252(std::string_view utf8);

// Whether UTF-8 text a comes before b in the order of their Windows-1252 bytes, as saved (toWindows1252),
// without converting them. Texts that save alike are told apart by their UTF-8 bytes, so that only equal
// texts are equivalent.
bool windows1252Less(std::string_view a, std::string_view b);

}  // namespace veltmark
