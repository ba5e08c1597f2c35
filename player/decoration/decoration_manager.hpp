#pragma once
// The scene's decorations: the surfaces and decoration items the scene
// knows, the saved record, and which placed object is which entry. When the
// scene has started it rebuilds every saved decoration on its surface; each
// placement and destruction is saved at once. Registered under
// "DecorationManager".
//
// A saved entry that names an item or a surface this scene does not know, or
// whose pose is not a finite vector, is logged and left out of the scene, but
// kept in the record: another scene (or a later version) may know it.

#include <map>
#include <string>
#include <vector>

#include "engine/object/behaviour.hpp"
#include "engine/object/game_object.hpp"
#include "engine/object/ref.hpp"
#include "engine/object/transform.hpp"
#include "player/decoration/decoration_data.hpp"
#include "player/decoration/decoration_item.hpp"
#include "player/decoration/decoration_rotate_tool.hpp"
#include "player/decoration/decoration_surface.hpp"

namespace Ondravex::Decoration {

class DecorationManager : public engine::Behaviour {
public:
    struct PlacedObject {
        engine::Ref<engine::GameObject> Object;
        DecorationObjectData Data;
    };

    // --- set in the scene
    // Where previews are made.
    engine::Ref<engine::Transform> PlaceableParent;
    engine::Ref<DecorationRotateTool> MobileRotateTool;
    // Degrees per unit of scroll.
    float ScrollRotateSensitivity = 120;
    std::string DecorationObjectsTag = "Decorations";
    std::vector<engine::Ref<DecorationSurface>> Surfaces;
    std::vector<engine::Ref<DecorationItem>> ItemReferences;

    engine::Ref<DecorationData> Data;
    std::map<std::string, engine::Ref<DecorationItem>, std::less<>> ItemRefs;
    std::map<std::string, engine::Ref<DecorationSurface>, std::less<>> SurfaceRefs;
    // Every placed decoration of the scene with its entry.
    std::vector<PlacedObject> ObjectDataRefs;

    // The item of a placed decoration; null for any other object.
    DecorationItem* GetItem(const engine::GameObject* obj) const;
    // Makes the preview obj a placed decoration on the surface, keeping its
    // world pose, and saves it.
    virtual void PlaceDecoration(const DecorationItem& item, const DecorationSurface& surface,
                                 engine::GameObject& obj);
    // Drops obj's entry, saves, and destroys obj.
    virtual void DestroyDecoration(engine::GameObject& obj);

    void Awake() override;
    // Rebuilds the saved decorations.
    void Start() override;

private:
    void Restore(const DecorationObjectData& entry);
    void SaveData();
};

class OXDecorationManager : public DecorationManager {};

}  // namespace Ondravex::Decoration
