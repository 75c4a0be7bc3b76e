// Weak references by handle. Every engine object (game object, transform, component)
// takes a slot in one table; a handle is (index, generation). Destroying an object
// bumps the slot's generation, so every old handle reads empty afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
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

struct HandleSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

class HandleTable {
public:
    static Handle Add(Object* object);
    static void Remove(Handle h);
    static Object* Get(Handle h) {
        if (h.index == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& slot = slots_[h.index];
        return slot.generation == h.generation ? slot.object : nullptr;
    }
    static size_t LiveCount();

private:
    using Slot = HandleSlot;
    // Slot 0 stays empty: the null handle. Inline so a lookup is a few instructions;
    // no engine object may be created during static initialisation.
    static inline std::vector<Slot> slots_ = std::vector<Slot>(1);
};

// Base of everything a handle can point at.
class Object {
public:
    Object() : handle_(HandleTable::Add(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { HandleTable::Remove(handle_); }
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

// A weak handle to an engine object. Get() gives a pointer good for the current step
// only, or nullptr once the target is gone; never store that pointer.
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
        Object* o = HandleTable::Get(handle_);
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
