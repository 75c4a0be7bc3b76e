#include "spa/spa_mark.h"

namespace game {

using engine::Affine;

Affine SpaMark::quadToLocal() const {
    // Unit square y runs down (screen-like); the local space's runs up.
    return {size.x, 0, 0, -size.y, -size.x / 2, size.y / 2};
}

}  // namespace game
