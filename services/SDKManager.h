#pragma once
// The bridge to the native platform SDK: every call goes to the native side by its native method
// name through eng::Native. It holds the audit flag and, for now, the calls the save store makes;
// the rest of the bridge (rewarded videos, logins, the message receiver) grows here.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/SingletonBehaviour.h"

// Called when a full-screen ad has finished; skip is true when the player skipped it.
using FullScreenCallback = std::function<void(bool skip)>;

class SDKManager : public SingletonBehaviour<SDKManager> {
 public:
  bool InAudit() const { return _inAudit; }
  void SetInAudit(bool inAudit) { _inAudit = inAudit; }

  // A new player record was created with this GUID.
  void SDKRegister(const std::string& playerId);
  // Red-packet money earned (in the record's money unit; only non-negative amounts are reported).
  void GetRedPocket(float amount);
  void PlayInteractionAd();
  // Keeps the callback (it may be empty) until the native side answers with PlayFullScreenCallBack.
  void PlayFullScreenAd(FullScreenCallback callback = {});
  void PlayFullScreenCallBack(const std::string& msg);
  // The build's version number as the platform reports it.
  int32_t GetVersion();

  // The float argument as the native side receives it: the shortest text that reads back exactly.
  static std::string FloatArg(float value);

 private:
  bool _inAudit = false;
  FullScreenCallback _fullScreenCallback;
};
