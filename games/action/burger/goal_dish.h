// The goal dishes that end a BURGER level. A dish is a trigger on the plate that watches the stage models resting
// on it: the wanted one staying 2 s finishes the dish (the burger pops in) and clears; a wrong one staying 2 s ends
// the game. A stay counts while its flag is set and 2 s have passed since its entry. The game over starts once,
// however many stay reports follow. Both dishes also run the level's opening camera move.
//
// GoalDish judges the cooked patty. GoalDishSequence judges the patty first; once it has stayed, the grill goes,
// the cutter comes and the tomato drops in, and the sliced tomato must then stay.
#pragma once

#include "engine/content/registry.h"
#include "engine/render/virtual_camera.h"

namespace burger {

class GoalDishBase : public engine::Component {
 public:
  static constexpr float kStayTime = 2;  ///< scaled seconds on the dish that decide

  engine::Ref<engine::GameObject> targetObject;
  engine::Ref<engine::GameObject> failObject1;
  engine::Ref<engine::GameObject> failObject2;
  engine::Ref<engine::GameObject> objectBefore;  ///< the empty dish
  engine::Ref<engine::GameObject> objectAfter;   ///< the finished burger
  engine::Ref<engine::GameObject> pattyObject;   ///< the patty body
  engine::Ref<engine::GameObject> startFukidashi;
  engine::Ref<engine::GameObject> clearUI;
  engine::Ref<engine::GameObject> gameOverUI;
  engine::Ref<engine::GameObject> wrongCross;
  engine::Ref<engine::VirtualCamera> startCamera;
  engine::Ref<engine::VirtualCamera> mainCamera;
  engine::Ref<engine::VirtualCamera> clearCamera;
  float contactTime = 0;
  float failContactTime = 0;
  bool isTriggered = false;
  bool isFailTriggered = false;

  void Start() override;

  BOOST_DESCRIBE_CLASS(GoalDishBase, (engine::Component),
                       (targetObject, failObject1, failObject2, objectBefore, objectAfter, pattyObject,
                        startFukidashi, clearUI, gameOverUI, wrongCross, startCamera, mainCamera, clearCamera,
                        contactTime, failContactTime, isTriggered, isFailTriggered),
                       (), ())

 protected:
  virtual void OpeningPriorities() = 0;
  /// Whether the object with a set flag has stayed long enough since `since`.
  static bool Stayed(bool flag, float since);
  static bool Is(const engine::Collider& c, const engine::Ref<engine::GameObject>& g);
  void EnterFail();
  /// Hides what the finished dish replaces and pops the burger in: 0, 2, 1.1, then 1.85.
  void SwitchDish();
  engine::Routine Clear();
  /// Starts the game over unless it has started already.
  void StartGameOver();
  void SetPriority(const engine::Ref<engine::VirtualCamera>& camera, int priority);

 private:
  engine::Routine Opening();
  engine::Routine GameOver();
  bool gameOverStarted_ = false;
};

class GoalDish final : public GoalDishBase {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(GoalDish, (GoalDishBase), (), (), ())

 protected:
  void OpeningPriorities() override;
};

class GoalDishSequence final : public GoalDishBase {
 public:
  engine::Ref<engine::GameObject> tomatoTargetObject;
  engine::Ref<engine::GameObject> tomatoFailObject1;
  engine::Ref<engine::GameObject> tomatoFailObject2;
  engine::Ref<engine::GameObject> tomatoObject;  ///< the tomato body
  engine::Ref<engine::GameObject> tomatoFukidashi;
  engine::Ref<engine::GameObject> grillObject;
  engine::Ref<engine::GameObject> cutterObject;
  engine::Ref<engine::VirtualCamera> mainCameraTomato;
  bool waitingForTomato = false;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(GoalDishSequence, (GoalDishBase),
                       (tomatoTargetObject, tomatoFailObject1, tomatoFailObject2, tomatoObject, tomatoFukidashi,
                        grillObject, cutterObject, mainCameraTomato, waitingForTomato),
                       (), ())

 protected:
  void OpeningPriorities() override;

 private:
  bool IsWrong(const engine::Collider& c) const;
  void BeginTomatoStage();
  engine::Routine TomatoCameras();
};

}  // namespace burger
