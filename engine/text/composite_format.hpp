#pragma once
// C#-style composite formatting: "{0}" is the first argument, "{0,5}" and
// "{0,-5}" pad it to a width (counted in characters), a ":format" suffix is
// accepted and ignored as C# does for text, "{{" and "}}" are one brace each.
// It never fails on content: a placeholder beyond the arguments, a stray
// brace or a malformed item stays exactly as written, and argument text is
// never read as a format.

#include <span>
#include <string>
#include <string_view>

namespace engine {

// faulty, when given, tells whether anything had to be left as written.
std::string CompositeFormat(std::string_view format, std::span<const std::string> args,
                            bool* faulty = nullptr);

}  // namespace engine
