// The name of every scene, as the game registers, loads and stores them. Code names a
// scene only through these, so a misspelt scene fails to compile instead of logging
// "no scene" at run time. The texts are the game's own and stay exactly as they are.
#pragma once

namespace game {

struct SceneName {
    static constexpr const char* Splash = "splash LandScape";
    static constexpr const char* MainMenu = "0.Mainmenu";
    static constexpr const char* Loading = "LoadingScene";
    static constexpr const char* CharacterSelection = "1.CharacterSelection";
    static constexpr const char* FemaleHub = "2.FemaleSelection";
    static constexpr const char* MaleHub = "2.MaleSelection";
    static constexpr const char* FemaleSpa = "3.FemaleSPA";
    static constexpr const char* MaleSpa = "3.MaleSPA";
    static constexpr const char* FemaleMakeUp = "4.FemaleMakeUp";
    static constexpr const char* FemaleDressUp = "5.FemaleDressUp";
    static constexpr const char* MaleDressUp = "5.MaleDressUp";
    static constexpr const char* StageDecor = "6.StageDecor";
    static constexpr const char* FinalScene = "7.FinalScene";
    // Scenes outside the game's chain.
    static constexpr const char* LoadingDemo = "LoadingDemo";  // the loading screen on its own
    static constexpr const char* DevTest = "DevTest";          // the developer test scene
    static constexpr const char* AppLovinTest = "AppLovinTest";  // AppLovin's own test screen
    static constexpr const char* EngineDemo = "demo";          // every engine feature in one scene
};

}  // namespace game
