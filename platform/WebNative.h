#pragma once
// The phone SDK's stand-in in a web page: the desktop stand-in (DesktopNative: rewarded videos as an
// overlay, WeChat login, the withdrawal token, answered later through Native::Post), with its profile
// taken from the page. web/native.js gathers the page's settings: the object self.farmSdk, then the
// query's "sdk.KEY=VALUE" pairs (a VALUE that reads as JSON is that value: sdk.videoSeconds=1,
// sdk.wechatFails=true). Unset keys keep the web's defaults (subPackId "web", packageName
// "com.web.farm", gameId "farm-web") and then the desktop's.
#include <string>

#include <nlohmann/json.hpp>

#include "platform/DesktopNative.h"

class WebNative : public DesktopNative {
 public:
  WebNative();  // the page's settings (natively: none)
  explicit WebNative(const std::string& pageSettings) : DesktopNative(Profile(pageSettings)) {}

  // The profile of the page's settings (a JSON object as text); unreadable settings are logged and
  // left out, so the page still plays on the defaults.
  static nlohmann::json Profile(const std::string& pageSettings);
  // What web/native.js gathered ("" natively or when the page has no native.js).
  static std::string PageSettings();
};
