#include "services/AnswerJournal.h"

#include <map>

namespace {

struct Journal {
  enum class Mode { Off, Recording, Replaying } mode = Mode::Off;
  AnswerJournal::Sink sink;
  AnswerJournal::FrameNow frame;
  std::map<int64_t, TakenAnswer> recorded;  // replaying: by request number
  int64_t next = 0;
};

Journal& Current() {
  static Journal j;
  return j;
}

}  // namespace

void AnswerJournal::Record(Sink sink, FrameNow frame) {
  Current() = Journal{Journal::Mode::Recording, std::move(sink), std::move(frame), {}, 0};
}

void AnswerJournal::Replay(std::vector<TakenAnswer> answers, FrameNow frame) {
  Journal j{Journal::Mode::Replaying, {}, std::move(frame), {}, 0};
  for (TakenAnswer& a : answers) j.recorded[a.request] = std::move(a);
  Current() = std::move(j);
}

void AnswerJournal::Stop() { Current() = Journal{}; }

bool AnswerJournal::Replaying() { return Current().mode == Journal::Mode::Replaying; }

int64_t AnswerJournal::NextRequest() {
  Journal& j = Current();
  return j.mode == Journal::Mode::Off ? -1 : j.next++;
}

void AnswerJournal::Taken(int64_t request, const std::optional<std::string>& text, bool lost) {
  const Journal& j = Current();
  if (j.mode != Journal::Mode::Recording || request < 0 || !j.sink) return;
  j.sink(TakenAnswer{request, j.frame(), text, lost});
}

std::optional<TakenAnswer> AnswerJournal::Due(int64_t request) {
  Journal& j = Current();
  if (j.mode != Journal::Mode::Replaying) return std::nullopt;
  const auto it = j.recorded.find(request);
  if (it == j.recorded.end() || it->second.frame > j.frame()) return std::nullopt;
  TakenAnswer a = std::move(it->second);
  j.recorded.erase(it);
  return a;
}
