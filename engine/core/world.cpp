#include "engine/core/world.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/game_object.h"
#include "engine/core/detail/core.h"
#include "engine/core/detail/access.h"
#include "engine/core/detail/world_dispatch.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace engine {

using core_internal::Guarded;

struct detail::WorldState {
  std::vector<std::unique_ptr<GameObject>> objects;    // scene and kept objects; null holes until compaction
  std::vector<std::unique_ptr<GameObject>> templates;  // outside the scene, never get hooks
  std::vector<Component*> comps;                       // components of `objects`; null holes until compaction
  // Per tick loop (Update, FixedUpdate, LateUpdate): the indices into comps, in comps order, of the components
  // whose type overrides that hook; the others are never visited.
  std::vector<std::uint32_t> ticking[3];
  std::vector<GameObject*> constructing;
  std::vector<Ref<Component>> startQueue;
  struct Timed {
    Ref<Object> obj;
    std::int64_t due;
  };
  std::vector<Timed> timed;
  std::vector<Ref<Object>> pending;
  std::unordered_set<const GameObject*> persistent;
  std::vector<std::function<void()>> resetHandlers;
  bool holes = false;
};

World& World::Get() {
  // Never destroyed: objects outliving main would otherwise die after the module states their components use.
  static World* w = new World();
  return *w;
}

World::World() : impl_(std::make_unique<Impl>()) {}
World::~World() = default;

void World::AddResetHandler(std::function<void()> fn) { Get().impl_->resetHandlers.push_back(std::move(fn)); }

void World::Guard(const char* where, const std::function<void()>& fn) { Guarded(where, nullptr, fn); }

namespace {

void Awaken(Component* c);

void EnableHook(Component* c, detail::WorldState& impl);

}  // namespace

using CI = detail::ComponentAccess;
using GI = detail::GameObjectAccess;

namespace {

bool Live(const GameObject* g) { return g && !GI::inConstruction(const_cast<GameObject*>(g)) && !GI::isTemplate(const_cast<GameObject*>(g)); }

void EnableHook(Component* c, detail::WorldState& impl) {
  if (CI::enabledCalled(c) || CI::destroyed(c)) return;
  CI::enabledCalled(c) = true;
  Guarded("OnEnable", c, [&] { c->OnEnable(); });
  if (!CI::started(c)) impl.startQueue.emplace_back(c);
}

void DisableHook(Component* c) {
  if (!CI::enabledCalled(c)) return;
  CI::enabledCalled(c) = false;
  Guarded("OnDisable", c, [&] { c->OnDisable(); });
}

void Awaken(Component* c) {
  if (CI::awoken(c) || CI::destroyed(c)) return;
  CI::awoken(c) = true;
  Guarded("Awake", c, [&] { c->Awake(); });
  GameObject& go = c->gameObject();
  if (CI::enabled(c) && go.activeInHierarchy() && !CI::destroyed(c)) EnableHook(c, detail::WorldDispatch::state());
}

// The object just became active in the hierarchy: wake or enable its components, then its children's.
void ActivateNode(GameObject* go, detail::WorldState& impl) {
  if (!Live(go) || !go->activeSelf()) return;
  GI::everActive(go) = true;
  auto& comps = GI::components(go);
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!go->activeInHierarchy()) return;  // a hook deactivated it again
    if (dynamic_cast<Transform*>(c)) continue;
    if (!CI::awoken(c))
      Awaken(c);
    else if (CI::enabled(c))
      EnableHook(c, impl);
  }
  auto children = go->transform().children();
  for (Transform* t : children) ActivateNode(&t->gameObject(), impl);
}

void StopRoutinesOf(Component* c) { c->StopAllRoutines(); }

// The object stopped being active in the hierarchy (root of the change, or a child that was itself active).
void DeactivateNode(GameObject* go, bool root) {
  if (!Live(go)) return;
  if (!root && !go->activeSelf()) return;
  auto& comps = GI::components(go);
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    DisableHook(c);
    StopRoutinesOf(c);
  }
  auto children = go->transform().children();
  for (Transform* t : children) DeactivateNode(&t->gameObject(), false);
}

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* t : go->transform().children()) CollectSubtree(&t->gameObject(), out);
}

