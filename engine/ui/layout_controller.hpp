#pragma once
// Shared by layout groups and content size fitters. Once a frame, late, each
// checks a fingerprint of what its layout depends on (its settings, its rect,
// its children and their rects); only when that changed is the layout around
// it rebuilt, so an unchanged UI costs a few hashes and allocates nothing.

#include <bit>
#include <cstdint>

#include "engine/math/vector2.hpp"
#include "engine/object/behaviour.hpp"

namespace engine {

class RectTransform;

class LayoutHash {
public:
    void Add(uint64_t bits) { value_ = (value_ ^ bits) * 1099511628211ull; }
    void Add(float number) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(number))); }
    void Add(Vector2 v) {
        Add(v.x);
        Add(v.y);
    }
    uint64_t value() const { return value_; }

private:
    uint64_t value_ = 14695981039346656037ull;
};

class LayoutController : public Behaviour {
public:
    // After the game's own late updates, so that what they changed is laid out this frame.
    static constexpr int kExecutionOrder = 10000;

    LayoutController() = default;
    // A copy lays itself out anew.
    LayoutController(const LayoutController& other);
    ~LayoutController() override = default;

    // Null when the object has a plain Transform; the controller then does nothing.
    RectTransform* rectTransform() const;

    void OnEnable() override;
    void LateUpdate() override;

protected:
    // Everything besides the rects that the layout depends on.
    virtual void AddSettings(LayoutHash& hash) const = 0;

private:
    friend class LayoutRebuilder;
    uint64_t Fingerprint() const;

    // Zero until laid out.
    uint64_t fingerprint_ = 0;
};

}  // namespace engine
