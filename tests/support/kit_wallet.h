// A scene's wallet for tests: a save manager and a coin wallet on one "Managers" object, with its coin label.
#pragma once

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "kit/player_money_manager.h"
#include "kit/save_data_manager.h"

namespace test_support {

inline kit::PlayerMoneyManager* MakeWallet(const std::string& labelName = "CoinText") {
  engine::GameObject* managers = engine::GameObject::Create("Managers");
  auto* saves = managers->AddComponent<kit::SaveDataManager>();
  auto* wallet = managers->AddComponent<kit::PlayerMoneyManager>();
  wallet->saveDataManager = saves;
  wallet->coinUIText = engine::GameObject::Create(labelName)->AddComponent<engine::Text>();
  return wallet;
}

}  // namespace test_support
