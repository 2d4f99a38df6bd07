/*
 * Builds a scene name from a stage number and loads it, with one method without parameters per
 * stage because a bound call carries no number.
 */
#include "kit/stage_load.h"

#include "engine/core/scene.h"

namespace kit {

// The number is neither padded nor checked: 7 gives "Stage7" and 10 gives "Stage10".
std::string StageLoad::StageSceneName(int number) { return "Stage" + std::to_string(number); }

void StageLoad::Load(int number) { engine::SceneManager::LoadScene(StageSceneName(number)); }

void StageLoad::LoadStage1() { Load(1); }
void StageLoad::LoadStage2() { Load(2); }
void StageLoad::LoadStage3() { Load(3); }
void StageLoad::LoadStage4() { Load(4); }
void StageLoad::LoadStage5() { Load(5); }
void StageLoad::LoadStage6() { Load(6); }
void StageLoad::LoadStage7() { Load(7); }
void StageLoad::LoadStage8() { Load(8); }
void StageLoad::LoadStage9() { Load(9); }
void StageLoad::LoadStage10() { Load(10); }

ENGINE_REGISTER_COMPONENT(StageLoad)

}  // namespace kit
