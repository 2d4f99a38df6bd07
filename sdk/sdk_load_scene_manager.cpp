#include "sdk/sdk_load_scene_manager.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "sdk/online_waiter.h"
#include "sdk/privacy_manager.h"
#include "sdk/sdk_initialize.h"

namespace Veltra::SDKManagement::Runtime {

void SDKLoadSceneManager::Start() {
  // Nobody awaits the launch: a failure ends it and the task reports it as unhandled.
  StartSequence();
}

void SDKLoadSceneManager::Update() { _loadTime += engine::Time::deltaTime(); }

engine::Task<void> SDKLoadSceneManager::StartSequence() {
  // The routine outlives nothing but this component's fields; a component destroyed meanwhile ends it quietly.
  engine::Ref<SDKLoadSceneManager> self(this);

  co_await OnlineWaiter::WaitOnline();
  co_await SDKInitialize::LoadInitializer();
  co_await PrivacyManager::Initialize();
  co_await SDKInitialize::InitializeSDK();

  if (!OnInitializedSDK.empty()) {
    const std::vector<std::function<void()>> actions = OnInitializedSDK;
    for (const auto& action : actions) action();
  }

  if (!self) co_return;
  const float minLoadTime = _minLoadTime;
  const float loadTime = _loadTime;
  if (minLoadTime > loadTime) co_await engine::Delay(minLoadTime - loadTime);

  OnInitializedSDK.clear();
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex() + 1);
}

ENGINE_REGISTER_COMPONENT(SDKLoadSceneManager)

namespace {
// Tests start every process-wide state fresh with the engine's reset.
[[maybe_unused]] const bool resetRegistered = [] {
  engine::World::AddResetHandler([] { SDKLoadSceneManager::OnInitializedSDK.clear(); });
  return true;
}();
}  // namespace

}  // namespace Veltra::SDKManagement::Runtime
