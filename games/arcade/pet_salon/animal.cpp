/*
 * Keeps a pet's dirt list in step with the patches destroyed, and raises isShowerComplete, which
 * the shower and the register both read, once the list is empty.
 */
#include "games/arcade/pet_salon/animal.h"

#include <algorithm>

#include "engine/core/log.h"

namespace pet_salon {

void Animal::RemoveDirt(engine::GameObject* dirt) {
  const auto it = std::find_if(dirtList.begin(), dirtList.end(),
                               [dirt](const engine::Ref<engine::GameObject>& d) { return d.get() == dirt; });
  // A null `dirt` would match an emptied Ref in the list, so it is refused even when found.
  if (!dirt || it == dirtList.end()) return;
  dirtList.erase(it);
  engine::Destroy(dirt);
  if (dirtList.empty()) ShowerComplete();
}

void Animal::ShowerComplete() {
  isShowerComplete = true;
  engine::Log::Info(kShowerComplete);
}

void Dirt::Start() { parentAnimal = GetComponentInParent<Animal>(); }

ENGINE_REGISTER_COMPONENT(Animal)
ENGINE_REGISTER_COMPONENT(Dirt)

}  // namespace pet_salon
