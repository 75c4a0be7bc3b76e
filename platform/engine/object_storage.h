// Memory for many engine objects of one kind, taken from a few large blocks that grow
// as they fill (each new block about as large as all before it), so making the
// thousandth object costs what the first did and almost never reaches the heap.
// An object made in a storage (GameObject::Create with a storage) has its components
// and their list there too, and is destroyed like any other: its memory goes back to
// the storage, to be made again. The storage lives until its maker let it go and the
// last object made in it is gone; then its blocks are freed.
//
//   ObjectStorage* marks = ObjectStorage::Make();
//   GameObject::Create("Mark", parent, marks)->AddComponent<SpaMark>();
//   marks->Drop();  // the maker is done with it; the marks keep it alive
#pragma once

#include <cstddef>
#include <memory_resource>

namespace engine {

class ObjectStorage final : public std::pmr::memory_resource {
public:
    // A new storage, held by the caller until Drop.
    static ObjectStorage* Make();
    void Drop();

private:
    ObjectStorage() = default;
    ~ObjectStorage() override = default;
    void* do_allocate(std::size_t bytes, std::size_t align) override;
    void do_deallocate(void* p, std::size_t bytes, std::size_t align) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
    void Release();

    std::pmr::unsynchronized_pool_resource blocks_;
    std::size_t holds_ = 1;  // the maker, and one per piece of memory given out
};

}  // namespace engine