// The tick loops in the order of WorldState::ticking, with their bits.
enum Tick { kUpdate, kFixedUpdate, kLateUpdate };
constexpr std::uint8_t kTickBit[3] = {detail::tick_bits::Update, detail::tick_bits::FixedUpdate,
                                      detail::tick_bits::LateUpdate};

detail::TickReader& tickReader() {
  static detail::TickReader reader = nullptr;
  return reader;
}

// Called before `c` joins comps, so its index is comps.size().
void AddTicking(detail::WorldState& impl, const Component& c) {
  const std::uint8_t ticks = tickReader() ? tickReader()(c) : detail::tick_bits::All;
  const auto index = static_cast<std::uint32_t>(impl.comps.size());
  for (int t = 0; t < 3; ++t)
    if (ticks & kTickBit[t]) impl.ticking[t].push_back(index);
}

// Called before comps drops its holes: the tick lists drop theirs and follow the new indices, keeping their order.
void CompactTicking(detail::WorldState& impl) {
  constexpr std::uint32_t kGone = ~0u;
  std::vector<std::uint32_t> moved(impl.comps.size(), kGone);
  std::uint32_t next = 0;
  for (std::size_t i = 0; i < impl.comps.size(); ++i)
    if (impl.comps[i]) moved[i] = next++;
  for (auto& list : impl.ticking) {
    std::size_t kept = 0;
    for (std::uint32_t index : list)
      if (index < moved.size() && moved[index] != kGone) list[kept++] = moved[index];
    list.resize(kept);
  }
}

void MarkPendingSubtree(GameObject* go) {
  GI::pending(go) = true;
  for (auto& c : GI::components(go)) CI::destroyed(c.get()) = true;
  for (Transform* t : go->transform().children()) MarkPendingSubtree(&t->gameObject());
}

}  // namespace

void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
  if (constructionDepth_ <= 0) return;
  if (--constructionDepth_ > 0) return;
  auto made = std::move(impl_->constructing);
  impl_->constructing.clear();
  for (GameObject* g : made) GI::inConstruction(g) = false;
  std::vector<Ref<GameObject>> refs(made.begin(), made.end());
  for (auto& r : refs) {
    GameObject* g = r.get();
    if (!g || GI::pending(g) || GI::isTemplate(g)) continue;
    if (!g->activeInHierarchy()) continue;
    GI::everActive(g) = true;
    auto& comps = GI::components(g);
    for (std::size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (dynamic_cast<Transform*>(c)) continue;
      if (!g->activeInHierarchy()) break;
      if (!CI::awoken(c)) Awaken(c);
    }
  }
}

GameObject* World::CreateObject(std::string name, Transform* parent, bool isTemplate) {
  GameObject* go = GI::New();
  go->set_name(std::move(name));
  bool tmpl = isTemplate || (parent && GI::isTemplate(&parent->gameObject()));
  GI::isTemplate(go) = tmpl;
  auto t = std::make_unique<Transform>();
  Transform* tr = t.get();
  CI::owner(tr) = go;
  CI::awoken(tr) = true;
  GI::transform(go) = tr;
  GI::components(go).push_back(std::move(t));
  GI::scene(go) = tmpl ? nullptr : &SceneManager::GetActiveScene();
  if (tmpl) {
    impl_->templates.emplace_back(go);
  } else {
    GI::index(go) = static_cast<int>(impl_->objects.size());
    impl_->objects.emplace_back(go);
    CI::index(tr) = static_cast<int>(impl_->comps.size());
    impl_->comps.push_back(tr);
  }
  if (parent) tr->SetParent(parent, false);
  if (constructing()) {
    GI::inConstruction(go) = true;
    impl_->constructing.push_back(go);
  } else if (!tmpl && go->activeInHierarchy()) {
    GI::everActive(go) = true;
  }
  return go;
}

