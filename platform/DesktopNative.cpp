/*
 * Answers the game's platform calls by name from a JSON profile, falling back to a default where a
 * key is absent. CallInt, CallString and CallBool first count the name and then walk a chain of
 * comparisons, so a name they do not know is still counted and gets 0, an empty string or false.
 * Calls with a delayed result return 0 and send their answer through Post under a callback name.
 * Registered ids, the red packet total, the quit flag and the counts pile up over the object's
 * life and are never reset here.
 */
#include "platform/DesktopNative.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "common/Deploy.h"
#include "common/Log.h"
#include "engine/io/Random.h"
#include "engine/io/SettingsStore.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/InputBlocker.h"
#include "engine/widgets/Text.h"
#include "platform/SystemOpener.h"

namespace {

// Hex text from the OS's cryptographic source: tokens and ids must not repeat between runs.
std::string RandomHex(size_t digits) {
  static const char* hex = "0123456789abcdef";
  std::ifstream in("/dev/urandom", std::ios::binary);
  std::string out;
  for (size_t i = 0; i < digits; ++i) {
    unsigned char c = 0;
    // A failed read leaves the stream in its failed state, so the remaining digits come from the
    // engine's generator too and the text still gets its full length.
    if (!in.read(reinterpret_cast<char*>(&c), 1)) c = static_cast<unsigned char>(eng::Random::Range(0, 255));
    // One byte is drawn per digit and its low four bits pick the character: 0xA7 gives '7'.
    out.push_back(hex[c & 15]);
  }
  return out;
}

constexpr const char* kDeviceKey = "DesktopDevice_MOXA";

}  // namespace

DesktopNative::DesktopNative(nlohmann::json profile) : profile_(std::move(profile)), opener_(SystemOpener::Open) {
  // The json value() lookup throws on anything but an object, so null or an array is swapped for
  // an empty object and the lookups reach their defaults.
  if (!profile_.is_object()) profile_ = nlohmann::json::object();
}

// Calling an empty std::function throws, so opener_ must hold a target at all times; CallBool
// calls it without a check.
void DesktopNative::SetOpener(Opener opener) { opener_ = opener ? std::move(opener) : Opener(SystemOpener::Open); }

nlohmann::json DesktopNative::LoadProfile(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("sdk profile cannot be read: " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions turned off the parser returns a discarded value for bad text, which the next
  // line turns into an error naming the path.
  nlohmann::json j = nlohmann::json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) throw std::runtime_error("sdk profile is not a JSON object: " + path);
  return j;
}

std::string DesktopNative::ProfilePath(int argc, char** argv) {
  // The last argument is not tested because no path can follow it, so a trailing --sdk-profile
  // falls through to the deployment setting. Of two flags the first wins.
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--sdk-profile") return argv[i + 1];
  return eng::Deploy::String("SdkProfile");
}

int DesktopNative::CountOf(const std::string& name) const {
  // Uses find because operator[] would add an entry for a name that was only asked about.
  const auto it = counts_.find(name);
  return it == counts_.end() ? 0 : it->second;
}

std::string DesktopNative::DeviceId() {
  // An id from the profile wins and is not stored, so taking the key out again brings back the id
  // kept in the settings.
  if (profile_.contains("deviceId")) return profile_.value("deviceId", std::string());
  std::string id = eng::Settings().GetString(kDeviceKey);
  if (id.empty()) {
    id = "desktop-" + RandomHex(16);
    eng::Settings().SetString(kDeviceKey, id);
  }
  return id;
}

int DesktopNative::CallInt(const std::string& name, const Args& args) {
  ++counts_[name];
  if (name == "getAppID") return profile_.value("appId", 1);
  if (name == "getSubAppID") return profile_.value("subAppId", 1);
  if (name == "getChannelId") return profile_.value("channelId", 1);
  if (name == "getAnalyticChannelId") return profile_.value("analyticChannel", 1);
  if (name == "getVersion") return profile_.value("version", eng::Deploy::Int("DesktopVersion", 1));
  if (name == "SDKRegister") {
    if (!args.empty()) registeredIds_.push_back(args[0]);
    eng::Log::Info("desktop sdk: player registered");
  } else if (name == "getRedPocket") {
    // Amounts arrive as text and add up; text that is not a number adds 0.
    if (!args.empty()) redPocketTotal_ += std::strtod(args[0].c_str(), nullptr);
  } else if (name == "showInteractionAd") {
    eng::Log::Info("desktop sdk: interaction ad shown");
  } else if (name == "playFullScreen") {
    eng::Log::Info("desktop sdk: full screen ad shown");
    Post("PlayFullScreenCallBack", profile_.value("fullScreenSkips", false) ? "true" : "false");
  } else if (name == "playVideoAd") {
    PlayVideo(args.empty() ? 0 : std::atoi(args[0].c_str()));
  } else if (name == "wLogin") {
    if (profile_.value("wechatFails", false)) {
      Post("WLoginCallBack", "");
    } else {
      // Random ids are made anew at each login, so a profile meant to come back as the same player
      // must set both keys.
      const std::string openId = profile_.value("wechatOpenId", "o" + RandomHex(27));
      const std::string userId = profile_.value("wechatUserId", "u" + RandomHex(15));
      Post("WLoginCallBack", openId + ":" + userId);
    }
  } else if (name == "getGuardianToken") {
    Post("GetDrawTokenBack", profile_.value("tokenFails", false) ? "" : RandomHex(32));
  } else if (name == "exit") {
    // This only raises the flag that quitRequested() reports; the call itself ends nothing.
    quitRequested_ = true;
    eng::Log::Info("desktop sdk: game quit requested");
  } else if (name == "clickLogin" || name == "gameEntrance" || name == "SDKLogin") {
    eng::Log::Info("desktop sdk: " + name);
  }
  return 0;
}

