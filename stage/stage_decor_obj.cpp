/*
 * Runs the stage scene in two phases: decorating the stage, then a three-turn dance contest.
 * NextBtn_Click starts the contest, and ComChar1_Work dances the first opponent and opens the move
 * grid. The player's picks go through AnimBtnsClick, GoBtn_Click starts MyChar_Work, and that
 * hands over to ComChar2_Work, whose end brings up the button for the award panel. All turns share
 * CompAnim_Sequence and the Thinks bubbles, so the sequence must be emptied between turns.
 */
#include "stage/stage_decor_obj.h"

#include "ads/assign_ad_ids.h"
#include "core/char_selection_obj.h"
#include "core/sound_manager_obj.h"
#include "core/video_lock_pass.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/time.h"
#include "platform/engine/tween.h"
#include "platform/present/ui/rect_transform.h"
#include "platform/present/ui/ui_tweens.h"

namespace game {

using engine::GameObject;
using engine::Tween;

namespace {

void SetActive(const engine::Ref<GameObject>& o, bool on) {
    if (auto* g = o.Get()) g->SetActive(on);
}

// The picture `sprites[i]` on `target`; a bad index is a scene fault, logged.
void Show(const engine::Ref<present::SpriteRenderer>& target, const std::vector<present::Sprite>& sprites, int i,
          const char* what) {
    if (i < 0 || size_t(i) >= sprites.size()) {
        engine::Log::Warn("Stage: no {} picture {}", what, i);
        return;
    }
    if (auto* r = target.Get()) r->sprite = sprites[size_t(i)];
}

// Child 0 of a bubble: the marker shown while its move is danced.
GameObject* Marker(const engine::Ref<present::Image>& bubble) {
    auto* b = bubble.Get();
    // A bubble without a child has no marker; callers skip the null.
    if (!b || b->transform().childCount() == 0) return nullptr;
    return &b->transform().GetChild(0)->gameObject();
}

}  // namespace

void StageDecorObj::Awake() {
    AnimNmbr = 0;
    instance = this;
}

void StageDecorObj::Start() {
    if (auto* menu = MainGrid.Get())
        if (auto* rect = menu->GetComponent<present::RectTransform>())
            present::TweenAnchoredX(*rect, 0, 0.3f).Ease(engine::Ease::OutBack);
    SoundCount = 0;
    if (auto* next = NextBtn.Get()) Tween::Scale(next, 1.f, 0.2f).Delay(5);
    video_lock::RunPass(On_Video_Lock);
    AssignAdIds::HideBannerIfAny();
}

// The time scale is global and would outlast this component, so leaving during a skip has to
// restore it.
void StageDecorObj::OnDisable() { EndSkip(); }
void StageDecorObj::OnDestroy() { EndSkip(); }

void StageDecorObj::EndSkip() {
    // The flag makes repeated calls harmless: OnDestroy after OnDisable does not overwrite a time
    // scale set elsewhere in between.
    if (!skipping_) return;
    skipping_ = false;
    engine::Time::timeScale = 1;
    engine::Log::Info("Stage: time scale back to 1");
}

// --- decoration ---------------------------------------------------------------------

void StageDecorObj::MainGrid_Click(int i) {
    SoundManagerObj::PlayClick();
    for (auto& grid : AllGrids)
        if (auto* g = grid.Get()) {
            g->SetActive(false);
            // Back to scale 1, so the growth to 1.1 below plays again when the same grid is
            // reopened.
            g->transform().SetLocalScale({1, 1, 1});
        }
    // Checked after the loop, so an index out of range still closes every grid.
    if (i < 0 || size_t(i) >= AllGrids.size()) return;
    if (auto* g = AllGrids[size_t(i)].Get()) {
        g->SetActive(true);
        Tween::Scale(g, 1.1f, 0.25f);
    }
}

void StageDecorObj::Floor_Click(int i) {
    Soundfunc();
    Show(Floors, Floors_Sp, i, "floor");
}

void StageDecorObj::Audience_Click(int i) {
    Soundfunc();
    Show(Audience, Audience_Sp, i, "audience");
}

void StageDecorObj::TopLights_Click(int i) {
    Soundfunc();
    Show(TopLights, TopLights_Sp, i, "top lights");
}

void StageDecorObj::Soundfunc() {
    // One counter serves floor, audience and top lights: a click on each of the three makes the
    // third one play the effect, and counting restarts at 0.
    if (++SoundCount < 3) return;
    SoundCount = 0;
    SoundManagerObj::PlayCompletion();
}

// --- contest: handlers ----------------------------------------------------------------

void StageDecorObj::NextBtn_Click() {
    SetActive(NextBtn, false);
    for (auto& grid : AllGrids) SetActive(grid, false);
    SetActive(MainGrid, false);
    StartCoroutine(FadePanel_Func(kFirstMessage), "FadePanel");
    SetActive(CompChar1, true);
    // Has to come before the dance, since DanceLoop reads the moves drawn here.
    DrawOpponentMoves();
    StartCoroutine(ComChar1_Work(), "ComChar1_Work");
}

// Draws one move per bubble, repeats allowed, and shows its picture there. It appends to
// CompAnim_Sequence, so the sequence must be empty beforehand. Without move pictures it draws
// nothing.
void StageDecorObj::DrawOpponentMoves() {
    const int moves = int(AnimBtns_sp.size());
    for (size_t k = 0; k < Thinks.size() && moves > 0; ++k) {
        n = engine::Random::Range(0, moves);
        CompAnim_Sequence.push_back(n);
        if (auto* bubble = Thinks[k].Get()) bubble->sprite = AnimBtns_sp[size_t(n)];
    }
}

void StageDecorObj::AnimBtnsClick(int i) {
    // AnimNmbr counts the picks and is also the index of the next bubble, so Thinks needs at least
    // three entries. Further clicks after the third pick add nothing.
    if (AnimNmbr <= 2) {
        if (i < 0 || size_t(i) >= AnimBtns_sp.size()) {
            engine::Log::Warn("Stage: no move {}", i);
            return;
        }
        SetActive(ResetBtn, true);
        CompAnim_Sequence.push_back(i);
        if (auto* bubble = Thinks[size_t(AnimNmbr)].Get()) {
            bubble->sprite = AnimBtns_sp[size_t(i)];
            bubble->gameObject().SetActive(true);
        }
        AnimNmbr += 1;
    }
    if (AnimNmbr == 3) SetActive(GoBtn, true);
}

void StageDecorObj::ResetBtn_Click() {
    // The count and the sequence are reset together, because pick k must sit at sequence position
    // k and in bubble k.
    AnimNmbr = 0;
    CompAnim_Sequence.clear();
    SetActive(GoBtn, false);
    for (auto& bubble : Thinks)
        if (auto* b = bubble.Get()) b->gameObject().SetActive(false);
    // After the third pick the grid has closed: open it again, or there is nothing to pick.
    if (auto* grid = GridAnim.Get(); grid && !grid->activeSelf()) {
        grid->SetActive(true);
        for (auto& button : AllBtns)
            if (auto* b = button.Get()) b->interactable = true;
    }
}

void StageDecorObj::GoBtn_Click() {
    SetActive(GoBtn, false);
    SetActive(GridAnim, false);
    SetActive(ResetBtn, false);
    StartCoroutine(MyChar_Work(), "MyChar_Work");
}

void StageDecorObj::BtnEnable() {
    // With three picks made there is nothing left to choose, so the grid closes and the buttons
    // stay as they are; ResetBtn_Click can open it again.
    if (AnimNmbr == 3) {
        engine::Log::Line("Bas");
        SetActive(GridAnim, false);
        return;
    }
    for (auto& button : AllBtns)
        if (auto* b = button.Get()) b->interactable = true;
}

void StageDecorObj::Next2Click() {
    SetActive(NextBtn2, false);
    SetActive(AwardPanel, true);
}

void StageDecorObj::OppoSkip_Click() {
    // Skipping changes the time scale and does not cut the coroutine, so the steps after the dance
    // still run and hand over the turn. The flag tells EndSkip that there is something to undo.
    skipping_ = true;
    engine::Time::timeScale = kSkipScale;
}

// --- contest: sequences ---------------------------------------------------------------

engine::Task StageDecorObj::FadePanel_Func(std::string text) {
    engine::Ref<GameObject> panel = FadePanel;
    SetActive(panel, true);
    if (auto* t = NoteText.Get()) t->SetText(text);
    co_await engine::Wait(0.6f);
    engine::Ref<present::Image> image = panel ? panel->GetComponent<present::Image>() : nullptr;
    auto fade = [image](float to, float duration) {
        if (auto* i = image.Get())
            Tween::Float(image.handle(), i->color.a, to, duration, [image](float a) {
                if (auto* im = image.Get()) im->color.a = a;
            });
    };
    // The 1 s fade fits into the 1.3 s wait, so the panel is transparent before it is hidden. The
    // alpha then returns to 1 while hidden, ready for the next message.
    fade(0, 1);
    co_await engine::Wait(1.3f);
    SetActive(panel, false);
    fade(1, 0.1f);
}

engine::Task StageDecorObj::DanceLoop(engine::Ref<present::Animator> dancer) {
    // Position k links a move to its bubble: with the sequence {2, 0, 1}, the first round triggers
    // AnimNames[2], lights the marker of Thinks[0] and waits AnimTimes[2]. An index also stays
    // usable if the sequence changes during a wait.
    for (size_t k = 0; k < CompAnim_Sequence.size(); ++k) {
        const int move = CompAnim_Sequence[k];
        // A move without a name or a time is passed over: no trigger, no marker, no wait.
        if (move < 0 || size_t(move) >= AnimNames.size() || size_t(move) >= AnimTimes.size()) continue;
        if (auto* a = dancer.Get()) a->SetTrigger(AnimNames[size_t(move)]);
        if (k < Thinks.size())
            if (GameObject* marker = Marker(Thinks[k])) marker->SetActive(true);
        co_await engine::Wait(AnimTimes[size_t(move)]);
    }
    co_await engine::Wait(0.2f);
}

void StageDecorObj::ShowBoard(bool shown) {
    if (auto* board = Board.Get()) {
        if (shown) Tween::Scale(board, engine::Vector3{0.9f, 0.9f, 0}, 0.3f);
        else Tween::Scale(board, 0.f, 0.3f);
    }
}

void StageDecorObj::SetMarkers(bool on) {
    for (auto& bubble : Thinks)
        if (GameObject* marker = Marker(bubble)) marker->SetActive(on);
}

engine::Task StageDecorObj::ComChar1_Work() {
    // The message panel waits 0.6 s and fades for 1 s, so it has just become transparent at 1.6 s.
    co_await engine::Wait(1.65f);
    if (auto* t = NameText.Get()) t->SetText(kFirstOpponent);
    ShowBoard(true);
    SetActive(OppoSkip, true);
    co_await engine::Wait(0.5f);
    co_await DanceLoop(Comp1CharAnim);

    SetActive(OppoSkip, false);
    EndSkip();
    // Set even when no skip was active, in which case EndSkip does nothing.
    engine::Time::timeScale = 1;
    StartCoroutine(FadePanel_Func(kYourTurn), "FadePanel");
    SetActive(CompChar1, false);

    const CharacterChoice& choice = CharSelectionObj::record;
    auto show = [&](const std::vector<engine::Ref<GameObject>>& figures, const engine::Ref<GameObject>& parent) {
        if (choice.SelectedChar < 0 || size_t(choice.SelectedChar) >= figures.size()) return;
        GameObject* figure = figures[size_t(choice.SelectedChar)].Get();
        if (!figure) return;
        figure->SetActive(true);
        SetActive(parent, true);
        // MyChar_Work dances with the animator found here. If no figure matches the choice,
        // CharToWork keeps its old value.
        CharToWork = figure->GetComponentInChildren<present::Animator>();
    };
    if (choice.Male_Bool) show(All_MaleChar, Male_Obj);
    if (choice.Female_Bool) show(All_FemaleChar, Female_Obj);

    // A CharFollow on the light would look up its bone only once, in Start, so the opponent has to
    // be hidden and the player's figure shown by now.
    SetActive(StageLight, true);
    ShowBoard(false);
    // Emptied before the grid opens, so the player's first pick lands at position 0.
    CompAnim_Sequence.clear();
    // Switched off before the bubbles are hidden, or old markers would show again with the
    // player's picks.
    SetMarkers(false);
    for (auto& bubble : Thinks)
        if (auto* b = bubble.Get()) b->gameObject().SetActive(false);
    if (auto* grid = GridAnim.Get()) {
        grid->SetActive(true);
        Tween::Scale(grid, 1.1f, 0.3f);
    }
    // The board shrinks in 0.3 s, so the name changes while it is out of sight. A choice without a
    // name shows an empty text.
    co_await engine::Wait(0.5f);
    if (auto* t = NameText.Get()) t->SetText(choice.SelectedName.value_or(""));
    ShowBoard(true);
}

engine::Task StageDecorObj::MyChar_Work() {
    co_await engine::Wait(1.65f);
    co_await DanceLoop(CharToWork);

    StartCoroutine(FadePanel_Func(kThirdMessage), "FadePanel");
    SetActive(Male_Obj, false);
    SetActive(Female_Obj, false);
    SetActive(CompChar2, true);
    // Must come before DrawOpponentMoves, which appends: otherwise the second opponent would
    // repeat the player's three moves before dancing the new ones.
    CompAnim_Sequence.clear();
    SetMarkers(false);
    if (auto* t = NameText.Get()) t->SetText(kSecondOpponent);
    DrawOpponentMoves();
    engine::Log::Line("Third Opponent is ready to play..");
    StartCoroutine(ComChar2_Work(), "ComChar2_Work");
}

engine::Task StageDecorObj::ComChar2_Work() {
    // Same timing as in ComChar1_Work: the turn starts once the message has faded.
    co_await engine::Wait(1.65f);
    ShowBoard(true);
    SetActive(OppoSkip, true);
    co_await engine::Wait(0.5f);
    co_await DanceLoop(Comp2CharAnim);

    SetActive(OppoSkip, false);
    engine::Log::Line("COmpleted");
    EndSkip();
    engine::Time::timeScale = 1;
    ShowBoard(false);
    // Nearly the whole 0.3 s shrink of the board, so the button grows as the board disappears.
    co_await engine::Wait(0.28f);
    if (auto* next = NextBtn2.Get()) Tween::Scale(next, 1.f, 0.3f);
}

}  // namespace game
