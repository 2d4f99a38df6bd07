// StageLoad: screen-button targets that open the stage scenes "Stage1" to "Stage10" by name, replacing the current
// scene at the end of the frame. A name missing from the build list is reported by the scene loader.
#pragma once

#include <string>

#include "engine/content/registry.h"

namespace kit {

class StageLoad final : public engine::Component {
 public:
  /// Scene name of stage `number` ("Stage" followed by the number).
  static std::string StageSceneName(int number);

  /// @name Each opens the scene of its number
  ///@{
  void LoadStage1();
  void LoadStage2();
  void LoadStage3();
  void LoadStage4();
  void LoadStage5();
  void LoadStage6();
  void LoadStage7();
  void LoadStage8();
  void LoadStage9();
  void LoadStage10();
  ///@}

  BOOST_DESCRIBE_CLASS(StageLoad, (engine::Component),
                       (LoadStage1, LoadStage2, LoadStage3, LoadStage4, LoadStage5, LoadStage6, LoadStage7,
                        LoadStage8, LoadStage9, LoadStage10),
                       (), ())

 private:
  static void Load(int number);
};

}  // namespace kit
