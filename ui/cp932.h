#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace sdt {

// A character that code page 932 cannot hold; what() names it for the user.
class UnencodableCharacter : public std::runtime_error {
public:
    explicit UnencodableCharacter(char32_t character);
    char32_t character() const noexcept { return character_; }

private:
    char32_t character_;
};

// UTF-8 text as code page 932 (Shift JIS with the Windows extensions) bytes.
std::string ToCp932(std::string_view utf8);

}  // namespace sdt