void World::AddComponentTo(GameObject& go, Component* c) {
  CI::owner(c) = &go;
  if (GI::isTemplate(&go)) return;
  CI::index(c) = static_cast<int>(impl_->comps.size());
  AddTicking(*impl_, *c);
  impl_->comps.push_back(c);
  if (GI::inConstruction(&go) || GI::pending(&go)) return;
  if (go.activeInHierarchy()) Awaken(c);
}

void World::OnActiveChanged(GameObject& go, bool wasActive) {
  bool now = go.activeInHierarchy();
  if (now == wasActive || !Live(&go)) return;
  if (now)
    ActivateNode(&go, *impl_);
  else
    DeactivateNode(&go, true);
}

void World::OnComponentEnabledChanged(Component& c) {
  GameObject& go = c.gameObject();
  if (!Live(&go) || !go.activeInHierarchy() || CI::destroyed(&c)) return;
  if (!CI::awoken(&c)) return;
  if (CI::enabled(&c))
    EnableHook(&c, *impl_);
  else
    DisableHook(&c);
}

std::vector<Component*> World::SearchableComponents(bool includeInactive) const {
  std::vector<Component*> out;
  out.reserve(impl_->comps.size());
  for (Component* c : impl_->comps) {
    if (!c || CI::destroyed(c)) continue;
    GameObject& g = c->gameObject();
    if (GI::pending(&g) || GI::inConstruction(&g)) continue;
    if (!includeInactive && !g.activeInHierarchy()) continue;
    out.push_back(c);
  }
  return out;
}

std::vector<GameObject*> World::Objects() const {
  std::vector<GameObject*> out;
  for (auto& g : impl_->objects)
    if (g && !GI::pending(g.get())) out.push_back(g.get());
  return out;
}

void World::RequestDestroy(Object* obj, double delay) {
  if (!obj || !obj->life()->object) return;
  if (auto* g = dynamic_cast<GameObject*>(obj)) {
    if (GI::isTemplate(g)) {
      Log::Warning("Destroying templates is not permitted: " + g->name());
      return;
    }
  }
  if (delay > 0) {
    impl_->timed.push_back({Ref<Object>(obj), Time::scaledMicros() + static_cast<std::int64_t>(delay * 1e6 + 0.5)});
    return;
  }
  if (auto* g = dynamic_cast<GameObject*>(obj)) {
    if (GI::pending(g)) return;
    MarkPendingSubtree(g);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) {
      Log::Error("Destroying the transform of " + c->gameObject().name() + " is not permitted; destroy the object.");
      return;
    }
    if (CI::destroyed(c)) return;
    CI::destroyed(c) = true;
  }
  impl_->pending.emplace_back(obj);
}

