#pragma once
// Composite formatting of a text with text arguments: "{0}" is the first
// argument, "{{" and "}}" are one brace each. It never fails on its content: a
// placeholder without an argument, or a brace without its pair, stays as written.

#include <span>
#include <string>
#include <string_view>

namespace Ondravex {

// Arguments are copied in as they are, never read as a format. A format that
// needed its faults kept as written is logged as a warning, once per format.
std::string CompositeFormat(std::string_view format, std::span<const std::string> args);

}  // namespace Ondravex
