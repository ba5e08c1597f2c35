#include "engine/render/light.hpp"

#include <algorithm>
#include <vector>

#include "engine/app/startup_hooks.hpp"

namespace engine {

namespace {

// Set once the list is gone at exit, so that lights ending after it do not
// reach into it.
bool listGone = false;

struct LightList {
    LightList() = default;
    ~LightList() { listGone = true; }
    LightList(const LightList&) = delete;
    LightList& operator=(const LightList&) = delete;

    // In the order they were enabled.
    std::vector<Light*> lights;
};

LightList& List() {
    static LightList list;
    return list;
}

const StaticReset kReset([] { List().lights.clear(); });

}  // namespace

Light::~Light() {
    Unlist();
}

Light* Light::directional() {
    for (Light* light : List().lights)
        if (light->type == LightType::Directional) return light;
    return nullptr;
}

void Light::OnEnable() {
    std::vector<Light*>& lights = List().lights;
    if (std::find(lights.begin(), lights.end(), this) == lights.end()) lights.push_back(this);
}

void Light::OnDisable() {
    Unlist();
}

void Light::Unlist() {
    if (listGone) return;
    std::erase(List().lights, this);
}

}  // namespace engine
