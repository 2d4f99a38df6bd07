// The Bullet world's contacts: the pairs a step's manifolds and overlaps give, their order, and the dispatch of the
// enter, stay and exit callbacks to the components that listen (bookkeeping and stepping: physics_world.cpp).
#include <algorithm>
#include <cstring>
#include <exception>

#include "engine/content/registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics/detail/physics_world.h"

namespace engine::physics_detail {

namespace {

constexpr float kSupportNormalY = 0.5f;

enum class Hook { Enter, Stay, Exit };

// Whether any component of an object overrides a hook, so that objects nobody listens on cost no callback work.
std::uint8_t ListenMask(GameObject& go) {
  static constexpr std::uint32_t kBits[6] = {hook_bits::CollisionEnter, hook_bits::CollisionStay,
                                             hook_bits::CollisionExit,  hook_bits::TriggerEnter,
                                             hook_bits::TriggerStay,    hook_bits::TriggerExit};
  std::uint8_t mask = 0;
  for (const auto& c : go.components()) {
    if (!c) continue;
    const std::uint32_t hooks = Registry::HooksOf(*c);
    for (int h = 0; h < 6; ++h)
      if (hooks & kBits[h]) mask |= 1u << h;
  }
  return mask;
}

bool Listens(const ListenCache& cache, Hook hook, bool trigger) {
  return (cache.mask >> ((trigger ? 3 : 0) + static_cast<int>(hook))) & 1u;
}

// Whether a collider's contacts reach an OnCollisionEnter or OnCollisionStay (the hooks that read the points).
bool HearsContacts(const ColliderState& c) {
  constexpr std::uint8_t kPointHooks = (1u << static_cast<int>(Hook::Enter)) | (1u << static_cast<int>(Hook::Stay));
  return (c.listen.mask & kPointHooks) || (c.body && !c.onBodyObject && (c.body->listen.mask & kPointHooks));
}

// Brings the parts of a manifold the pair collection reads toward the cache: its header and its first points.
inline void PrefetchManifold(const btPersistentManifold* m) {
  // The point cache follows the 16-byte aligned type tag; the bodies and the point count follow the cache. A hint
  // to a wrong address costs nothing but the hint.
  const char* points = reinterpret_cast<const char*>(m) + 16;
  __builtin_prefetch(points + sizeof(btManifoldPoint) * MANIFOLD_CACHE_SIZE);
  __builtin_prefetch(points + sizeof(btManifoldPoint) * MANIFOLD_CACHE_SIZE + 16);
  for (std::size_t off = 0; off < sizeof(btManifoldPoint) * 2; off += 64) __builtin_prefetch(points + off);
}

}  // namespace

// Brings the cache up to the object's components; cheap when the component list has not changed.
void RefreshListen(GameObject& go, ListenCache& cache) {
  const auto& comps = go.components();
  const Component* last = comps.empty() ? nullptr : comps.back().get();
  const std::type_info* lastType = last ? &typeid(*last) : nullptr;
  if (cache.data != comps.data() || cache.size != comps.size() || cache.last != last || cache.lastType != lastType) {
    cache.data = comps.data();
    cache.size = comps.size();
    cache.last = last;
    cache.lastType = lastType;
    cache.mask = ListenMask(go);
  }
}

// ---------------------------------------------------------------------------------------------------------------
// Contacts

ColliderState* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) const {
  auto* p = o ? static_cast<PhysObject*>(o->getUserPointer()) : nullptr;
  if (!p) return nullptr;
  if (p->kind == PhysObject::Kind::Collider) return static_cast<ColliderState*>(p);
  auto* b = static_cast<BodyState*>(p);
  if (b->children.empty()) return nullptr;
  if (!b->useCompound) return b->children[0];
  if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) return nullptr;
  return b->children[childIndex];
}

