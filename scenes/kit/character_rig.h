// Builds a character figure from the manifest: a root named after the character, the
// bone objects ("hip", "spine", "head", "arm_left", ...) in their parent chain, and one
// child per part, named by the part's object name, with a SpriteRenderer.
//
//   GameObject* lily = BuildCharacter({.gender = "girl", .index = 0, .sortingOrder = 100});
//
// Placement: the root's origin is the feet centre (the bottom middle of the 600 x 1000
// frame); world y points up. Each bone sits at its pivot relative to its parent's pivot;
// each part's sprite is the whole frame with its pivot on the bone's joint, so every
// part lines up as drawn and rotating a bone swings what hangs on it.
//
// Looks: skin and hair colours of the character replace their placeholders in every
// part; item parts take palettes[part.palette][variant] where the variant is the CharacterSpec's
// outfit override, else the character's outfit, else the part's default, else 0. All
// substitutions of a part happen in one pass. Sorting orders follow the draw order
// (sortingOrder + part index: a girl takes 31 orders, a boy 21, so figures drawn side
// by side need bases at least that far apart). Hidden parts start with their object inactive, except
// "CloseEye" (its object stays active with the renderer disabled: eyes open; enabling
// the renderer closes the eyes) and the parts of kLookParts, which the look
// controllers find by name among active objects: active, renderer off until an item
// is put on them.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/present/texture_cache.h"
#include "scenes/kit/character_manifest.h"

namespace scenes {

// World height of the 600 x 1000 frame: about 640 px at 1280 x 720 with a camera of
// orthographicSize 3.6.
inline constexpr float kCharacterHeight = 6.4f;
// Raster resolution of the parts (the 600 x 1000 frame at 480 x 800 px): a little above
// the figure's size on screen at 720p, so it stays sharp with some bounce and zoom.
inline constexpr float kCharacterRasterScale = 0.8f;

// Every part a look controller changes (girl and boy), found by name.
inline constexpr std::string_view kLookParts[] = {
    "LeftLeg",    "RightLeg",  "SkirtSp",   "ShirtSp",    "RighthShirt", "LefthShirt", "RightLensSp",
    "LeftLensSp", "LipsSp",    "CloseEye",  "EyeLashSp",  "BlushOnSp",   "EaringSp",   "EyeShadeSp",
    "NecklaceSp", "LeftShoeSp", "RightShoeSp", "NikerSp",
};

// The raster scale for a figure of that height (not below half the usual one).
inline float CharacterRaster(float height) {
    return kCharacterRasterScale * (height / kCharacterHeight > 0.5f ? height / kCharacterHeight : 0.5f);
}

struct CharacterSpec {
    std::string gender = "girl";  // "girl" or "boy"
    int index = 0;                // 0..2 among the manifest's characters of that gender
    float height = kCharacterHeight;
    std::map<std::string, int, std::less<>> outfit;  // object name -> variant, over the character's
    int sortingOrder = 0;         // the first (back-most) part's order
    float rasterScale = kCharacterRasterScale;
};

// Builds the figure under `parent` (the scene root when null). A missing manifest,
// gender or character gives an empty root object named "Character", with one log line.
engine::GameObject* BuildCharacter(const CharacterSpec& spec, engine::Transform* parent = nullptr);
// The art of every part of that figure, added to `art` (BuildCharacter prefetches it;
// a scene may fold it into a larger batch).
void CharacterArt(const CharacterManifest& manifest, const CharacterSpec& spec, std::vector<present::ArtRequest>& art);
engine::GameObject* BuildCharacter(const CharacterManifest& manifest, const CharacterSpec& spec,
                                   engine::Transform* parent = nullptr);

// What a part is drawn from: the file (relative to assets/), the palette variant used
// (-1 for "character" parts) and the colour substitutions, reduced to the placeholders
// the file contains that actually change, so equal looks share one texture.
struct PartArt {
    std::string file;
    int variant = -1;
    present::Palette palette;
};
PartArt ResolvePartArt(const CharacterManifest& manifest, const ManifestCharacter& character,
                       const ManifestPart& part, const std::map<std::string, int, std::less<>>& outfit = {});
// The same for an explicit variant (ignored by "character" parts).
PartArt ResolvePartArt(const CharacterManifest& manifest, const ManifestCharacter& character,
                       const ManifestPart& part, int variant);

// The part in every variant of its palette, coloured for that character (one sprite for
// "character" parts; none for an unknown gender, part or character). Pivots and sizes
// match the figure's, so a sprite can replace the part's sprite directly.
std::vector<present::Sprite> VariantSprites(std::string_view gender, std::string_view partObject,
                                            int characterIndex, float height = kCharacterHeight,
                                            float rasterScale = kCharacterRasterScale);

// One variant of the part, coloured for that character, made now (an empty sprite for
// an unknown gender, part or character; a variant past the palette is variant 0).
present::Sprite VariantSprite(std::string_view gender, std::string_view partObject, int characterIndex, int variant,
                              float height = kCharacterHeight, float rasterScale = kCharacterRasterScale);
// How many variants the part's palette has (1 for "character" parts, 0 when unknown).
int VariantCount(std::string_view gender, std::string_view partObject);

// Face points of a figure at rest, in world units relative to its root (feet centre,
// y up). Built for spa and makeup tools: fruit slices on the eyes, the face hit box.
struct FaceAnchors {
    engine::Vector2 eyeLeft, eyeRight, faceCentre, mouth, neck;
    engine::Rect faceBox;  // x, y of the bottom-left corner, y up
    struct Drop {
        engine::Vector2 position;
        float scale = 1;
    };
    std::vector<Drop> waterDrops;
};
FaceAnchors GetFaceAnchors(std::string_view gender, float height = kCharacterHeight);
FaceAnchors GetFaceAnchors(const CharacterManifest& manifest, std::string_view gender,
                           float height = kCharacterHeight);

// A frame point (viewBox units, y down) in root space (world units, y up).
engine::Vector2 FrameToRoot(const CharacterManifest& manifest, engine::Vector2 framePoint, float height);

}  // namespace scenes
