// CarryStackPlayer: the player of every carry-and-serve game. The finger steers it over the floor; walking into
// goods and money objects picks them up; it carries the goods as a stack in its hands and the money as a second
// stack, and stations take the goods off again (stack_hand_off.h).
//
// Rules:
//   - Steering is the DragSteering rule (kit/drag_steering.h) with a fixed anchor: a counted press plays "Walk"; a
//     held frame steers by the camera-relative direction of the normalised drag, turning the facing toward it by
//     rotationSpeed x physics step and moving the navigation-mesh agent by direction x moveSpeed x frame time (a
//     direct step, no path); a release stops the agent, plays "Idle" and faces lastDirection. Members may gate
//     presses (and holds) to a band of the screen; the bouncing members steer their own body instead.
//   - A contact (not a trigger) with an object tagged as one of the member's items stacks it; "Money" stacks it
//     on the money stack; anything else is ignored, except "Bus" for the hit-reacting members
//     (obstacle_hit_scatter.h). A picked object's collider goes off and its body kinematic.
//   - A stacked item is re-parented under the item stack point, turned at once to the member's local rotation for
//     its tag, tweened in 0.1 s to its slot plus the member's overshoot and then in 0.2 s to its slot; the carrying
//     pose goes on. Money goes under moneyStackPoint in a column growing down by moneyVerticalDecrease, 0.005 below
//     the slot first; it never changes the pose.
//   - Stacks hold references only, bottom (first picked) first; the scene owns the objects. Nothing is stored.
//   - The pick-up sounds follow StreakPitch::PickUp on lastCollectTime, pitch and collectStreak.
// Each game's player derives from this class and adds only its own values (CarryStackSettings) and names: the
// field names of its item stack and stack point, and the names of its public operations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/content/registry.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/contacts.h"
#include "engine/physics/rigidbody.h"
#include "games/arcade/common/stack_layout.h"
#include "kit/drag_steering.h"
#include "kit/slow_motion.h"

namespace arcade {

/// How a hit-reacting player throws its carried goods off (obstacle_hit_scatter.h).
struct ScatterSettings {
  std::string throwTag = "Can";   ///< only items of this tag fly off; the others stay on the stack
  float spread = 1.5f;            ///< x and z of the throw direction drawn from [-spread, spread]
  float lift = 1.f;               ///< y of the throw direction before normalising
  float minImpulse = 3.f;         ///< impulse magnitude drawn from [minImpulse, maxImpulse], N s
  float maxImpulse = 4.f;
  float freeScale = 1.881905f;    ///< local scale (all axes) of a thrown item: its free-standing size
  bool showHitEffect = true;      ///< create hitEffectPrefab at the contact point
  float knockback = 5.f;          ///< impulse pushing the player away from the vehicle, N s
  float colliderPause = 0.5f;     ///< scaled seconds the player's own collider stays off
};

/// Local rotation given to carried items of one tag.
struct ItemRotation {
  std::string tag;
  engine::Vector3 euler;  ///< degrees
};

/// What one member of the family sets of the shared rule; each member builds its own row in its own folder.
struct CarryStackSettings {
  std::vector<std::string> itemTags;         ///< tags picked up onto the item stack
  StackLayout layout = StackLayout::ColumnDown;
  std::vector<ItemRotation> rotations;       ///< local rotation per tag
  engine::Vector3 defaultEuler;              ///< local rotation of items of any other tag, degrees
  engine::Vector3 overshoot;                 ///< offset from the slot of the first 0.1 s tween
  bool poseWhenEmpty = false;                ///< the pose stays on with an empty stack (always looks loaded)
  bool poseOnStart = false;                  ///< the pose is switched on when the player starts
  int bandDivisor = 1;                       ///< presses and holds count at or below screen height / this
  float baseOffset = 0;                      ///< the agent's base offset, world units
  bool usesAgent = true;                     ///< steers a navigation-mesh agent (off: the member steers a body)
  float runningTimeScale = 1;                ///< time scale set when the player starts (a faster game: above 1)
  bool reactsToBus = false;                  ///< a "Bus" contact runs the hit (obstacle_hit_scatter.h)
  ScatterSettings scatter;
  kit::SlowMotionSettings slowMotion;        ///< of a hit; a faster game restores its own runningScale

