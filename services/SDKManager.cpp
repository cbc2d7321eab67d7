#include "services/SDKManager.h"

#include <charconv>

#include "engine/io/Log.h"
#include "engine/io/Native.h"
#include "foundation/Config.h"
#include "foundation/Utils.h"

std::string SDKManager::FloatArg(float value) {
  char buf[32];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

void SDKManager::SDKRegister(const std::string& playerId) {
  eng::Native::Current().CallInt("SDKRegister", {playerId});
}

void SDKManager::GetRedPocket(float amount) {
  eng::Native::Current().CallInt("getRedPocket", {FloatArg(amount)});
}

void SDKManager::PlayInteractionAd() { eng::Native::Current().CallInt("showInteractionAd"); }

void SDKManager::PlayFullScreenAd(FullScreenCallback callback) {
  _fullScreenCallback = std::move(callback);
  eng::Native::Current().CallInt("playFullScreen");
}

void SDKManager::PlayFullScreenCallBack(const std::string& msg) {
  eng::Log::Info("full screen callback");
  if (!_fullScreenCallback) return;
  // Emptied before the call so that a callback asking for the next ad keeps its new slot.
  FullScreenCallback callback = std::move(_fullScreenCallback);
  _fullScreenCallback = nullptr;
  callback(msg == "true");
}

int32_t SDKManager::GetVersion() { return eng::Native::Current().CallInt("getVersion"); }

void SDKManager::UIEvent(const std::string& window, const std::string& button) {
  eng::Native::Current().CallInt("uiEvent", {window, button});
}

void SDKManager::PlayFeedAd(std::function<void()> before, std::function<void()> after) {
  _showingFeedAd = true;
  if (before) before();
  eng::Native::Current().CallInt("showFeedAd");
  if (!after) return;
  const float delay = Config::Get<float>("FeedAdDelaySeconds", 2.5f);
  StartRoutine(Utils::DelayInvoke(std::move(after), delay), "FeedAdDelay");
}

void SDKManager::CloseFeedAd() {
  if (!_showingFeedAd) return;
  _showingFeedAd = false;
  eng::Native::Current().CallInt("closeFeedAd");
}
