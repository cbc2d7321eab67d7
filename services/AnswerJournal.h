#pragma once
// The answers the game's services took during a recorded session, so that its replay takes the same
// answers on the same frames without a network: answers are inputs of a session like its taps.
//
// While recording, every request sent from then on gets a number (0, 1, ...) and each one that ends
// with an answer, or with no usable answer, is handed to the sink with the frame that took it. A
// request that timed out or was cancelled leaves no entry: a replay ends it the same way by itself,
// since time-outs count frame time. While replaying, requests are not sent; each takes its recorded
// ending on its recorded frame.
//
// The text is the answer after the service's cipher; the sink must not keep it in the clear (a login
// answer holds the session's keys).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct TakenAnswer {
  int64_t request = 0;              // the request's number in the session
  int64_t frame = 0;                // the frame that took it
  std::optional<std::string> text;  // the answer after the cipher; none: no usable answer
  bool lost = false;                // no usable answer, and none may have come (not an HTTP error)
};

class AnswerJournal {
 public:
  using Sink = std::function<void(const TakenAnswer&)>;
  using FrameNow = std::function<int64_t()>;

  static void Record(Sink sink, FrameNow frame);
  static void Replay(std::vector<TakenAnswer> answers, FrameNow frame);
  static void Stop();
  static bool Replaying();

  // The services' side. A number for a request being sent (-1 while nothing is recorded or replayed).
  static int64_t NextRequest();
  // A request ended with an answer (text) or without a usable one (lost: none may have come).
  static void Taken(int64_t request, const std::optional<std::string>& text, bool lost);
  // Replaying: the recorded ending of a request once its frame has come.
  static std::optional<TakenAnswer> Due(int64_t request);
};
