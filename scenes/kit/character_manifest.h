// The character manifest (assets/characters/characters.json) as plain data: per gender
// the bones, the parts in draw order and the face anchors; the item palettes; the six
// characters with their skin, hair and outfit. Read once; a missing or broken file logs
// one line and reads as an empty manifest, so builders make empty figures instead of
// failing. Points are in the frame's viewBox units (y down, 600 x 1000).
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/math.h"

namespace scenes {

struct ManifestBone {
    std::string name;
    engine::Vector2 pivot;
    std::string parent;  // empty: hangs on the figure's root
};

struct ManifestPart {
    std::string object;   // the scene object name the game looks up ("CloseEye", "LipsSp")
    std::string file;     // relative to the gender's folder; "{style}" is the hair style
    std::string bone;
    engine::Vector2 pivot;
    std::string palette;  // "character": skin and hair only; else an item palette name
    bool visible = true;
    std::optional<int> defaultVariant;
};

struct ManifestAnchors {
    engine::Vector2 eyeLeft, eyeRight, faceCentre, mouth, neck;
    engine::Rect faceBox;                   // x, y of the top-left corner, y down
    std::vector<engine::Vector3> waterDrops;  // x, y and the drop's scale
};

struct ManifestGender {
    std::string name;
    std::string folder;  // relative to assets/
    std::vector<std::string> hairStyles;
    std::vector<ManifestBone> bones;  // manifest order
    std::vector<ManifestPart> parts;  // draw order, back to front
    ManifestAnchors anchors;

    const ManifestBone* FindBone(std::string_view bone) const;
    const ManifestPart* FindPart(std::string_view object) const;
};

struct ManifestCharacter {
    std::string name, gender;
    std::string skin, skinShadow, hair, hairShadow;
    std::string hairStyle;
    std::map<std::string, int, std::less<>> outfit;  // object name -> palette variant
};

using ColourPair = std::pair<std::string, std::string>;  // main, shade

struct CharacterManifest {
    engine::Rect frame{0, 0, 600, 1000};  // the viewBox every part shares
    std::map<std::string, std::string, std::less<>> placeholders;  // role -> "#RRGGBB"
    std::map<std::string, std::vector<ColourPair>, std::less<>> palettes;
    std::map<std::string, ManifestGender, std::less<>> genders;
    std::vector<ManifestCharacter> characters;  // manifest order

    bool empty() const { return genders.empty(); }
    const ManifestGender* FindGender(std::string_view gender) const;
    const std::vector<ColourPair>* FindPalette(std::string_view palette) const;
    std::string Placeholder(std::string_view role) const;  // empty when absent
    // The index-th character of that gender, in manifest order; null when out of range.
    const ManifestCharacter* FindCharacter(std::string_view gender, int index) const;
    int CharacterCount(std::string_view gender) const;

    // The game's manifest, read from assets/ on first use and kept for the process.
    static const CharacterManifest& Load();
    // Reads a manifest file; missing or broken: one log line and an empty manifest.
    static CharacterManifest Read(const std::string& path);
    // `source` names the text in the log line.
    static CharacterManifest Parse(std::string_view json, std::string_view source);
};

}  // namespace scenes
