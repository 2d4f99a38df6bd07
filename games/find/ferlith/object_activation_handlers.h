// The four Ferlith outcome scenes (see outcome_scene.h), one per after object:
//   ObjectActivationHandler        box on the wrong spot: the officer runs up and shoots; game over (4.8 s)
//   ObjectActivationHandlerClear1  box on the right spot: the character sneaks ahead; the meat comes (4.5 s)
//   ObjectActivationMeatClear      meat on the right spot: the dog eats, the character sneaks past; clear (6.5 s)
//   ObjectActivationMeatFail       meat on the wrong spot: the dog attacks, the trash falls, the police come (3 s)
#pragma once

#include <boost/describe.hpp>

#include "engine/content/registry.h"
#include "games/find/ferlith/outcome_scene.h"

namespace ferlith {

class ObjectActivationHandler final : public OutcomeScene {
 public:
  engine::Ref<engine::GameObject> police;                ///< the officer
  engine::Ref<engine::Transform> policeTargetPosition;  ///< where the officer runs to
  engine::Vector3 policeLocalRotation;                   ///< the officer's local Euler angles when aiming
  engine::Ref<engine::GameObject> gameOverCanvas;        ///< shown at the end
  engine::Ref<engine::GameObject> exclamationMark;       ///< shown when the officer notices
  engine::Ref<engine::GameObject> gun;                   ///< shown when the officer aims
  engine::Ref<engine::GameObject> objectFinish;          ///< shown after the shot
  engine::Ref<engine::AudioClip> policeVoice;            ///< the officer's shout

  std::string TypeName() const override { return "ObjectActivationHandler"; }
  BOOST_DESCRIBE_CLASS(ObjectActivationHandler, (OutcomeScene),
                       (police, policeTargetPosition, policeLocalRotation, gameOverCanvas, exclamationMark, gun,
                        objectFinish, policeVoice),
                       (), ())

 protected:
  engine::GameObject* OwnCanvas() const override { return gameOverCanvas.get(); }
  void TakeAnimators() override;
  engine::Routine Play() override;

 private:
  engine::Ref<engine::Animator> policeAnimator;
};

class ObjectActivationHandlerClear1 final : public OutcomeScene {
 public:
  engine::Ref<engine::GameObject> meat;            ///< the next object to drag
  engine::Ref<engine::GameObject> gameOverCanvas;  ///< only hidden at start
  engine::Ref<engine::AudioClip> happyVoice;       ///< the character's cheer

  std::string TypeName() const override { return "ObjectActivationHandlerClear1"; }
  BOOST_DESCRIBE_CLASS(ObjectActivationHandlerClear1, (OutcomeScene), (meat, gameOverCanvas, happyVoice), (), ())

 protected:
  engine::GameObject* OwnCanvas() const override { return gameOverCanvas.get(); }
  void TakeAnimators() override;
  engine::Routine Play() override;
};

class ObjectActivationMeatClear final : public OutcomeScene {
 public:
  engine::Ref<engine::GameObject> dog;                      ///< the guard dog
  engine::Ref<engine::Transform> playerTargetPositionEnd;  ///< where the character leaves to
  engine::Ref<engine::Transform> dogTargetPosition;        ///< not read
  engine::Vector3 dogLocalRotation;                         ///< the dog's local Euler angles when eating
  engine::Ref<engine::GameObject> gameClearCanvas;          ///< shown at the end
  engine::Ref<engine::AudioClip> happyVoice;                ///< the character's cheer
  engine::Ref<engine::AudioClip> dogVoice;                  ///< the dog's bark

  std::string TypeName() const override { return "ObjectActivationMeatClear"; }
  BOOST_DESCRIBE_CLASS(ObjectActivationMeatClear, (OutcomeScene),
                       (dog, playerTargetPositionEnd, dogTargetPosition, dogLocalRotation, gameClearCanvas,
                        happyVoice, dogVoice),
                       (), ())

 protected:
  engine::GameObject* OwnCanvas() const override { return gameClearCanvas.get(); }
  void TakeAnimators() override;
  engine::Routine Play() override;

 private:
  engine::Ref<engine::Animator> dogAnimator;
};

class ObjectActivationMeatFail final : public OutcomeScene {
 public:
  engine::Ref<engine::GameObject> dog;                      ///< the guard dog
  engine::Ref<engine::GameObject> police;                   ///< the officer
  engine::Ref<engine::Transform> policeTargetPosition;     ///< where the officer runs to
  engine::Vector3 dogLocalRotation;                         ///< the dog's local Euler angles when attacking
  engine::Vector3 policeLocalRotation;                      ///< the officer's local Euler angles when aiming
  engine::Ref<engine::GameObject> gameFailureCanvas;        ///< shown at the end
  engine::Ref<engine::GameObject> exclamationMark;          ///< shown when the officer notices
  engine::Ref<engine::GameObject> gun;                      ///< shown when the officer aims
  engine::Ref<engine::GameObject> trashBefore;              ///< the standing trash can
  engine::Ref<engine::GameObject> trashAfter;               ///< the knocked-over trash can
  engine::Ref<engine::AudioClip> dogVoice;                  ///< the dog's bark
  engine::Ref<engine::AudioClip> bumpSound;                 ///< the trash can falling
  engine::Ref<engine::AudioClip> policeVoice;               ///< the officer's shout
  engine::Ref<engine::Transform> playerTargetPositionEnd;  ///< not read
  engine::Ref<engine::Transform> dogTargetPosition;        ///< not read
  engine::Ref<engine::AudioClip> happyVoice;                ///< not read

  std::string TypeName() const override { return "ObjectActivationMeatFail"; }
  BOOST_DESCRIBE_CLASS(ObjectActivationMeatFail, (OutcomeScene),
                       (dog, police, policeTargetPosition, dogLocalRotation, policeLocalRotation, gameFailureCanvas,
                        exclamationMark, gun, trashBefore, trashAfter, dogVoice, bumpSound, policeVoice,
                        playerTargetPositionEnd, dogTargetPosition, happyVoice),
                       (), ())

 protected:
  engine::GameObject* OwnCanvas() const override { return gameFailureCanvas.get(); }
  void TakeAnimators() override;
  engine::Routine Play() override;

 private:
  engine::Ref<engine::Animator> dogAnimator;
  engine::Ref<engine::Animator> policeAnimator;
};

}  // namespace ferlith
