// Character figures: the bone chain and the parts by name, placement in the frame,
// looks per character and outfit, the empty figure of a bad manifest, and the drawn
// result on the headless device.
#include <unistd.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/present/camera.h"
#include "platform/present/graphics.h"
#include "platform/present/screenshot.h"
#include "platform/present/sdl/sdl_render_device.h"
#include "platform/present/sprite_renderer.h"
#include "scenes/kit/character_rig.h"

using namespace scenes;
using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using present::SpriteRenderer;
using present::TextureCache;

namespace {

// Finds an object by name anywhere under `root`, inactive ones included.
GameObject* FindIn(GameObject* root, std::string_view name) {
    // The root itself can match. The search goes depth first in child order, so of two objects
    // with the same name the first one reached is returned.
    if (root->name() == name) return root;
    for (Transform* child : root->transform().children())
        if (GameObject* found = FindIn(&child->gameObject(), name)) return found;
    return nullptr;
}

// The object needs a parent, as with the bones and parts below a figure's root; the root of a
// scene has none to read.
std::string ParentName(GameObject* o) { return o->transform().parent()->gameObject().name(); }

std::string Lower(std::string s) {
    // The parameter is unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes outside ASCII.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

size_t Count(const std::string& text, const std::string& what) {
    size_t n = 0;
    // The search resumes one character after each hit, so overlapping matches count too: "aa"
    // occurs twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::string AssetText(const std::string& file) {
    // A file that does not open gives an empty string rather than an error, so callers have to
    // check that the text holds what they look for.
    std::ifstream in(TextureCache::AssetPath(file));
    std::ostringstream text;
    text << in.rdbuf();
    return Lower(text.str());
}

size_t LogLines(std::string_view text) {
    size_t n = 0;
    // Counts lines, not matches: a line that contains the text twice adds one. Tests that expect
    // an exact number clear the history first.
    for (const std::string& line : engine::Log::History()) n += line.find(text) != std::string::npos;
    return n;
}

void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

class CharacterRig : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can dereference what
    // they find in the manifest without a check for an empty one.
    void SetUp() override { ASSERT_FALSE(manifest.empty()) << "assets/characters/characters.json did not load"; }
    engine::Engine engine;
    const CharacterManifest& manifest = CharacterManifest::Load();
};

}  // namespace

TEST_F(CharacterRig, BuildsTheBoneChainAndEveryPartByName) {
    for (auto [gender, name] : {std::pair{"girl", "Lily"}, std::pair{"boy", "Leo"}}) {
        SCOPED_TRACE(gender);
        GameObject* root = BuildCharacter({.gender = gender, .index = 0, .sortingOrder = 40});
        EXPECT_EQ(root->name(), name);
        ASSERT_EQ(root->transform().childCount(), 1);
        EXPECT_EQ(root->transform().GetChild(0)->gameObject().name(), "hip");
        const std::pair<const char*, const char*> chain[] = {{"spine", "hip"},     {"head", "spine"},
                                                             {"arm_left", "spine"}, {"arm_right", "spine"},
                                                             {"leg_left", "hip"},   {"leg_right", "hip"}};
        for (auto [bone, parent] : chain) {
            GameObject* b = FindIn(root, bone);
            ASSERT_NE(b, nullptr) << bone;
            EXPECT_EQ(ParentName(b), parent) << bone;
        }

        // One below the requested sortingOrder of 40, so the first part may sit at 40 itself. Each
        // later part must be strictly higher; two parts with equal order would fail.
        int lastOrder = 39;
        for (const ManifestPart& part : manifest.FindGender(gender)->parts) {
            SCOPED_TRACE(part.object);
            GameObject* o = FindIn(root, part.object);
            ASSERT_NE(o, nullptr);
            EXPECT_EQ(ParentName(o), part.bone);
            auto* r = o->GetComponent<SpriteRenderer>();
            ASSERT_NE(r, nullptr);
            EXPECT_TRUE(r->sprite);
            EXPECT_GT(r->sortingOrder, lastOrder);  // back to front in draw order
            lastOrder = r->sortingOrder;
            // Parts can be hidden in two ways. CloseEye, and a look part that is not visible, keep
            // an active object with the renderer off, so that a look can be switched on through
            // the renderer alone.
            const bool lookedUp = std::find(std::begin(scenes::kLookParts), std::end(scenes::kLookParts),
                                            part.object) != std::end(scenes::kLookParts);
            if (part.object == "CloseEye" || (lookedUp && !part.visible)) {
                // Eyes open / nothing chosen: the object is there to be found, its sprite off.
                EXPECT_TRUE(o->activeSelf());
                EXPECT_FALSE(r->enabled());
            } else {
                // The remaining parts are hidden through the object: visible false means an
                // inactive object whose renderer is still enabled.
                EXPECT_EQ(o->activeSelf(), part.visible);
                EXPECT_TRUE(r->enabled());
            }
        }
    }
}

