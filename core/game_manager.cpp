#include "core/game_manager.h"

namespace game {

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
    if (!instance) instance = new GameManager();  // lives until the app ends
    return *instance;
}

void GameManager::ResetForTests() { Instance() = GameManager(); }

}  // namespace game
