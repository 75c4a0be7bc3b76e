// Reads characters.json into plain records. Bones keep the file's order (ordered_json),
// so the built hierarchy reads the way the manifest does.
#include "scenes/kit/character_manifest.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/log.h"
#include "platform/present/texture_cache.h"

namespace scenes {

using engine::Vector2;
using Json = nlohmann::ordered_json;

namespace {

Vector2 ReadPoint(const Json& j) { return {j.at(0).get<float>(), j.at(1).get<float>()}; }

ManifestGender ReadGender(const std::string& name, const Json& g) {
    ManifestGender out;
    out.name = name;
    out.folder = g.at("folder").get<std::string>();
    out.hairStyles = g.value("hair_styles", std::vector<std::string>{});
    for (const auto& [bone, b] : g.at("bones").items()) {
        const Json& parent = b.contains("parent") ? b.at("parent") : Json();
        out.bones.push_back({bone, ReadPoint(b.at("pivot")), parent.is_null() ? "" : parent.get<std::string>()});
    }
    for (const Json& p : g.at("parts")) {
        ManifestPart part;
        part.object = p.at("object").get<std::string>();
        part.file = p.at("file").get<std::string>();
        part.bone = p.at("bone").get<std::string>();
        part.pivot = ReadPoint(p.at("pivot"));
        part.palette = p.value("palette", std::string("character"));
        part.visible = p.value("visible", true);
        if (p.contains("default_variant")) part.defaultVariant = p.at("default_variant").get<int>();
        out.parts.push_back(std::move(part));
    }
    if (g.contains("anchors")) {
        const Json& a = g.at("anchors");
        ManifestAnchors& an = out.anchors;
        an.eyeLeft = ReadPoint(a.at("eye_left"));
        an.eyeRight = ReadPoint(a.at("eye_right"));
        an.faceCentre = ReadPoint(a.at("face_centre"));
        an.mouth = ReadPoint(a.at("mouth"));
        an.neck = ReadPoint(a.at("neck"));
        const Json& box = a.at("face_box");
        const float x0 = box.at(0).get<float>(), y0 = box.at(1).get<float>();
        an.faceBox = {x0, y0, box.at(2).get<float>() - x0, box.at(3).get<float>() - y0};
        if (a.contains("water_drops"))
            for (const Json& d : a.at("water_drops"))
                an.waterDrops.push_back({d.at(0).get<float>(), d.at(1).get<float>(), d.at(2).get<float>()});
    }
    return out;
}

CharacterManifest ReadManifest(const Json& root) {
    CharacterManifest m;
    if (root.contains("viewBox")) {
        const Json& vb = root.at("viewBox");
        m.frame = {vb.at(0).get<float>(), vb.at(1).get<float>(), vb.at(2).get<float>(), vb.at(3).get<float>()};
    }
    for (const auto& [role, colour] : root.at("placeholders").items()) m.placeholders[role] = colour.get<std::string>();
    for (const auto& [name, list] : root.at("palettes").items()) {
        auto& variants = m.palettes[name];
        for (const Json& v : list) variants.emplace_back(v.at(0).get<std::string>(), v.at(1).get<std::string>());
    }
    for (const auto& [name, g] : root.at("genders").items()) m.genders.emplace(name, ReadGender(name, g));
    for (const Json& c : root.at("characters")) {
        ManifestCharacter ch;
        ch.name = c.at("name").get<std::string>();
        ch.gender = c.at("gender").get<std::string>();
        ch.skin = c.at("skin").get<std::string>();
        ch.skinShadow = c.at("skin_shadow").get<std::string>();
        ch.hair = c.at("hair").get<std::string>();
        ch.hairShadow = c.at("hair_shadow").get<std::string>();
        ch.hairStyle = c.at("hair_style").get<std::string>();
        if (c.contains("outfit"))
            for (const auto& [object, variant] : c.at("outfit").items()) ch.outfit[object] = variant.get<int>();
        m.characters.push_back(std::move(ch));
    }
    if (m.frame.width <= 0 || m.frame.height <= 0) throw std::runtime_error("the viewBox has no size");
    return m;
}

}  // namespace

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

const std::vector<ColourPair>* CharacterManifest::FindPalette(std::string_view palette) const {
    auto it = palettes.find(palette);
    return it == palettes.end() ? nullptr : &it->second;
}

std::string CharacterManifest::Placeholder(std::string_view role) const {
    auto it = placeholders.find(role);
    return it == placeholders.end() ? std::string() : it->second;
}

const ManifestCharacter* CharacterManifest::FindCharacter(std::string_view gender, int index) const {
    if (index < 0) return nullptr;
    for (const ManifestCharacter& c : characters)
        if (c.gender == gender && index-- == 0) return &c;
    return nullptr;
}

int CharacterManifest::CharacterCount(std::string_view gender) const {
    int n = 0;
    for (const ManifestCharacter& c : characters) n += c.gender == gender;
    return n;
}

const CharacterManifest& CharacterManifest::Load() {
    static const CharacterManifest manifest = Read(present::TextureCache::AssetPath("characters/characters.json"));
    return manifest;
}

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

CharacterManifest CharacterManifest::Parse(std::string_view json, std::string_view source) {
    try {
        return ReadManifest(Json::parse(json));
    } catch (const std::exception& e) {
        engine::Log::Warn("Characters: cannot read {}: {}", source, e.what());
        return {};
    }
}

}  // namespace scenes
