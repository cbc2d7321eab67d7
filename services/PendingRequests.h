#pragma once
// The pending requests of one service, polled once per frame in the order they were sent. A request
// that ended while it still held its done action (a time-out) has its error queued and logged as
// "id:{code}, msg:{text}"; finished requests are dropped after the poll. Actions may send further
// requests: those are polled from the next frame on.
//
// Members are defined in PendingRequests.cpp for the payloads WebRequest is defined for.
#include <cstddef>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "services/NetError.h"
#include "services/WebRequest.h"

template <typename Payload>
class PendingRequests {
 public:
  void Add(std::shared_ptr<WebRequest<Payload>> request);
  void Update(float deltaTime);
  // The oldest queued error, or none.
  std::optional<NetError> ConsumeError();
  size_t size() const { return _requests.size(); }

 private:
  std::vector<std::shared_ptr<WebRequest<Payload>>> _requests;
  std::vector<std::shared_ptr<WebRequest<Payload>>> _remove;
  std::deque<NetError> _errors;
};
