// The figures of the stage and the final scene. Each is a slot built when first shown:
// the chosen character's slots carry the look controller (the stored look), the two
// opponents are characters of their own ("Tessa Quin", a girl, and "Rollo", a boy),
// drawn with the same rig. Every figure has a "Hip_Bone" on its hip (the spotlight
// follows it) and an animator that takes every stage move's trigger.
#pragma once

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "scenes/kit/character_manifest.h"

namespace scenes::kit {

enum class Opponent { TessaQuin, Rollo };

// The game's characters and, after them, the two opponents.
const CharacterManifest& StageManifest();

struct StageFigureDef {
    std::string name;        // the slot's object
    engine::Vector2 feet;    // world
    float height = 4.6f;
    int sortingOrder = 20;
    engine::Transform* parent = nullptr;
};

// A slot for character `index` of `gender` wearing the stored look (inactive).
engine::GameObject* PlayerFigure(const StageFigureDef& def, bool male, int index);
// A slot for an opponent (inactive).
engine::GameObject* OpponentFigure(const StageFigureDef& def, Opponent who);

}  // namespace scenes::kit
