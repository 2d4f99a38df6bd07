// UIManager: the Hole game's menu panel follows the game phase: shown in MENU, hidden in GAME. It listens from its
// first frame on, so a phase announced before that is not seen.
#pragma once

#include <cstdint>

#include "engine/content/registry.h"
#include "kit/game_manager.h"

namespace hole {

class UIManager final : public engine::Component {
 public:
  engine::Ref<engine::GameObject> menuPanel;

  void Start() override;
  void OnDestroy() override;

  BOOST_DESCRIBE_CLASS(UIManager, (engine::Component), (menuPanel), (), ())

 private:
  void OnStateChanged(kit::GameState state);
  std::uint64_t listener_ = 0;
};

}  // namespace hole
