#include "platform/engine/handle.h"

namespace engine {
namespace {
std::vector<uint32_t>& freeList() {
    static std::vector<uint32_t> list;
    return list;
}
size_t& liveCount() {
    static size_t n = 0;
    return n;
}
}  // namespace

Handle HandleTable::Add(Object* object) {
    auto& s = slots_;
    auto& fl = freeList();
    uint32_t index;
    if (!fl.empty()) {
        index = fl.back();
        fl.pop_back();
    } else {
        index = uint32_t(s.size());
        s.push_back({});
    }
    s[index].object = object;
    ++liveCount();
    return {index, s[index].generation};
}

void HandleTable::Remove(Handle h) {
    auto& s = slots_;
    if (h.index == 0 || h.index >= s.size() || s[h.index].generation != h.generation) return;
    s[h.index].object = nullptr;
    ++s[h.index].generation;
    freeList().push_back(h.index);
    --liveCount();
}

size_t HandleTable::LiveCount() { return liveCount(); }

}  // namespace engine
