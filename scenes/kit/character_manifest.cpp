// Reads characters.json into plain records. Bones keep the file's order, so the built
// hierarchy reads the way the manifest does.
#include "scenes/kit/character_manifest.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/engine/json_doc.h"
#include "platform/engine/log.h"
#include "platform/present/texture_cache.h"

namespace scenes {

using engine::Vector2;
using Json = engine::JsonNode;

namespace {

// Takes the first two elements as x and y; further ones are ignored.
Vector2 ReadPoint(const Json& j) { return {j.at(0).Float(), j.at(1).Float()}; }

// An array's elements; throws when `j` is no array.
const std::vector<Json>& Elements(const Json& j, const char* what) {
    // An object keeps its values in items too, so without this check it would pass for a list and
    // lose its keys unnoticed.
    if (j.kind != Json::Kind::Array) throw std::runtime_error(fmt::format("\"{}\" is no array", what));
    return j.items;
}

// An object's members in the file's order; throws when `j` is no object.
template <class F>
void EachMember(const Json& j, const char* what, F&& f) {
    // Keys and items run in parallel, one key per value, which holds only for an object.
    if (j.kind != Json::Kind::Object) throw std::runtime_error(fmt::format("\"{}\" is no object", what));
    for (size_t i = 0; i < j.size(); ++i) f(j.keys[i], j.items[i]);
}

// Reads one gender's bones, parts and anchors. Fields fetched with Find are optional and fall back
// to a default; those fetched with at are required.
ManifestGender ReadGender(const std::string& name, const Json& g) {
    ManifestGender out;
    out.name = name;
    out.folder = g.at("folder").String();
    if (const Json* styles = g.Find("hair_styles")) out.hairStyles = styles->Strings();
    EachMember(g.at("bones"), "bones", [&](const std::string& bone, const Json& b) {
        const Json* parent = b.Find("parent");
        // A bone without a parent entry and one whose parent is null come out the same, as a root.
        out.bones.push_back({bone, ReadPoint(b.at("pivot")), !parent || parent->IsNull() ? "" : parent->String()});
    });
    for (const Json& p : Elements(g.at("parts"), "parts")) {
        ManifestPart part;
        part.object = p.at("object").String();
        part.file = p.at("file").String();
        part.bone = p.at("bone").String();
        part.pivot = ReadPoint(p.at("pivot"));
        const Json* palette = p.Find("palette");
        // A part that names no palette uses "character", and one that says nothing about
        // visibility is shown. Without default_variant the record keeps its own initial value.
        part.palette = palette ? palette->String() : "character";
        const Json* visible = p.Find("visible");
        part.visible = visible ? visible->Bool() : true;
        if (const Json* variant = p.Find("default_variant")) part.defaultVariant = variant->Int();
        out.parts.push_back(std::move(part));
    }
    // The whole block may be absent, but once it is there the five points and the face box are
    // required; only the water drops stay optional.
    if (const Json* anchors = g.Find("anchors")) {
        const Json& a = *anchors;
        ManifestAnchors& an = out.anchors;
        an.eyeLeft = ReadPoint(a.at("eye_left"));
        an.eyeRight = ReadPoint(a.at("eye_right"));
        an.faceCentre = ReadPoint(a.at("face_centre"));
        an.mouth = ReadPoint(a.at("mouth"));
        an.neck = ReadPoint(a.at("neck"));
        const Json& box = a.at("face_box");
        const float x0 = box.at(0).Float(), y0 = box.at(1).Float();
        // The file gives two opposite corners, the record holds a corner and a size: [400, 300,
        // 600, 560] becomes x 400, y 300, width 200, height 260.
        an.faceBox = {x0, y0, box.at(2).Float() - x0, box.at(3).Float() - y0};
        if (const Json* drops = a.Find("water_drops"))
            for (const Json& d : Elements(*drops, "water_drops"))
                an.waterDrops.push_back({d.at(0).Float(), d.at(1).Float(), d.at(2).Float()});
    }
    return out;
}

// Fills a local manifest, so a throw part-way leaves nothing half read. Names that refer to other
// entries, such as a part's bone or a character's gender, are copied as text and not matched up
// here.
CharacterManifest ReadManifest(const Json& root) {
    CharacterManifest m;
    if (const Json* vb = root.Find("viewBox"))
        m.frame = {vb->at(0).Float(), vb->at(1).Float(), vb->at(2).Float(), vb->at(3).Float()};
    EachMember(root.at("placeholders"), "placeholders",
               [&](const std::string& role, const Json& colour) { m.placeholders[role] = colour.String(); });
    EachMember(root.at("palettes"), "palettes", [&](const std::string& name, const Json& list) {
        // Creates the entry even for an empty list, so such a palette is found later, with no
        // variants. Should a name come twice, its variants are joined, whereas a repeated
        // placeholder overwrites the first and a repeated gender is dropped.
        auto& variants = m.palettes[name];
        for (const Json& v : Elements(list, "palettes")) variants.emplace_back(v.at(0).String(), v.at(1).String());
    });
    EachMember(root.at("genders"), "genders",
               [&](const std::string& name, const Json& g) { m.genders.emplace(name, ReadGender(name, g)); });
    for (const Json& c : Elements(root.at("characters"), "characters")) {
        ManifestCharacter ch;
        ch.name = c.at("name").String();
        ch.gender = c.at("gender").String();
        ch.skin = c.at("skin").String();
        ch.skinShadow = c.at("skin_shadow").String();
        ch.hair = c.at("hair").String();
        ch.hairShadow = c.at("hair_shadow").String();
        ch.hairStyle = c.at("hair_style").String();
        if (const Json* outfit = c.Find("outfit"))
            EachMember(*outfit, "outfit", [&](const std::string& object, const Json& variant) { ch.outfit[object] = variant.Int(); });
        m.characters.push_back(std::move(ch));
    }
    // Also covers a missing viewBox if the frame's initial size is zero. The throw discards
    // everything read so far.
    if (m.frame.width <= 0 || m.frame.height <= 0) throw std::runtime_error("the viewBox has no size");
    return m;
}

}  // namespace

// Searches in file order and returns the first match, or null. The pointer goes into this
// manifest's own vector, so it lasts only as long as the manifest does.
const ManifestBone* ManifestGender::FindBone(std::string_view bone) const {
    for (const ManifestBone& b : bones)
        if (b.name == bone) return &b;
    return nullptr;
}

const ManifestPart* ManifestGender::FindPart(std::string_view object) const {
    for (const ManifestPart& p : parts)
        if (p.object == object) return &p;
    return nullptr;
}

const ManifestGender* CharacterManifest::FindGender(std::string_view gender) const {
    auto it = genders.find(gender);
    return it == genders.end() ? nullptr : &it->second;
}

// Null means an unknown palette; a known one without variants gives an empty list instead.
const std::vector<ColourPair>* CharacterManifest::FindPalette(std::string_view palette) const {
    auto it = palettes.find(palette);
    return it == palettes.end() ? nullptr : &it->second;
}

// Returns a copy, and an unknown role gives an empty string, so callers cannot tell it from a role
// whose colour is empty.
std::string CharacterManifest::Placeholder(std::string_view role) const {
    auto it = placeholders.find(role);
    return it == placeholders.end() ? std::string() : it->second;
}

// The index counts within the gender, not over the whole list. With girl, boy, girl in the file,
// ("girl", 1) passes the first girl and lowers the index to 0, skips the boy without counting, and
// returns the third entry.
const ManifestCharacter* CharacterManifest::FindCharacter(std::string_view gender, int index) const {
    if (index < 0) return nullptr;
    for (const ManifestCharacter& c : characters)
        if (c.gender == gender && index-- == 0) return &c;
    return nullptr;
}

// Valid indices for FindCharacter run from 0 to this count less one.
int CharacterManifest::CharacterCount(std::string_view gender) const {
    int n = 0;
    for (const ManifestCharacter& c : characters) n += c.gender == gender;
    return n;
}

// Read on the first call and kept for the rest of the run. That includes a failed read: the empty
// manifest stays and the file is not tried again.
const CharacterManifest& CharacterManifest::Load() {
    static const CharacterManifest manifest = Read(present::TextureCache::AssetPath("characters/characters.json"));
    return manifest;
}

// A file that cannot be opened gives a warning and an empty manifest, not an exception.
CharacterManifest CharacterManifest::Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Warn("Characters: cannot read {}: file not found", path);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

// Turns a syntax error, a wrong kind or a bad viewBox into one warning and an empty manifest,
// whose lookups then return null. The source is used only in that message.
CharacterManifest CharacterManifest::Parse(std::string_view json, std::string_view source) {
    try {
        return ReadManifest(engine::ParseJson(json));
    } catch (const std::exception& e) {
        engine::Log::Warn("Characters: cannot read {}: {}", source, e.what());
        return {};
    }
}

}  // namespace scenes
