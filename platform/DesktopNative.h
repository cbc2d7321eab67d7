#pragma once
// The desktop stand-in of the phone SDK, for builds without the phone platform. For now it answers
// the calls the save store makes: the build version (deployment setting "DesktopVersion", default 1),
// the registration and red-packet reports (remembered and logged), and the two interstitial ads,
// which "show" at once; the full-screen ad answers with PlayFullScreenCallBack("false") (watched to
// the end), delivered between frames like a phone's answer.
#include <string>
#include <vector>

#include "engine/io/Native.h"

class DesktopNative : public eng::Native {
 public:
  int CallInt(const std::string& name, const Args& args = {}) override;
  std::string CallString(const std::string& name, const Args& args = {}) override;
  bool CallBool(const std::string& name, const Args& args = {}) override;

  const std::vector<std::string>& registeredIds() const { return registeredIds_; }
  double redPocketTotal() const { return redPocketTotal_; }

 private:
  std::vector<std::string> registeredIds_;
  double redPocketTotal_ = 0.0;
};
