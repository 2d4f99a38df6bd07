/*
 * Makes at most one cut per physics step: FixedUpdate picks the target and Slice splits it. No
 * state is kept between steps, so a target that cannot be cut is tried again each step the blade
 * line meets it.
 */
#include "games/arcade/knife/slice_object.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_slicer.h"
#include "games/arcade/knife/blade_cut.h"

namespace knife {

ENGINE_REGISTER_COMPONENT(sliceObject)

void sliceObject::FixedUpdate() {
  if (!startSlicePoint || !endSlicePoint) return;
  engine::RaycastHit hit;
  if (!engine::Physics::Linecast(startSlicePoint->position(), endSlicePoint->position(), hit, sliceableLayer)) return;
  Slice(hit.rigidbody ? hit.rigidbody->gameObject() : hit.collider->gameObject());
}

void sliceObject::Slice(engine::GameObject& target) {
  // Without an estimator the velocity is zero, which makes BladeNormal return a zero normal.
  const engine::Vector3 v = velocityEstimator ? velocityEstimator->GetVelocityEstimate() : engine::Vector3::zero();
  const engine::Vector3 e = endSlicePoint->position();
  auto cut = engine::MeshSlicer::Slice(target, e, BladeNormal(startSlicePoint->position(), e, v));
  if (!cut) return;
  for (engine::GameObject* hull : {cut->CreateUpperHull(target, croosSectionMaterial.get()),
                                   cut->CreateLowerHull(target, croosSectionMaterial.get())})
    SetUpHullBody(*hull, cutForce, kHullRadius);
  // The target goes last because both hulls are built from it.
  engine::Destroy(&target);
}

}  // namespace knife
