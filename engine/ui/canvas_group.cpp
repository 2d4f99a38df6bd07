/*
 * Folds the enabled canvas groups on an object and its ancestors into one state: alphas multiply,
 * while a single false is enough to clear interactable or blocksRaycasts.
 */
#include "engine/ui/canvas_group.h"

#include "engine/content/registry.h"
#include "engine/core/game_object.h"

namespace engine {

CanvasGroupState CanvasGroupState::Of(const GameObject& obj) {
  CanvasGroupState s;
  for (const Transform* t = &obj.transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      s.alpha *= g->alpha;
      s.interactable = s.interactable && g->interactable;
      s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
      stop = stop || g->ignoreParentGroups;
    }
    // Tested after the inner loop, so other groups on the same object still count.
    if (stop) break;
  }
  return s;
}

ENGINE_REGISTER_COMPONENT(CanvasGroup)

}  // namespace engine