void PhysicsWorld::CollectPairs() {
  pairs_.clear();
  points_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  constexpr int kAhead = 4;  // manifolds are scattered in memory: fetch the ones coming up early
  for (int m = 0; m < std::min(kAhead, manifolds); ++m) PrefetchManifold(dispatcher_->getManifoldByIndexInternal(m));
  for (int m = 0; m < manifolds; ++m) {
    btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(m);
    if (m + kAhead < manifolds) PrefetchManifold(dispatcher_->getManifoldByIndexInternal(m + kAhead));
    const int count = manifold->getNumContacts();
    if (count == 0) continue;
    auto* p0 = static_cast<PhysObject*>(manifold->getBody0()->getUserPointer());
    auto* p1 = static_cast<PhysObject*>(manifold->getBody1()->getUserPointer());
    if (!p0 || !p1) continue;
    const bool trigger = p0->trigger || p1->trigger;
    const float limit = trigger ? kTouchSlop : kContactOffset;
    ColliderState* single0 = ColliderOf(manifold->getBody0(), -1);
    ColliderState* single1 = ColliderOf(manifold->getBody1(), -1);
    const bool compound0 = p0->kind == PhysObject::Kind::Body && static_cast<BodyState*>(p0)->useCompound;
    const bool compound1 = p1->kind == PhysObject::Kind::Body && static_cast<BodyState*>(p1)->useCompound;
    if (!compound0 && !compound1) {
      // One collider on each side: check the pair once, then take its touching points.
      ColliderState* c0 = single0;
      ColliderState* c1 = single1;
      if (!c0 || !c1 || c0 == c1 || c0->parked || c1->parked) continue;
      if (c0->owner && c0->owner == c1->owner) continue;
      const bool isTrigger = c0->trigger || c1->trigger;
      if (isTrigger ? (!c0->owner && !c1->owner) : (c0->motion != Motion::Dynamic && c1->motion != Motion::Dynamic))
        continue;
      if (!((layerCollides[c0->appliedLayer & 31] >> (c1->appliedLayer & 31)) & 1u)) continue;
      const bool flip = c0->serial > c1->serial;
      const std::uint32_t first = static_cast<std::uint32_t>(points_.size());
      BodyState* b0 = !isTrigger && c0->body && c0->body->motion == Motion::Dynamic ? c0->body : nullptr;
      BodyState* b1 = !isTrigger && c1->body && c1->body->motion == Motion::Dynamic ? c1->body : nullptr;
      // Points are copied only for a side that hears Enter or Stay; the support test reads them in place.
      const bool keep = !isTrigger && (HearsContacts(*c0) || HearsContacts(*c1));
      std::uint32_t touching = 0;
      for (int k = 0; k < count; ++k) {
        const btManifoldPoint& pt = manifold->getContactPoint(k);
        if (pt.getDistance() >= limit) continue;
        ++touching;
        if (isTrigger) continue;
        if (b0 && pt.m_normalWorldOnB.y() > kSupportNormalY) b0->supported = true;
        if (b1 && -pt.m_normalWorldOnB.y() > kSupportNormalY) b1->supported = true;
        if (!keep) continue;
        PointRec& pr = points_.emplace_back();
        pr.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
        pr.normalOnB = flip ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
        pr.separation = pt.getDistance();
        pr.impulse = pt.getAppliedImpulse();
      }
      if (touching == 0) continue;
      const std::uint32_t n = static_cast<std::uint32_t>(points_.size()) - first;
      const ColliderState* a = flip ? c1 : c0;
      const ColliderState* b = flip ? c0 : c1;
      pairs_.push_back({(std::uint64_t(a->serial) << 32) | b->serial, a->slot, b->slot, first, n, isTrigger, keep});
      continue;
    }
    std::size_t firstPair = pairs_.size();
    for (int k = 0; k < count; ++k) {
      const btManifoldPoint& pt = manifold->getContactPoint(k);
      if (pt.getDistance() >= limit) continue;
      ColliderState* c0 = compound0 ? ColliderOf(manifold->getBody0(), pt.m_index0) : single0;
      ColliderState* c1 = compound1 ? ColliderOf(manifold->getBody1(), pt.m_index1) : single1;
      if (!c0 || !c1 || c0 == c1 || c0->parked || c1->parked) continue;
      if (c0->owner && c0->owner == c1->owner) continue;
      if (c0->trigger || c1->trigger) {
        if (!c0->owner && !c1->owner) continue;
      } else if (c0->motion != Motion::Dynamic && c1->motion != Motion::Dynamic) {
        continue;
      }
      if (!((layerCollides[c0->appliedLayer & 31] >> (c1->appliedLayer & 31)) & 1u)) continue;
      // Same collider pair as the last one of this manifold: extend it.
      PairRec* rec = nullptr;
      for (std::size_t q = firstPair; q < pairs_.size(); ++q) {
        PairRec& r = pairs_[q];
        if ((r.slotA == c0->slot && r.slotB == c1->slot) || (r.slotA == c1->slot && r.slotB == c0->slot)) {
          if (r.firstPoint + r.pointCount == points_.size()) rec = &r;
          break;
        }
      }
      const bool flip = c0->serial > c1->serial;
      if (!rec) {
        PairRec r;
        const ColliderState* a = flip ? c1 : c0;
        const ColliderState* b = flip ? c0 : c1;
        r.key = (std::uint64_t(a->serial) << 32) | b->serial;
        r.slotA = a->slot;
        r.slotB = b->slot;
        r.firstPoint = static_cast<std::uint32_t>(points_.size());
        r.pointCount = 0;
        r.trigger = c0->trigger || c1->trigger;
        r.points = true;
        pairs_.push_back(r);
        rec = &pairs_.back();
      }
      PointRec pr;
      pr.point = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
      // Stored as pointing from the pair's B toward its A.
      pr.normalOnB = flip ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
      pr.separation = pt.getDistance();
      pr.impulse = pt.getAppliedImpulse();
      points_.push_back(pr);
      rec->pointCount++;
      if (!rec->trigger) {
        // Normal toward body 0 is m_normalWorldOnB.
        if (c0->body && c0->body->motion == Motion::Dynamic && pt.m_normalWorldOnB.y() > kSupportNormalY)
          c0->body->supported = true;
        if (c1->body && c1->body->motion == Motion::Dynamic && -pt.m_normalWorldOnB.y() > kSupportNormalY)
          c1->body->supported = true;
      }
    }
  }
  SortPairs();
}

