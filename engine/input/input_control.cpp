/*
 * Turns a control path such as "<Keyboard>/space" into an InputControl, or into nullopt when it
 * names nothing known. Parse splits the path into device and control, then matches the control
 * against the names of that device. Names are compared without regard to case, and no state is
 * kept between calls.
 */
#include "engine/input/input_control.hpp"

#include <array>
#include <cctype>

#include "engine/input/device_state.hpp"

namespace engine {

namespace {

// The size test keeps b[i] in range. The casts matter because std::tolower is undefined for
// negative values other than EOF, which a plain char may hold.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct KeyName {
    std::string_view name;
    KeyCode key;
};

// Letters, digits and function keys are absent because KeyboardKey computes them.
constexpr std::array kKeyboardNames{
    KeyName{"space", KeyCode::Space},          KeyName{"enter", KeyCode::Return},
    KeyName{"escape", KeyCode::Escape},        KeyName{"tab", KeyCode::Tab},
    KeyName{"backspace", KeyCode::Backspace},  KeyName{"delete", KeyCode::Delete},
    KeyName{"upArrow", KeyCode::UpArrow},      KeyName{"downArrow", KeyCode::DownArrow},
    KeyName{"leftArrow", KeyCode::LeftArrow},  KeyName{"rightArrow", KeyCode::RightArrow},
    KeyName{"leftShift", KeyCode::LeftShift},  KeyName{"rightShift", KeyCode::RightShift},
    KeyName{"leftCtrl", KeyCode::LeftControl}, KeyName{"rightCtrl", KeyCode::RightControl},
    KeyName{"leftAlt", KeyCode::LeftAlt},      KeyName{"rightAlt", KeyCode::RightAlt},
};

constexpr std::array kMouseButtonNames{
    KeyName{"leftButton", KeyCode::Mouse0},    KeyName{"rightButton", KeyCode::Mouse1},
    KeyName{"middleButton", KeyCode::Mouse2},  KeyName{"backButton", KeyCode::Mouse3},
    KeyName{"forwardButton", KeyCode::Mouse4},
};

template <std::size_t N>
std::optional<KeyCode> FindName(const std::array<KeyName, N>& names, std::string_view name) {
    for (const KeyName& entry : names)
        if (SameName(entry.name, name)) return entry.key;
    return std::nullopt;
}

// Relies on consecutive KeyCode values from `first` on: A to Z, Alpha0 to Alpha9 and F1 to F12.
// Reordering those would silently bind the wrong keys.
KeyCode Offset(KeyCode first, int by) {
    return static_cast<KeyCode>(static_cast<int>(first) + by);
}

// The name must not be empty, as name[0] is read unchecked; Parse makes sure of that.
std::optional<KeyCode> KeyboardKey(std::string_view name) {
    if (name.size() == 1) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        if (c >= 'a' && c <= 'z') return Offset(KeyCode::A, c - 'a');
        if (c >= '0' && c <= '9') return Offset(KeyCode::Alpha0, c - '0');
        return std::nullopt;
    }
    // Function keys have one or two digits: "f5" gives 5 and so F1 + 4, while "f0" and "f13" name
    // no key. The length limit keeps the number below 100.
    if ((name[0] == 'f' || name[0] == 'F') && name.size() <= 3) {
        int number = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return FindName(kKeyboardNames, name);
            number = number * 10 + (c - '0');
        }
        if (number >= 1 && number <= 12) return Offset(KeyCode::F1, number - 1);
        return std::nullopt;
    }
    return FindName(kKeyboardNames, name);
}

}  // namespace

std::optional<InputControl> InputControl::Parse(std::string_view path) {
    if (path.size() < 4 || path[0] != '<') return std::nullopt;
    const std::size_t close = path.find('>');
    // The bounds test comes before path[close + 1] is read, and the '/' it demands keeps
    // substr(close + 2) within the string, at worst empty.
    if (close == std::string_view::npos || close + 1 >= path.size() || path[close + 1] != '/')
        return std::nullopt;
    const std::string_view device = path.substr(1, close - 1);
    std::string_view control = path.substr(close + 2);
    if (control.empty()) return std::nullopt;

    // Handled before the axis suffix is looked for, since keys have no axes.
    if (SameName(device, "Keyboard")) {
        if (const auto key = KeyboardKey(control)) return InputControl(Kind::Key, *key, Axis::Both);
        return std::nullopt;
    }

    // A vector control may end in an axis.
    Axis axis = Axis::Both;
    // "<Mouse>/delta/x" arrives as "delta/x": the '/' before the last character marks the suffix,
    // Axis::X is taken and "delta" remains.
    if (control.size() > 2 && control[control.size() - 2] == '/') {
        const char last =
            static_cast<char>(std::tolower(static_cast<unsigned char>(control.back())));
        if (last != 'x' && last != 'y') return std::nullopt;
        axis = last == 'x' ? Axis::X : Axis::Y;
        control.remove_suffix(2);
    }

    if (SameName(device, "Mouse")) {
        if (const auto button = FindName(kMouseButtonNames, control)) {
            // A button has no axes, so "leftButton/x" is refused rather than read as the button.
            if (axis != Axis::Both) return std::nullopt;
            return InputControl(Kind::Key, *button, Axis::Both);
        }
        if (SameName(control, "position")) return InputControl(Kind::MousePosition, {}, axis);
        if (SameName(control, "delta")) return InputControl(Kind::MouseDelta, {}, axis);
        if (SameName(control, "scroll")) return InputControl(Kind::MouseScroll, {}, axis);
        return std::nullopt;
    }

    if (SameName(device, "Touchscreen")) {
        // The prefix is optional: "primaryTouch/position" and "position" give the same control.
        // The size must exceed the prefix so that a name is left after it.
        constexpr std::string_view kPrimary = "primaryTouch/";
        if (control.size() > kPrimary.size() &&
            SameName(control.substr(0, kPrimary.size()), kPrimary))
            control.remove_prefix(kPrimary.size());
        if (SameName(control, "press")) {
            if (axis != Axis::Both) return std::nullopt;
            return InputControl(Kind::TouchPress, {}, Axis::Both);
        }
        if (SameName(control, "position")) return InputControl(Kind::TouchPosition, {}, axis);
        if (SameName(control, "delta")) return InputControl(Kind::TouchDelta, {}, axis);
    }
    return std::nullopt;
}

}  // namespace engine
