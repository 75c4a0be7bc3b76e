// The item lists of the look controllers, made from the character parts' palettes:
// every entry is a palette variant of the part's one SVG, coloured for the chosen
// character and rasterised the first time it is shown.
//
// The girl's shirts 0-2 are dresses (the dress art on the shirt part), 3 on shirts;
// the closed lids per eye shade are the lids with their shade drawn on them.
#pragma once

#include <string>
#include <string_view>

#include "dressup/female_controller.h"
#include "dressup/male_controller.h"
#include "platform/present/texture_cache.h"
#include "scenes/kit/character_rig.h"

namespace scenes::kit {

struct LookArt {
    int character = 0;
    float height = kCharacterHeight;
    float rasterScale = kCharacterRasterScale;
};

void FillFemaleLook(game::FemaleController& look, const LookArt& art);
void FillMaleLook(game::MaleController& look, const LookArt& art);

// Puts the look controller of its gender on a figure made by kit::Character (same
// height and raster), so it shows the stored look once it starts.
void AddLookController(engine::GameObject* figure, std::string_view gender, int character, float height);

// One lazily made variant of a part for each colour of its palette.
game::ItemList PartVariants(const std::string& gender, const std::string& part, const LookArt& art, int count = -1);

// The item placeholders of an icon replaced by the palette's variant colours.
present::Palette ItemColours(const std::string& palette, int variant);
int PaletteSize(const std::string& palette);

}  // namespace scenes::kit
