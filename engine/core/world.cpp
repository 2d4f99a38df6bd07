/*
 * Owns the game objects and drives their components through Awake, OnEnable, Start, the tick
 * hooks, OnDisable and OnDestroy. New components enter a creation-ordered list, the tick lists and
 * a per-type file for searches; enabling one queues it for RunStarts, and it ticks only after
 * that. Destroy requests set flags at once, while ProcessDestroys does the freeing later through
 * DestroyNow. Freed entries become null holes, so indices hold until a compaction renumbers them
 * together. Hooks may create, destroy or reparent objects, which is why loops here use indices,
 * copies or Ref handles.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>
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
  // Each list keeps creation order and its index in each member (GameObjectAccess::index,
  // ComponentAccess::index), so a destroy leaves a hole in O(1); the holes go when they are a quarter of the list.
  std::vector<std::unique_ptr<GameObject>> objects;    // scene and kept objects
  std::vector<std::unique_ptr<GameObject>> templates;  // outside the scene, never get hooks
  // Not owning: a component must leave this list through DropComponent before it is freed.
  std::vector<Component*> comps;                       // components of `objects`
  std::size_t objectHoles = 0, templateHoles = 0, compHoles = 0;
  // Per tick loop (Update, FixedUpdate, LateUpdate): the indices into comps, in comps order, of the components
  // whose type overrides that hook; the others are never visited.
  std::vector<std::uint32_t> ticking[3];
  // Raw pointers, so DestroyNow has to take out any object that dies before EndConstruction.
  std::vector<GameObject*> constructing;
  std::vector<Ref<Component>> startQueue;
  struct Timed {
    Ref<Object> obj;
    // In scaled microseconds, on the same clock as Time::scaledMicros.
    std::int64_t due;
  };
  std::vector<Timed> timed;
  std::vector<Ref<Object>> pending;
  // Holds roots only; a child is kept because its root is in here.
  std::unordered_set<const GameObject*> persistent;
  std::vector<std::function<void()>> resetHandlers;

  // Scene searches by type: the components of `comps` filed by exact type, and for each searched type the files of
  // the types it covers. Both outlive World::Reset, as what a type covers never changes.
  struct TypeFile {
    std::vector<Component*> members;  // creation order; null holes until compaction
    std::size_t holes = 0;
    std::size_t decided = 0;  // searches [0, decided) know whether they cover this file
  };
  struct TypeSearchState {
    // Run once per pair of search and file, since all members of a file share one exact type.
    World::TypeTest isOfType;
    std::vector<std::uint32_t> files;
  };
  std::unordered_map<std::type_index, std::uint32_t> fileOfType;
  std::vector<TypeFile> typeFiles;
  std::unordered_map<std::type_index, std::size_t> searchOfType;
  std::vector<TypeSearchState> searches;
};

World& World::Get() {
  // Never destroyed: objects outliving main would otherwise die after the module states their components use.
  static World* w = new World();
  return *w;
}

World::World() : impl_(std::make_unique<Impl>()) {}
World::~World() = default;

// Handlers stay registered after a reset and run again on the next one, in the order they were
// added.
void World::AddResetHandler(std::function<void()> fn) { Get().impl_->resetHandlers.push_back(std::move(fn)); }

void World::Guard(const char* where, const std::function<void()>& fn) { Guarded(where, nullptr, fn); }

namespace {

void Awaken(Component* c);

void EnableHook(Component* c, detail::WorldState& impl);

}  // namespace

using CI = detail::ComponentAccess;
using GI = detail::GameObjectAccess;

namespace {

// An object waiting to be destroyed still counts as live, so DestroyNow can give it OnDisable and
// OnDestroy.
bool Live(const GameObject* g) { return g && !GI::inConstruction(const_cast<GameObject*>(g)) && !GI::isTemplate(const_cast<GameObject*>(g)); }

void EnableHook(Component* c, detail::WorldState& impl) {
  if (CI::enabledCalled(c) || CI::destroyed(c)) return;
  // Set before the hook, so an OnEnable that leads back here does not run twice.
  CI::enabledCalled(c) = true;
  Guarded("OnEnable", c, [&] { c->OnEnable(); });
  // A component switched off and on before its Start is queued twice; RunStarts skips the second
  // entry because started is set by then.
  if (!CI::started(c)) impl.startQueue.emplace_back(c);
}

// Pairs with EnableHook through enabledCalled: OnDisable runs only after an OnEnable, and once for
// each.
void DisableHook(Component* c) {
  if (!CI::enabledCalled(c)) return;
  CI::enabledCalled(c) = false;
  Guarded("OnDisable", c, [&] { c->OnDisable(); });
}

// Awake runs once, even on a disabled component, as long as its object is active.
void Awaken(Component* c) {
  if (CI::awoken(c) || CI::destroyed(c)) return;
  CI::awoken(c) = true;
  Guarded("Awake", c, [&] { c->Awake(); });
  GameObject& go = c->gameObject();
  // Checked after Awake, which may have disabled or destroyed the component or deactivated its
  // object.
  if (CI::enabled(c) && go.activeInHierarchy() && !CI::destroyed(c)) EnableHook(c, detail::WorldDispatch::state());
}

// The object just became active in the hierarchy: wake or enable its components, then its children's.
void ActivateNode(GameObject* go, detail::WorldState& impl) {
  if (!Live(go) || !go->activeSelf()) return;
  GI::everActive(go) = true;
  auto& comps = GI::components(go);
  // Walks by index and rereads the size, since a hook may add components to this object and grow
  // the list.
  for (std::size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (!go->activeInHierarchy()) return;  // a hook deactivated it again
    // The transform is created already awoken, so without this it would fall through to EnableHook
    // and the start queue.
    if (c == GI::transform(go)) continue;
    if (!CI::awoken(c))
      Awaken(c);
    else if (CI::enabled(c))
      EnableHook(c, impl);
  }
  // A copy, because a hook may reparent children and change the original list during the walk.
  auto children = go->transform().children();
  for (Transform* t : children) ActivateNode(&t->gameObject(), impl);
}

void StopRoutinesOf(Component* c) { c->StopAllRoutines(); }

// The object stopped being active in the hierarchy (root of the change, or a child that was itself active).
void DeactivateNode(GameObject* go, bool root) {
  if (!Live(go)) return;
  // A child switched off by itself was already inactive before its ancestor changed, so its
  // subtree has nothing to undo.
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

// Lists a parent ahead of its children; DestroyNow walks the result backwards to free the children
// first.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* t : go->transform().children()) CollectSubtree(&t->gameObject(), out);
}

// The tick loops in the order of WorldState::ticking, with their bits.
enum Tick { kUpdate, kFixedUpdate, kLateUpdate };
constexpr std::uint8_t kTickBit[3] = {detail::tick_bits::Update, detail::tick_bits::FixedUpdate,
                                      detail::tick_bits::LateUpdate};

// Null until SetTickReader is called.
detail::TickReader& tickReader() {
  static detail::TickReader reader = nullptr;
  return reader;
}

// Called before `c` joins comps, so its index is comps.size().
void AddTicking(detail::WorldState& impl, const Component& c) {
  // Without a reader the component joins all three loops, which costs visits but misses no hook.
  const std::uint8_t ticks = tickReader() ? tickReader()(c) : detail::tick_bits::All;
  const auto index = static_cast<std::uint32_t>(impl.comps.size());
  for (int t = 0; t < 3; ++t)
    if (ticks & kTickBit[t]) impl.ticking[t].push_back(index);
}

// Called before comps drops its holes: the tick lists drop theirs and follow the new indices, keeping their order.
void CompactTicking(detail::WorldState& impl) {
  // With comps [A, null, C, D], moved is [0, gone, 1, 2], so a tick list [0, 1, 3] becomes [0, 2].
  // Writing in place works because kept never passes the entry being read.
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

// A list's holes go once they are a quarter of it: compacting costs the whole list, so doing it for every
// destroy would make a destroy cost the scene.
bool WorthCompacting(std::size_t holes, std::size_t size) { return holes > 0 && holes * 4 >= size; }

// Tells the searches that do not yet know whether they cover file f; `member` stands for its type.
void Decide(detail::WorldState& impl, std::uint32_t f, const Component& member) {
  auto& file = impl.typeFiles[f];
  // Searches are only ever appended, so decided marks how far this file has got and no pair is
  // tested twice.
  for (; file.decided < impl.searches.size(); ++file.decided)
    if (impl.searches[file.decided].isOfType(member)) impl.searches[file.decided].files.push_back(f);
}

// Files a component that just joined comps under its exact type.
void FileByType(detail::WorldState& impl, Component* c) {
  // The offered number is the next free file; it is used only when the type is new, and then the
  // file itself is appended to match.
  const auto [it, fresh] =
      impl.fileOfType.try_emplace(std::type_index(typeid(*c)), static_cast<std::uint32_t>(impl.typeFiles.size()));
  if (fresh) impl.typeFiles.emplace_back();
  const std::uint32_t f = it->second;
  Decide(impl, f, *c);
  // Taken after the append above, which may move typeFiles in memory.
  auto& file = impl.typeFiles[f];
  CI::typeFile(c) = static_cast<int>(f);
  CI::typeSlot(c) = static_cast<int>(file.members.size());
  file.members.push_back(c);
}

void UnfileByType(detail::WorldState& impl, Component* c) {
  // Negative for a component that was never filed or has already been taken out.
  if (CI::typeFile(c) < 0) return;
  auto& file = impl.typeFiles[CI::typeFile(c)];
  file.members[CI::typeSlot(c)] = nullptr;
  CI::typeFile(c) = CI::typeSlot(c) = -1;
  // A file of 8 members is compacted at its second hole (2 * 4 >= 8), a file of one at once.
  if (!WorthCompacting(++file.holes, file.members.size())) return;
  std::size_t kept = 0;
  for (Component* m : file.members)
    if (m) {
      // Slots have to follow the move, or a later unfile would blank another component's entry.
      CI::typeSlot(m) = static_cast<int>(kept);
      file.members[kept++] = m;
    }
  file.members.resize(kept);
  file.holes = 0;
}

// Takes a component that is about to be freed out of comps and out of its type's file.
void DropComponent(detail::WorldState& impl, Component* c) {
  if (CI::index(c) < 0) return;
  // The tick lists keep pointing at this slot; ForEachRunnable skips it while it is null, until
  // CompactTicking removes the entry.
  impl.comps[CI::index(c)] = nullptr;
  CI::index(c) = -1;
  ++impl.compHoles;
  UnfileByType(impl, c);
}

// Hides what has been marked for destruction although it still exists, and objects under
// construction whose components have not been awoken.
bool Searchable(Component* c, bool includeInactive) {
  if (!c || CI::destroyed(c)) return false;
  GameObject& g = c->gameObject();
  if (GI::pending(&g) || GI::inConstruction(&g)) return false;
  return includeInactive || g.activeInHierarchy();
}

// Hides the whole subtree from searches from the moment of the request, while the objects live on
// until ProcessDestroys.
void MarkPendingSubtree(GameObject* go) {
  GI::pending(go) = true;
  for (auto& c : GI::components(go)) CI::destroyed(c.get()) = true;
  for (Transform* t : go->transform().children()) MarkPendingSubtree(&t->gameObject());
}

}  // namespace

// Calls nest: objects made between the outermost Begin and End get no hooks until that End.
void World::BeginConstruction() { ++constructionDepth_; }

void World::EndConstruction() {
  if (constructionDepth_ <= 0) return;
  if (--constructionDepth_ > 0) return;
  // Moved out, as an Awake below may open a construction of its own and fill the list again.
  auto made = std::move(impl_->constructing);
  impl_->constructing.clear();
  // Cleared for the whole batch before the first Awake, so that an Awake can already find the
  // other objects built with it.
  for (GameObject* g : made) GI::inConstruction(g) = false;
  // Refs, because one object's Awake may destroy another of the batch.
  std::vector<Ref<GameObject>> refs(made.begin(), made.end());
  for (auto& r : refs) {
    GameObject* g = r.get();
    if (!g || GI::pending(g) || GI::isTemplate(g)) continue;
    // An inactive object is left for ActivateNode, which awakens its components when it first
    // becomes active.
    if (!g->activeInHierarchy()) continue;
    GI::everActive(g) = true;
    auto& comps = GI::components(g);
    for (std::size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i].get();
      if (c == GI::transform(g)) continue;
      if (!g->activeInHierarchy()) break;
      // An earlier Awake may have activated this object and awoken its components already.
      if (!CI::awoken(c)) Awaken(c);
    }
  }
}

GameObject* World::CreateObject(std::string name, Transform* parent, bool isTemplate) {
  GameObject* go = GI::New();
  go->set_name(std::move(name));
  // Anything created under a template becomes one too, so a template tree is never partly in the
  // scene.
  bool tmpl = isTemplate || (parent && GI::isTemplate(&parent->gameObject()));
  GI::isTemplate(go) = tmpl;
  auto t = std::make_unique<Transform>();
  Transform* tr = t.get();
  CI::owner(tr) = go;
  // Keeps Awaken off the transform. It also skips AddTicking, so it is in no tick list.
  CI::awoken(tr) = true;
  GI::transform(go) = tr;
  GI::components(go).push_back(std::move(t));
  GI::scene(go) = tmpl ? nullptr : &SceneManager::GetActiveScene();
  if (tmpl) {
    GI::index(go) = static_cast<int>(impl_->templates.size());
    // The list takes ownership here; the index was set before the append so that it names this
    // slot.
    impl_->templates.emplace_back(go);
  } else {
    GI::index(go) = static_cast<int>(impl_->objects.size());
    impl_->objects.emplace_back(go);
    CI::index(tr) = static_cast<int>(impl_->comps.size());
    impl_->comps.push_back(tr);
    FileByType(*impl_, tr);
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
  // Template components get an owner but no place in the lists, so searches and ticks never meet
  // them.
  if (GI::isTemplate(&go)) return;
  CI::index(c) = static_cast<int>(impl_->comps.size());
  AddTicking(*impl_, *c);
  impl_->comps.push_back(c);
  FileByType(*impl_, c);
  // Under construction, Awake is left to EndConstruction; on an object about to be destroyed it is
  // not wanted at all.
  if (GI::inConstruction(&go) || GI::pending(&go)) return;
  if (go.activeInHierarchy()) Awaken(c);
}

// The caller passes the state from before its change. If the net result is the same, for example
// after a move between two active parents, no hook runs.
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
  // A component not yet awoken needs nothing now, since Awaken reads the enabled flag itself.
  if (!CI::awoken(&c)) return;
  if (CI::enabled(&c))
    EnableHook(&c, *impl_);
  else
    DisableHook(&c);
}

std::vector<Component*> World::SearchableComponents(bool includeInactive) const {
  std::vector<Component*> out;
  out.reserve(impl_->comps.size());
  for (Component* c : impl_->comps)
    if (Searchable(c, includeInactive)) out.push_back(c);
  return out;
}

// The returned id stays valid across Reset, as searches are never removed.
std::size_t World::TypeSearch(const std::type_info& type, TypeTest isOfType) {
  const auto [it, fresh] = impl_->searchOfType.try_emplace(std::type_index(type), impl_->searches.size());
  if (!fresh) return it->second;
  const std::size_t id = it->second;
  impl_->searches.push_back({isOfType, {}});
  // Files with a member learn now; an empty one learns from the next component it gets.
  for (std::uint32_t f = 0; f < impl_->typeFiles.size(); ++f) {
    const auto& members = impl_->typeFiles[f].members;
    // Skips holes; any remaining member can stand for the file's type.
    const auto member = std::find_if(members.begin(), members.end(), [](Component* m) { return m; });
    if (member != members.end()) Decide(*impl_, f, **member);
  }
  return id;
}

std::vector<Component*> World::SearchableComponentsOfType(std::size_t search, bool includeInactive) {
  std::vector<Component*> out;
  const auto& files = impl_->searches[search].files;
  for (std::uint32_t f : files)
    for (Component* c : impl_->typeFiles[f].members)
      if (Searchable(c, includeInactive)) out.push_back(c);
  // Several types: back to creation order, which comps keeps.
  if (files.size() > 1)
    std::sort(out.begin(), out.end(), [](Component* a, Component* b) { return CI::index(a) < CI::index(b); });
  return out;
}

Component* World::FirstSearchableComponentOfType(std::size_t search, bool includeInactive) {
  Component* first = nullptr;
  for (std::uint32_t f : impl_->searches[search].files)
    for (Component* c : impl_->typeFiles[f].members)
      if (Searchable(c, includeInactive)) {
        // Each file is in creation order, so its first match is its oldest. Comparing those finds
        // the overall first: candidates at 7 and 3 give 3.
        if (!first || CI::index(c) < CI::index(first)) first = c;
        break;
      }
  return first;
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
    // Rounds to the nearest microsecond: 0.25 s is due 250000 later. The object stays in play
    // meanwhile, and with timeScale 0 the wait stands still.
    impl_->timed.push_back({Ref<Object>(obj), Time::scaledMicros() + static_cast<std::int64_t>(delay * 1e6 + 0.5)});
    return;
  }
  if (auto* g = dynamic_cast<GameObject*>(obj)) {
    // Also covers an object whose ancestor was requested earlier, as that marked the whole
    // subtree.
    if (GI::pending(g)) return;
    MarkPendingSubtree(g);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c == GI::transform(&c->gameObject())) {
      Log::Error("Destroying the transform of " + c->gameObject().name() + " is not permitted; destroy the object.");
      return;
    }
    if (CI::destroyed(c)) return;
    CI::destroyed(c) = true;
  }
  impl_->pending.emplace_back(obj);
}

// Works in passes over the whole subtree: OnDisable, then the flags and routines, then OnDestroy,
// then freeing. Thus OnDestroy in one object can still reach the others of the tree.
void World::DestroyNow(Object* obj) {
  if (!obj || !obj->life()->object) return;
  if (auto* g = dynamic_cast<GameObject*>(obj)) {
    std::vector<GameObject*> tree;
    CollectSubtree(g, tree);
    const bool live = Live(g);
    // Only components whose OnEnable has run get OnDisable, which is those of the active objects; asking each
    // object whether it is active would climb its ancestors, costing a deep chain its depth per object.
    if (live)
      for (GameObject* o : tree)
        for (auto& c : GI::components(o)) DisableHook(c.get());
    for (GameObject* o : tree) {
      GI::pending(o) = true;
      // Calls by name of these components die with them (their target is a Ref), so none is looked for here.
      for (auto& c : GI::components(o)) {
        CI::destroyed(c.get()) = true;
        c->StopAllRoutines();
      }
    }
    if (live)
      for (GameObject* o : tree)
        for (std::size_t i = 0; i < GI::components(o).size(); ++i) {
          Component* c = GI::components(o)[i].get();
          // A component that was never awoken gets no OnDestroy.
          if (CI::awoken(c) && c != GI::transform(o)) Guarded("OnDestroy", c, [&] { c->OnDestroy(); });
        }
    // The parent may survive, and its list must not keep a pointer to a freed transform.
    if (Transform* p = g->transform().parent()) {
      auto& kids = const_cast<std::vector<Transform*>&>(p->children());
      kids.erase(std::remove(kids.begin(), kids.end(), &g->transform()), kids.end());
    }
    // Erased by address, or a later object allocated at the same place could pass for a kept one.
    impl_->persistent.erase(g);
    if (!impl_->constructing.empty()) {
      const std::unordered_set<const GameObject*> dying(tree.begin(), tree.end());
      std::erase_if(impl_->constructing, [&](GameObject* o) { return dying.count(o) > 0; });
    }
    for (auto it = tree.rbegin(); it != tree.rend(); ++it) {
      GameObject* o = *it;
      // Has to come before the reset below, which frees the components.
      for (auto& c : GI::components(o)) DropComponent(*impl_, c.get());
      const bool isTemplate = GI::isTemplate(o);
      const int index = GI::index(o);
      if (index < 0) continue;
      (isTemplate ? impl_->templates : impl_->objects)[index].reset();
      ++(isTemplate ? impl_->templateHoles : impl_->objectHoles);
    }
    return;
  }
  if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c == GI::transform(&c->gameObject())) return;
    GameObject& g = c->gameObject();
    // Set before the hooks, so that enabling the component again from its OnDisable has no effect.
    CI::destroyed(c) = true;
    if (Live(&g) && g.activeInHierarchy()) DisableHook(c);
    c->StopAllRoutines();
    if (Live(&g) && CI::awoken(c)) Guarded("OnDestroy", c, [&] { c->OnDestroy(); });
    DropComponent(*impl_, c);
    auto& list = GI::components(&g);
    // The object owns its components, so erasing the entry frees this one; the lists had to let go
    // of it first.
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
      // Only marks the object and queues it, so it is destroyed by the loop below in this same
      // call.
      if (t.due <= now)
        RequestDestroy(t.obj.get(), 0);
      else
        keep.push_back(std::move(t));
    }
    for (auto& t : impl_->timed) keep.push_back(std::move(t));
    impl_->timed = std::move(keep);
  }
  // OnDestroy may request more destroys; the loop takes new batches until none are left. A delayed
  // request made there waits for a later call.
  while (!impl_->pending.empty()) {
    auto batch = std::move(impl_->pending);
    impl_->pending.clear();
    for (auto& r : batch)
      if (r) DestroyNow(r.get());
  }
  CompactLists();
}

void World::CompactLists() {
  auto compactObjects = [](std::vector<std::unique_ptr<GameObject>>& list, std::size_t& holes) {
    if (!WorthCompacting(holes, list.size())) return;
    holes = 0;
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    // DestroyNow finds the slot to reset through this index, so it must follow every shift.
    for (std::size_t i = 0; i < list.size(); ++i) GI::index(list[i].get()) = static_cast<int>(i);
  };
  compactObjects(impl_->objects, impl_->objectHoles);
  compactObjects(impl_->templates, impl_->templateHoles);
  if (WorthCompacting(impl_->compHoles, impl_->comps.size())) {
    impl_->compHoles = 0;
    auto& comps = impl_->comps;
    CompactTicking(*impl_);
    comps.erase(std::remove(comps.begin(), comps.end(), nullptr), comps.end());
    for (std::size_t i = 0; i < comps.size(); ++i) CI::index(comps[i]) = static_cast<int>(i);
  }
}

// Marks the root of the object it is given, so passing a child keeps the entire tree.
void World::MarkPersistent(GameObject* root) {
  if (!root) return;
  GameObject* r = &root->transform().root().gameObject();
  impl_->persistent.insert(r);
}

bool World::IsPersistent(const GameObject* obj) const {
  if (!obj) return false;
  // Asks for the current root, so a child moved under another root takes on that root's status.
  return impl_->persistent.count(&const_cast<GameObject*>(obj)->transform().root().gameObject()) > 0;
}

void World::UnloadSceneObjects() {
  Scene& scene = SceneManager::GetActiveScene();
  scene.unloading_ = true;
  // Collected first, since destroying changes objects' entries and a hook may destroy another
  // root, which its Ref then shows.
  std::vector<Ref<GameObject>> roots;
  for (auto& g : impl_->objects)
    if (g && !g->transform().parent() && !impl_->persistent.count(g.get())) roots.emplace_back(g.get());
  for (auto& r : roots)
    if (r) DestroyNow(r.get());
  // Runs while unloading_ is still set, so objects destroyed at the request of teardown hooks also
  // see isLoaded() as false.
  ProcessDestroys();
  scene.unloading_ = false;
}

void World::RunStarts() {
  if (impl_->startQueue.empty()) return;
  // A component enabled during a Start lands in the fresh queue and waits for the next RunStarts.
  auto queue = std::move(impl_->startQueue);
  impl_->startQueue.clear();
  std::vector<Ref<Component>> later;
  for (auto& r : queue) {
    Component* c = r.get();
    if (!c || CI::started(c) || CI::destroyed(c)) continue;
    if (!CI::enabled(c) || !c->gameObject().activeInHierarchy()) {
      // Disabled or inactive before its Start: it stays queued and is tried again on each call.
      later.push_back(r);
      continue;
    }
    CI::started(c) = true;
    Guarded("Start", c, [&] { c->Start(); });
    core_internal::DrainImmediate();
  }
  // Components held back go ahead of the newly queued ones, keeping the order in which they were
  // enabled.
  for (auto& r : impl_->startQueue) later.push_back(std::move(r));
  impl_->startQueue = std::move(later);
}

namespace {
template <class F>
void ForEachRunnable(detail::WorldState& impl, Tick tick, const char* hook, F&& f) {
  const std::vector<std::uint32_t>& ticking = impl.ticking[tick];
  // Fixed at entry, so components added by a hook first tick in the next pass; the second bound
  // covers a list that shrinks meanwhile.
  const std::size_t n = ticking.size();
  for (std::size_t i = 0; i < n && i < ticking.size(); ++i) {
    Component* c = ticking[i] < impl.comps.size() ? impl.comps[ticking[i]] : nullptr;
    // Requires started, so no tick hook runs before Start. The destroyed flag is not tested: a
    // component requested for destruction ticks until it is actually freed.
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

// Unlike the tick loops it neither asks for Start nor for the enabled flag, so disabled components
// and transforms are passed to fn too.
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
  // Emptied before ProcessDestroys, so requests made by the teardown hooks above are dropped and
  // not carried out.
  w.impl_->pending.clear();
  w.impl_->timed.clear();
  w.impl_->startQueue.clear();
  w.ProcessDestroys();
  w.impl_->objects.clear();
  w.impl_->templates.clear();
  w.impl_->comps.clear();
  w.impl_->objectHoles = w.impl_->templateHoles = w.impl_->compHoles = 0;
  for (auto& list : w.impl_->ticking) list.clear();
  // The files themselves and their decided counts stay, because file numbers and search ids
  // outlive the reset.
  for (auto& file : w.impl_->typeFiles) {
    file.members.clear();
    file.holes = 0;
  }
  core_internal::ResetScheduler();
  core_internal::ResetTasks();
  core_internal::ResetInvokes();
  core_internal::ResetSceneManager();
  core_internal::clock() = core_internal::Clock{};
  // A handler may register another (a module's state made on first use); index, as the list may grow.
  for (std::size_t i = 0; i < w.impl_->resetHandlers.size(); ++i) {
    // Copied, as a handler that registers another may make the list reallocate while it is
    // running.
    auto handler = w.impl_->resetHandlers[i];
    handler();
  }
}

namespace detail {
// Affects only components added from now on; those already filed keep the tick lists they were
// given.
void SetTickReader(TickReader reader) { tickReader() = reader; }
}  // namespace detail

}  // namespace engine
