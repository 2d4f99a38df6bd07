// An Ombrel shop built in code for the tests: the keeper on a floor with a navigation mesh, the truck with its box
// spots and box template, the opening table with its spots and rarity list, two shelves, the shopper source with its
// registers, and the templates they copy.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/instantiate.h"
#include "engine/core/world.h"
#include "engine/core/time.h"
#include "games/arcade/common/money_pile.h"
#include "games/arcade/ombrel/card_rarity_list.h"
#include "games/arcade/ombrel/card_set.h"
#include "games/arcade/ombrel/pack_opener.h"
#include "games/arcade/ombrel/tcg_customer_manager.h"
#include "games/arcade/ombrel/tcg_player_controller.h"
#include "games/arcade/ombrel/tcg_truck.h"
#include "tests/games/arcade/common/arcade_test_support.h"

namespace ombrel_test {

using arcade_test::Near;
using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using namespace ombrel;

// Tests override single fields with designated initializers, as in Build({.registers = 1}).
struct RigOptions {
  int registers = 2;
  // When false, customerPrefabs stays empty and Shopper() must not be called, since it reads the
  // front of that list.
  bool shopperTemplates = true;
};

// A test calls Build() first and then steps a frame so that the components have started; Carry,
// Stock and the walking helpers rely on that. The component pointers are null until Build() has
// run.
class OmbrelTest : public arcade_test::ArcadeTest {
 protected:
  // Centres of the trigger boxes. With edge 2 and centre height 1, each box stands on the floor
  // from y 0 to 2; the two shelves are 8 apart along z, so the keeper cannot touch both at once.
  static constexpr Vector3 kOpener{-8, 1, 0};
  static constexpr Vector3 kCommonShelf{8, 1, 0};
  static constexpr Vector3 kLegendShelf{8, 1, 8};
  // Outside the three trigger boxes; the keeper starts here and WalkAway() returns it here.
  static constexpr Vector3 kAway{0, 0, -12};

  // The order matters: the rarity list must exist before the opener is given it, and the shoppers
  // before the shelves, because Shelf() copies the `shoppers` pointer.
  void Build(RigOptions o = {}) {
    MainCamera();
    Floor(60, 60);
    keeper = Player<TCGPlayerController>(kAway);
    keeper->cardStackPoint = keeper->transform().Find("PattyStackPoint");

    GameObject* rarityObject = Create("Rarity");
    rarity = rarityObject->AddComponent<CardRarityList>();
    rarity->commonCards = {CardTemplate("Common", true), CardTemplate("Common", true)};
    rarity->legendCards = {CardTemplate("Legend", true)};

    GameObject* table = Trigger("OpeningTable", kOpener);
    opener = table->AddComponent<PackOpener>();
    opener->cardPackStackPoint = &Create("PackPile", &table->transform())->transform();
    opener->openPosition = &Create("OpenPosition", &table->transform())->transform();
    // Local to the table, so packs open at (-8, 1.5, 2) in the world.
    opener->openPosition->set_localPosition({0, 0.5f, 2});
    // The two card spots have no parent, so the table's position does not shift them. They lie 10
    // away along z, well outside its trigger, and cards laid there are not touched by a keeper at
    // the table.
    opener->commonSpot = &Create("CommonSpot")->transform();
    opener->commonSpot->set_position({-14, 0, 10});
    opener->legendSpot = &Create("LegendSpot")->transform();
    opener->legendSpot->set_position({-14, 0, -10});
    opener->cardRarityList = rarity;
    opener->audioSource = table->AddComponent<engine::AudioSource>();
    opener->setSound = setSound_.get();
    // The fixture owns the clip and the opener is only handed its address. The name "open" is the
    // key by which tests look up its plays in the audio log.
    openSound_ = engine::AudioClip::Tone("open", 330, 0.05f);
    opener->packOpenSound = openSound_.get();

    GameObject* shopperObject = Create("Shoppers");
    shoppers = shopperObject->AddComponent<TCGCustomerManager>();
    shoppers->entranceSpot = &Create("Entrance")->transform();
    shoppers->entranceSpot->set_position({0, 0, 20});
    shoppers->exitSpot = &Create("Exit")->transform();
    shoppers->exitSpot->set_position({4, 0, 20});
    for (int i = 0; i < o.registers; ++i) {
      GameObject* r = Create("Register" + std::to_string(i + 1));
      // Registers stand 4 apart along x: the default two are at x = -3 and x = 1.
      r->transform().set_position({-3.f + 4.f * i, 0, -20});
      shoppers->registerSpots.push_back(&r->transform());
    }
    shoppers->moneySpot = &Create("MoneySpot")->transform();
    shoppers->moneySpot->set_position({-10, 0, -20});
    shoppers->moneyPrefab = Template("Money", "Money");
    if (o.shopperTemplates) shoppers->customerPrefabs = {ShopperTemplate()};
    shoppers->audioSource = shopperObject->AddComponent<engine::AudioSource>();
    purchaseSound_ = engine::AudioClip::Tone("purchase", 300, 0.05f);
    shoppers->purchaseSound = purchaseSound_.get();

    // Eight places match the largest count a shopper can ask for, as the draw runs from 1 to 8.
    // The legend shelf's four places let a test overfill it with five cards.
    commonShelf = Shelf("CommonShelf", "Common", kCommonShelf, 8);
    legendShelf = Shelf("LegendShelf", "Legend", kLegendShelf, 4);
  }

