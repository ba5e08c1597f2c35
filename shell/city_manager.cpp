/*
 * Leaves the scene when the cutscene ends: the first call sets a latch and starts the transition,
 * whose half saves the record and then loads the next scene.
 */
#include "shell/city_manager.hpp"

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "engine/object/bind.hpp"
#include "engine/scene/scene_manager.hpp"
#include "shell/main_data.hpp"
#include "ui/transition/transition.hpp"

namespace {

void MarkCutsceneCompleted(const CityManager& owner) {
    // Has is asked first, so a missing record becomes null and takes the logged path below.
    MainData* main = Instance::Has<MainData>() ? Instance::Get<MainData>() : nullptr;
    if (main == nullptr) {
        // The player still goes on; the next start shows the cutscene again.
        engine::Log::Error("The opening cutscene could not be marked as seen: no MainData record",
                           &owner);
        return;
    }
    main->FirstCutsceneCompleted = true;
    main->Save();
}

}  // namespace

void CityManager::OnCutsceneCompleted() {
    if (leaving_) return;
    // Never cleared here, so one instance can start only one transition.
    leaving_ = true;
    using Ondravex::UI::Transitions::Transition;
    Transition::Show(kTransitionSeconds)
        ->HideProgressbar()
        .HideLabel()
        .OnHalf(engine::BindToOwner(*this, [this] {
            MarkCutsceneCompleted(*this);
            engine::SceneManager::LoadScene("Main");
        }));
}
