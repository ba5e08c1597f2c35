#pragma once
// A developer's scene switcher: four on-screen buttons, drawn in every GUI
// pass, each loading a scene of the build list by its index unless that
// scene is the one already open.

#include <array>
#include <string_view>

#include "engine/math/rect.hpp"
#include "engine/object/behaviour.hpp"

class SceneChangeHelper : public engine::Behaviour {
public:
    struct SceneButton {
        engine::Rect position;
        std::string_view label;
        int buildIndex;
    };
    static constexpr std::array<SceneButton, 4> kButtons{{
        {{10, 10, 150, 30}, "Harbor/Calm Day", 0},
        {{10, 50, 150, 30}, "Harbor/Stormy Night", 1},
        {{10, 90, 150, 30}, "Sea/Calm Day", 2},
        {{10, 130, 150, 30}, "Sea/Stormy Night", 3},
    }};

    void OnGUI() override;
};