void World::DestroyNow(Object* obj) {
  if (!obj || !obj->life()->object) return;
  if (auto* g = dynamic_cast<GameObject*>(obj)) {
    std::vector<GameObject*> tree;
    CollectSubtree(g, tree);
    bool live = Live(g);
    if (live && g->activeInHierarchy()) {
      for (GameObject* o : tree)
        if (o->activeInHierarchy())
          for (auto& c : GI::components(o)) DisableHook(c.get());
    }
    for (GameObject* o : tree) {
      GI::pending(o) = true;
      for (auto& c : GI::components(o)) {
        CI::destroyed(c.get()) = true;
        c->StopAllRoutines();
        core_internal::CancelInvokes(c.get(), nullptr);
      }
    }
    if (live)
      for (GameObject* o : tree)
        for (std::size_t i = 0; i < GI::components(o).size(); ++i) {
          Component* c = GI::components(o)[i].get();
          if (CI::awoken(c) && !dynamic_cast<Transform*>(c)) Guarded("OnDestroy", c, [&] { c->OnDestroy(); });
        }
    if (Transform* p = g->transform().parent()) {
      auto& kids = const_cast<std::vector<Transform*>&>(p->children());
      kids.erase(std::remove(kids.begin(), kids.end(), &g->transform()), kids.end());
    }
    impl_->persistent.erase(g);
    if (!impl_->constructing.empty()) {
      auto& cons = impl_->constructing;
      cons.erase(std::remove_if(cons.begin(), cons.end(),
                                [&](GameObject* o) { return std::find(tree.begin(), tree.end(), o) != tree.end(); }),
                 cons.end());
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
      GameObject* o = *it;
      for (auto& c : GI::components(o))
        if (CI::index(c.get()) >= 0 && !GI::isTemplate(o)) {
          impl_->comps[CI::index(c.get())] = nullptr;
          CI::index(c.get()) = -1;
        }
      impl_->holes = true;
      if (GI::isTemplate(o)) {
        for (auto& t : impl_->templates)
          if (t.get() == o) t.reset();
      } else if (GI::index(o) >= 0) {
        impl_->objects[GI::index(o)].reset();
      }
    }
    return;
  }
  if (auto* c = dynamic_cast<Component*>(obj)) {
    if (dynamic_cast<Transform*>(c)) return;
    GameObject& g = c->gameObject();
    CI::destroyed(c) = true;
    if (Live(&g) && g.activeInHierarchy()) DisableHook(c);
    c->StopAllRoutines();
    core_internal::CancelInvokes(c, nullptr);
    if (Live(&g) && CI::awoken(c)) Guarded("OnDestroy", c, [&] { c->OnDestroy(); });
    if (CI::index(c) >= 0) {
      impl_->comps[CI::index(c)] = nullptr;
      impl_->holes = true;
    }
    auto& list = GI::components(&g);
    list.erase(std::remove_if(list.begin(), list.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; }),
               list.end());
  }
}

void World::ProcessDestroys() {
  std::int64_t now = Time::scaledMicros();
  if (!impl_->timed.empty()) {
    std::vector<Impl::Timed> keep;
    auto due = std::move(impl_->timed);
    impl_->timed.clear();
    for (auto& t : due) {
      if (!t.obj) continue;
      if (t.due <= now)
        RequestDestroy(t.obj.get(), 0);
      else
        keep.push_back(std::move(t));
    }
    for (auto& t : impl_->timed) keep.push_back(std::move(t));
    impl_->timed = std::move(keep);
  }
  while (!impl_->pending.empty()) {
    auto batch = std::move(impl_->pending);
    impl_->pending.clear();
    for (auto& r : batch)
      if (r) DestroyNow(r.get());
  }
  if (impl_->holes) {
    impl_->holes = false;
    auto& objs = impl_->objects;
    objs.erase(std::remove(objs.begin(), objs.end(), nullptr), objs.end());
    for (std::size_t i = 0; i < objs.size(); ++i) GI::index(objs[i].get()) = static_cast<int>(i);
    auto& comps = impl_->comps;
    CompactTicking(*impl_);
    comps.erase(std::remove(comps.begin(), comps.end(), nullptr), comps.end());
    for (std::size_t i = 0; i < comps.size(); ++i) CI::index(comps[i]) = static_cast<int>(i);
    auto& tm = impl_->templates;
    tm.erase(std::remove(tm.begin(), tm.end(), nullptr), tm.end());
  }
}

void World::MarkPersistent(GameObject* root) {
  if (!root) return;
  GameObject* r = &root->transform().root().gameObject();
  impl_->persistent.insert(r);
}

bool World::IsPersistent(const GameObject* obj) const {
  if (!obj) return false;
  return impl_->persistent.count(&const_cast<GameObject*>(obj)->transform().root().gameObject()) > 0;
}

void World::UnloadSceneObjects() {
  Scene& scene = SceneManager::GetActiveScene();
  scene.unloading_ = true;
  std::vector<Ref<GameObject>> roots;
  for (auto& g : impl_->objects)
    if (g && !g->transform().parent() && !impl_->persistent.count(g.get())) roots.emplace_back(g.get());
  for (auto& r : roots)
    if (r) DestroyNow(r.get());
  ProcessDestroys();
  scene.unloading_ = false;
}

