/*
 * Holds a service's unfinished requests and, on each Update, polls them, collects the errors of
 * some that ended and then drops the finished ones. Removal is a second pass over the list, so
 * positions stay fixed while the polling loop runs.
 */
#include "services/PendingRequests.h"

#include <string>

#include "common/Log.h"
#include "services/IDInfo.h"
#include "services/RiskInfo.h"

template <typename Payload>
void PendingRequests<Payload>::Add(std::shared_ptr<WebRequest<Payload>> request) {
  _requests.push_back(std::move(request));
}

template <typename Payload>
void PendingRequests<Payload>::Update(float deltaTime) {
  // The count is taken before polling, so a request that an action appends through Add lies beyond
  // it and does not lose this frame's deltaTime.
  const size_t count = _requests.size();
  for (size_t i = 0; i < count; ++i) {
    // Own copy of the pointer: an Add during the poll may reallocate the vector.
    std::shared_ptr<WebRequest<Payload>> r = _requests[i];
    r->Update(deltaTime);
    if (!r->Remove()) continue;
    if (r->HoldsDone() && r->Error()) {
      eng::Log::Info("id:" + std::to_string(r->Error()->errorCode) + ", msg:" + r->Error()->errorMsg);
      _errors.push_back(*r->Error());
    }
    _remove.push_back(r);
  }
  if (_remove.empty()) return;
  std::erase_if(_requests, [this](const std::shared_ptr<WebRequest<Payload>>& r) {
    for (const auto& x : _remove)
      if (x == r) return true;
    return false;
  });
  _remove.clear();
}

template <typename Payload>
std::optional<NetError> PendingRequests<Payload>::ConsumeError() {
  if (_errors.empty()) return std::nullopt;
  NetError e = _errors.front();
  _errors.pop_front();
  return e;
}

// The templates are defined in this file, so a further payload type needs its own line here to
// link.
template class PendingRequests<std::string>;
template class PendingRequests<IDInfo>;
template class PendingRequests<RiskInfo>;
