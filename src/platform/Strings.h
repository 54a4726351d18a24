#pragma once
#include <string>
#include <string_view>

// Text helpers with BASIC's conventions: positions count from 1, and 0 means "not found".
namespace veltmark {

// The 1-based position of the first occurrence of sought in text, 0 when absent. An empty sought is found
// at 1 in any text but an empty one.
int inStr(std::string_view text, std::string_view sought);
int inStr(std::string_view text, char sought);

// Up to length characters of text from the 1-based position start; fewer when text ends first, none when
// start is past the end. A start below 1 counts as 1 and a negative length as 0.
std::string mid(std::string_view text, int start, int length);

// The content of a fixed-length field: text without the blanks and NUL characters that pad it on the
// right, nor the blanks on its left.
std::string trimField(std::string_view text);

// text without any of the characters in set.
std::string removeChars(std::string_view text, std::string_view set);

// Takes the first count characters off the front of text and returns them; all of text when it is
// shorter, none for a count below 1.
std::string takeFront(std::string& text, int count);

}  // namespace veltmark
