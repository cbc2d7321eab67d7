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

  // A button of a screen, list item or the main page was clicked (window and button object names).
  void UIEvent(const std::string& window, const std::string& button);
  // A screen with a feed-ad slot opens: before runs at once, then the native side is asked for the
  // ad, and after runs once "FeedAdDelaySeconds" (default 2.5) of game time later, whether or not an
  // ad was shown. Screens hide their close button in before and show it again in after.
  void PlayFeedAd(std::function<void()> before = {}, std::function<void()> after = {});
  // Closes the feed ad when one was asked for; otherwise nothing (one native close per feed ad).
  void CloseFeedAd();
  bool ShowingFeedAd() const { return _showingFeedAd; }

  // The float argument as the native side receives it: the shortest text that reads back exactly.
  static std::string FloatArg(float value);

 private:
  bool _inAudit = false;
  FullScreenCallback _fullScreenCallback;
  bool _showingFeedAd = false;
};
