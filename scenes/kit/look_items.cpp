/*
 * Fills the look controllers' item lists with functions that make a sprite on demand, one per
 * palette variant, and looks up palette colours for icons. AddLookController picks the controller
 * by gender and hands it to a fill function, which calls PartVariants once per part; no sprite is
 * made while the lists are built. The palette helpers at the end read the manifest directly and
 * share no state with the lists.
 */
#include "scenes/kit/look_items.h"

#include <algorithm>

#include "scenes/kit/character_manifest.h"

namespace scenes::kit {

game::ItemList PartVariants(const std::string& gender, const std::string& part, const LookArt& art, int count) {
    if (count < 0) count = VariantCount(gender, part);
    game::ItemList list;
    list.reserve(size_t(std::max(count, 0)));
    // The lambda keeps its own copies of the names and of art, because the lists outlive the fill
    // functions' local g and LookArt. A count of 0 gives an empty list; only a negative one asks
    // VariantCount.
    for (int v = 0; v < count; ++v)
        list.emplace_back([gender, part, art, v] {
            return VariantSprite(gender, part, art.character, v, art.height, art.rasterScale);
        });
    return list;
}

void FillFemaleLook(game::FemaleController& c, const LookArt& art) {
    const std::string g = "girl";
    c.Leftlegs = PartVariants(g, "LeftLeg", art);
    c.RightLegs = PartVariants(g, "RightLeg", art);
    // Shirts 0-2 are dresses; the dress art hangs on the same joint as the shirt.
    game::ItemList dresses = PartVariants(g, "DressSp", art);
    c.Shirts = PartVariants(g, "ShirtSp", art);
    // Stops at the nearest of three limits: with kLastDress 2, ten shirts and two dresses, entries
    // 0 and 1 become dresses and 2 stays a shirt.
    for (int i = 0; i <= game::FemaleController::kLastDress && size_t(i) < c.Shirts.size() && size_t(i) < dresses.size(); ++i)
        c.Shirts[size_t(i)] = dresses[size_t(i)];
    c.RightShirts = PartVariants(g, "RighthShirt", art);
    c.LeftShirts = PartVariants(g, "LefthShirt", art);
    c.Skirts = PartVariants(g, "SkirtSp", art);
    c.RightLens = PartVariants(g, "RightLensSp", art);
    c.LeftLens = PartVariants(g, "LeftLensSp", art);
    c.Lips = PartVariants(g, "LipsSp", art);
    // The lids with their shade sit on "CloseEye" itself.
    c.CloseEyeSps = PartVariants(g, "CloseEyeShade", art);
    c.EyeShades = PartVariants(g, "EyeShadeSp", art);
    c.EyeLashs = PartVariants(g, "EyeLashSp", art);
    c.BlushOns = PartVariants(g, "BlushOnSp", art);
    c.Earings = PartVariants(g, "EaringSp", art);
    c.Necklaces = PartVariants(g, "NecklaceSp", art);
    c.LeftShoes = PartVariants(g, "LeftShoeSp", art);
    c.RightShoes = PartVariants(g, "RightShoeSp", art);
}

void FillMaleLook(game::MaleController& c, const LookArt& art) {
    const std::string g = "boy";
    c.Leftlegs = PartVariants(g, "LeftLeg", art);
    c.RightLegs = PartVariants(g, "RightLeg", art);
    c.Nikers = PartVariants(g, "NikerSp", art);
    c.Shirts = PartVariants(g, "ShirtSp", art);
    c.RightShirts = PartVariants(g, "RighthShirt", art);
    c.LeftShirts = PartVariants(g, "LefthShirt", art);
    c.LeftShoes = PartVariants(g, "LeftShoeSp", art);
    c.RightShoes = PartVariants(g, "RightShoeSp", art);
}

void AddLookController(engine::GameObject* figure, std::string_view gender, int character, float height) {
    if (!figure) return;
    const LookArt art{.character = character, .height = height, .rasterScale = CharacterRaster(height)};
    // A gender other than "boy" takes the girl's branch.
    if (gender == "boy") FillMaleLook(*figure->AddComponent<game::MaleController>(), art);
    else FillFemaleLook(*figure->AddComponent<game::FemaleController>(), art);
}

int PaletteSize(const std::string& palette) {
    const auto* variants = CharacterManifest::Load().FindPalette(palette);
    return variants ? int(variants->size()) : 0;
}

present::Palette ItemColours(const std::string& palette, int variant) {
    const CharacterManifest& m = CharacterManifest::Load();
    const auto* variants = m.FindPalette(palette);
    // An unknown palette or a variant out of range gives no replacements, so the icon keeps its
    // placeholder colours.
    if (!variants || variant < 0 || size_t(variant) >= variants->size()) return {};
    const auto& c = (*variants)[size_t(variant)];
    return {{m.Placeholder("item"), c.first}, {m.Placeholder("item_shade"), c.second}};
}

}  // namespace scenes::kit