TEST_F(CharacterRig, PartsShareTheFrameAndSwingAboutTheirJoints) {
    const float height = 5;
    GameObject* holder = GameObject::Create("Holder");
    // Off the origin on purpose: a mix-up of parent space and world space would show as an error
    // of {2, -1} in the positions below.
    holder->transform().SetLocalPosition({2, -1});
    GameObject* root = BuildCharacter({.gender = "boy", .index = 1, .height = height}, &holder->transform());
    const float k = height / manifest.frame.height;

    // At rest every part's quad covers the same frame: top-left corner to bottom-right.
    auto quadCorner = [](GameObject* o, Vector2 unit) {
        auto* r = o->GetComponent<SpriteRenderer>();
        // quadToLocal takes the unit square to the part's own space, where the pivot offset is
        // undone, and localToWorld takes it on through bones, root and holder.
        return (o->transform().localToWorld() * r->quadToLocal()).Apply(unit);
    };
    for (const ManifestPart& part : manifest.FindGender("boy")->parts) {
        SCOPED_TRACE(part.object);
        GameObject* o = FindIn(root, part.object);
        // In a 600 x 1000 frame k is 5 / 1000 = 0.005, so the top left is {2 - 1.5, -1 + 5} =
        // {0.5, 4} and the bottom right {3.5, -1}. The root stands at the middle of the frame's
        // bottom edge.
        ExpectNear(quadCorner(o, {0, 0}), Vector2{2 - 300 * k, -1 + 1000 * k});
        ExpectNear(quadCorner(o, {1, 1}), Vector2{2 + 300 * k, -1});
    }
    const ManifestBone& neck = *manifest.FindGender("boy")->FindBone("head");
    ExpectNear(FindIn(root, "head")->transform().position().xy(),
               Vector2{2, -1} + FrameToRoot(manifest, neck.pivot, height));

    // A raised arm turns about the shoulder: the joint stays, the hand end moves.
    GameObject* arm = FindIn(root, "ArmLeft");
    const Vector2 shoulder = arm->transform().position().xy();
    // Both points are taken before the turn. {0, 1} is the quad's bottom-left corner, which lies
    // well away from the joint.
    const Vector2 handBefore = quadCorner(arm, {0, 1});
    FindIn(root, "arm_left")->transform().SetLocalRotation(90);
    // The part's origin sits on the bone's joint, so turning the bone leaves it in place, while a
    // corner at distance r moves by r times the square root of 2.
    ExpectNear(arm->transform().position().xy(), shoulder);
    EXPECT_GT(Vector2::Distance(quadCorner(arm, {0, 1}), handBefore), 1.f);
}