  // Needs `shoppers` to be set already.
  CardSet* Shelf(const std::string& name, const std::string& tag, Vector3 at, int places) {
    GameObject* g = Trigger(name, at);
    CardSet* shelf = g->AddComponent<CardSet>();
    shelf->rarityTag = tag;
    for (int i = 0; i < places; ++i) {
      GameObject* p = Create("CardPlace" + std::to_string(i + 1), &g->transform());
      // Places run along x in steps of 0.5, the eighth at 3.5, and lie 2 along z from the centre,
      // beyond the trigger's edge at 1.
      p->transform().set_localPosition({0.5f * i, 0, 2});
      shelf->cardSpots.push_back(&p->transform());
    }
    shelf->customerPosition = &Create("CustomerPosition", &g->transform())->transform();
    // The -1 cancels the shelf's centre height, putting the shopper on the floor: (8, 0, 4) for
    // the common shelf. At 4 along z it also stands clear of the trigger.
    shelf->customerPosition->set_localPosition({0, -1, 4});
    shelf->customerManager = shoppers;
    shelf->audioSource = g->AddComponent<engine::AudioSource>();
    shelf->pattySetSound = setSound_.get();
    return shelf;
  }

  /// A static trigger box 2 x 2 x 2 at `at`.
  GameObject* Trigger(const std::string& name, Vector3 at) {
    GameObject* g = Create(name);
    g->transform().set_position(at);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    return g;
  }
  /// A template with a collider and a kinematic body.
  GameObject* Template(const std::string& name, const std::string& tag) {
    GameObject* t = engine::World::Get().CreateObject(name, nullptr, /*isTemplate=*/true);
    t->set_tag(tag);
    t->AddComponent<engine::BoxCollider>();
    // Kinematic, so that gravity does not pull the copies away from where the code under test
    // moves them.
    t->AddComponent<engine::Rigidbody>()->isKinematic = true;
    return t;
  }
  GameObject* CardTemplate(const std::string& tag, bool withCollider) {
    // The running number keeps the names of templates with the same tag apart.
    GameObject* t = engine::World::Get().CreateObject(tag + "Card" + std::to_string(templates_++), nullptr, true);
    t->set_tag(tag);
    if (withCollider) {
      // The size is before scaling: at the 0.16 scale of a card laid on a spot, the box is 1.12 x
      // 1.6 x 0.16.
      t->AddComponent<engine::BoxCollider>()->size = {7, 10, 1};
      t->AddComponent<engine::Rigidbody>()->isKinematic = true;
    }
    return t;
  }
  GameObject* ShopperTemplate() {
    GameObject* t = engine::World::Get().CreateObject("Shopper", nullptr, /*isTemplate=*/true);
    auto* agent = t->AddComponent<engine::NavMeshAgent>();
    // Fast enough to keep visits short: the 40 units along z from the entrance to a register take
    // about 2 s, well within the tests' 20 s limits.
    agent->speed = 20;
    agent->acceleration = 100;
    agent->stoppingDistance = 0.2f;
    t->AddComponent<engine::Animator>()->controller = controller_.get();
    auto* customer = t->AddComponent<arcade::Customer>();
    GameObject* hold = engine::World::Get().CreateObject("HoldSpot", &t->transform(), true);
    hold->transform().set_localPosition({0, 1.2f, 0.5f});
    customer->holdSpot = &hold->transform();
    return t;
  }
  /// A shopper standing at `at`, from the manager's template.
  GameObject* Shopper(Vector3 at) {
    return engine::Instantiate(*shoppers->customerPrefabs.front(), at, engine::Quaternion::identity());
  }

  /// Items of `tag` on the started keeper's stack, bottom first.
  std::vector<GameObject*> Carry(const std::string& tag, int count) {
    std::vector<GameObject*> out;
    for (int i = 0; i < count; ++i) {
      // Created at height 20, far above the trigger boxes, which end at y = 2, so a new item
      // cannot set one off before it is stacked.
      GameObject* g = Body(tag + std::to_string(carried_++), tag, {0, 20, 0}, 0.3f);
      // Items go on in order, so a later call stacks above an earlier one; mixed stacks are built
      // by calling Carry once per tag.
      keeper->StackItem(g);
      out.push_back(g);
    }
    return out;
  }
  /// `count` cards of `tag` on the shelf's first places, as a keeper's hand-off leaves them.
  void Stock(CardSet& shelf, const std::string& tag, int count) {
    // Filling starts at place 0 and does not look for free places, so the shelf should be empty
    // and `count` no larger than its number of places.
    for (int i = 0; i < count; ++i) {
      GameObject* card = Body(tag + std::to_string(carried_++), tag, {}, 0.3f);
      // With false the card keeps its local pose, here zero, and so lands exactly on its place.
      card->transform().SetParent(shelf.cardSpots[i].get(), false);
      arcade::MakeCarried(*card);
      shelf.AddCard(card);
    }
  }
  /// Puts the keeper down at `at` (on the mesh); a trigger there sees it at the next physics step.
  void WalkInto(Vector3 at) { keeper->_agent->Warp({at.x, 0, at.z}); }
  void WalkAway() { WalkInto(kAway); }
  // Counts the children of the money spot, including fillers a test has put there itself.
  int Money() const { return shoppers->moneySpot->childCount(); }
  static float Now() { return engine::Time::time(); }

  // These point to components owned by the world's objects; a second Build() after a fresh SetUp()
  // replaces them.
  TCGPlayerController* keeper = nullptr;
  CardRarityList* rarity = nullptr;
  PackOpener* opener = nullptr;
  TCGCustomerManager* shoppers = nullptr;
  CardSet* commonShelf = nullptr;
  CardSet* legendShelf = nullptr;
  std::unique_ptr<engine::AudioClip> openSound_, purchaseSound_;
  // Shared by Carry and Stock, so item names do not repeat within a test.
  int carried_ = 0;
  int templates_ = 0;
};

}  // namespace ombrel_test
