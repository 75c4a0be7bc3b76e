/*
 * Builds the achievement layer in code: a root canvas that survives scene changes, with the trophy
 * button and its badge, a hidden panel of rows, and two hidden notices. The art is prefetched
 * first, because the rows, the icons and the achievement list all take their pictures from the
 * texture cache. The objects are then wired by pointer: the panel's manager gets the list and its
 * rows, and the updater gets both notices and the manager. The art functions repeat the files,
 * palettes and sizes of the build, so a change to one side needs the same change on the other.
 */
#include "scenes/kit/achievement_overlay.h"

#include <fmt/format.h>

#include "achievements/ach_panel_btn.h"
#include "achievements/achievement_item.h"
#include "achievements/achievement_manager.h"
#include "achievements/achievement_updater.h"
#include "achievements/achivement_button.h"
#include "achievements/achivement_unlock_notification.h"
#include "achievements/game_data.h"
#include "core/multi_rez.h"
#include "platform/present/screen.h"
#include "platform/present/texture_cache.h"
#include "platform/present/ui/canvas.h"
#include "platform/present/ui/canvas_scaler.h"
#include "scenes/kit/ui_kit.h"

namespace scenes {
namespace {

using engine::Color;
using engine::GameObject;
using present::Sprite;
using present::TextureCache;

// Also the key of the build-once check, which finds an existing overlay by this name.
constexpr const char* kOverlayName = "AchievementOverlay";
constexpr int kOverlayOrder = 900;  // above every scene's canvas
// The distance from one row to the next; a row itself is drawn 8 units lower, at 82, which leaves
// the gap.
constexpr float kRowHeight = 90;
// Sizes and places that both the overlay's first-start Prefetch and its build use.
constexpr engine::Vector2 kRowIconSize{70, 70}, kFameSize{40, 40}, kNoticeIconSize{110, 118};
// Home sits at x 110 with the same width of 136, so the 160 units between the two centres leave 24
// free.
const present::RectLayout kAchButtonAt = kit::Anchored({0, 1}, 270, -96, 136, 136);
const present::RectLayout kBarAt = kit::At(150, 12, 480, 44);
const present::RectLayout kCheerAt = kit::Anchored({0.5f, 0}, 0, 70, 340, 100);

// The scenes' canvases follow the width up to 2:1 and the height beyond (MultiRez);
// the overlay does the same, every frame, since it outlives the scenes.
class OverlayFit : public engine::Component {
public:
    engine::Ref<present::CanvasScaler> scaler;
    void Update() override {
        // The switch comes at a ratio of 1.9: a 16:9 screen, about 1.78, gets 0 and matches the
        // width, while a 20:9 screen, about 2.22, gets 1 and matches the height.
        if (auto* s = scaler.Get())
            s->matchWidthOrHeight = game::MultiRez::Ratio(present::Screen::size()) >= 1.9f ? 1.f : 0.f;
    }
};

// Grey for what is still to come; the palette swaps the gold of the art.
const present::Palette kGrey = {{"#FFC93C", "#DAD3E6"}, {"#D99A00", "#A99DBF"}};

// An empty palette leaves the art in its own colours. Both file and palette belong to the request,
// so the prefetch has to list each file once per palette.
Sprite Icon(const char* art, bool complete) { return TextureCache::Load(art, complete ? present::Palette{} : kGrey); }

// Loads both icons at once, so making an achievement already touches the texture cache.
game::Achievement Make(const char* key, const char* name, const char* description, bool trophy, int reward,
                       float target) {
    const char* art = trophy ? "stage/trophy.svg" : "stage/star_badge.svg";
    return {.Key = key, .Name = name, .Description = description, .IconIncomplete = Icon(art, false),
            .IconComplete = Icon(art, true), .RewardPoints = reward, .TargetProgress = target};
}

// Builds row k hidden and with blank texts, and stores its pieces in the AchievementItem. Rows are
// placed by their centre: row 0 at y 270, row 6 at 270 - 6 * 90 = -270, so seven rows reach from
// 311 to -311 inside the 720-high group.
GameObject* Row(GameObject* parent, int k) {
    using namespace kit;
    // 1120 x 90: icon, name and description, the bar with "progress / target" under it,
    // the reward at the right; a complete row's "Complete!" slides in where the bar was.
    auto* rect = Group(fmt::format("Ach{}", k), parent, At(0, 270 - kRowHeight * float(k), 1120, kRowHeight - 8));
    GameObject* row = &rect->gameObject();
    RoundedFill("Bg", row, {.size = {1120, kRowHeight - 8}, .radius = 28, .fill = "#F7F2FF", .shadow = false});
    auto* item = row->AddComponent<game::AchievementItem>();
    item->image = Picture("Icon", row, "stage/trophy.svg", At(-505, 0, kRowIconSize.x, kRowIconSize.y));
    item->name = Label("Name", row, "", At(-285, 16, 340, 44),
                       {.size = 34, .bold = true, .alignment = present::TextAnchor::MiddleLeft});
    item->Description = Label("Description", row, "", At(-285, -20, 340, 36),
                              {.size = 26, .color = "#7A6A8F", .alignment = present::TextAnchor::MiddleLeft});
    ProgressBar bar = Progress("Bar", row, kBarAt);
    // The fill is handed over twice, as its game object and as the bar component, so both fields
    // must keep pointing at the same bar.
    item->BakBar = &bar.frame->gameObject();
    item->FillBAr = &bar.fill->gameObject();
    item->progressSlider = bar.fill;
    // The number so far is right-aligned and ends at x 145, the target is left-aligned from 155,
    // and the slash is centred at 150 between them, so the three read as one text whatever the
    // digits.
    item->curentProgress = Label("Progress", row, "0", At(105, -26, 80, 32),
                                 {.size = 26, .bold = true, .alignment = present::TextAnchor::MiddleRight});
    Label("Of", row, "/", At(150, -26, 20, 32), {.size = 26, .bold = true});
    item->target = Label("Target", row, "", At(195, -26, 80, 32),
                         {.size = 26, .bold = true, .alignment = present::TextAnchor::MiddleLeft});
    auto* fame = Picture("Fame", row, "stage/star_badge.svg", At(490, 12, kFameSize.x, kFameSize.y));
    fame->raycastTarget = false;
    item->rewardImage = &fame->gameObject();
    item->rewardText = Label("Reward", row, "", At(490, -24, 90, 30), {.size = 24, .bold = true, .color = "#7A6A8F"});
    auto* done = Label("Done", row, "Complete!", At(520, 14, 260, 50),
                       {.size = 36, .bold = true, .color = colors::kGoldOutline});
    done->gameObject().SetActive(false);
    // Both fields hold the same label, so showing or hiding it through one also does so for the
    // other.
    item->achevmenticon = &done->gameObject();
    item->claimedImage = &done->gameObject();
    row->SetActive(false);
    return row;
}

}  // namespace

// Targets are in points, not in times: four activities for 40 works out at 10 each, twice for 40
// at 20 each, five cheers for 50 at 10 each. A changed description therefore needs its target
// checked as well. Each call loads icons, so the overlay prefetches before it asks for the list.
std::vector<game::Achievement> GameAchievements() {
    return {
        Make("BronzeTrophy", "Busy Bee", "Finish four activities", true, 40, 40),
        Make("SilverStar", "Fit and Fab", "Fitness above 70 % twice", false, 60, 40),
        Make("GoldStar", "Style Icon", "Style above 70 % twice", false, 60, 40),
        Make("BronzeStar", "On the Podium", "Finish third on stage", false, 30, 20),
        Make("SilverTrophy", "Runner-up", "Finish second twice", true, 80, 40),
        Make("GoldTrophy", "Champion", "Win the dance contest", true, 100, 20),
        Make("GoldFree", "Cheerleader", "Cheer five times", false, 20, 50),
    };
}

// Place, icon and flag are those of the RoundButton call in the build; with other values the
// prefetched art would not be the art the button needs.
void AchievementButtonArt(std::vector<present::ArtRequest>& art) { kit::RoundButtonArt(art, kAchButtonAt, "trophy", false); }

void AchievementHiddenArt(std::vector<present::ArtRequest>& art) {
    using namespace kit;
    // Two files in two palettes give four requests without a size, the same four that Icon can ask
    // for.
    for (const char* file : {"stage/trophy.svg", "stage/star_badge.svg"})
        for (const present::Palette& palette : {present::Palette{}, kGrey}) art.push_back({file, palette});
    // The sized pictures: a row's icon, the reward star beside it and the larger trophy on a
    // notice.
    art.push_back(PictureArt("stage/trophy.svg", kRowIconSize));
    art.push_back(PictureArt("stage/star_badge.svg", kFameSize));
    art.push_back(PictureArt("stage/trophy.svg", kNoticeIconSize));
    CardCloseArt(art);
    ProgressArt(art, kBarAt);
    PillButtonArt(art, kCheerAt, "rate", false);
}

GameObject* BuildAchievementOverlay() {
    if (GameObject* existing = GameObject::Find(kOverlayName)) return existing;
    using namespace kit;

    // Its many small pieces at once, side by side on a first start (when the first
    // scene has not made them in its own batch).
    std::vector<present::ArtRequest> art, hidden;
    // Two lists, because the button can show at once while the panel and the notices start hidden,
    // and each list goes to its own prefetch call.
    AchievementButtonArt(art);
    AchievementHiddenArt(hidden);
    TextureCache::Prefetch(art);
    TextureCache::PrefetchHidden(hidden);

    GameObject* root = GameObject::Create(kOverlayName);
    // The early return above relies on the root staying alive across scene loads.
    GameObject::DontDestroyOnLoad(root);
    root->AddComponent<present::RectTransform>();
    auto* scaler = root->AddComponent<present::CanvasScaler>();
    scaler->referenceResolution = kReference;
    root->AddComponent<present::Canvas>()->SetSortingOrder(kOverlayOrder);
    root->AddComponent<OverlayFit>()->scaler = scaler;
    root->AddComponent<game::GameData>();

    // The button and its badge.
    present::Button* button = RoundButton("AchBtn", root, kAchButtonAt, "trophy", false);
    // A child of the button, so it moves and hides with it. Centred 48 units out and 60 wide, it
    // reaches to 78, which is 10 past the button's edge at 68.
    auto* badge = Group("AchBadge", &button->gameObject(), At(48, 48, 60, 60));
    RoundedFill("Bg", &badge->gameObject(), {.size = {60, 60}, .radius = 30, .fill = colors::kPrimary, .outline = "#FFFFFF"});
    auto* badgeText = Label("AchBadgeText", &badge->gameObject(), "0", At(0, 1, 60, 56), {.size = 32, .bold = true, .color = "#FFFFFF"});
    auto* achButton = button->gameObject().AddComponent<game::AchivementButton>();
    achButton->notificationCircle = &badge->gameObject();
    achButton->notificationCircleText = badgeText;
    badge->gameObject().SetActive(false);
    // Put on the root and not on the button, so that hiding the button does not also switch off
    // the component that holds it.
    root->AddComponent<game::AchPanelBtn>()->AchBtn = &button->gameObject();

    // The panel: hidden before its behaviour is added, so it first builds its rows when opened.
    Popup panel = CardPopup("AchievementPanel", root, {1200, 900}, "Achievements", "AchClose");
    panel.root->SetActive(false);
    auto* rows = Group("Rows", &panel.card->gameObject(), At(0, -10, 1120, 720));
    auto* manager = panel.root->AddComponent<game::AchievementManager>();
    manager->Achievements = GameAchievements();
    // One row per achievement, in the same order, so index k means the same entry in both lists.
    // The layout is full at seven: an eighth row would be centred at -360 and run below the group,
    // into the Cheer button.
    for (int k = 0; k < int(manager->Achievements.size()); ++k) manager->achievementsRows.emplace_back(Row(&rows->gameObject(), k));
    manager->achivementContainer = &rows->gameObject();
    present::Button* cheer = SecondaryButton("Cheer", &panel.card->gameObject(), kCheerAt, "Cheer!", "rate");
    // Cheer sits in the panel but acts on the component of the round button outside it, which also
    // owns the badge.
    OnClick(cheer, achButton, &game::AchivementButton::LevelUp);
    OnClick(panel.close, manager, &game::AchievementManager::Close);
    // The click handler keeps a Ref and checks it, so a press after the panel is gone does
    // nothing. It only opens; closing goes through the manager.
    engine::Ref<GameObject> panelRef = panel.root;
    OnClick(button, [panelRef] {
        if (auto* p = panelRef.Get()) p->SetActive(true);
    });

    // The notices, at the top centre under the scenes' titles.
    auto notice = [root](const char* name, const char* heading, const char* outline) {
        Popup card = Card(name, root, Anchored({0.5f, 1}, 0, -260, 860, 170), "");
        // Hidden before its component is added below, the same order as for the panel.
        card.root->SetActive(false);
        // The fill's alpha is 00, so only the coloured outline is drawn and the card shows
        // through.
        RoundedFill("Ring", card.root, {.size = {860, 170}, .radius = 32, .fill = "#FFFFFF00", .outline = outline, .outlineWidth = 6, .shadow = false});
        Picture("Icon", card.root, "stage/trophy.svg", At(-350, 0, kNoticeIconSize.x, kNoticeIconSize.y))->raycastTarget = false;
        Label("Heading", card.root, heading, At(60, 38, 680, 50), {.size = 32, .bold = true, .color = "#7A6A8F", .alignment = present::TextAnchor::MiddleLeft});
        auto* n = card.root->AddComponent<game::AchivementUnlockNotification>();
        // Both are returned because the two notices differ in their texts: the caller adds its
        // labels under the root and stores them in the component.
        return std::pair{card.root, n};
    };
    auto [progressRoot, progress] = notice("ProgressNotice", "Achievement progress", colors::kSecondary);
    progress->descriptionText = Label("NoticeText", progressRoot, "", At(-40, -20, 480, 60), {.size = 40, .bold = true, .alignment = present::TextAnchor::MiddleLeft});
    // The old points are right-aligned and end at x 250; the added ones start at 270,
    // left-aligned, so they read as a pair such as "20 +10".
    progress->alreadyPoints = Label("NoticeFrom", progressRoot, "", At(190, -20, 120, 60), {.size = 40, .bold = true, .color = "#7A6A8F", .alignment = present::TextAnchor::MiddleRight});
    progress->addingPoints = Label("NoticeAdd", progressRoot, "", At(330, -20, 120, 60), {.size = 40, .bold = true, .color = colors::kPrimary, .alignment = present::TextAnchor::MiddleLeft});
    auto [unlockRoot, unlock] = notice("UnlockNotice", "Achievement unlocked!", colors::kGold);
    // This notice fills descriptionText alone; alreadyPoints and addingPoints stay unset, so code
    // shared by both notices must not count on them.
    unlock->descriptionText = Label("UnlockText", unlockRoot, "", At(60, -20, 680, 60), {.size = 34, .bold = true, .alignment = present::TextAnchor::MiddleLeft});

    // Comes last, as it needs both notices and the manager. It sits on the active root, while
    // those three are on objects that start hidden.
    auto* updater = root->AddComponent<game::AchievementUpdater>();
    updater->achivementUpdateNotification = progress;
    updater->achivementUnlockNotification = unlock;
    updater->manager = manager;
    return root;
}

}  // namespace scenes
