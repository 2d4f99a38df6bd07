// Animal and Dirt: a pet of Pet Salon and the dirt patches on its fur.
//
// A pet lists its patches in dirtList; each patch removed by a wash is destroyed, and when the list runs empty the
// pet counts as washed ("シャワーが完了しました！"). The register marks it complete when it is handed in. A patch not
// in the list is left alone (not destroyed), so a wash cannot complete through it.
#pragma once

#include <vector>

#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace pet_salon {

enum class AnimalSize { Small = 0, Big = 1 };
BOOST_DESCRIBE_ENUM(AnimalSize, Small, Big)

class Animal final : public engine::Component {
 public:
  static constexpr const char* kShowerComplete = "シャワーが完了しました！";

  AnimalSize animalSize = AnimalSize::Small;               ///< which shower fits the pet
  std::vector<engine::Ref<engine::GameObject>> dirtList;   ///< patches still to clean
  bool isShowerComplete = false;                           ///< all dirt removed
  bool isComplete = false;                                 ///< handed in at the register
  bool isCutComplete = false;                              ///< carried for content; no step reads it
  bool isDryComplete = false;                              ///< carried for content; no step reads it

  /// Removes and destroys `dirt` when it is listed; the last one completes the wash.
  void RemoveDirt(engine::GameObject* dirt);
  void ShowerComplete();

  BOOST_DESCRIBE_CLASS(Animal, (engine::Component),
                       (animalSize, dirtList, isShowerComplete, isComplete, isCutComplete, isDryComplete), (), ())
};

class Dirt final : public engine::Component {
 public:
  engine::Ref<Animal> parentAnimal;  ///< found among the patch's parents when it starts

  void Start() override;

  BOOST_DESCRIBE_CLASS(Dirt, (engine::Component), (parentAnimal), (), ())
};

}  // namespace pet_salon
