#include "platform/engine/handle.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace engine {
namespace {

// Generations are handed out once per process (0 is never handed out), so no two
// objects of any two worlds share one. 2^32 objects would wrap it: far more than a
// run makes.
uint32_t NextGeneration() {
    static std::atomic<uint32_t> next{1};
    uint32_t g = next.fetch_add(1, std::memory_order_relaxed);
    if (g == 0) [[unlikely]] g = next.fetch_add(1, std::memory_order_relaxed);
    return g;
}

// Every table alive, for objects that go while another world is current.
std::vector<HandleTable*>& Tables() {
    static std::vector<HandleTable*> tables;
    return tables;
}

}  // namespace

HandleTable::HandleTable() : generations_(1), objects_(1) { Tables().push_back(this); }

HandleTable::~HandleTable() { std::erase(Tables(), this); }

void HandleTable::RemoveAnywhere(Handle h) {
    if (Current().Remove(h)) [[likely]] return;
    // Generations are unique in the process, so only the owner's table can match.
    for (HandleTable* table : Tables())
        if (table->Remove(h)) return;
}

HandleTable& HandleTable::Current() {
    if (detail::currentHandles) [[likely]] return *detail::currentHandles;
    static HandleTable outside;  // objects made while no engine exists
    return outside;
}

Handle HandleTable::Add(Object* object) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(generations_.size());
        generations_.push_back(0);
        objects_.push_back(nullptr);
        // Room for every slot to be freed, made while the table grows: freeing objects
        // (a frame that destroys some) never reaches the heap.
        if (free_.capacity() < generations_.capacity()) free_.reserve(generations_.capacity());
    }
    objects_[index] = object;
    generations_[index] = NextGeneration();
    ++live_;
    return {index, generations_[index]};
}

bool HandleTable::Remove(Handle h) {
    if (h.index == 0 || !InRange(h) || !Alive(h)) return false;
    generations_[h.index] = 0;
    objects_[h.index] = nullptr;
    free_.push_back(h.index);
    --live_;
    return true;
}

}  // namespace engine
