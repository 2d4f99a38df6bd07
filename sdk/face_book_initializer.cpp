/*
 * Turns the callback-style start of the Facebook SDK into an awaitable task: Initialize shares a
 * small progress record with the completion callback and polls it, without a time limit, until the
 * callback marks it done.
 */
#include "sdk/face_book_initializer.h"

#include <memory>

#include "engine/platform/facebook_sdk.h"

namespace Veltra::SDKManagement::Runtime {

namespace {
constexpr double kPollSeconds = 0.1;

// Shared by one Initialize and the SDK's completion callback, which may outlive the wait.
struct InitProgress {
  bool isOptIn = false;
  bool initialized = false;
};
}  // namespace

engine::Task<void> FaceBookInitializer::Initialize(bool isOptIn) {
  auto progress = std::make_shared<InitProgress>();
  progress->isOptIn = isOptIn;
  engine::Ref<FaceBookInitializer> self(this);
  engine::FacebookSdk::Init([self, progress] {
    if (progress->isOptIn)
      self->OptIn();
    else
      self->OptOut();
    // Comes after the opt switches so that the activation already follows the player's choice.
    engine::FacebookSdk::ActivateApp();
    // Set last, so the waiting task cannot complete before the switches and the activation are
    // done.
    progress->initialized = true;
  });
  while (!progress->initialized) co_await engine::Delay(kPollSeconds);
}

void FaceBookInitializer::OptIn() {
  engine::FacebookSdk::SetAutoLogAppEventsEnabled(true);
  engine::FacebookSdk::SetAdvertiserIDCollectionEnabled(true);
  // Passed explicitly because PrivacyManager::SetOpt can move a player from opted out to opted in
  // while the app runs.
  engine::FacebookSdk::SetDataProcessingOptions({});
}

void FaceBookInitializer::OptOut() {
  engine::FacebookSdk::SetAutoLogAppEventsEnabled(false);
  engine::FacebookSdk::SetAdvertiserIDCollectionEnabled(false);
  engine::FacebookSdk::SetDataProcessingOptions({"LDU"}, 1, 1000);
}

ENGINE_REGISTER_ASSET(FaceBookInitializer)

}  // namespace Veltra::SDKManagement::Runtime
