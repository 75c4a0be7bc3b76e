// Character figures from the manifest: bones, parts, looks and face anchors.
#include "scenes/kit/character_rig.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "platform/engine/check.h"
#include "platform/engine/log.h"
#include "platform/present/sprite_renderer.h"
#include "scenes/kit/sharpen_art.h"

namespace scenes {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using present::Sprite;
using present::TextureCache;

namespace {

// The object whose renderer, not its active flag, says whether it shows.
constexpr std::string_view kCloseEye = "CloseEye";

// Parts the look controllers find by name among active objects: hidden ones start
// active with the renderer off, until an item is put on them.
bool LookedUp(std::string_view object) {
    for (std::string_view name : kLookParts)
        if (name == object) return true;
    return false;
}

// ASCII letters only (the placeholders are hex colours), in a loop the compiler
// vectorises: the part files are read whole through this.
std::string Lower(std::string s) {
    for (char& c : s) c = c >= 'A' && c <= 'Z' ? char(c + ('a' - 'A')) : c;
    return s;
}

// Lower-cased text of each part file, read once, to tell which placeholders it holds.
const std::string& LowerText(const std::string& file) {
    static std::unordered_map<std::string, std::string> texts;
    auto it = texts.find(file);
    if (it != texts.end()) return it->second;
    std::ifstream in(TextureCache::AssetPath(file), std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    return texts.emplace(file, Lower(text.str())).first->second;
}

// Whether the part file holds the (lower-cased) placeholder: each scene builds its
// characters again, and a part file is tens of kilobytes to search.
bool Holds(const std::string& file, const std::string& placeholder) {
    static std::unordered_map<std::string, bool> known;  // "file|placeholder"
    std::string key = file + '|' + placeholder;
    if (auto it = known.find(key); it != known.end()) return it->second;
    const bool holds = LowerText(file).find(placeholder) != std::string::npos;
    known.emplace(std::move(key), holds);
    return holds;
}

std::string PartFile(const ManifestGender& gender, const ManifestCharacter& character, const ManifestPart& part) {
    std::string file = part.file;
    constexpr std::string_view kStyle = "{style}";
    if (auto at = file.find(kStyle); at != std::string::npos) file.replace(at, kStyle.size(), character.hairStyle);
    return gender.folder.empty() ? file : gender.folder + "/" + file;
}

// The feet centre: the bottom middle of the frame, the root's origin.
Vector2 Feet(const CharacterManifest& m) { return {m.frame.x + m.frame.width / 2, m.frame.y + m.frame.height}; }

// A frame offset (y down) as a world offset (y up) for a frame of that world height.
Vector2 FrameDelta(const CharacterManifest& m, Vector2 d, float height) {
    const float k = height / m.frame.height;
    return {d.x * k, -d.y * k};
}

Sprite PartSprite(const CharacterManifest& m, const ManifestPart& part, const PartArt& art, float height,
                  float rasterScale) {
    Sprite s = TextureCache::Load(art.file, art.palette, rasterScale);
    // Every part shares the frame's viewBox, so the pivot is the joint's place in it.
    s.pivot = {(part.pivot.x - m.frame.x) / m.frame.width, 1 - (part.pivot.y - m.frame.y) / m.frame.height};
    s.pixelsPerUnit = m.frame.height / height;
    return s;
}

GameObject* EmptyFigure(Transform* parent) { return GameObject::Create("Character", parent); }

// Creates the bones in manifest order, each after its parent; a bone with an unknown
// parent (or in a cycle) hangs on the root.
std::unordered_map<std::string, Transform*> BuildBones(const CharacterManifest& m, const ManifestGender& gender,
                                                       Transform& root, float height) {
    std::unordered_map<std::string, Transform*> made;
    std::unordered_map<std::string, bool> visiting;
    std::function<Transform*(const ManifestBone&)> make = [&](const ManifestBone& bone) -> Transform* {
        if (auto it = made.find(bone.name); it != made.end()) return it->second;
        visiting[bone.name] = true;
        Transform* parent = &root;
        Vector2 parentPivot = Feet(m);
        if (!bone.parent.empty()) {
            const ManifestBone* p = gender.FindBone(bone.parent);
            if (!p || visiting[p->name]) {
                engine::Log::Warn("Characters: bone {} of {} has a bad parent {}; hung on the root", bone.name,
                                  gender.name, bone.parent);
            } else {
                parent = make(*p);
                parentPivot = p->pivot;
            }
        }
        GameObject* o = GameObject::Create(bone.name, parent);
        o->transform().SetLocalPosition(FrameDelta(m, bone.pivot - parentPivot, height));
        visiting[bone.name] = false;
        return made[bone.name] = &o->transform();
    };
    for (const ManifestBone& b : gender.bones) make(b);
    return made;
}

}  // namespace

PartArt ResolvePartArt(const CharacterManifest& manifest, const ManifestCharacter& character,
                       const ManifestPart& part, int variant) {
    PartArt art;
    const ManifestGender* gender = manifest.FindGender(character.gender);
    art.file = gender ? PartFile(*gender, character, part) : part.file;

    std::vector<std::pair<std::string, std::string>> wanted = {
        {manifest.Placeholder("skin"), character.skin},
        {manifest.Placeholder("skin_shadow"), character.skinShadow},
        {manifest.Placeholder("hair"), character.hair},
        {manifest.Placeholder("hair_shadow"), character.hairShadow},
    };
    if (part.palette != "character") {
        const std::vector<ColourPair>* variants = manifest.FindPalette(part.palette);
        if (!variants || variants->empty()) {
            engine::Log::Warn("Characters: part {} uses an unknown palette {}", part.object, part.palette);
        } else {
            if (variant < 0 || size_t(variant) >= variants->size()) {
                engine::Log::Warn("Characters: part {} has no variant {} (palette {} has {}); using 0", part.object,
                                  variant, part.palette, variants->size());
                variant = 0;
            }
            art.variant = variant;
            const ColourPair& colours = (*variants)[size_t(variant)];
            const bool mask = part.palette == "mask";
            wanted.emplace_back(manifest.Placeholder(mask ? "mask" : "item"), colours.first);
            wanted.emplace_back(manifest.Placeholder(mask ? "mask_shade" : "item_shade"), colours.second);
        }
    }
    // Only placeholders the file holds and that change: equal looks get equal cache keys.
    // The list goes to one substitution pass, so a target that equals another
    // placeholder (item main = #FF5C8A, say) is never substituted twice.
    for (auto& [from, to] : wanted) {
        if (from.empty() || to.empty() || Lower(from) == Lower(to)) continue;
        if (!Holds(art.file, Lower(from))) continue;
        art.palette.emplace_back(std::move(from), std::move(to));
    }
    return art;
}

PartArt ResolvePartArt(const CharacterManifest& manifest, const ManifestCharacter& character,
                       const ManifestPart& part, const std::map<std::string, int, std::less<>>& outfit) {
    int variant = 0;
    if (auto it = outfit.find(part.object); it != outfit.end())
        variant = it->second;
    else if (auto own = character.outfit.find(part.object); own != character.outfit.end())
        variant = own->second;
    else if (part.defaultVariant)
        variant = *part.defaultVariant;
    return ResolvePartArt(manifest, character, part, variant);
}

void CharacterArt(const CharacterManifest& manifest, const CharacterSpec& spec, std::vector<present::ArtRequest>& art) {
    const ManifestGender* gender = manifest.FindGender(spec.gender);
    const ManifestCharacter* character = manifest.FindCharacter(spec.gender, spec.index);
    if (!gender || !character) return;
    for (const ManifestPart& part : gender->parts) {
        PartArt a = ResolvePartArt(manifest, *character, part, spec.outfit);
        art.push_back({std::move(a.file), std::move(a.palette), spec.rasterScale});
    }
}

GameObject* BuildCharacter(const CharacterSpec& spec, Transform* parent) {
    return BuildCharacter(CharacterManifest::Load(), spec, parent);
}

GameObject* BuildCharacter(const CharacterManifest& manifest, const CharacterSpec& spec, Transform* parent) {
    if (!MAKEOVER_CHECK(spec.height > 0, "BuildCharacter: the figure needs a positive height, not {}", spec.height) ||
        !MAKEOVER_CHECK(spec.rasterScale > 0, "BuildCharacter: the raster scale must be positive, not {}",
                        spec.rasterScale) ||
        manifest.empty())  // (an empty manifest: the reader has logged why)
        return EmptyFigure(parent);  // the reader has logged why
    const ManifestGender* gender = manifest.FindGender(spec.gender);
    const ManifestCharacter* character = manifest.FindCharacter(spec.gender, spec.index);
    if (!gender || !character) {
        engine::Log::Warn("Characters: no {} number {} in the manifest", spec.gender, spec.index);
        return EmptyFigure(parent);
    }

    GameObject* root = GameObject::Create(character->name, parent);
    auto bones = BuildBones(manifest, *gender, root->transform(), spec.height);

    // Every part's art at once, on the texture cache's threads (a first start draws
    // them all); the loads below then find them made.
    std::vector<present::ArtRequest> art;
    CharacterArt(manifest, spec, art);
    TextureCache::Prefetch(art);

    for (size_t i = 0; i < gender->parts.size(); ++i) {
        const ManifestPart& part = gender->parts[i];
        Transform* bone = &root->transform();
        Vector2 bonePivot = Feet(manifest);
        if (auto it = bones.find(part.bone); it != bones.end()) {
            bone = it->second;
            bonePivot = gender->FindBone(part.bone)->pivot;
        } else {
            engine::Log::Warn("Characters: part {} hangs on an unknown bone {}", part.object, part.bone);
        }
        GameObject* o = GameObject::Create(part.object, bone);
        // A part whose pivot is off its bone's joint still lands at its frame place.
        o->transform().SetLocalPosition(FrameDelta(manifest, part.pivot - bonePivot, spec.height));
        const bool rendererOff = part.object == kCloseEye || LookedUp(part.object);
        if (!part.visible && !rendererOff) o->SetActive(false);

        const PartArt art = ResolvePartArt(manifest, *character, part, spec.outfit);
        auto* renderer = o->AddComponent<present::SpriteRenderer>(present::SpriteDef{
            .sprite = PartSprite(manifest, part, art, spec.height, spec.rasterScale),
            .order = spec.sortingOrder + int(i),
        });
        if (!part.visible && rendererOff) renderer->SetEnabled(false);
        kit::SharpenWhenSoft(o, {art.file, art.palette, spec.rasterScale});
    }
    return root;
}

namespace {
// A character's part as the manifest lists it; both null when either is unknown.
struct PartOf {
    const ManifestCharacter* character = nullptr;
    const ManifestPart* part = nullptr;
};
PartOf FindPartOf(const CharacterManifest& m, std::string_view gender, std::string_view partObject,
                  int characterIndex) {
    const ManifestGender* g = m.FindGender(gender);
    const ManifestCharacter* character = m.FindCharacter(gender, characterIndex);
    const ManifestPart* part = g ? g->FindPart(partObject) : nullptr;
    if (!character || !part) return {};
    return {character, part};
}
}  // namespace

std::vector<Sprite> VariantSprites(std::string_view gender, std::string_view partObject, int characterIndex,
                                   float height, float rasterScale) {
    const CharacterManifest& m = CharacterManifest::Load();
    const auto [character, part] = FindPartOf(m, gender, partObject, characterIndex);
    if (!part) return {};
    const std::vector<ColourPair>* variants = m.FindPalette(part->palette);
    const int count = part->palette == "character" || !variants ? 1 : int(variants->size());
    std::vector<Sprite> out;
    out.reserve(size_t(count));
    for (int v = 0; v < count; ++v)
        out.push_back(PartSprite(m, *part, ResolvePartArt(m, *character, *part, v), height, rasterScale));
    return out;
}

Sprite VariantSprite(std::string_view gender, std::string_view partObject, int characterIndex, int variant,
                     float height, float rasterScale) {
    const CharacterManifest& m = CharacterManifest::Load();
    const auto [character, part] = FindPartOf(m, gender, partObject, characterIndex);
    if (!part) return {};
    return PartSprite(m, *part, ResolvePartArt(m, *character, *part, variant), height, rasterScale);
}

int VariantCount(std::string_view gender, std::string_view partObject) {
    const CharacterManifest& m = CharacterManifest::Load();
    const ManifestGender* g = m.FindGender(gender);
    const ManifestPart* part = g ? g->FindPart(partObject) : nullptr;
    if (!part) return 0;
    const std::vector<ColourPair>* variants = m.FindPalette(part->palette);
    return part->palette == "character" || !variants ? 1 : int(variants->size());
}

Vector2 FrameToRoot(const CharacterManifest& manifest, Vector2 framePoint, float height) {
    return FrameDelta(manifest, framePoint - Feet(manifest), height);
}

FaceAnchors GetFaceAnchors(std::string_view gender, float height) {
    return GetFaceAnchors(CharacterManifest::Load(), gender, height);
}

FaceAnchors GetFaceAnchors(const CharacterManifest& manifest, std::string_view gender, float height) {
    FaceAnchors out;
    const ManifestGender* g = manifest.FindGender(gender);
    if (!g) return out;
    const ManifestAnchors& a = g->anchors;
    auto at = [&](Vector2 p) { return FrameToRoot(manifest, p, height); };
    out.eyeLeft = at(a.eyeLeft);
    out.eyeRight = at(a.eyeRight);
    out.faceCentre = at(a.faceCentre);
    out.mouth = at(a.mouth);
    out.neck = at(a.neck);
    const Vector2 bottomLeft = at({a.faceBox.x, a.faceBox.y + a.faceBox.height});
    const float k = height / manifest.frame.height;
    out.faceBox = {bottomLeft.x, bottomLeft.y, a.faceBox.width * k, a.faceBox.height * k};
    for (const engine::Vector3& d : a.waterDrops) out.waterDrops.push_back({at(d.xy()), d.z});
    return out;
}

}  // namespace scenes
