/*
 * Numbers every hold and wraps its release so that it runs only while that number is still the
 * latest. Both routes, the bridge's ad and the owner's delay routine, go through this wrapper.
 */
#include "ui/FeedAdGuard.h"

#include <utility>

#include "foundation/AuditMode.h"
#include "foundation/Config.h"
#include "foundation/Utils.h"
#include "services/SDKManager.h"

std::function<void()> FeedAdGuard::ForThisOpening(std::function<void()> release) {
  // The first hold gets 1 and a reopening gets 2, so a late release carrying 1 does nothing.
  const uint64_t opening = ++*_opening;
  // Held weakly, so a pending release does not keep the counter alive after its guard is gone.
  std::weak_ptr<uint64_t> current = _opening;
  return [current, opening, release = std::move(release)] {
    auto now = current.lock();
    if (now && *now == opening && release) release();
  };
}

void FeedAdGuard::Play(std::function<void()> hold, std::function<void()> release) {
  std::function<void()> bound = ForThisOpening(std::move(release));
  SDKManager::Instance()->PlayFeedAd(std::move(hold), std::move(bound));
}

void FeedAdGuard::HoldWithoutAd(eng::Component& owner, std::function<void()> hold, std::function<void()> release) {
  std::function<void()> bound = ForThisOpening(std::move(release));
  if (hold) hold();
  owner.StartRoutine(Utils::DelayInvoke(std::move(bound), Config::Get<float>("FeedAdDelaySeconds", 2.5f)),
                     "FeedAdDelay");
}

void FeedAdGuard::Hold(eng::Component& owner, std::function<void()> hold, std::function<void()> release) {
  if (AuditMode::On()) HoldWithoutAd(owner, std::move(hold), std::move(release));
  else Play(std::move(hold), std::move(release));
}
