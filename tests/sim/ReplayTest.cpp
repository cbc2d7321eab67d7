// A session of the farm screen recorded while a scripted player taps through it, played back
// headless: it ends with the recorded save record byte for byte, and a changed input changes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <thread>
#include <vector>
#include <sstream>

#include "data/PlayerData.h"
#include "engine/core/InputRecorder.h"
#include "engine/core/Scene.h"
#include "platform/DesktopNative.h"
#include "services/NetWork.h"
#include "sim/Replay.h"
#include "sim/SessionRecord.h"
#include "sim/SimGame.h"
#include "sim/SimPlayer.h"
#include "tests/support/TempDir.h"

namespace {

// Two minutes of a greedy player who watches every video, recorded to `path`; the player's level and
// gold at the end.
std::string RecordSession(const std::string& path) {
  SimSetup setup;
  setup.seed = 7;
  setup.services = false;
  SimGame game(setup);
  SessionRecorder recorder(path);
  EXPECT_TRUE(recorder.ok());
  recorder.Begin(setup.seed, game.sdk().profile(), nullptr);
  game.Open();
  recorder.Attach(game.scene());
  SimPlayer player(SimPlayer::Strategy::Greedy, AdPolicy(AdPolicy::Kind::Always));
  while (game.Now() < 120) {
    player.Act(game);
    game.Step(1.f / 60);
  }
  recorder.Finish();
  EXPECT_EQ(game.errors(), 0) << game.lastError();
  return game.StoredPlayerRecord();
}

// Keeps every core busy for the life of the object.
class BusyCores {
 public:
  BusyCores() {
    for (unsigned i = 0; i < std::max(2u, std::thread::hardware_concurrency()); ++i)
      threads_.emplace_back([this] {
        volatile uint64_t n = 0;
        while (busy_.load(std::memory_order_relaxed)) n = n + 1;
      });
  }
  ~BusyCores() {
    busy_ = false;
    for (std::thread& t : threads_) t.join();
  }

 private:
  std::atomic<bool> busy_{true};
  std::vector<std::thread> threads_;
};

SessionRecord Read(const std::string& path) {
  std::ifstream in(path);
  return SessionRecord::Parse(in);
}

}  // namespace

TEST(ReplayTest, ARecordedSessionPlaysBackToTheSameSaveRecordAndAChangedTapChangesIt) {
  testing_support::TempDir dir;
  const std::string path = dir.File("session.jsonl");
  const std::string ended = RecordSession(path);
  EXPECT_FALSE(eng::InputRecorder::Active());

  const SessionRecord session = Read(path);
  ASSERT_TRUE(session.endRecord.has_value());
  EXPECT_TRUE(*session.endRecord == ended);
  EXPECT_EQ(session.frames.size(), 120u * 60);
  size_t taps = 0;
  for (const eng::RecordedFrame& f : session.frames) taps += f.pointers.size() / 2;
  ASSERT_GT(taps, 10u) << "the player should have tapped its way through the first levels";

  const ReplayOutcome same = Replay::PlayFile(path);
  EXPECT_TRUE(same.readable);
  EXPECT_TRUE(same.same) << same.message;
  EXPECT_TRUE(same.record == ended);

  // The same session with some of its taps left out.
  struct Change {
    const char* what;
    size_t fromFrame, toFrame;  // frames whose taps are dropped (the first tapped one when equal)
  };
  for (const Change& c : {Change{"the first tap", 0, 0}, Change{"the taps of the second minute", 3600, 7200}}) {
    SCOPED_TRACE(c.what);
    SessionRecord changed = session;
    for (eng::RecordedFrame& f : changed.frames) {
      if (c.fromFrame == c.toFrame && !f.pointers.empty()) {
        f.pointers.clear();
        break;
      }
      if (f.frame >= static_cast<int64_t>(c.fromFrame) && f.frame < static_cast<int64_t>(c.toFrame)) f.pointers.clear();
    }
    const ReplayOutcome other = Replay::Play(changed);
    EXPECT_FALSE(other.same);
    EXPECT_TRUE(other.record != ended);
    EXPECT_NE(other.message.find("differs"), std::string::npos) << other.message;
  }
}

TEST(ReplayTest, AFileThatIsNoRecordingIsRefusedWithTheLineThatDoesNotRead) {
  testing_support::TempDir dir;
  struct Case {
    const char* what;
    const char* text;
    const char* says;
  } cases[] = {
      {"empty", "", "empty file"},
      {"another kind of file", "{\"hello\": 1}\n", "line 1: not a recorded session"},
      {"a broken frame", "{\"session\":1,\"seed\":1,\"start\":0,\"settings\":{}}\n[0.016,\n", "line 2"},
      {"a wrong frame count",
       "{\"session\":1,\"seed\":1,\"start\":0,\"settings\":{}}\n[0.016]\n{\"end\":2,\"record\":\"\"}\n",
       "another number of frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string path = dir.File("bad.jsonl");
    std::ofstream(path) << c.text;
    const ReplayOutcome r = Replay::PlayFile(path);
    EXPECT_FALSE(r.readable);
    EXPECT_FALSE(r.same);
    EXPECT_NE(r.message.find(c.says), std::string::npos) << r.message;
  }
}

// A session against the game server (the stand-in services in-process, on busy cores): videos counted
// by the server, roulette spins, a withdrawal. Its replay has no server: the requests take the answers the
// recording kept, on the frames that took them, and the save record comes out the same. Without
// those answers it does not.
TEST(ReplayTest, ASessionWithServerAnswersReplaysWithoutTheServer) {
  testing_support::TempDir dir;
  const std::string path = dir.File("session.jsonl");
  std::string ended;
  int32_t spins = 0, withdrawals = 0;
  {
    BusyCores busy;
    SimSetup setup;
    setup.seed = 11;
    SimGame game(setup);
    SessionRecorder recorder(path);
    ASSERT_TRUE(recorder.ok());
    game.Open([&] { recorder.Begin(setup.seed, game.sdk().profile(), NetWork::Instance()); });
    recorder.Attach(game.scene());
    SimPlayer player(SimPlayer::Strategy::Tapper, AdPolicy(AdPolicy::Kind::Always));
    const int32_t before = game.player().RouletteData.LeaveCount();
    while (game.Now() < 45 * 60) {
      player.Act(game);
      game.Step(1.f / 15);
    }
    spins = before - game.player().RouletteData.LeaveCount();
    withdrawals = game.player().WithDrawFinishedTimes;
    recorder.Finish();
    EXPECT_EQ(game.errors(), 0) << game.lastError();
    ended = game.StoredPlayerRecord();
  }
  const SessionRecord session = Read(path);
  EXPECT_TRUE(session.network);
  EXPECT_TRUE(session.loggedIn);
  ASSERT_GT(session.answers.size(), 3u) << "the videos should have been counted by the server";
  EXPECT_GT(spins, 0) << "the player should have spun the roulette";
  EXPECT_GT(withdrawals, 0) << "the player should have taken a withdrawal";
  for (const TakenAnswer& a : session.answers) ASSERT_TRUE(a.text.has_value());

  {
    BusyCores busy;
    const ReplayOutcome same = Replay::Play(session);
    EXPECT_TRUE(same.same) << same.message;
  }
  SessionRecord unanswered = session;
  unanswered.answers.clear();
  EXPECT_FALSE(Replay::Play(unanswered).same);
}
