// The final scene: the player's figure and the two opponents on the podium in the
// order the award's score gives, the player's trophy bouncing, and the final panel
// after 5 s.
//
//   score   trophy        player  first opponent  second opponent  achievement
//   5, 6    Trophies[2]   Pos3    Pos1            Pos2             "BronzeStar" +20
//   7, 8    Trophies[1]   Pos2    Pos3            Pos1             "SilverTrophy" +20
//   9       Trophies[0]   Pos1    Pos3            Pos2             "GoldTrophy" +20
//
// Reached without an award in this run (a direct start), it places nobody and adds
// nothing; the final panel still comes, with its ways home and to play again.
#pragma once

#include <array>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/handle.h"

namespace game {

class FinalObj : public engine::Component {
public:
    static constexpr float kFinalDelay = 5;
    static constexpr float kJumpPower = 0.7f;
    static constexpr float kJumpTime = 0.5f;

    std::vector<engine::Ref<engine::GameObject>> F_Allchar, M_Allchar;
    engine::Ref<engine::GameObject> FemaleParent, MaleParent;
    engine::Ref<engine::GameObject> CharObj;
    engine::Ref<engine::GameObject> CmpChar1, CmpChar2;
    engine::Ref<engine::GameObject> Pos1, Pos2, Pos3;
    std::array<engine::Ref<engine::GameObject>, 3> Trophies;  // gold, silver, bronze
    engine::Ref<engine::GameObject> FinalPanel;

    struct Placing {
        int trophy;        // index into Trophies
        int player, cmp1, cmp2;  // podium place 1, 2 or 3
        const char* achievement;
    };
    // The row of the table above for a score (5 to 9).
    static Placing PlacingFor(int score);

    void Start() override;
    void Final();
};

}  // namespace game
