#pragma once
// The pending form requests of one service, polled once per frame in the order they were sent. A
// request that ended while its success handler still waited (a time-out) has its error queued and
// logged as "id:{code}, msg:{text}"; finished requests are dropped after the poll. Handlers may send
// further requests: those are polled from the next frame on.
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "engine/io/Log.h"
#include "services/FormRequest.h"

class FormRequests {
 public:
  void Add(std::shared_ptr<FormRequest> request) { _requests.push_back(std::move(request)); }

  void Update(float deltaTime) {
    const size_t count = _requests.size();
    for (size_t i = 0; i < count; ++i) {
      std::shared_ptr<FormRequest> r = _requests[i];
      r->Update(deltaTime);
      if (!r->Remove()) continue;
      if (r->HoldsCallback() && r->Error()) {
        eng::Log::Info("id:" + std::to_string(r->Error()->errorCode) + ", msg:" + r->Error()->errorMsg);
        _errors.push_back(*r->Error());
      }
      _remove.push_back(r);
    }
    if (_remove.empty()) return;
    std::erase_if(_requests, [this](const std::shared_ptr<FormRequest>& r) {
      for (const auto& x : _remove)
        if (x == r) return true;
      return false;
    });
    _remove.clear();
  }

  std::optional<NetError> ConsumeError() {
    if (_errors.empty()) return std::nullopt;
    NetError e = _errors.front();
    _errors.pop_front();
    return e;
  }
  size_t size() const { return _requests.size(); }

 private:
  std::vector<std::shared_ptr<FormRequest>> _requests;
  std::vector<std::shared_ptr<FormRequest>> _remove;
  std::deque<NetError> _errors;
};