TEST_F(CharacterRig, TheThreeGirlsDifferInHairStyleAndColours) {
    std::set<std::string> hairFiles;
    std::set<uint32_t> headTextures;
    for (int i = 0; i < 3; ++i) {
        const ManifestCharacter& girl = *manifest.FindCharacter("girl", i);
        SCOPED_TRACE(girl.name);
        const ManifestGender& g = *manifest.FindGender("girl");
        const PartArt hair = ResolvePartArt(manifest, girl, *g.FindPart("HairBack"));
        EXPECT_NE(hair.file.find(girl.hairStyle), std::string::npos);
        hairFiles.insert(hair.file);

        // The substituted head carries the character's skin and hair shade (the brows).
        const PartArt head = ResolvePartArt(manifest, girl, *g.FindPart("Head"));
        // The palette is applied to the file's text, as the colours to find are the character's
        // own and not the placeholders. Both sides are lower-cased because hex digits may be
        // written either way.
        const std::string text = Lower(TextureCache::ApplyPalette(AssetText(head.file), head.palette));
        EXPECT_NE(text.find(Lower(girl.skin)), std::string::npos);
        EXPECT_NE(text.find(Lower(girl.hairShadow)), std::string::npos);

        GameObject* figure = BuildCharacter({.gender = "girl", .index = i});
        // Each girl has colours of her own, so her head needs its own texture; a repeated id would
        // mean that one look was shown for another.
        headTextures.insert(FindIn(figure, "Head")->GetComponent<SpriteRenderer>()->sprite.texture.id);
    }
    EXPECT_EQ(hairFiles.size(), 3u);
    EXPECT_EQ(headTextures.size(), 3u);
}

TEST_F(CharacterRig, VariantComesFromOverrideThenOutfitThenDefault) {
    const ManifestCharacter& lily = *manifest.FindCharacter("girl", 0);
    const ManifestGender& girl = *manifest.FindGender("girl");
    struct Case {
        const char* object;
        // std::less<> lets the map be searched with a string_view or a literal without building a
        // std::string.
        std::map<std::string, int, std::less<>> outfit;
        int variant;
    };
    const Case cases[] = {
        {"ShirtSp", {}, lily.outfit.at("ShirtSp")},
        {"SkirtSp", {}, lily.outfit.at("SkirtSp")},
        {"LeftLeg", {}, *girl.FindPart("LeftLeg")->defaultVariant},  // not in her outfit
        {"LipsSp", {}, 0},                                           // neither
        {"ShirtSp", {{"ShirtSp", 5}}, 5},
        {"SkirtSp", {{"SkirtSp", 99}}, 0},  // out of range: logged, first variant
        {"Head", {{"Head", 2}}, -1},        // skin and hair only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        EXPECT_EQ(ResolvePartArt(manifest, lily, *girl.FindPart(c.object), c.outfit).variant, c.variant);
    }

    // The built figure wears the override, which is the same sprite the item list offers.
    auto shirt = [](GameObject* f) { return FindIn(f, "ShirtSp")->GetComponent<SpriteRenderer>()->sprite.texture; };
    GameObject* plain = BuildCharacter({.gender = "girl", .index = 0});
    GameObject* dressed = BuildCharacter({.gender = "girl", .index = 0, .outfit = {{"ShirtSp", 5}}});
    // The list follows the clothes palette, one sprite per entry, so index 5 here and variant 5 in
    // the outfit mean the same colours.
    const std::vector<present::Sprite> shirts = VariantSprites("girl", "ShirtSp", 0);
    ASSERT_EQ(shirts.size(), manifest.FindPalette("clothes")->size());
    EXPECT_NE(shirt(dressed), shirt(plain));
    // Equal textures, not just equal colours: the figure and the item list have to share one
    // texture for the same variant.
    EXPECT_EQ(shirt(dressed), shirts[5].texture);
    EXPECT_EQ(shirt(plain), shirts[size_t(lily.outfit.at("ShirtSp"))].texture);

    // A part without variants still offers its one sprite, while an unknown part or a character
    // index past the end gives an empty list.
    EXPECT_EQ(VariantSprites("girl", "Head", 0).size(), 1u);
    EXPECT_TRUE(VariantSprites("girl", "NoSuchPart", 0).empty());
    EXPECT_TRUE(VariantSprites("boy", "ShirtSp", 3).empty());
}

