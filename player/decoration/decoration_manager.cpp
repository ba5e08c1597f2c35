/*
 * Keeps two lists in step: the saved record and ObjectDataRefs, which ties each live object to its
 * entry. Start first builds the key lookups from the scene's lists, then restores the saved
 * entries through them, so the lookups must be complete before the first Restore. Placing adds the
 * same entry to both lists, and destroying finds the object in ObjectDataRefs and uses its entry
 * to erase the equal one from the record. Both then save. Without a record, placing and destroying
 * still work in the scene, but the change is only logged as not saved.
 */
#include "player/decoration/decoration_manager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/instance.hpp"
#include "engine/log/log.hpp"
#include "engine/object/destroy.hpp"
#include "engine/object/instantiate.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "player/decoration/decoration_overlap_check.hpp"

namespace Ondravex::Decoration {

namespace {

// One NaN or infinite component is enough to reject the whole vector.
bool Finite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void DecorationManager::Awake() {
    Instance::Set<DecorationManager>(*this);
}

void DecorationManager::Start() {
    if (Instance::Has<DecorationData>()) Data = Instance::Get<DecorationData>();
    for (const engine::Ref<DecorationItem>& item : ItemReferences) {
        if (!item) continue;
        // The first item with a key wins: with two items keyed "Crate", saved crates are built
        // from the one listed earlier. Surfaces below follow the same rule.
        if (ItemRefs.contains(item->Key)) {
            engine::Log::Info("Found multiple decoration item reference with the same key : " +
                              item->Key);
            continue;
        }
        ItemRefs.emplace(item->Key, item);
    }
    for (const engine::Ref<DecorationSurface>& surface : Surfaces) {
        if (!surface) continue;
        if (SurfaceRefs.contains(surface->SurfaceKey)) {
            engine::Log::Info("Found multiple decoration surface with the same key!");
            continue;
        }
        SurfaceRefs.emplace(surface->SurfaceKey, surface);
    }
    // Checked after the lookups are built, so GetItem can still find the items of decorations
    // placed in this session.
    if (!Data) {
        engine::Log::Error("The decorations record is not registered; nothing is restored", this);
        return;
    }
    // A copy: restoring changes nothing in the record, and a callback of a
    // restored object must not invalidate the walk.
    const std::vector<DecorationObjectData> saved = Data->DecorationObjects;
    for (const DecorationObjectData& entry : saved) Restore(entry);
}

void DecorationManager::Restore(const DecorationObjectData& entry) {
    const auto item = ItemRefs.find(entry.ItemKey);
    const auto surface = SurfaceRefs.find(entry.SurfaceKey);
    // Three cases end here: an unknown key, an item that is gone, and an item without a prefab,
    // which leaves nothing to instantiate.
    if (item == ItemRefs.end() || !item->second || !item->second->DecorationObject) {
        engine::Log::Warning("Skipped a saved decoration: this scene knows no decoration item \"" +
                                 entry.ItemKey + "\"",
                             this);
        return;
    }
    if (surface == SurfaceRefs.end() || !surface->second) {
        engine::Log::Warning(
            "Skipped a saved decoration: this scene knows no surface \"" + entry.SurfaceKey + "\"",
            this);
        return;
    }
    if (!Finite(entry.Position) || !Finite(entry.Rotation)) {
        engine::Log::Error("Skipped a saved decoration of \"" + entry.ItemKey +
                               "\": its position or rotation is not a finite vector",
                           this);
        return;
    }
    engine::GameObject& obj =
        engine::Instantiate(*item->second->DecorationObject, surface->second->transform());
    // Set after the object hangs under its surface, because the saved pose is relative to it: a
    // position of (1, 0, 2) stays at that spot of the surface even if the scene has moved the
    // surface.
    obj.transform().SetLocalPosition(entry.Position);
    obj.transform().SetLocalEulerAngles(entry.Rotation);
    // Stores the entry as it was saved rather than reading the pose back from the transform.
    // Angles read back could differ slightly, and DestroyDecoration would then find no equal entry
    // in the record.
    ObjectDataRefs.push_back({&obj, entry});
}

DecorationItem* DecorationManager::GetItem(const engine::GameObject* obj) const {
    if (obj == nullptr) return nullptr;
    // Searches by object identity, so a child of a placed decoration gives null; callers must pass
    // the object that was placed.
    for (const PlacedObject& placed : ObjectDataRefs) {
        if (placed.Object.Get() != obj) continue;
        const auto item = ItemRefs.find(placed.Data.ItemKey);
        return item != ItemRefs.end() ? item->second.Get() : nullptr;
    }
    return nullptr;
}

void DecorationManager::PlaceDecoration(const DecorationItem& item,
                                        const DecorationSurface& surface, engine::GameObject& obj) {
    // At once: the object is solid from this frame on, not a moving trigger.
    if (auto* check = obj.GetComponent<DecorationOverlapCheck>()) engine::DestroyImmediate(check);
    if (auto* body = obj.GetComponent<engine::Rigidbody>()) engine::DestroyImmediate(body);
    if (auto* collider = obj.GetComponent<engine::Collider>()) collider->SetIsTrigger(false);
    // Passing true includes inactive children. Every collider found is enabled, whatever its state
    // was during the preview.
    for (engine::Collider* collider : obj.GetComponentsInChildren<engine::Collider>(true))
        collider->SetEnabled(true);
    obj.transform().SetParent(&surface.transform(), true);

    // Read only after SetParent, which changes the local pose while keeping the world one. With an
    // unrotated, unscaled surface at x = 10, an object at world x = 12 is saved with x = 2.
    DecorationObjectData entry{item.Key, surface.SurfaceKey, obj.transform().localPosition(),
                               obj.transform().localEulerAngles()};
    // Both lists receive copies of one entry, so they compare exactly equal later, floats
    // included.
    ObjectDataRefs.push_back({&obj, entry});
    if (DecorationData* data = Data.Get()) data->DecorationObjects.push_back(entry);
    SaveData();
}

void DecorationManager::DestroyDecoration(engine::GameObject& obj) {
    const auto placed =
        std::find_if(ObjectDataRefs.begin(), ObjectDataRefs.end(),
                     [&](const PlacedObject& entry) { return entry.Object.Get() == &obj; });
    if (placed != ObjectDataRefs.end()) {
        if (DecorationData* data = Data.Get()) {
            // Equal entries are interchangeable: either one stands for this object.
            auto& saved = data->DecorationObjects;
            const auto found = std::find(saved.begin(), saved.end(), placed->Data);
            if (found != saved.end()) saved.erase(found);
        }
        // Comes after the search of the record, which still reads placed->Data; the erase
        // invalidates that iterator.
        ObjectDataRefs.erase(placed);
        SaveData();
    }
    // Runs for an object without an entry too: it is destroyed, but nothing is saved.
    engine::Destroy(&obj);
}

void DecorationManager::SaveData() {
    if (DecorationData* data = Data.Get()) {
        data->Save();
    } else {
        engine::Log::Error("The decorations record is not registered; the change is not saved",
                           this);
    }
}

}  // namespace Ondravex::Decoration
