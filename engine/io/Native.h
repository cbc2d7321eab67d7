#pragma once
// The channel to the phone's native SDK.
//   Calls: synchronous named calls from the main thread that answer an int, a string or a bool.
//   Messages: named messages with one string argument that the SDK posts (from any thread) and the
//   engine hands to the registered receiver on the main thread, between frames (Scene::Step), in the
//   order they were posted. Messages posted while no receiver is registered wait for one.
// One implementation is current for the process (Install/Current). The default answers 0, "" and
// false to every call and logs nothing; the desktop SDK and test doubles derive from Native and
// override the calls. The message queue and the receiver belong to the channel, not to an
// implementation, so installing another implementation keeps both.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

class Native {
 public:
  using Args = std::vector<std::string>;
  using Receiver = std::function<void(const std::string& method, const std::string& arg)>;

  Native() = default;
  virtual ~Native() = default;
  Native(const Native&) = delete;
  Native& operator=(const Native&) = delete;

  virtual int CallInt(const std::string& name, const Args& args = {});
  virtual std::string CallString(const std::string& name, const Args& args = {});
  virtual bool CallBool(const std::string& name, const Args& args = {});

  // Queues a message for the receiver. Safe from any thread.
  void Post(const std::string& method, const std::string& arg);
  // Registers where messages go (an empty receiver unregisters).
  void SetReceiver(Receiver receiver);

  // Hands every message queued before this call to the receiver, in order; messages posted while
  // delivering wait for the next call. Returns how many were delivered. Main thread only.
  static size_t DeliverQueued();
  static size_t QueuedCount();

  // The current implementation. Install(nullptr) restores the default.
  static Native& Current();
  static void Install(std::unique_ptr<Native> impl);
  // Default implementation, no receiver, empty queue (tests start from here).
  static void Reset();

 private:
  struct Message {
    std::string method, arg;
  };
  struct Channel {
    std::mutex mutex;
    std::deque<Message> queue;
    Receiver receiver;
  };
  static Channel& channel();
};

}  // namespace eng
