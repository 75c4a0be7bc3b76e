// Weak references by handle. Every engine object (game object, transform, component)
// takes a slot in its world's table (the engine's); a handle is (index, generation).
// Generations are unique in the process: each object gets a fresh one, and destroying
// it clears its slot's, so an old handle reads empty afterwards, in its own world and
// in any other (a handle kept from a world that is gone never finds an object of a
// later world in the same slot).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

struct Handle {
    uint32_t index = 0;  // 0 is the null handle
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

class HandleTable {
public:
    HandleTable();
    ~HandleTable();
    HandleTable(const HandleTable&) = delete;
    HandleTable& operator=(const HandleTable&) = delete;

    Handle Add(Object* object);
    // False when h is not this table's (or is gone already).
    bool Remove(Handle h);
    // Removes h from the current world's table or, when the object goes while another
    // world is current, from its own; nothing when its world is gone.
    static void RemoveAnywhere(Handle h);
    // The object behind h, or nullptr: null, destroyed, or of another world.
    Object* Get(Handle h) const {
        if (h.index >= generations_.size()) [[unlikely]] return nullptr;
        return Own(h);
    }
    // The same for a handle this table gave out (its index is in range for good: the
    // table never shrinks): one generation compare.
    Object* Own(Handle h) const { return Alive(h) ? objects_[h.index] : nullptr; }
    // Whether the object behind a handle this table gave out is still there: one
    // compare of 4 bytes (a free slot's generation, 0, is in no handle). A holder that
    // keeps the object's pointer beside the handle needs nothing else: generations are
    // never reused, so a match means the very same object.
    bool Alive(Handle h) const { return generations_[h.index] == h.generation; }
    // Whether Own and Alive may read h (any handle of this table's, and no other).
    bool InRange(Handle h) const { return h.index < generations_.size(); }
    size_t LiveCount() const { return live_; }

    // The current world's table; with no engine, one for objects made outside any
    // world (they resolve while no engine is current).
    static HandleTable& Current();

private:
    // Slot i is generations_[i] (0 while free) and objects_[i], in arrays of their own
    // so that liveness checks read the generations only. Slot 0 stays empty
    // (generation 0, no object): the null handle reads nullptr.
    std::vector<uint32_t> generations_;
    std::vector<Object*> objects_;
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

namespace detail {
// The current engine's table; set by the engine when it becomes current.
inline HandleTable* currentHandles = nullptr;
}  // namespace detail

// Base of everything a handle can point at: made in the current world, and leaving its
// own world's table whichever world is current when it goes.
class Object {
public:
    Object() : handle_(HandleTable::Current().Add(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { HandleTable::RemoveAnywhere(handle_); }
    Handle handle() const { return handle_; }

    // An object made with `new (storage) T` lives in that memory (object_storage.h);
    // `new T` on the heap. Each records which, so deleting either frees it right.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, std::pmr::memory_resource& storage);
    static void operator delete(void* p) noexcept;
    static void operator delete(void* p, std::pmr::memory_resource& storage) noexcept;  // its constructor threw

private:
    Handle handle_;
};

// A weak handle to an engine object, resolved in the current world. Get() gives a
// pointer good for the current step only, or nullptr once the target is gone; never
// store that pointer.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) {
        if (target) handle_ = static_cast<const Object*>(AsObject(target))->handle();
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : handle_(other.handle()) {}

    T* Get() const {
        Object* o = HandleTable::Current().Get(handle_);
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(o);
        else return dynamic_cast<T*>(o);
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return handle_ == o.handle_; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    Handle handle() const { return handle_; }
    void Reset() { handle_ = {}; }

private:
    static const Object* AsObject(const T* t) {
        if constexpr (std::is_base_of_v<Object, T>) return t;
        else return dynamic_cast<const Object*>(t);
    }
    Handle handle_;
};

}  // namespace engine
