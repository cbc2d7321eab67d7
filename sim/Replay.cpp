/*
 * Builds a game from a parsed recording, feeds it the frames one by one and compares the stored
 * player record it ends with to the recorded one. The time zone is switched before the game exists
 * and put back after it is gone. Recorded answers go through AnswerJournal, which learns the
 * current frame from a callback on a local counter.
 */
#include "sim/Replay.h"

#include <time.h>

#include <cstdlib>
#include <fstream>

#include "data/DataManager.h"
#include "engine/core/Scene.h"
#include "engine/io/Random.h"
#include "services/AnswerJournal.h"
#include "sim/SessionRecord.h"
#include "sim/SimGame.h"

namespace {

// The recording's time zone for the length of the replay (local dates decide daily resets).
class ZoneFor {
 public:
  explicit ZoneFor(const std::string& tz) {
    // Copied into a string, because the pointer from getenv may not survive the setenv below.
    if (const char* was = std::getenv("TZ")) had_ = was;
    if (tz.empty()) return;
    set_ = true;
    setenv("TZ", tz.c_str(), 1);
    tzset();
  }
  ~ZoneFor() {
    if (!set_) return;
    if (had_) setenv("TZ", had_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> had_;
  bool set_ = false;
};

}  // namespace

ReplayOutcome Replay::Play(const SessionRecord& session) {
  ZoneFor zone(session.timeZone);
  SimSetup setup;
  setup.seed = session.seed;
  setup.startAt = session.start;
  setup.settings = session.settings;
  setup.sdkProfile = session.profile;
  setup.simProfile = false;
  setup.services = false;
  setup.replayedNetwork = session.network;
  setup.replayedLogin = session.loggedIn;
  ReplayOutcome out;
  out.readable = true;
  {
    SimGame game(setup);
    // Constructing the game may already have drawn numbers, so the generator is seeded again right
    // before Open.
    eng::Random::SeedEverything(session.seed);
    int64_t frame = 0;
    game.Open();
    std::vector<TakenAnswer> answers = session.answers;
    for (TakenAnswer& a : answers)
      if (a.text) a.text = game.data().decrypt(*a.text);  // a damaged one throws: the file does not read
    AnswerJournal::Replay(std::move(answers), [&frame] { return frame; });
    // Declared after the counter and the game, so the journal stops before either is destroyed,
    // also when a frame throws.
    struct StopJournal {
      ~StopJournal() { AnswerJournal::Stop(); }
    } stopJournal;
    for (const eng::RecordedFrame& f : session.frames) {
      for (const eng::PointerEvent& p : f.pointers) game.scene().QueuePointer(p);
      // Set before Step, so an answer taken during the step sees this frame's number.
      frame = f.frame;
      game.Step(f.dt);
    }
    out.record = game.StoredPlayerRecord();
    if (!session.endRecord) {
      out.message = "replayed " + std::to_string(session.frames.size()) +
                    " frames; the recording has no end record to compare with";
    } else if (*session.endRecord == out.record) {
      out.same = true;
      out.message = "replayed " + std::to_string(session.frames.size()) + " frames: the same save record";
    } else {
      std::string mine, theirs;
      try {
        mine = game.data().decrypt(out.record);
        theirs = game.data().decrypt(*session.endRecord);
      } catch (const std::exception&) {
      }
      // For "abcd" and "abXd" this stops at 2; if one text is a prefix of the other, at its
      // length, where substr still gives an empty string.
      size_t at = 0;
      while (at < mine.size() && at < theirs.size() && mine[at] == theirs[at]) ++at;
      out.message = "replayed " + std::to_string(session.frames.size()) +
                    " frames: the save record differs from the recorded one";
      if (!mine.empty() && !theirs.empty())
        out.message += " from character " + std::to_string(at) + ": recorded \"" + theirs.substr(at, 60) +
                       "\", replayed \"" + mine.substr(at, 60) + "\"";
    }
  }
  return out;
}

// Exceptions from Parse and Play both end here as an outcome with readable false; direct callers
// of Play get them thrown.
ReplayOutcome Replay::PlayFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {false, false, {}, "cannot read " + path};
  try {
    return Play(SessionRecord::Parse(in));
  } catch (const std::exception& e) {
    return {false, false, {}, path + ": " + e.what()};
  }
}
