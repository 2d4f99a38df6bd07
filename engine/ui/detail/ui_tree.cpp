/*
 * Turns the live canvases into one flat list of graphics, ordered from first drawn to last.
 * CollectNodes settles the layout first, because the walk copies world corners into the nodes. It
 * then opens a group for each enabled root canvas and walks its tree depth first, parents before
 * children. Sorting the groups, not the nodes, keeps that tree order inside each group.
 */
#include "engine/ui/detail/ui_tree.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui_detail {

namespace {

struct Group {
  int bucket = 0;
  int sortingOrder = 0;
  int seq = 0;
  std::vector<UiNode> nodes;
};

struct GroupState {
  float alpha = 1;
  bool blocks = true;
};

// Lower buckets come earlier in the list, so overlay canvases end up after camera ones whatever
// their sortingOrder.
int Bucket(RenderMode m) {
  switch (m) {
    case RenderMode::WorldSpace:
      return 0;
    case RenderMode::ScreenSpaceCamera:
      return 1;
    case RenderMode::ScreenSpaceOverlay:
      return 2;
  }
  return 2;
}

class Walker {
 public:
  std::vector<Group> groups;

  // `group` and `state` are passed by value, so a change made here reaches this object's subtree
  // but not its siblings.
  void Walk(const GameObject& obj, Canvas* root, std::size_t group, GroupState state) {
    if (!obj.activeSelf()) return;
    if (Canvas* own = obj.GetComponent<Canvas>(); own && own != root) {
      if (!own->enabled()) return;
      if (own->overrideSorting) {
        // The bucket comes from the enclosing group, not from the nested canvas's renderMode:
        // order 5 under an overlay root sorts as (2, 5). Groups are held by index because
        // push_back may move them.
        groups.push_back({groups[group].bucket, own->sortingOrder, static_cast<int>(groups.size()), {}});
        group = groups.size() - 1;
      }
    }
    for (CanvasGroup* g : obj.GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      // Drops what was gathered so far: with 0.5 above and 0.8 here, alpha becomes 0.8 instead of
      // 0.4.
      if (g->ignoreParentGroups) state = GroupState{};
      state.alpha *= g->alpha;
      state.blocks = state.blocks && g->blocksRaycasts;
    }
    for (Graphic* g : obj.GetComponents<Graphic>()) {
      if (!g->enabled()) continue;
      RectTransform* rt = g->rectTransform();
      if (!rt) continue;
      UiNode n;
      n.graphic = g;
      n.canvas = root;
      rt->GetWorldCorners(n.corners);
      n.worldSpace = !root->isScreenSpace();
      n.alpha = state.alpha;
      n.blocksRaycasts = state.blocks;
      n.sortingOrder = groups[group].sortingOrder;
      groups[group].nodes.push_back(n);
    }
    const std::vector<Transform*> children = obj.transform().children();
    for (Transform* child : children) Walk(child->gameObject(), root, group, state);
  }
};

}  // namespace

void SettleLayout(int screenWidth, int screenHeight) {
  // This runs twice a frame (input, and the end of the frame); the searches by type cost the canvases and rects
  // alone, not the scene.
  const std::vector<Canvas*> canvases = FindObjectsOfType<Canvas>();
  const std::vector<RectTransform*> rects = FindObjectsOfType<RectTransform>();
  for (Canvas* c : canvases)
    if (c->isRootCanvas()) c->ApplyScreenLayout(screenWidth, screenHeight);
  for (RectTransform* r : rects) r->Settle();
}

std::vector<UiNode> CollectNodes(int screenWidth, int screenHeight) {
  SettleLayout(screenWidth, screenHeight);
  Walker w;
  for (Canvas* c : FindObjectsOfType<Canvas>()) {
    if (!c->isRootCanvas() || !c->enabled()) continue;
    w.groups.push_back({Bucket(c->renderMode), c->sortingOrder, static_cast<int>(w.groups.size()), {}});
    w.Walk(c->gameObject(), c, w.groups.size() - 1, GroupState{});
  }
  std::stable_sort(w.groups.begin(), w.groups.end(), [](const Group& a, const Group& b) {
    if (a.bucket != b.bucket) return a.bucket < b.bucket;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // On equal order the group opened first stays first, so a nested canvas follows its root's
    // group.
    return a.seq < b.seq;
  });
  std::vector<UiNode> out;
  for (auto& g : w.groups) out.insert(out.end(), g.nodes.begin(), g.nodes.end());
  return out;
}

}  // namespace engine::ui_detail
