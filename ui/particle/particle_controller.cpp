/*
 * Spreads one request over time and finds where money particles fly to. Awake builds two holders
 * under ParticleParent, one for parked and one for flying particles, and has to run before
 * particles can be drawn from them. The batch Show starts a routine that calls the single-particle
 * Show, left to the derived class, once per particle and waits between calls.
 * GetMoneyCounterPosition picks the target from the UI root's list of counters.
 */
#include "ui/particle/particle_controller.hpp"

#include <utility>

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "engine/math/quaternion.hpp"
#include "engine/object/game_object.hpp"
#include "engine/time/time.hpp"
#include "ui/menu_manager.hpp"
#include "ui/ui_sounds.hpp"

namespace Ondravex::UI::Particle {

namespace {

engine::Transform& MakeHolder(engine::RectTransform& parent, std::string name, bool active) {
    engine::GameObject& holder =
        engine::GameObject::CreateUI(std::move(name), &parent.gameObject());
    engine::Transform& placed = holder.transform();
    // Resets the local placement so that the holder adds no offset, turn or scaling of its own to
    // the particles under it.
    placed.SetLocalPosition(engine::Vector3::zero);
    placed.SetLocalRotation(engine::Quaternion::identity);
    placed.SetLocalScale(engine::Vector3::one);
    holder.SetActive(active);
    return placed;
}

}  // namespace

void ParticleController::Awake() {
    engine::RectTransform* parent = ParticleParent.Get();
    if (parent == nullptr) {
        engine::Log::Error("Particle controller has no ParticleParent: it shows no particles",
                           this);
        // Both holder references stay empty after this return.
        return;
    }
    // Inactive, so parking a particle is just a change of parent: it disappears without being
    // switched off itself.
    particlePool = &MakeHolder(*parent, "Particle Pool", false);
    activeParticles = &MakeHolder(*parent, "Active Particle", true);
}

void ParticleController::Show(engine::Vector3 startPosition, engine::Vector3 endPosition,
                              float radius, bool stay, engine::Ref<engine::Sprite> icon, float size,
                              bool scale, bool fade, int count, float spawnDuration, float duration,
                              std::string sound) {
    if (count <= 0) return;
    // The routine outlives this call, so it takes its arguments by value, and the icon and sound
    // are moved into it.
    StartRoutine(ShowBatch(startPosition, endPosition, radius, stay, std::move(icon), size, scale,
                           fade, count, spawnDuration, duration, std::move(sound)));
}

engine::Routine ParticleController::ShowBatch(engine::Vector3 startPosition,
                                              engine::Vector3 endPosition, float radius, bool stay,
                                              engine::Ref<engine::Sprite> icon, float size,
                                              bool scale, bool fade, int count, float spawnDuration,
                                              float duration, std::string sound) {
    if (!sound.empty()) PlaySound(sound);
    // A batch of one has no gap to spread; with no time to spread over, the
    // whole batch shows at once.
    const float gap =
        count > 1 && spawnDuration > 0.0f ? spawnDuration / static_cast<float>(count - 1) : 0.0f;
    // Gaps shorter than a frame add up here; each whole frame of them waits one frame.
    float owed = 0.0f;
    for (int i = 0; i < count; ++i) {
        Show(startPosition, endPosition, radius, stay, icon, size, scale, fade, duration, {});
        // No wait follows the last particle, and a zero gap never waits, so such a batch is
        // finished in one go.
        if (i == count - 1 || gap <= 0.0f) continue;
        const float frame = engine::Time::deltaTime();
        // A gap longer than a frame can be waited out directly: 5 particles over 0.2 seconds are
        // 0.05 apart, against a frame of about 0.017 at 60 frames a second.
        if (gap > frame) {
            co_await engine::WaitForSeconds(gap);
            continue;
        }
        // For 30 particles over 0.2 seconds the gap is 0.2 / 29, about 0.0069. At 60 frames a
        // second owed reaches 0.0207 after the third particle, which passes 0.0167, so the routine
        // waits one frame and carries 0.004 over. Dropping that remainder would stretch the batch.
        owed += gap;
        if (owed >= frame) {
            owed -= frame;
            co_await engine::WaitForEndOfFrame{};
        }
    }
}

engine::RectTransform* ParticleController::GetMoneyCounterPosition() {
    // Looked up again whenever the reference is empty, so a root that appears after the first
    // request is still found.
    if (!menuManager && Instance::Has<MenuManager>()) menuManager = Instance::Get<MenuManager>();
    if (const MenuManager* root = menuManager.Get()) {
        const auto& counters = root->DefaultMoneyCounters;
        for (const engine::Ref<engine::RectTransform>& counter : counters)
            if (counter && counter->gameObject().activeInHierarchy()) return counter.Get();
        // Only the first entry is considered here; if it is empty, the search ends in the error
        // below even when later entries are set.
        if (TargetToDisabledMoneyCounter && !counters.empty() && counters.front())
            return counters.front().Get();
    }
    engine::Log::Error("No Money Counter Found, Please Provide At Least One Active Money Counter",
                       this);
    return nullptr;
}

}  // namespace Ondravex::UI::Particle
