/*
 * Gives each object a slot and serial on construction and frees the slot on destruction, so that
 * stale handles resolve to null. The table and free list are function-local statics, ready even
 * for objects built during static initialization.
 */
#include "engine/object/object.hpp"

#include <limits>

namespace engine {

namespace {

constexpr uint32_t kLastSerial = std::numeric_limits<uint32_t>::max();

std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

std::size_t& LiveObjects() {
    static std::size_t count = 0;
    return count;
}

}  // namespace

Object::Object() {
    ObjectTable::Acquire(this, slot_, serial_);
}

Object::Object(const Object&) {
    ObjectTable::Acquire(this, slot_, serial_);
}

// Assignment leaves the slot and serial alone, so Refs to either object stay correct.
Object& Object::operator=(const Object&) {
    return *this;
}

Object::~Object() {
    ObjectTable::Release(slot_);
}

std::vector<ObjectTable::Entry>& ObjectTable::Entries() {
    // Starts with one unused entry, which makes 1 the first slot handed out.
    static std::vector<Entry> entries(1);
    return entries;
}

std::size_t ObjectTable::LiveCount() {
    return LiveObjects();
}

void ObjectTable::Acquire(Object* object, uint32_t& slot, uint32_t& serial) {
    auto& entries = Entries();
    auto& free = FreeSlots();
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries.size());
        entries.emplace_back();
    }
    Entry& entry = entries[slot];
    entry.object = object;
    // A new slot starts at serial 1; one freed at serial 3 comes back with 4, so old handles
    // holding 3 fail.
    serial = ++entry.serial;
    ++LiveObjects();
}

void ObjectTable::Release(uint32_t slot) {
    Entry& entry = Entries()[slot];
    entry.object = nullptr;
    // Reusing a slot past its last serial would let an old Ref match again.
    if (entry.serial != kLastSerial) FreeSlots().push_back(slot);
    --LiveObjects();
}

void ObjectTable::SetSlotSerialForTests(uint32_t slot, uint32_t serial) {
    auto& entries = Entries();
    if (slot == 0 || slot >= entries.size() || entries[slot].object != nullptr) return;
    entries[slot].serial = serial;
}

}  // namespace engine