std::string DesktopNative::CallString(const std::string& name, const Args&) {
  ++counts_[name];
  if (name == "getSubPackID") return profile_.value("subPackId", std::string("desktop"));
  if (name == "getDeviceUDID") return DeviceId();
  if (name == "getPackageName") return profile_.value("packageName", std::string("com.desktop.farm"));
  if (name == "getGameId") return profile_.value("gameId", std::string("farm-desktop"));
  if (name == "getVersionURL") return profile_.value("versionUrl", eng::Deploy::String("VersionUrl"));
  if (name == "auditTime") return profile_.value("auditTime", std::string("2000-01-01"));
  if (name == "getAs") return profile_.value("as", std::string());
  return {};
}

bool DesktopNative::CallBool(const std::string& name, const Args& args) {
  ++counts_[name];
  // Without an argument the opener is not called and the answer is false.
  if (name == "openURL") return !args.empty() && opener_(args[0]);
  if (name == "checkUpdate") return profile_.value("checkUpdate", true);
  if (name == "checkAudit") return profile_.value("checkAudit", false);
  if (name == "isWAppInstalled") return profile_.value("wAppInstalled", true);
  return false;
}

std::string DesktopNative::ImpressionRecord(int adType) {
  // ordered_json keeps the keys in the order they are set below, where plain json would sort them
  // by name.
  nlohmann::ordered_json j;
  j["a_networkFirmId"] = 0;
  j["a_adSourceId"] = "desktop";
  j["a_adSourceIndex"] = 0;
  j["a_ecpm"] = "0";
  j["a_headerBiddingAdSource"] = 0;
  j["a_showId"] = "desktop-" + RandomHex(12);
  j["a_publisherRevenue"] = 0;
  j["a_currency"] = "CNY";
  j["a_country"] = 0;
  // The only field that depends on adType: type 3 gives "desktop-video-3".
  j["a_placementId"] = "desktop-video-" + std::to_string(adType);
  j["a_adFormat"] = 1;
  j["a_ecpmPrecision"] = "estimated";
  j["a_adNetworkType"] = 0;
  j["a_networkPlacementId"] = "desktop";
  j["a_ecpmLevel"] = 0;
  j["a_segmentId"] = "";
  j["a_scenarioId"] = 0;
  j["a_scenarioRewardName"] = "";
  j["a_scenarioRewardNumber"] = 0;
  j["a_subChannel"] = "";
  j["a_channel"] = 0;
  j["a_customRule"] = "";
  return j.dump();
}

void DesktopNative::Later(float seconds, const std::string& method, const std::string& arg) {
  eng::Scene* scene = eng::Scene::Current();
  if (!scene || seconds <= 0.0f) {
    Post(method, arg);
    return;
  }
  scene->DelayCall(seconds, [method, arg] { eng::Native::Current().Post(method, arg); });
}

// The outcome is fixed before the wait starts; the delayed call then only removes the overlay and
// posts it.
void DesktopNative::PlayVideo(int adType) {
  const float seconds = profile_.value("videoSeconds", 3.0f);
  const std::string answer = profile_.value("videoFails", false) ? std::string() : ImpressionRecord(adType);
  eng::Log::Info("desktop sdk: video playing");
  eng::Scene* scene = eng::Scene::Current();
  // With no scene to cover, or videoSeconds at 0 or below, there is no overlay and the answer is
  // posted at once.
  if (!scene || seconds <= 0.0f) {
    Post("PlayVideoCallBack", answer);
    return;
  }
  // The overlay covers the whole design space and catches all input while the "video" plays.
  eng::Node* overlay = scene->CreateRoot("DesktopVideoOverlay");
  overlay->size = {720, 1280};
  auto* bg = overlay->AddComponent<eng::Image>();
  bg->color = eng::Color::FromBytes(0, 0, 0, 200);
  overlay->AddComponent<eng::InputBlocker>();
  eng::Node* label = overlay->CreateChild("Label");
  label->size = {600, 80};
  auto* text = label->AddComponent<eng::Text>("视频播放中…", 40);
  text->color = eng::Color::White();
  // The overlay can be destroyed before the delay ends, so the raw pointer alone cannot be
  // trusted; this token expires with the node.
  std::weak_ptr<void> life = overlay->Lifetime();
  scene->DelayCall(seconds, [scene, overlay, life, answer] {
    if (!life.expired() && eng::Scene::Current() == scene) scene->Destroy(overlay);
    // Posted whether or not the overlay was still there, so the caller waiting for the video gets
    // its answer. The lambda does not hold this object and therefore goes through the current
    // Native.
    eng::Native::Current().Post("PlayVideoCallBack", answer);
  });
}
