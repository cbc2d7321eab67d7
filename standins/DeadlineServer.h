#pragma once
// The plain-HTTP server with a deadline on reading each request: its line, headers and body must
// all arrive within the deadline from when the server begins to read it, or the connection ends. The library's own
// time-out counts from the last byte read, so a client that sends a line a second could hold its
// connection, and its worker, for ever.
#include <httplib.h>

#include <chrono>

namespace standins {

class DeadlineServer : public httplib::Server {
 public:
  void set_request_deadline(std::chrono::milliseconds deadline) { deadline_ = deadline; }

 private:
  // The library's keep-alive loop, over a stream that knows the request's deadline.
  bool process_and_close_socket(socket_t sock) override;
  // Waits up to the keep-alive time-out for the next request's first byte; false when it does not
  // come or the server stops.
  bool AwaitRequest(socket_t sock) const;

  std::chrono::milliseconds deadline_{2000};
};

}  // namespace standins
