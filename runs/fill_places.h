#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace sdt::runs {

// `pattern` with each place %1 to %99 (one or two digits, as many as are
// written) replaced by that value; a place without a value, and a % before
// anything but a digit, stay as written. A value is never read for places.
std::string FillPlaces(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace sdt::runs
