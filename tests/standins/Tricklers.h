#pragma once
// Connections that send a request's start and then one more header line every interval, as a slow
// or hostile client does, for the services' tests and benchmarks.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A number of such connections, fed by one thread; each learns when the server ended it.
class Tricklers {
 public:
  Tricklers(int port, int count, std::chrono::milliseconds interval) : interval_(interval) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < count; ++i) {
      const int s = ::socket(AF_INET, SOCK_STREAM, 0);
      if (::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) failed_ = true;
      SendLine(s, "POST /game/connect HTTP/1.1\r\n");
      sockets_.push_back(s);
    }
    feeder_ = std::thread([this] {
      for (int line = 0; !stop_; ++line) {
        std::this_thread::sleep_for(interval_);
        for (const int s : sockets_) SendLine(s, "X-Slow-" + std::to_string(line) + ": 1\r\n");
      }
    });
  }
  ~Tricklers() {
    stop_ = true;
    feeder_.join();
    for (const int s : sockets_) ::close(s);
  }
  bool failed() const { return failed_; }  // a connection could not be made
  // Connections the server has closed (end of stream or reset, after any answer it sent).
  int Ended() const {
    int ended = 0;
    for (const int s : sockets_) {
      char buffer[512];
      ssize_t n = 0;
      while ((n = ::recv(s, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
      }
      ended += n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }
    return ended;
  }

 private:
  static void SendLine(int s, const std::string& line) {
    ::send(s, line.data(), line.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
  }

  std::chrono::milliseconds interval_;
  std::vector<int> sockets_;
  bool failed_ = false;
  std::atomic<bool> stop_{false};
  std::thread feeder_;
};

}  // namespace testing_support
