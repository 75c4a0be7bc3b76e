// Registers the developer test scene and AppLovin's test screen.
#pragma once

namespace scenes {
void RegisterDevScenes();
// "AppLovinTest": MainMenu on "MainMenu_KT" with its buttons and status line.
void RegisterAppLovinTestScene();
}
