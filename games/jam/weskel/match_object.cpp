/*
 * Stores position and scale at start, which the manager later uses as the place to fall back to
 * and the base size for the squash.
 */
#include "games/jam/weskel/match_object.h"

#include "engine/core/game_object.h"
#include "games/jam/weskel/match_manager.h"

namespace weskel {

void MatchObject::Start() {
  originalPosition = transform().position();
  originalScale = transform().localScale();
  matchManager = engine::FindObjectOfType<MatchManager>();
  col = GetComponent<engine::Collider>();
}

void MatchObject::OnMouseDown() {
  if (isInteractable && matchManager) matchManager->OnMatchObjectTapped(*this);
}

ENGINE_REGISTER_COMPONENT(MatchObject)

}  // namespace weskel
