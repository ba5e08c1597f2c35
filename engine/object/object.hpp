#pragma once
// The root of everything the engine can refer to by Ref: game objects,
// components and assets. Each object owns one slot of a process-wide table;
// the slot's serial changes when the object dies, which is how a Ref knows
// its target is gone without owning it. Each slot counts its own serials, and
// a slot whose serials have run out is retired, so a (slot, serial) pair never
// names two objects in the life of the process.
//
// Nothing registered outlives its object. The kernel holds this in the one
// path that frees a game object or a component, whatever asked for it
// (Destroy, DestroyImmediate, a scene unload, the prefab store or a test
// reset dropping it, a parent being freed):
//   1. teardown, for a live tree: every OnDisable, then every OnDestroy. From
//      its start the tree is dying: new components, children and routines are
//      refused with an error (what a refused call hands back is inert and ends
//      with the tree), and nothing in it is enabled again;
//   2. release: the per-frame lists let go of its behaviours, then the
//      scheduler stops their routines, whose frames end while their owners exist;
//   3. free: children before components, the transform last.
// A game object's destructor releases its tree when nothing did before, so no
// path skips step 2. An immediate destroy asked from inside one of the tree's
// own running routines is done as a deferred destroy. A child moved out of a
// dying tree during its teardown is an ordinary object again.

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    // A copy is a new object with an identity of its own.
    Object(const Object& other);
    Object& operator=(const Object& other);
    virtual ~Object();

    virtual std::string_view ObjectName() const { return {}; }

    uint32_t Slot() const { return slot_; }
    uint32_t Serial() const { return serial_; }

private:
    uint32_t slot_ = 0;
    uint32_t serial_ = 0;
};

// The slot table. Slot 0 is never used, so a zero handle is null; serial 0 is
// never given.
class ObjectTable {
public:
    struct Entry {
        Object* object = nullptr;
        // The serial of the object in the slot, or of the last one it held.
        uint32_t serial = 0;
    };

    static Object* Resolve(uint32_t slot, uint32_t serial) {
        const auto& e = Entries();
        if (slot == 0 || slot >= e.size()) return nullptr;
        const Entry& entry = e[slot];
        return entry.serial == serial ? entry.object : nullptr;
    }
    static std::size_t LiveCount();

    // Tests: a free slot's serial moved on, as if it had been reused that often.
    static void SetSlotSerialForTests(uint32_t slot, uint32_t serial);

private:
    friend class Object;
    static std::vector<Entry>& Entries();
    static void Acquire(Object* object, uint32_t& slot, uint32_t& serial);
    static void Release(uint32_t slot);
};

}  // namespace engine
