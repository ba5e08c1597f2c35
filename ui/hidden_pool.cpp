/*
 * Builds a UI child that exactly covers its owner and switches it off before handing it to the
 * caller.
 */
#include "ui/hidden_pool.hpp"

#include "engine/ui/rect_transform.hpp"

namespace Ondravex::UI {

engine::GameObject& CreateHiddenPool(engine::GameObject& owner) {
    engine::GameObject& pool = engine::GameObject::CreateUI("Pool", &owner);
    auto& area = static_cast<engine::RectTransform&>(pool.transform());
    area.SetLocalPosition(engine::Vector3::zero);
    area.SetAnchorMin(engine::Vector2(0, 0));
    area.SetAnchorMax(engine::Vector2(1, 1));
    // With the anchors on the owner's corners, a zero size delta means the owner's own size.
    area.SetSizeDelta(engine::Vector2(0, 0));
    area.SetAnchoredPosition(engine::Vector2(0, 0));
    pool.SetActive(false);
    return pool;
}

}  // namespace Ondravex::UI
