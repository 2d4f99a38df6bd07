// Shared pieces of the Talvesk tests: a lane built in code with warriors, enemies, castles and a wallet.
#pragma once

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/content/assets.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "engine/testing/scene_fixture.h"
#include "engine/ui/text.h"
#include "games/action/talvesk/castle.h"
#include "games/action/talvesk/enemy_hit_point_defence.h"
#include "games/action/talvesk/player_ball_controller.h"
#include "kit/player_money_manager.h"
#include "kit/save_data_manager.h"
#include "tests/support/kit_wallet.h"

namespace talvesk_test {

using engine::GameObject;
using engine::Vector3;

class LaneFixture : public engine::testing::SceneFixture {
 protected:
  /// The characters' animator states, as the game's content has them.
  static constexpr const char* kAnimator = "templates/talvesk/character_animator.json";

  /// A point on the lane (its height pinned to the lane).
  static Vector3 Lane(float x, float z = 0) { return {x, talvesk::BaseCharacter::kLaneHeight, z}; }

  /// Adds the body, collider and animator of a fighting character to `go`.
  static void AddCharacterParts(GameObject& go) {
    auto* body = go.AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    body->constraints = engine::RigidbodyConstraints::FreezeRotation;
    auto* capsule = go.AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.4f;
    capsule->height = 1.6f;
    go.AddComponent<engine::Animator>()->controller =
        engine::AssetDatabase::Load<engine::AnimatorController>(kAnimator);
  }

  talvesk::PlayerBallController* MakeWarrior(Vector3 at, GameObject* target = nullptr) {
    GameObject* go = Create("Warrior");
    go->set_tag("Player");
    go->transform().set_position(at);
    AddCharacterParts(*go);
    auto* warrior = go->AddComponent<talvesk::PlayerBallController>();
    if (target) warrior->targetBase = &target->transform();
    return warrior;
  }

  talvesk::EnemyHitPointDefence* MakeEnemy(Vector3 at, GameObject* destination = nullptr) {
    GameObject* go = Create("Enemy");
    go->set_tag("Enemy");
    go->transform().set_position(at);
    AddCharacterParts(*go);
    auto* enemy = go->AddComponent<talvesk::EnemyHitPointDefence>();
    if (destination) enemy->destination = &destination->transform();
    return enemy;
  }

  /// A castle box 2 x 6 x 2 standing on the lane, with a flag child.
  talvesk::Castle* MakeCastle(const char* name, Vector3 at, bool player) {
    GameObject* go = Create(name);
    go->set_tag(player ? "PlayerCastle" : "EnemyCastle");
    go->transform().set_position(at);
    go->transform().set_localScale({2, 6, 2});
    go->AddComponent<engine::MeshFilter>()->primitive = engine::PrimitiveType::Cube;
    go->AddComponent<engine::MeshRenderer>();
    go->AddComponent<engine::BoxCollider>();
    GameObject* flag = Create("Flag", &go->transform());
    auto* castle = go->AddComponent<talvesk::Castle>();
    castle->isPlayerCastle = player;
    castle->isEnemyCastle = !player;
    castle->Flag = flag;
    return castle;
  }

  kit::PlayerMoneyManager* MakeWallet() { return test_support::MakeWallet(); }

  /// An empty template object (effects) named `name`.
  static GameObject* MakeTemplate(const char* name) {
    return engine::World::Get().CreateObject(name, nullptr, /*isTemplate=*/true);
  }

  static std::string StateOf(const engine::Component& c) {
    return c.GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).name;
  }
};

}  // namespace talvesk_test
