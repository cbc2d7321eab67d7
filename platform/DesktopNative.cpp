#include "platform/DesktopNative.h"

#include <cstdlib>

#include "engine/io/Deploy.h"
#include "engine/io/Log.h"

int DesktopNative::CallInt(const std::string& name, const Args& args) {
  if (name == "getVersion") return eng::Deploy::Int("DesktopVersion", 1);
  if (name == "SDKRegister") {
    if (!args.empty()) registeredIds_.push_back(args[0]);
    eng::Log::Info("desktop sdk: player registered");
  } else if (name == "getRedPocket") {
    if (!args.empty()) redPocketTotal_ += std::strtod(args[0].c_str(), nullptr);
  } else if (name == "showInteractionAd") {
    eng::Log::Info("desktop sdk: interaction ad shown");
  } else if (name == "playFullScreen") {
    eng::Log::Info("desktop sdk: full screen ad shown");
    Post("PlayFullScreenCallBack", "false");
  }
  return 0;
}

std::string DesktopNative::CallString(const std::string&, const Args&) { return {}; }

bool DesktopNative::CallBool(const std::string&, const Args&) { return false; }