  /// Whether `tag` is one of the item tags.
  bool IsItemTag(std::string_view tag) const;
  /// Local rotation of an item of `tag`.
  engine::Quaternion RotationFor(std::string_view tag) const;
};

class CarryStackPlayer : public engine::Component, protected kit::DragSteering::Member {
 public:
  static constexpr const char* kMissingBody = "Rigidbody component missing from this game object.";
  static constexpr const char* kMoneyTag = "Money";
  static constexpr const char* kWalkState = "Walk";
  static constexpr const char* kIdleState = "Idle";

  /// @name Fields (the table of the family; the item stack and its point are the member's own fields)
  ///@{
  float rotationSpeed = 10;                     ///< turning rate of the facing blend, per physics step fraction
  float moveSpeed = 10;                         ///< walking speed, world units per second
  engine::Ref<engine::Animator> playerAnimator;
  engine::Ref<engine::Rigidbody> rb;            ///< velocities cleared while steering
  engine::Ref<engine::NavMeshAgent> _agent;     ///< taken from this object when the player starts
  engine::Vector3 clickedScreenPosition;        ///< the anchor of the current drag, pixels
  engine::Vector3 lastDirection;                ///< last world walking direction; the facing on release
  engine::Ref<engine::Transform> moneyStackPoint;
  float verticalDecrease = 0.002f;              ///< step between two carried items in a column, world units
  float moneyVerticalDecrease = 0.01f;          ///< step between two carried money objects, world units
  std::vector<engine::Ref<engine::GameObject>> moneyStack;  ///< bottom first
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::AudioClip> pattyCollectSound;  ///< item pick-up sound (every member uses this name)
  engine::Ref<engine::AudioClip> moneyCollectSound;
  float lastCollectTime = 0;                    ///< game time of the last pick-up sound, seconds
  float pitch = 1;                              ///< current pick-up pitch
  int collectStreak = 0;                        ///< pick-ups in the current streak
  float screenPositionFollowThreshold = 1;      ///< carried for content; no step reads it
  float moveSpeedBase = 10;                     ///< carried for content; no step reads it
  float moveSpeedAddition = 1;                  ///< carried for content; no step reads it
  bool canMove = true;                          ///< carried for content; no step reads it
  ///@}

  /// @name Steering
  ///@{
  /// One frame of input handling (press, hold or release).
  void ManageControl();
  /// One steering step toward a normalised screen direction (x right, y up); zero stops the agent.
  virtual void MovePlayer(engine::Vector2 direction);
  ///@}

  /// @name Stacks
  ///@{
  /// Puts `item` on top of the item stack (ignored when it is already there).
  void StackItem(engine::GameObject* item);
  /// Puts `money` on top of the money stack (ignored when it is already there).
  void StackMoney(engine::GameObject* money);
  /// The carried items, bottom first (live list; stations edit it).
  virtual std::vector<engine::Ref<engine::GameObject>>& ItemStack() = 0;
  /// The parent of the carried items.
  virtual engine::Transform* ItemStackPoint() const = 0;
  /// Removes the topmost item tagged `tag` by RemoveAndSlide; nothing when there is none.
  void RemoveTopItemTagged(std::string_view tag);
  /// The topmost item tagged `tag`, or null.
  engine::GameObject* TopItemTagged(std::string_view tag);
  /// Takes the topmost item tagged `tag` out of the stack undestroyed: detached to the scene root (keeping its
  /// world pose) with its collider on again; the items above it are re-laid to their new slots in 0.2 s. Answers
  /// the item, or null when there is none.
  engine::GameObject* TakeTopItemTagged(std::string_view tag);
  /// Destroys the item at `index`, re-lays the items above it to (0, -i x verticalDecrease, 0) in 0.2 s and
  /// refreshes the pose when the stack is then empty. A bad index logs "Invalid index: ..." and changes nothing.
  void RemoveAndSlide(int index);
  /// Destroys the money object at `index` and re-lays the rest (logging each step); a bad index logs and returns.
  void RemoveAndSlideMoney(int index);
  /// Empties both lists (the objects stay where they are), applies the empty-stack pose and plays "Idle".
  void DropAllItemsAndMoney();
  /// After `delay` scaled seconds turns the item's collider on and its body non-kinematic, when it still exists.
  void ResetItemState(engine::GameObject* item, float delay);
  /// Local slot of item `index` in the member's layout.
  engine::Vector3 ItemSlot(int index) const;
  ///@}

