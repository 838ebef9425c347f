#pragma once

#include <string_view>

namespace quindle::platform {

// Plain ASCII only, whatever the user's locale: schemes, language tags, key and font names
// are read alike on every machine.
bool isAsciiLetter(char c);
bool isAsciiDigit(char c);
bool isAsciiAlphanumeric(char c);
char asciiLower(char c);
char asciiUpper(char c);
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace quindle::platform
