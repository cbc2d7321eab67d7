#pragma once
// The feed-ad guard of a popup or screen: while the feed ad settles after the popup opens, the popup holds
// back its plain choice or its close button (hold) and lets it go once "FeedAdDelaySeconds" have
// passed (release). A release left over from an earlier opening is dropped, so a popup closed and
// opened again within the delay keeps its full hold, and a popup that no longer exists is never
// touched by the bridge's late release.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"

class FeedAdGuard {
 public:
  // Asks the bridge for the feed ad: it runs hold at once and release after its delay.
  void Play(std::function<void()> hold, std::function<void()> release);
  // The same hold for the same time without asking for an ad (audit mode), timed by a routine of
  // owner: hiding the owner stops it, and its next opening holds again.
  void HoldWithoutAd(eng::Component& owner, std::function<void()> hold, std::function<void()> release);
  // Play, or HoldWithoutAd in audit mode and without a bridge: the same hold either way.
  void Hold(eng::Component& owner, std::function<void()> hold, std::function<void()> release);

 private:
  // release, bound to the current opening.
  std::function<void()> ForThisOpening(std::function<void()> release);

  std::shared_ptr<uint64_t> _opening = std::make_shared<uint64_t>(0);
};
