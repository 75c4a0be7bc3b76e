/*
 * Swaps a soft raster for the full one: SharpenWhenSoft attaches the component, whose Update asks
 * the cache each frame and removes itself once there is an answer.
 */
#include "scenes/kit/sharpen_art.h"

#include "platform/engine/game_object.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/ui/image.h"

namespace scenes::kit {

namespace {
// The full raster in the place of the soft one: the holder's placement kept.
void Replace(present::Sprite& held, present::Sprite sharp) {
    sharp.pivot = held.pivot;
    sharp.pixelsPerUnit = held.pixelsPerUnit;
    held = sharp;
}
}  // namespace

void SharpenArt::Update() {
    std::optional<present::Sprite> sharp = present::TextureCache::Sharp(art);
    // No value means the raster is still being made; an empty sprite means it ended without one,
    // so the soft art stays.
    if (!sharp) return;
    if (*sharp) {
        if (auto* image = GetComponent<present::Image>()) Replace(image->sprite, *sharp);
        if (auto* sprite = GetComponent<present::SpriteRenderer>()) Replace(sprite->sprite, *sharp);
    }
    engine::GameObject::Destroy(this);
}

void SharpenWhenSoft(engine::GameObject* object, const present::ArtRequest& art) {
    if (object && present::TextureCache::IsSoft(art)) object->AddComponent<SharpenArt>()->art = art;
}

}  // namespace scenes::kit
