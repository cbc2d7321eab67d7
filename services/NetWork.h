#pragma once
// The game-server client. Only its send operation exists so far, and it does not reach a server yet:
// every message is logged and dropped, and no handler is ever called (as for a message sent in
// audit mode). The transport, the envelope, the login and the per-frame poll grow here.
#include <functional>
#include <string>

#include "engine/io/Log.h"
#include "foundation/SingletonBehaviour.h"

// A pending game-server request.
class IRequest {
 public:
  virtual ~IRequest() = default;
  virtual void Cancel() = 0;
};

class NetWork : public SingletonBehaviour<NetWork> {
 public:
  // Sends message id with the JSON body json (empty: a message without body). Returns the pending
  // request, or nullptr when nothing was sent - which is, for now, always.
  IRequest* Send(const std::string& id, const std::string& json,
                 std::function<void(const std::string&)> callbackHandler,
                 std::function<void()> errorHandler = {}) {
    (void)json;
    (void)callbackHandler;
    (void)errorHandler;
    eng::Log::Info("NetWork: no game-server transport yet, message dropped, id:" + id);
    return nullptr;
  }
};
