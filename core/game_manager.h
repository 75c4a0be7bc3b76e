// The in-memory game state carried from scene to scene: the chosen character's look,
// the typed name, the stars of the current activity and the scene the loading scene
// opens next. Created with its defaults on first use; never reset while the app runs.
#pragma once

#include <optional>
#include <string>

namespace game {

class GameManager {
public:
    static GameManager& Instance();

    int StarCalculated = 0;
    std::optional<std::string> SceneNameLoading;  // nullopt: none set yet
    std::optional<std::string> CharName;          // nullopt: no name confirmed this run

    // Look indices; -1 means the scene keeps its own look.
    int Leg_Mesh = -1;
    int Skirt_Mesh = -1;
    int Shirt_Mesh = -1;
    int LensSp = -1;
    int LipsSp = -1;
    int EyeLashSp = -1;
    int BlushOnSp = -1;
    int EaringsSp = -1;
    int EyeShadeSp = -1;
    int NecklaceSp = -1;
    int ShoesSp = 3;  // the girl wears shoe pair 3 from the first scene on
    int MaleShoesSp = -1;
    int MaleShirt_Mesh = -1;
    int MaleLeg_Mesh = -1;

    // Tests start each case from the defaults; the game never calls this.
    static void ResetForTests();

private:
    static GameManager* instance;
};

}  // namespace game
