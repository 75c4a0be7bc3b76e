// The stage scene's controller ("6.StageDecor"): the decoration phase (floor, audience
// and top lights picked from grids) and the dance contest of three turns that follows:
// the first opponent, the player's figure dancing the three moves picked in the moves
// grid, the second opponent; then the award panel.
//
// Decoration: at start the menu slides in (0.3 s, out-back), Next grows in after 5 s,
// the video-lock pass runs and the banner hides. A pick shows its picture; every third
// pick plays a completion effect (Soundfunc).
//
// Contest timeline at time scale 1, moves d1 d2 d3 of the first opponent: 0 message
// "1st Opponent is Ready To Play." (fades from 0.6 s, gone at 1.9 s); 1.65 board
// "Tessa Quin" and the skip button; 2.15 first move; + d1, + d2 the next ones;
// 2.35 + d1 + d2 + d3 the player's choice; 0.5 s later the board shows the player's
// name. The player's turn and the second opponent's ("Rollo") start their first move
// 1.65 s and 2.15 s after they begin. Logs "Third Opponent is ready to play.." and
// "COmpleted".
//
// Skip sets the game's time scale to 4 (pressed again it stays 4); the end of the
// opponent's turn sets it back to 1, and so does this controller when it is disabled
// or destroyed mid-turn, so leaving the stage never leaves the game fast.
//
// BtnEnable is bound to the move buttons: a pick makes them wait (not interactable)
// for a moment, then BtnEnable makes them interactable again, or after the third pick
// logs "Bas" and closes the grid. Reset opens the grid again when it was closed, so a
// reset after three picks can be followed by three new ones.
//
// No character chosen (a direct start): no figure shows and the player's dance fires
// no triggers; the turn still takes its time.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/present/animator/animator.h"
#include "platform/present/sprite_renderer.h"
#include "platform/present/texture_cache.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/text.h"

namespace game {

class StageDecorObj : public engine::Component {
public:
    static inline engine::Ref<StageDecorObj> instance;

    static constexpr float kSkipScale = 4;
    static constexpr const char* kFirstMessage = "1st Opponent is Ready To Play.";
    static constexpr const char* kYourTurn = "Now Its Your Turn. Select Any Three Moves Of Your Choice.";
    static constexpr const char* kThirdMessage = "3rd Opponent is Ready To Play.";
    static constexpr const char* kFirstOpponent = "Tessa Quin";
    static constexpr const char* kSecondOpponent = "Rollo";

    engine::Ref<engine::GameObject> MainGrid;
    std::vector<engine::Ref<engine::GameObject>> AllGrids;
    std::vector<present::Sprite> Floors_Sp, Audience_Sp, TopLights_Sp;
    // The stage's pictures are world sprites, so the figures stand on the floor.
    engine::Ref<present::SpriteRenderer> Floors, Audience, TopLights;
    engine::Ref<engine::GameObject> NextBtn;
    std::vector<engine::Ref<engine::GameObject>> All_MaleChar, All_FemaleChar;
    engine::Ref<engine::GameObject> Male_Obj, Female_Obj;
    std::vector<std::string> AnimNames;
    std::vector<float> AnimTimes;
    std::vector<present::Sprite> AnimBtns_sp;
    int AnimNmbr = 0;
    std::vector<int> CompAnim_Sequence;
    int n = 0;
    std::array<engine::Ref<present::Image>, 3> Thinks;  // child 0 of each: the marker
    engine::Ref<engine::GameObject> Board;
    engine::Ref<present::Text> NameText;
    engine::Ref<engine::GameObject> FadePanel;  // with an Image
    engine::Ref<present::Text> NoteText;
    engine::Ref<engine::GameObject> CompChar1, CompChar2;
    engine::Ref<present::Animator> Comp1CharAnim, Comp2CharAnim, CharToWork;
    engine::Ref<engine::GameObject> GridAnim;
    std::vector<engine::Ref<present::Button>> AllBtns;
    engine::Ref<engine::GameObject> GoBtn, ResetBtn, OppoSkip, StageLight, NextBtn2, AwardPanel;
    int SoundCount = 0;
    std::vector<engine::Ref<engine::GameObject>> On_Video_Lock;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void MainGrid_Click(int i);
    void Floor_Click(int i);
    void Audience_Click(int i);
    void TopLights_Click(int i);
    void NextBtn_Click();
    void AnimBtnsClick(int i);
    void ResetBtn_Click();
    void GoBtn_Click();
    void BtnEnable();
    void Next2Click();
    void OppoSkip_Click();
    void Soundfunc();

    // True while skip runs the game fast (the turn's end or leaving the stage ends it).
    bool skipping() const { return skipping_; }

private:
    engine::Task FadePanel_Func(std::string n);
    engine::Task ComChar1_Work();
    engine::Task MyChar_Work();
    engine::Task ComChar2_Work();
    engine::Task DanceLoop(engine::Ref<present::Animator> dancer);
    void DrawOpponentMoves();
    void ShowBoard(bool shown);
    void SetMarkers(bool on);
    void EndSkip();

    bool skipping_ = false;
};

}  // namespace game
