// ResetButton: the screen button that wipes every stored preference and restarts the current scene.
//
// With a save manager set, the press deletes every key of the preference store (the games' record and every other
// key of the app, the privacy key "priv_accept" included) and reloads the record as defaults; with none it only
// restarts the scene. The restart is a load of the active scene by its name at the end of the frame.
#pragma once

#include "engine/content/registry.h"
#include "kit/save_data_manager.h"

namespace kit {

class ResetButton final : public engine::Component {
 public:
  engine::Ref<kit::SaveDataManager> saveDataManager;  ///< may be empty

  /// Wipes the store (when a save manager is set) and reloads the active scene.
  void ResetButtonPress();

  BOOST_DESCRIBE_CLASS(ResetButton, (engine::Component), (saveDataManager, ResetButtonPress), (), ())
};

}  // namespace kit
