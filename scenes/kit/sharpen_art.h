// Art a first start showed soft (TextureCache::PrefetchSoftFirst) on an interface image
// or a world sprite of this object: its full raster replaces it once made, and this
// goes. The holder's pivot and pixels per unit stay as it set them.
#pragma once

#include "platform/engine/component.h"
#include "platform/present/texture_cache.h"

namespace scenes::kit {

class SharpenArt : public engine::Component {
public:
    present::ArtRequest art;
    void Update() override;
};

// Adds one to `object` when `art` is being shown soft.
void SharpenWhenSoft(engine::GameObject* object, const present::ArtRequest& art);

}  // namespace scenes::kit
