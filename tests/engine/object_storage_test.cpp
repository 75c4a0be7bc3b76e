// Objects made in an ObjectStorage behave like any others, take their components and
// their component list there, hand memory back when destroyed (made again from it), and
// the storage's blocks go once its maker dropped it and its last object is gone, in
// either order, a scene's end included.
#include "platform/engine/object_storage.h"

#include <gtest/gtest.h>

#include <array>
#include <memory_resource>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"

using namespace engine;

namespace {

// The heap under a storage, counted.
struct CountedHeap : std::pmr::memory_resource {
    long blocks = 0, live = 0;
    void* do_allocate(std::size_t bytes, std::size_t align) override {
        ++blocks;
        ++live;
        return std::pmr::new_delete_resource()->allocate(bytes, align);
    }
    void do_deallocate(void* p, std::size_t bytes, std::size_t align) override {
        --live;
        std::pmr::new_delete_resource()->deallocate(p, bytes, align);
    }
    bool do_is_equal(const std::pmr::memory_resource& o) const noexcept override { return this == &o; }
};

struct Tag : Component {
    int value = 0;
};
struct Bulky : Component {
    std::array<double, 40> payload{};
};

// A storage whose blocks come from `heap`.
ObjectStorage* StorageOn(CountedHeap& heap) {
    std::pmr::memory_resource* before = std::pmr::set_default_resource(&heap);
    ObjectStorage* s = ObjectStorage::Make();
    std::pmr::set_default_resource(before);
    return s;
}

GameObject* MakeIn(ObjectStorage* s, Transform* parent, int value) {
    GameObject* g = GameObject::Create("Stored", parent, s);
    g->AddComponent<Tag>()->value = value;
    return g;
}

}  // namespace

TEST(ObjectStorage, StoredObjectsLiveLikeOthersAndTheirMemoryIsMadeAgain) {
    CountedHeap heap;
    {
        Engine engine;
        ObjectStorage* s = StorageOn(heap);
        GameObject* root = GameObject::Create("Root");  // on the heap
        std::vector<GameObject*> made;
        for (int i = 0; i < 200; ++i) made.push_back(MakeIn(s, &root->transform(), i));
        made[7]->AddComponent<Bulky>()->payload[39] = 2.5;
        GameObject::Create("Child", &made[7]->transform(), s)->AddComponent<Tag>();
        for (int i = 0; i < 200; ++i) {
            ASSERT_EQ(made[size_t(i)]->GetComponent<Tag>()->value, i);
            ASSERT_EQ(made[size_t(i)]->transform().GetSiblingIndex(), i);
        }
        EXPECT_EQ(made[7]->GetComponent<Bulky>()->payload[39], 2.5);
        Ref<GameObject> seven(made[7]);
        const long blocks = heap.blocks;
        EXPECT_GT(blocks, 0);
        EXPECT_LT(blocks, 60);  // a few growing blocks, not one per piece

        // The first hundred go (the seventh with its child and its second component).
        for (int i = 0; i < 100; ++i) GameObject::Destroy(made[size_t(i)]);
        engine.StepFrames(1);
        EXPECT_FALSE(seven);
        EXPECT_EQ(root->transform().childCount(), 100);
        EXPECT_EQ(root->transform().GetChild(0)->gameObject().GetComponent<Tag>()->value, 100);
        // As many again take the memory they left.
        for (int i = 0; i < 100; ++i) MakeIn(s, &root->transform(), i);
        EXPECT_EQ(heap.blocks, blocks);

        s->Drop();
        EXPECT_GT(heap.live, 0);  // its objects keep it
        GameObject::Destroy(root);
        engine.StepFrames(1);
        EXPECT_EQ(heap.live, 0);
    }
    // Dropped while its objects stay: the scene's end takes them, then the storage.
    {
        Engine engine;
        ObjectStorage* s = StorageOn(heap);
        for (int i = 0; i < 50; ++i) MakeIn(s, nullptr, i);
        s->Drop();
        EXPECT_GT(heap.live, 0);
    }
    EXPECT_EQ(heap.live, 0);
    // Dropped with nothing made in it.
    StorageOn(heap)->Drop();
    EXPECT_EQ(heap.live, 0);
}
