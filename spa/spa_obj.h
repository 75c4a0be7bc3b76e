// The spa scene's controller, shared by the girl's FemaleSPAObj and the boy's
// MaleSPAObj: the stages soap, shower, towel, mask brush, rinse shower, fruit slices
// and steamer, one tool button each in a strip of three buttons per page; only the
// current stage's button reacts. The drag tools (spa_drag.h) and the face hit area
// (mask_over.h) work on the objects held here.
//
//   BtnClick(i)    a drag tool's button: the tool AllObjs[i] scales in and can be
//                  grabbed 0.21 s later
//   FruitsClick()  slices on the eyes; the bar fills in 4 s
//   SteamerClick() steam; the bar fills in 3 s, then the activity is done ("Done" in
//                  the log, the level key raised to 1, Next scales in)
//   ContainMove()  next stage; after every third stage the strip slides a page first
//   Soundfunc()    bound in the scene: every third call plays a completion effect
//
// The fields are the scene's data. The stage list must end with the steamer (its end
// does not advance), the soap must come before the first shower and the mask brush
// before the rinse; FruitsPlate and FruitsFace have the same length.
#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"
#include "platform/engine/tween.h"
#include "platform/present/audio/audio_source.h"
#include "platform/present/ui/button.h"
#include "platform/present/ui/image.h"
#include "platform/present/ui/rect_transform.h"

namespace game {

class MarkLayer;

class SpaObj : public engine::Component {
public:
    // The steamer, the last stage, is over: every stage is finished.
    bool allDone() const { return allDone_; }
    std::vector<engine::Ref<engine::GameObject>> AllChrctrs;  // in the selection's order
    engine::Ref<present::RectTransform> Container_;          // the strip of tool buttons
    std::vector<engine::Ref<present::Button>> AllButtons;     // stage order
    int BtnCount = 0;                                         // the current stage
    std::vector<engine::Ref<engine::GameObject>> AllObjs;     // tools by button index
    engine::Ref<engine::GameObject> SoapObj, ShowerObj, Shower2Obj, TowelObj, MaskBrush;
    engine::Ref<engine::GameObject> FaceCol;    // face hit area (marks)
    engine::Ref<engine::GameObject> MaskPlace;  // parent of the foam and mask marks
    engine::Ref<engine::GameObject> FaceDust, FaceMask, DarkCircles;
    engine::Ref<engine::GameObject> WaterDrops;  // its children are the drops
    std::vector<engine::Ref<engine::GameObject>> FruitsPlate, FruitsFace;
    int FruitsNum = 0;
    engine::Ref<present::Image> FillBar;  // progress of the current stage, 0..1
    engine::Ref<engine::GameObject> BarObj, NextBtn, Indi;
    engine::Ref<present::AudioSource> SoapSound, ShowerSound, TowelSound, MaskSound, ClockSound, SteamerSound;
    bool SoapBool = false;  // the soap is held
    bool MaskBool = false;  // the mask brush is held
    int SoundCount = 0;
    engine::Ref<engine::GameObject> obb;      // the tool opened last
    engine::Ref<engine::GameObject> CurrObj;  // the button pressed last

    static constexpr int kButtonsPerPage = 3;
    static constexpr float kPageWidth = 1500;   // strip units per page
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kToolScale = 100;
    static constexpr float kToolScaleTime = 0.2f;
    static constexpr float kGrabDelay = 0.21f;  // before the drag component is added
    static constexpr float kBarResetTime = 0.1f;
    static constexpr float kFruitTime = 4;
    static constexpr float kFruitJump = 40;
    static constexpr float kFruitJumpTime = 0.4f;
    static constexpr float kSteamTime = 3;
    static constexpr float kDropFadeTime = 2.9f;
    static constexpr float kSteamShakeX = 3110;
    static constexpr float kSteamShakeTime = 0.5f;
    static constexpr int kSteamShakes = 6;
    static constexpr float kNextScaleTime = 0.2f;

    void Awake() override;
    void Start() override;

    void BtnClick(int i);
    void FruitsClick();
    void SteamerClick();
    void ContainMove();
    void Soundfunc();

    // The closed-eye convention on the shown character's "CloseEye".
    void CloseEyes();
    void ReopenEyes();

    // The stage bar, clamped to 0..1 as the image control keeps it.
    float Fill() const;
    void AddFill(float amount);
    // The baked layer of the marks on MaskPlace, if the scene gave it one.
    MarkLayer* Marks() const;

protected:
    // What differs between the girl's and the boy's controller.
    virtual void RegisterInstance() = 0;
    virtual const char* LevelKey() const = 0;
    virtual void AddDrag(engine::GameObject& tool) const = 0;

private:
    // The pressed button becomes CurrObj, stops reacting and stops bobbing.
    present::Button* TakePressedButton();
    void ActivateButton(int index);
    void FinishSteamer();
    engine::GameObject* CloseEyeObject();

    engine::Ref<engine::GameObject> closeEye_;
    bool allDone_ = false;
};

}  // namespace game