TEST_F(CharacterRig, ColoursThatAreAlsoPlaceholdersAreSubstitutedOnce) {
    // Skin and hair shade swapped (the head has both): each target is the other's
    // placeholder.
    CharacterManifest swapped = manifest;
    ManifestCharacter& c = swapped.characters.front();
    c.skin = swapped.Placeholder("hair_shadow");
    c.hairShadow = swapped.Placeholder("skin");
    const ManifestPart& head = *swapped.FindGender(c.gender)->FindPart("Head");
    const PartArt art = ResolvePartArt(swapped, c, head);
    const std::string before = AssetText(art.file);
    // Lower-cased again after the substitution, because the palette may bring in capital hex
    // digits.
    const std::string after = Lower(TextureCache::ApplyPalette(before, art.palette));
    const std::string skin = Lower(swapped.Placeholder("skin")), hair = Lower(swapped.Placeholder("hair_shadow"));
    // Without these two checks a head that lacks the placeholders would pass, with 0 equal to 0
    // below.
    ASSERT_GT(Count(before, skin), 0u);
    ASSERT_GT(Count(before, hair), 0u);
    // With 3 skin and 2 hair colours in the file, the result must hold 3 hair and 2 skin.
    // Replacing one colour after the other would turn all 5 into the same one.
    EXPECT_EQ(Count(after, hair), Count(before, skin));
    EXPECT_EQ(Count(after, skin), Count(before, hair));
}

TEST_F(CharacterRig, BuildingTheSameLookAgainLoadsNothingNew) {
    BuildCharacter({.gender = "boy", .index = 2});
    const size_t cached = TextureCache::cachedCount();
    // Only the draw order differs from the first figure, and that must not count as a new look.
    GameObject* again = BuildCharacter({.gender = "boy", .index = 2, .sortingOrder = 200});
    EXPECT_EQ(TextureCache::cachedCount(), cached);
    EXPECT_EQ(again->name(), "Finn");
}

TEST_F(CharacterRig, BadManifestOrCharacterGivesAnEmptyFigure) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that overlap on one machine out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("makeover_character_rig_test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // This one breaks off inside an object, the next is valid JSON of the wrong shape, and
    // missing.json is never written. The temporary streams close at the end of their statements,
    // so the files are complete before they are read.
    std::ofstream(dir / "broken.json") << R"({"viewBox": [0, 0, 600, 1000], "genders": {)";
    std::ofstream(dir / "shapeless.json") << R"({"characters": "none"})";
    for (const char* file : {"missing.json", "broken.json", "shapeless.json"}) {
        SCOPED_TRACE(file);
        // Cleared in each round, so the count of 1 below belongs to this file alone.
        engine::Log::ClearHistory();
        const CharacterManifest m = CharacterManifest::Read((dir / file).string());
        EXPECT_TRUE(m.empty());
        EXPECT_EQ(LogLines("Characters: cannot read"), 1u);
        // Takes the bad manifest explicitly. Callers still get an object, never null, under the
        // fallback name and without bones.
        GameObject* figure = BuildCharacter(m, {.gender = "girl", .index = 0});
        ASSERT_NE(figure, nullptr);
        EXPECT_EQ(figure->name(), "Character");
        EXPECT_EQ(figure->transform().childCount(), 0);
        EXPECT_TRUE(VariantSprites("girl", "ShirtSp", 0).size() > 0);  // the game's manifest is untouched
    }
    fs::remove_all(dir);

    engine::Log::ClearHistory();
    // One past the last girl, an unknown gender and a negative index; each is expected to log one
    // line, which makes the 3 below.
    for (CharacterSpec spec : {CharacterSpec{.gender = "girl", .index = 3}, CharacterSpec{.gender = "cat"},
                               CharacterSpec{.gender = "boy", .index = -1}}) {
        GameObject* figure = BuildCharacter(spec);
        EXPECT_EQ(figure->name(), "Character");
        EXPECT_EQ(figure->transform().childCount(), 0);
    }
    EXPECT_EQ(LogLines("Characters: no "), 3u);
}

TEST_F(CharacterRig, FaceAnchorsSitOnTheFaceInRootSpace) {
    const FaceAnchors a = GetFaceAnchors("girl");
    const float k = kCharacterHeight / manifest.frame.height;
    const Vector2 eye = manifest.FindGender("girl")->anchors.eyeLeft;
    // Frame x is measured from the middle at 300 and frame y is flipped, as it runs down from the
    // top. At 6.4 units k is 0.0064, so a frame point {250, 300} lands at {-0.32, 4.48}.
    ExpectNear(a.eyeLeft, Vector2{(eye.x - 300) * k, (1000 - eye.y) * k});
    EXPECT_NEAR(a.eyeLeft.x, -a.eyeRight.x, 1e-4f);  // the face is centred on the root
    EXPECT_LT(a.mouth.y, a.eyeLeft.y);               // y up: the mouth is below the eyes
    for (Vector2 p : {a.eyeLeft, a.eyeRight, a.mouth, a.faceCentre}) EXPECT_TRUE(a.faceBox.Contains(p));
    EXPECT_EQ(a.waterDrops.size(), manifest.FindGender("girl")->anchors.waterDrops.size());
    EXPECT_TRUE(GetFaceAnchors("cat").waterDrops.empty());
}

