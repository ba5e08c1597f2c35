#include "engine/object/object.hpp"

namespace engine {

namespace {

std::vector<uint32_t>& FreeSlots() {
    static std::vector<uint32_t> free;
    return free;
}

// Serials never repeat within a process, so a stale handle can never match
// an object that later takes the same slot.
uint32_t NextSerial() {
    static uint32_t serial = 0;
    return ++serial;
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

Object& Object::operator=(const Object&) {
    return *this;
}

Object::~Object() {
    ObjectTable::Release(slot_);
}

std::vector<ObjectTable::Entry>& ObjectTable::Entries() {
    static std::vector<Entry> entries(1);
    return entries;
}

std::size_t ObjectTable::LiveCount() {
    return LiveObjects();
}

void ObjectTable::Acquire(Object* object, uint32_t& slot, uint32_t& serial) {
    auto& entries = Entries();
    auto& free = FreeSlots();
    serial = NextSerial();
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<uint32_t>(entries.size());
        entries.emplace_back();
    }
    entries[slot] = Entry{object, serial};
    ++LiveObjects();
}

void ObjectTable::Release(uint32_t slot) {
    auto& entries = Entries();
    entries[slot] = Entry{};
    FreeSlots().push_back(slot);
    --LiveObjects();
}

}  // namespace engine