// Orders the pairs by key, those of one key in the order they were found (their points' order): a stable radix
// sort over the bytes the serials use, as a step finds thousands of pairs.
void PhysicsWorld::SortPairs() {
  const std::size_t n = pairs_.size();
  if (n < 2) return;
  std::uint32_t top = 0;
  for (const PairRec& r : pairs_) top |= static_cast<std::uint32_t>(r.key >> 32) | static_cast<std::uint32_t>(r.key);
  pairScratch_.resize(n);
  for (int word = 0; word < 64; word += 32) {
    for (int shift = 0; shift < 32 && (top >> shift) != 0; shift += 8) {
      const int at = word + shift;
      std::uint32_t start[257] = {};
      for (const PairRec& r : pairs_) ++start[((r.key >> at) & 0xffu) + 1];
      if (start[((pairs_[0].key >> at) & 0xffu) + 1] == n) continue;  // one digit for all: nothing moves
      for (int d = 0; d < 256; ++d) start[d + 1] += start[d];
      for (const PairRec& r : pairs_) pairScratch_[start[(r.key >> at) & 0xffu]++] = r;
      pairs_.swap(pairScratch_);
    }
  }
}

void PhysicsWorld::Dispatch() {
  dispatching_ = true;
  next_.clear();
  struct Side {
    std::uint32_t slot, serial;
  };
  // A collider still taking part: registered, not parked, neither it nor its body waiting for destroy.
  auto fetch = [this](Side s) -> ColliderState* {
    if (s.slot >= slots_.size()) return nullptr;
    const Slot& slot = slots_[s.slot];
    ColliderState* c = slot.state;
    if (!c || slot.serial != s.serial || c->parked) return nullptr;
    if (c->collider->gameObject().IsPendingDestroy()) return nullptr;
    if (c->body && c->body->rigidbody->gameObject().IsPendingDestroy()) return nullptr;
    return c;
  };
  // Calls `call(component)` on every component of self's object and of its body's object. Everything is fetched
  // again before each call: a callback may disable, destroy or re-parent anything.
  auto deliver = [&](Side self, Side other, auto&& call) {
    ColliderState* s = fetch(self);
    if (!s || !fetch(other)) return;
    GameObject* targets[2] = {&s->collider->gameObject(), s->body ? &s->body->rigidbody->gameObject() : nullptr};
    if (targets[1] == targets[0]) targets[1] = nullptr;
    for (GameObject* target : targets) {
      if (!target || !fetch(self) || !fetch(other) || !target->activeInHierarchy()) continue;
      for (std::size_t i = 0;; ++i) {
        ColliderState* o = fetch(other);
        if (!fetch(self) || !o) return;
        const auto& comps = target->components();
        if (i >= comps.size()) break;
        if (Component* c = comps[i].get()) call(*c, *o);
      }
    }
  };
  auto buildCollision = [&](Hook hook, ColliderState& self, ColliderState& other, std::size_t first,
                            std::size_t last, bool selfIsA) {
    Collision& col = collision_;
    col.collider = other.collider;
    col.rigidbody = other.body ? other.body->rigidbody : nullptr;
    col.gameObject = other.body ? &other.body->rigidbody->gameObject() : &other.collider->gameObject();
    col.transform = &col.gameObject->transform();
    btVector3 vs = self.body ? self.body->preVelocity : btVector3(0, 0, 0);
    btVector3 vo = other.body ? other.body->preVelocity : btVector3(0, 0, 0);
    col.relativeVelocity = FromBt(vs - vo);
    col.contacts.clear();
    btVector3 impulse(0, 0, 0);
    if (hook != Hook::Exit) {
      for (std::size_t g = first; g < last; ++g) {
        const PairRec& r = pairs_[g];
        for (std::uint32_t k = 0; k < r.pointCount; ++k) {
          const PointRec& p = points_[r.firstPoint + k];
          btVector3 n = selfIsA ? p.normalOnB : -p.normalOnB;
          col.contacts.push_back({FromBt(p.point), FromBt(n), self.collider, other.collider, p.separation});
          impulse += n * p.impulse;
        }
      }
    }
    col.impulse = FromBt(impulse);
  };
  // The masks were refreshed by the sync before this step: a component added during this dispatch listens from
  // the next step on.
  auto listening = [&](ColliderState& s, Hook hook, bool isTrigger) {
    if (Listens(s.listen, hook, isTrigger)) return true;
    return s.body && !s.onBodyObject && Listens(s.body->listen, hook, isTrigger);
  };
  auto contact = [&](Hook hook, Side self, Side other, std::size_t first, std::size_t last, bool selfIsA) {
    ColliderState* s = fetch(self);
    ColliderState* o = fetch(other);
    if (!s || !o || !listening(*s, hook, false)) return;
    // Points were left in Bullet when nobody heard this pair as the step ended; one who started listening during
    // this dispatch hears from the next step on.
    for (std::size_t g = first; g < last; ++g)
      if (!pairs_[g].points) return;
    buildCollision(hook, *s, *o, first, last, selfIsA);
    const Collision& col = collision_;
    deliver(self, other, [&](Component& c, ColliderState&) {
      switch (hook) {
        case Hook::Enter: Guarded("OnCollisionEnter", c, [&] { c.OnCollisionEnter(col); }); break;
        case Hook::Stay: Guarded("OnCollisionStay", c, [&] { c.OnCollisionStay(col); }); break;
        case Hook::Exit: Guarded("OnCollisionExit", c, [&] { c.OnCollisionExit(col); }); break;
      }
    });
  };
  auto trigger = [&](Hook hook, Side self, Side other) {
    ColliderState* s = fetch(self);
    if (!s || !listening(*s, hook, true)) return;
    deliver(self, other, [&](Component& c, ColliderState& o) {
      Collider& oc = *o.collider;
      switch (hook) {
        case Hook::Enter: Guarded("OnTriggerEnter", c, [&] { c.OnTriggerEnter(oc); }); break;
        case Hook::Stay: Guarded("OnTriggerStay", c, [&] { c.OnTriggerStay(oc); }); break;
        case Hook::Exit: Guarded("OnTriggerExit", c, [&] { c.OnTriggerExit(oc); }); break;
      }
    });
  };
  // Both sides of one pair, the lower serial first. Answers whether the pair is still alive to be kept.
  auto fire = [&](Hook hook, std::uint64_t key, std::uint32_t slotA, std::uint32_t slotB, bool isTrigger,
                  std::size_t first, std::size_t last) {
    Side a{slotA, static_cast<std::uint32_t>(key >> 32)};
    Side b{slotB, static_cast<std::uint32_t>(key & 0xffffffffu)};
    ColliderState* sa = fetch(a);
    ColliderState* sb = fetch(b);
    if (!sa || !sb) return false;
    // Nobody on either side hears this hook: no callback runs, so nothing can change and the pair simply lives on.
    if (!listening(*sa, hook, isTrigger) && !listening(*sb, hook, isTrigger)) return true;
    if (isTrigger) {
      trigger(hook, a, b);
      trigger(hook, b, a);
    } else {
      contact(hook, a, b, first, last, true);
      contact(hook, b, a, first, last, false);
    }
    return fetch(a) && fetch(b);
  };

  std::size_t i = 0, k = 0;
  const std::size_t n = pairs_.size();
  while (i < n || k < prev_.size()) {
    std::size_t groupEnd = i;
    if (i < n)
      while (groupEnd < n && pairs_[groupEnd].key == pairs_[i].key) ++groupEnd;
    if (i < n && (k >= prev_.size() || pairs_[i].key < prev_[k].key)) {
      const PairRec r = pairs_[i];
      if (fire(Hook::Enter, r.key, r.slotA, r.slotB, r.trigger, i, groupEnd))
        next_.push_back({r.key, r.slotA, r.slotB, r.trigger});
      i = groupEnd;
    } else if (i >= n || prev_[k].key < pairs_[i].key) {
      const PrevPair p = prev_[k];
      fire(Hook::Exit, p.key, p.slotA, p.slotB, p.trigger, 0, 0);
      ++k;
    } else {
      const PairRec r = pairs_[i];
      const bool same = prev_[k].trigger == r.trigger;
      if (fire(same ? Hook::Stay : Hook::Enter, r.key, r.slotA, r.slotB, r.trigger, i, groupEnd))
        next_.push_back({r.key, r.slotA, r.slotB, r.trigger});
      i = groupEnd;
      ++k;
    }
  }
  prev_.swap(next_);
  dispatching_ = false;
  if (!deadSlots_.empty()) {
    std::vector<std::uint32_t> dead;
    dead.swap(deadSlots_);
    for (std::uint32_t s : dead) {
      PurgePairs(s);
      FreeSlot(s);
    }
  }
}

}  // namespace engine::physics_detail
