// DustBox: a garbage bin with a lid. When the character ("Player") or the boat ("Boat") comes into its trigger the
// lid opens and a dump starts for whoever came in (the entering object's own controller): the top garbage item
// flies along an arc into the bin, is removed from its carrier when it lands and pays money onto the bin's pile
// (MoneyPile, 2 pieces per item from the character, 1 from the boat); then the next. Leaving closes the lid; a dump
// goes on until its stack is empty.
//
// Dumps that run at once (the character and the boat, or a quick exit and re-entry) each fly the top item that no
// other dump has in flight, remove it by reference when it lands and pay only for an item they removed, so no item
// is thrown or paid twice. A top item not tagged "Garbage" is not thrown and ends the dump.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/core/component.h"
#include "engine/physics/collider.h"
#include "games/arcade/common/money_pile.h"

namespace gorvandel {

class RiverPlayerController;
class BoatController;

class DustBox final : public engine::Component {
 public:
  static constexpr float kPlayerFlight = 0.15f;
  static constexpr float kBoatFlight = 0.1f;
  static constexpr int kPlayerPay = 2;
  static constexpr int kBoatPay = 1;
  static constexpr float kLidSeconds = 0.2f;
  static constexpr float kPulseSeconds = 0.1f;
  static constexpr float kPulseScale = 0.8f;
  static constexpr float kArcHeight = 4;
  /// The bin's payment pace.
  static constexpr arcade::MoneyPayment kPayment{0.1f, 0.02f};

  /// @name Fields (scene)
  ///@{
  engine::Ref<engine::Transform> dumpSpot;
  engine::Ref<engine::Transform> appearSpot;
  engine::Ref<engine::Transform> moneySpot;
  engine::Ref<engine::GameObject> moneyPrefab;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> moneySound;
  engine::Ref<engine::AudioClip> openSound;
  engine::Ref<engine::AudioClip> closeSound;
  engine::Ref<engine::Transform> lid;
  engine::Ref<engine::Transform> moneySpawner;
  engine::Vector3 originalMoneySpawnerScale;
  engine::Ref<RiverPlayerController> playerController;
  engine::Ref<BoatController> boatController;
  ///@}

  /// Pays `count` pieces onto the pile, after the money sound and the spawner's pulse.
  void GenerateMoney(int count);

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  BOOST_DESCRIBE_CLASS(DustBox, (engine::Component),
                       (dumpSpot, appearSpot, moneySpot, moneyPrefab, audioSource, moneySound, openSound, closeSound,
                        lid, moneySpawner, originalMoneySpawnerScale, playerController, boatController),
                       (), ())

 private:
  /// One carrier as a dump sees it.
  struct Carrier {
    std::vector<engine::Ref<engine::GameObject>>* stack;
    std::function<void(int)> remove;  // RemoveAndSlideGarbage
    std::function<void()> checkPose;  // empty for the boat
    engine::Ref<engine::Component> owner;
    float flight;
    int pay;
  };

  void OpenLid();
  void CloseLid();
  engine::Routine DumpGarbage(Carrier carrier);

  std::vector<engine::Ref<engine::GameObject>> inFlight_;  // items some dump has thrown and not yet removed
};

}  // namespace gorvandel