TEST(CharacterRigDrawn, TheFigureShowsItsColoursWhereTheArtHasThem) {
    engine::Engine engine;
    engine::SceneManager::Register("character_rig.test", 970, [](engine::Scene&) {});
    engine.LoadSceneNow("character_rig.test");
    // 480 x 800 px for the 6.4-unit frame: the parts' raster size, pixel for pixel.
    auto device = present::SdlRenderDevice::Offscreen(480, 800);
    ASSERT_TRUE(device);
    present::Graphics::SetDevice(device.get());
    present::Graphics::Install();
    GameObject* camera = GameObject::Create("Camera");
    // Half the view height is 3.2, so a camera at y 3.2 sees 0 to 6.4: the feet on the bottom edge
    // and the top of the frame on the top edge.
    camera->transform().SetLocalPosition({0, 3.2f});
    camera->AddComponent<present::Camera>()->orthographicSize = 3.2f;

    const CharacterManifest& m = CharacterManifest::Load();
    const ManifestCharacter& mia = *m.FindCharacter("girl", 1);
    const ColourPair shirtColours = m.FindPalette("clothes")->at(7);
    GameObject* figure = BuildCharacter({.gender = "girl", .index = 1, .outfit = {{"ShirtSp", 7}}});

    int w = 0, h = 0;
    std::vector<uint8_t> open = present::CaptureScreen(w, h);
    // The size is asserted because pixel() uses w as the row length and does not check its index
    // against the buffer.
    ASSERT_EQ(w, 480);
    ASSERT_EQ(h, 800);
    auto pixel = [&](const std::vector<uint8_t>& rgba, Vector2 frame) {
        // The 600 x 1000 frame is shown at 0.8 px per frame unit, four bytes per pixel: {250, 320}
        // is pixel 200 of row 256, at byte (256 * 480 + 200) * 4 = 492320.
        const size_t at = (size_t(frame.y * 0.8f) * size_t(w) + size_t(frame.x * 0.8f)) * 4;
        return engine::Color{rgba[at] / 255.f, rgba[at + 1] / 255.f, rgba[at + 2] / 255.f, 1};
    };
    auto expectColour = [&](Vector2 frame, const std::string& hex) {
        const engine::Color got = pixel(open, frame), want = engine::Color::Hex(hex.c_str());
        // 0.02 is about 5 steps of 255, enough for rounding in the raster and the blend.
        EXPECT_NEAR(got.r, want.r, 0.02f) << frame.x << "," << frame.y << " want " << hex;
        EXPECT_NEAR(got.g, want.g, 0.02f) << frame.x << "," << frame.y << " want " << hex;
        EXPECT_NEAR(got.b, want.b, 0.02f) << frame.x << "," << frame.y << " want " << hex;
    };
    expectColour({250, 320}, mia.skin);  // cheeks
    expectColour({350, 320}, mia.skin);
    expectColour({300, 150}, mia.hair);  // top of the head
    expectColour({260, 540}, shirtColours.first);

    // Enabling CloseEye's renderer closes the eyes over the open ones.
    FindIn(figure, "CloseEye")->GetComponent<SpriteRenderer>()->SetEnabled(true);
    const std::vector<uint8_t> closed = present::CaptureScreen(w, h);
    const Vector2 eye = m.FindGender("girl")->anchors.eyeLeft;
    // The same point in both captures: only the lid's renderer changed between them, so a
    // different colour there means that it was drawn over the eye.
    EXPECT_NE(pixel(closed, eye), pixel(open, eye));

    // The device is owned by this function, so the global pointer is cleared before it is
    // destroyed on return.
    present::Graphics::SetDevice(nullptr);
}