  /// @name The family's operations under the names its members share
  ///@{
  /// Pose refresh after a station took items: "isHolding" while carrying, else the empty-stack pose and "Idle".
  void CheckCardStack() { RefreshPose(); }
  /// Removes the topmost item of the member's card tag by RemoveAndSlide (nothing when there is none).
  void RemoveCardFromStack() { RemoveTopItemTagged(CardTag()); }
  /// Removes the topmost "CookedPatty" by RemoveAndSlide.
  void RemoveCookedPattyFromStack() { RemoveTopItemTagged("CookedPatty"); }
  /// Empties both lists (the objects stay where they are), the empty-stack pose, "Idle".
  void DropAllPattyAndMoney() { DropAllItemsAndMoney(); }
  /// The carried money objects (live list).
  std::vector<engine::Ref<engine::GameObject>>& GetMoneyStack() { return moneyStack; }
  ///@}

  /// @name Pose and sound
  ///@{
  /// After a station or a hit changed the stack: "isHolding" on while it carries items, else the empty-stack pose
  /// and "Idle".
  void RefreshPose();
  /// Plays `clip` once at the pick-up streak pitch.
  void PlayCollectSound(engine::AudioClip* clip);
  ///@}

  /// The member's row of values (a static the member builds in its own folder; read every frame, so cheap).
  virtual const CarryStackSettings& Settings() const = 0;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  BOOST_DESCRIBE_CLASS(CarryStackPlayer, (engine::Component),
                       (rotationSpeed, moveSpeed, playerAnimator, rb, _agent, clickedScreenPosition, lastDirection,
                        moneyStackPoint, verticalDecrease, moneyVerticalDecrease, moneyStack, audioSource,
                        pattyCollectSound, moneyCollectSound, lastCollectTime, pitch, collectStreak,
                        screenPositionFollowThreshold, moveSpeedBase, moveSpeedAddition, canMove),
                       (), ())

 protected:
  /// @name Member hooks
  ///@{
  /// Contacts the member ignores altogether (a player aboard a boat, a knife's sliceable layers).
  virtual bool IgnoresContact(const engine::Collision& collision) const { return false; }
  /// The tag RemoveCardFromStack takes.
  virtual const char* CardTag() const { return "Patty"; }
  /// A "Bus" contact of a hit-reacting member.
  virtual void OnVehicleHit(const engine::Collision& collision) {}
  /// Runs after RefreshPose with the stack's count (a member's own log lines).
  virtual void OnPoseRefreshed(int count) {}
  ///@}

  /// @name DragSteering::Member (the agent steering of the navigation-mesh members)
  ///@{
  bool AcceptsPointer(const kit::DragSteering& rule, engine::Vector3 pointer, bool press) const override;
  void OnPress(engine::Vector3& anchor) override;
  void MoveBody(const kit::DragFrame& frame) override;
  void StopBody() override;
  void Face(engine::Vector3 direction) override;
  ///@}

  void PlayState(const char* state);
  void StopAgent();
  /// Applies the empty-stack pose of the member.
  void ApplyEmptyPose();

  // the steering rule, bound to clickedScreenPosition and lastDirection
  kit::DragSteering steering_{*this, clickedScreenPosition, lastDirection};

 private:
  engine::Routine ResetItemStateAfter(engine::Ref<engine::GameObject> item, float delay);
  /// Index of the topmost item tagged `tag`, or -1.
  int TopIndexTagged(std::string_view tag);
};

/// Index of `item` in `stack`, or -1.
int IndexOfItem(const std::vector<engine::Ref<engine::GameObject>>& stack, const engine::GameObject* item);
/// Drops the references to destroyed objects from `stack`.
void PruneDead(std::vector<engine::Ref<engine::GameObject>>& stack);
/// Turns off the object's collider and makes its body kinematic (a carried or stocked object).
void MakeCarried(engine::GameObject& object);

}  // namespace arcade