void World::RunStarts() {
  if (impl_->startQueue.empty()) return;
  auto queue = std::move(impl_->startQueue);
  impl_->startQueue.clear();
  std::vector<Ref<Component>> later;
  for (auto& r : queue) {
    Component* c = r.get();
    if (!c || CI::started(c) || CI::destroyed(c)) continue;
    if (!CI::enabled(c) || !c->gameObject().activeInHierarchy()) {
      later.push_back(r);
      continue;
    }
    CI::started(c) = true;
    Guarded("Start", c, [&] { c->Start(); });
    core_internal::DrainImmediate();
  }
  for (auto& r : impl_->startQueue) later.push_back(std::move(r));
  impl_->startQueue = std::move(later);
}

namespace {
template <class F>
void ForEachRunnable(detail::WorldState& impl, Tick tick, const char* hook, F&& f) {
  const std::vector<std::uint32_t>& ticking = impl.ticking[tick];
  const std::size_t n = ticking.size();
  for (std::size_t i = 0; i < n && i < ticking.size(); ++i) {
    Component* c = ticking[i] < impl.comps.size() ? impl.comps[ticking[i]] : nullptr;
    if (!c || !CI::started(c) || !CI::enabled(c) || !CI::enabledCalled(c)) continue;
    if (!c->gameObject().activeInHierarchy()) continue;
    Guarded(hook, c, [&] { f(c); });
  }
}
}  // namespace

void World::RunFixedUpdates() {
  ForEachRunnable(*impl_, kFixedUpdate, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}
void World::RunUpdates() {
  ForEachRunnable(*impl_, kUpdate, "Update", [](Component* c) { c->Update(); });
}
void World::RunLateUpdates() {
  ForEachRunnable(*impl_, kLateUpdate, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}

void World::ForEachActiveComponent(const std::function<void(Component&)>& fn) {
  const std::size_t n = impl_->comps.size();
  for (std::size_t i = 0; i < n && i < impl_->comps.size(); ++i) {
    Component* c = impl_->comps[i];
    if (!c || CI::destroyed(c) || !CI::awoken(c) || !c->gameObject().activeInHierarchy()) continue;
    Guarded("notification", c, [&] { fn(*c); });
  }
}

void World::Reset() {
  RepeatedLog::FlushAll();
  World& w = Get();
  w.constructionDepth_ = 0;
  w.impl_->constructing.clear();
  w.impl_->persistent.clear();
  SceneManager::GetActiveScene().unloading_ = true;
  std::vector<Ref<GameObject>> roots;
  for (auto& g : w.impl_->objects)
    if (g && !g->transform().parent()) roots.emplace_back(g.get());
  for (auto& r : roots)
    if (r) w.DestroyNow(r.get());
  std::vector<Ref<GameObject>> troots;
  for (auto& g : w.impl_->templates)
    if (g && !g->transform().parent()) troots.emplace_back(g.get());
  for (auto& r : troots)
    if (r) w.DestroyNow(r.get());
  w.impl_->pending.clear();
  w.impl_->timed.clear();
  w.impl_->startQueue.clear();
  w.ProcessDestroys();
  w.impl_->objects.clear();
  w.impl_->templates.clear();
  w.impl_->comps.clear();
  for (auto& list : w.impl_->ticking) list.clear();
  core_internal::ResetScheduler();
  core_internal::ResetTasks();
  core_internal::ResetInvokes();
  core_internal::ResetSceneManager();
  core_internal::clock() = core_internal::Clock{};
  // A handler may register another (a module's state made on first use); index, as the list may grow.
  for (std::size_t i = 0; i < w.impl_->resetHandlers.size(); ++i) {
    auto handler = w.impl_->resetHandlers[i];
    handler();
  }
}

namespace detail {
void SetTickReader(TickReader reader) { tickReader() = reader; }
}  // namespace detail

}  // namespace engine
