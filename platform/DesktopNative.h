#pragma once
// The desktop stand-in of the phone SDK, for builds without the phone platform. Every synchronous
// call of the bridge is answered from a profile (JSON; every key optional):
//   appId 1, subAppId 1, subPackId "desktop", channelId 1, analyticChannel 1, deviceId (a random id
//   made once per installation and kept in the settings store), packageName, gameId, version
//   (else the deployment's "DesktopVersion", else 1), versionUrl (else the deployment's
//   "VersionUrl"), auditTime "2000-01-01", checkUpdate true, checkAudit false, wAppInstalled true,
//   as "" (the Base64 answer of "getAs"),
//   videoSeconds 3, videoFails false, fullScreenSkips false,
//   wechatOpenId / wechatUserId (random when absent), wechatFails false, tokenFails false.
// That is a normal, non-audit build that checks for updates. The asynchronous calls answer later,
// between frames, as the phone would: a rewarded video covers the current scene with a "video
// playing" overlay for videoSeconds of game time and then completes with an impression record (or
// fails with an empty answer); WeChat login answers "openid:userid"; the withdrawal token is random.
// Reports (registration, red packets, ui events, quit ...) are remembered and logged.
// "openURL" (a desktop call: the phone's engine opens addresses itself) hands the address to the
// opener, by default the system's (SystemOpener), and answers whether it was started.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/Native.h"

class DesktopNative : public eng::Native {
 public:
  DesktopNative() : DesktopNative(nlohmann::json::object()) {}
  explicit DesktopNative(nlohmann::json profile);

  // Reads a profile file; throws std::runtime_error naming the file when it cannot be read or parsed.
  static nlohmann::json LoadProfile(const std::string& path);
  // The profile path of a command line (--sdk-profile PATH), else the deployment's "SdkProfile", else
  // "" (defaults).
  static std::string ProfilePath(int argc, char** argv);

  int CallInt(const std::string& name, const Args& args = {}) override;
  std::string CallString(const std::string& name, const Args& args = {}) override;
  bool CallBool(const std::string& name, const Args& args = {}) override;

  const std::vector<std::string>& registeredIds() const { return registeredIds_; }
  double redPocketTotal() const { return redPocketTotal_; }
  bool quitRequested() const { return quitRequested_; }
  int CountOf(const std::string& name) const;
  const nlohmann::json& profile() const { return profile_; }

  // Where "openURL" sends its address (an empty opener restores the system's). Tests replace it.
  using Opener = std::function<bool(const std::string& url)>;
  void SetOpener(Opener opener);

  // The impression record a completed desktop video reports.
  static std::string ImpressionRecord(int adType);

 private:
  void PlayVideo(int adType);
  void Later(float seconds, const std::string& method, const std::string& arg);
  std::string DeviceId();

  nlohmann::json profile_;
  std::vector<std::string> registeredIds_;
  double redPocketTotal_ = 0.0;
  bool quitRequested_ = false;
  std::map<std::string, int> counts_;
  Opener opener_;
};
