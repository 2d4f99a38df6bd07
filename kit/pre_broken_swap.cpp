/*
 * Stateless helpers that turn an intact prop into pushed pieces; the caller picks the steps and
 * their order. The object returned by ShowPrepared or ShowCopy is what goes on to Explode or
 * PushEach, and both find their bodies through PieceBodies. ShowCopy may return null while the
 * pushes take a reference, so its result has to be tested first.
 */
#include "kit/pre_broken_swap.h"

#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"

namespace kit {

using namespace engine;

void PreBrokenSwap::Hide(GameObject& intact) { intact.SetActive(false); }

void PreBrokenSwap::SwitchOff(GameObject& intact, bool withChildren) {
  if (withChildren) {
    // Inactive children are left alone: a prepared broken version waits among them.
    for (Renderer* r : intact.GetComponentsInChildren<Renderer>()) r->set_enabled(false);
    for (Collider* c : intact.GetComponentsInChildren<Collider>()) c->set_enabled(false);
    return;
  }
  for (Renderer* r : intact.GetComponents<Renderer>()) r->set_enabled(false);
  for (Collider* c : intact.GetComponents<Collider>()) c->set_enabled(false);
}

void PreBrokenSwap::Remove(GameObject& intact) { Destroy(&intact); }

GameObject& PreBrokenSwap::ShowPrepared(GameObject& broken, bool detach) {
  broken.SetActive(true);
  // Detaching frees the broken version from what happens next to its parent, such as Hide or
  // Remove on an intact object that held it.
  if (detach) broken.transform().SetParent(nullptr, true);
  return broken;
}

GameObject* PreBrokenSwap::ShowCopy(const GameObject* brokenTemplate, Vector3 position, Quaternion rotation) {
  if (!brokenTemplate) {
    Log::Error("PreBrokenSwap: the broken version is not set");
    return nullptr;
  }
  return Instantiate(*brokenTemplate, position, rotation);
}

// With a body on the broken object, one on each of two children and one on a grandchild, all
// active, AllBodies gives 4, DirectChildren 2 and OwnBody 1. The AllBodies search skips inactive
// children, so show the broken version before asking for its pieces.
std::vector<Rigidbody*> PreBrokenSwap::PieceBodies(GameObject& broken, Pieces which) {
  switch (which) {
    case Pieces::AllBodies: return broken.GetComponentsInChildren<Rigidbody>();
    case Pieces::DirectChildren: {
      std::vector<Rigidbody*> out;
      for (Transform* child : broken.transform().children())
        if (Rigidbody* rb = child->gameObject().GetComponent<Rigidbody>()) out.push_back(rb);
      return out;
    }
    case Pieces::OwnBody: {
      Rigidbody* rb = broken.GetComponent<Rigidbody>();
      // A missing body gives an empty list, so the push loops simply do nothing.
      return rb ? std::vector<Rigidbody*>{rb} : std::vector<Rigidbody*>{};
    }
  }
  return {};
}

void PreBrokenSwap::Explode(GameObject& broken, Pieces which, float force, Vector3 centre, float radius,
                            float upwardsModifier, ForceMode mode) {
  for (Rigidbody* rb : PieceBodies(broken, which)) rb->AddExplosionForce(force, centre, radius, upwardsModifier, mode);
}

void PreBrokenSwap::PushEach(GameObject& broken, Pieces which, const std::function<Vector3(Rigidbody&)>& impulse) {
  for (Rigidbody* rb : PieceBodies(broken, which)) rb->AddForce(impulse(*rb), ForceMode::Impulse);
}

}  // namespace kit
