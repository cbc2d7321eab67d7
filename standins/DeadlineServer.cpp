/*
 * Serves one accepted connection from its first request to its close, giving each request a fixed
 * time to arrive. The loop in process_and_close_socket waits for a request to begin, sets the
 * stream's deadline and lets the library parse and answer through that stream. The stream keeps
 * bytes read ahead, so it has to live as long as the connection and be asked for leftovers before
 * the socket is polled. A stopping server is noticed through svr_sock_ turning invalid.
 */
#include "standins/DeadlineServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace standins {
namespace {

using Clock = std::chrono::steady_clock;

// Clamped because poll takes a negative time-out as "wait for ever": a moment already past has to
// become 0.
int Millis(Clock::duration d) {
  return static_cast<int>(
      std::clamp<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count(), 0, 1 << 30));
}

// poll() for one socket, again after a signal; > 0 ready, 0 time-out, < 0 error.
int Wait(int sock, short events, int ms) {
  for (;;) {
    pollfd p{sock, events, 0};
    const int r = ::poll(&p, 1, ms);
    if (r >= 0 || errno != EINTR) return r;
  }
}

// For another address family the port is left alone and the ip becomes empty.
void AddressOf(const sockaddr_storage& addr, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (addr.ss_family == AF_INET) {
    const auto& a = reinterpret_cast<const sockaddr_in&>(addr);
    ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    port = ntohs(a.sin_port);
  } else if (addr.ss_family == AF_INET6) {
    const auto& a = reinterpret_cast<const sockaddr_in6&>(addr);
    ::inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof text);
    port = ntohs(a.sin6_port);
  }
  ip = text;
}

// One connection's socket, buffered (the library reads a request a byte at a time). Reading waits at
// most the per-read time-out and never past the current request's deadline.
class DeadlineStream : public httplib::Stream {
 public:
  DeadlineStream(int sock, int readMs, int writeMs) : sock_(sock), readMs_(readMs), writeMs_(writeMs) {}

  // Leaves the buffer alone, since it may already hold the start of the request now beginning.
  void Begin(Clock::time_point deadline) { deadline_ = deadline; }
  bool buffered() const { return off_ < size_; }

  bool is_readable() const override { return buffered() || WaitReadable(); }
  bool is_writable() const override { return Wait(sock_, POLLOUT, writeMs_) > 0; }

  ssize_t read(char* ptr, size_t size) override {
    if (!buffered()) {
      if (!WaitReadable()) return -1;
      // A large read into an empty buffer goes straight to the caller's memory and saves a copy.
      if (size >= buffer_.size()) return ::recv(sock_, ptr, size, 0);
      const ssize_t n = ::recv(sock_, buffer_.data(), buffer_.size(), 0);
      // Zero means that the peer closed, a negative number an error; the buffer stays empty either
      // way.
      if (n <= 0) return n;
      off_ = 0;
      size_ = static_cast<size_t>(n);
    }
    const size_t n = std::min(size, size_ - off_);
    std::memcpy(ptr, buffer_.data() + off_, n);
    off_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    // Without MSG_NOSIGNAL, sending to a peer that has gone would raise SIGPIPE, which by default
    // ends the process.
    return ::send(sock_, ptr, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) AddressOf(addr, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) AddressOf(addr, ip, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  bool WaitReadable() const {
    // With 100 ms left and a read time-out of 5000 ms, the wait is 100 ms; with nothing left the
    // read fails without polling.
    const int left = Millis(deadline_ - Clock::now());
    return left > 0 && Wait(sock_, POLLIN, std::min(left, readMs_)) > 0;
  }

  int sock_;
  int readMs_, writeMs_;
  Clock::time_point deadline_{};
  std::array<char, 4096> buffer_{};
  size_t off_ = 0, size_ = 0;
};

}  // namespace

bool DeadlineServer::AwaitRequest(socket_t sock) const {
  const auto until = Clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
  // In slices, so that a stopping server is not kept waiting by its idle connections.
  constexpr int kSliceMs = 50;
  while (svr_sock_ != INVALID_SOCKET) {
    const int left = Millis(until - Clock::now());
    if (left <= 0) return false;
    const int r = Wait(sock, POLLIN, std::min(left, kSliceMs));
    if (r != 0) return r > 0;
  }
  return false;
}

bool DeadlineServer::process_and_close_socket(socket_t sock) {
  const auto ms = [](time_t sec, time_t usec) { return static_cast<int>(sec * 1000 + usec / 1000); };
  DeadlineStream stream(sock, ms(read_timeout_sec_, read_timeout_usec_), ms(write_timeout_sec_, write_timeout_usec_));
  bool ok = false;
  for (size_t left = keep_alive_max_count_; left > 0 && svr_sock_ != INVALID_SOCKET; --left) {
    // Bytes of a following request may have come with the previous one. They are out of the socket
    // by then, so polling alone would miss them.
    if (!stream.buffered() && !AwaitRequest(sock)) break;
    // Set after the wait, so idle time between requests doesn't count against the next one.
    stream.Begin(Clock::now() + deadline_);
    bool closed = false;
    // The second argument tells the library that this is the last request allowed, so that it
    // announces the close to the client.
    ok = process_request(stream, left == 1, closed, nullptr);
    if (!ok || closed) break;
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

}  // namespace standins
