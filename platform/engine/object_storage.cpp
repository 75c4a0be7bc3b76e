#include "platform/engine/object_storage.h"

#include <new>

#include "platform/engine/handle.h"

namespace engine {
namespace {

// Before each engine object: where its memory came from (null: the heap) and how much
// it took. A whole alignment unit, so the object stays aligned as new would align it.
struct Header {
    std::pmr::memory_resource* from;
    std::size_t bytes;
};
constexpr std::size_t kHeader = alignof(std::max_align_t);
static_assert(kHeader >= sizeof(Header));

void* Stamp(void* block, std::pmr::memory_resource* from, std::size_t bytes) {
    *static_cast<Header*>(block) = {from, bytes};
    return static_cast<std::byte*>(block) + kHeader;
}

void Free(void* p) {
    if (!p) return;
    void* block = static_cast<std::byte*>(p) - kHeader;
    const Header h = *static_cast<Header*>(block);
    if (h.from) h.from->deallocate(block, h.bytes, kHeader);
    else ::operator delete(block, h.bytes);
}

}  // namespace

void* Object::operator new(std::size_t size) {
    return Stamp(::operator new(size + kHeader), nullptr, size + kHeader);
}

void* Object::operator new(std::size_t size, std::pmr::memory_resource& storage) {
    return Stamp(storage.allocate(size + kHeader, kHeader), &storage, size + kHeader);
}

void Object::operator delete(void* p) noexcept { Free(p); }

void Object::operator delete(void* p, std::pmr::memory_resource&) noexcept { Free(p); }

ObjectStorage* ObjectStorage::Make() { return new ObjectStorage(); }

void ObjectStorage::Drop() { Release(); }

void* ObjectStorage::do_allocate(std::size_t bytes, std::size_t align) {
    void* p = blocks_.allocate(bytes, align);
    ++holds_;
    return p;
}

void ObjectStorage::do_deallocate(void* p, std::size_t bytes, std::size_t align) {
    blocks_.deallocate(p, bytes, align);
    Release();
}

void ObjectStorage::Release() {
    if (--holds_ == 0) delete this;
}

}  // namespace engine
