/*
 * Covers two sides of eng::Native: calls answered by name through a replaceable implementation,
 * and messages posted to a queue that a frame step hands to the receiver. The tests follow one
 * path: set a receiver, post, run Steps(), then compare what the receiver recorded. Queue and
 * implementation are separate, so messages outlast an Install.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/io/Native.h"
#include "tests/engine/EngineFixture.h"

using engine_test::EngineTest;
using engine_test::Journal;

namespace {
// Returns the argument count plus 40, so two arguments give 42 and the test can tell that they
// were passed on.
struct Answering : eng::Native {
  int CallInt(const std::string& name, const Args& args) override {
    return name == "GetChannel" ? static_cast<int>(args.size()) + 40 : 0;
  }
  std::string CallString(const std::string& name, const Args&) override { return name == "GetVersion" ? "1.2" : ""; }
  bool CallBool(const std::string& name, const Args&) override { return name == "IsAudit"; }
};
}  // namespace

using NativeTest = EngineTest;

TEST_F(NativeTest, DefaultImplementationAnswersNothingAndLogsNothing) {
  eng::Native& n = eng::Native::Current();
  EXPECT_EQ(n.CallInt("GetChannel", {"a"}), 0);
  EXPECT_EQ(n.CallString("GetVersion"), "");
  EXPECT_FALSE(n.CallBool("IsAudit"));
  EXPECT_TRUE(log.lines().empty());

  // Current() is fetched again after each Install, because n still refers to the implementation
  // that was there before.
  eng::Native::Install(std::make_unique<Answering>());
  EXPECT_EQ(eng::Native::Current().CallInt("GetChannel", {"a", "b"}), 42);
  EXPECT_EQ(eng::Native::Current().CallString("GetVersion"), "1.2");
  EXPECT_TRUE(eng::Native::Current().CallBool("IsAudit"));
  // Null brings the default back: the call that just gave 42 gives 0 again.
  eng::Native::Install(nullptr);
  EXPECT_EQ(eng::Native::Current().CallInt("GetChannel", {"a", "b"}), 0);
}

TEST_F(NativeTest, MessagesArriveInPostedOrderDuringTheFrame) {
  Journal got;
  eng::Native& n = eng::Native::Current();
  n.SetReceiver([&](const std::string& m, const std::string& a) {
    got.push_back(m + "(" + a + ")");
    if (m == "first") n.Post("late", "");  // posted while delivering: next frame
  });
  n.Post("first", "1");
  n.Post("second", "");
  n.Post("third", "3");
  EXPECT_TRUE(got.empty());  // nothing is delivered outside the frame
  Steps(1);
  EXPECT_EQ(got, (Journal{"first(1)", "second()", "third(3)"}));
  Steps(1);
  EXPECT_EQ(got.back(), "late()");
  EXPECT_EQ(eng::Native::QueuedCount(), 0u);
}

TEST_F(NativeTest, MessagesWaitForAReceiverAndSurviveAnImplementationChange) {
  eng::Native::Current().Post("onLogin", "openid:1");
  eng::Native::Current().Post("onVideo", "ok");
  Steps(2);
  // Two frames without a receiver must neither drop nor reorder the messages.
  EXPECT_EQ(eng::Native::QueuedCount(), 2u);
  eng::Native::Install(std::make_unique<Answering>());
  Journal got;
  // A receiver that goes away mid-batch leaves the rest queued, in order.
  eng::Native::Current().SetReceiver([&](const std::string& m, const std::string&) {
    got.push_back(m);
    // The entry is recorded before the receiver is cleared, since clearing can destroy the running
    // lambda together with its captures.
    eng::Native::Current().SetReceiver(nullptr);
  });
  Steps(1);
  EXPECT_EQ(got, (Journal{"onLogin"}));
  eng::Native::Current().Post("onNewer", "");
  eng::Native::Current().SetReceiver([&](const std::string& m, const std::string&) { got.push_back(m); });
  Steps(1);
  // onVideo was left over from the interrupted batch and must still come ahead of onNewer, which
  // was posted later.
  EXPECT_EQ(got, (Journal{"onLogin", "onVideo", "onNewer"}));
}

TEST_F(NativeTest, PostsFromOtherThreadsAreDeliveredOnTheMainThreadInOrder) {
  Journal got;
  const auto mainThread = std::this_thread::get_id();
  bool allOnMain = true;
  eng::Native::Current().SetReceiver([&](const std::string& m, const std::string&) {
    got.push_back(m);
    allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
  });
  std::thread sdk([] {
    for (int i = 0; i < 100; ++i) eng::Native::Current().Post(std::to_string(i), "");
  });
  // Joining before the step puts all 100 messages in the queue first, so a single frame has to
  // deliver them.
  sdk.join();
  Steps(1);
  ASSERT_EQ(got.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(got[i], std::to_string(i));
  EXPECT_TRUE(allOnMain);
}

TEST_F(NativeTest, AFailingHandlerIsLoggedAndDeliveryGoesOn) {
  Journal got;
  eng::Native::Current().SetReceiver([&](const std::string& m, const std::string&) {
    if (m == "bad") throw std::runtime_error("no such ad");
    got.push_back(m);
  });
  eng::Native::Current().Post("bad", "");
  eng::Native::Current().Post("good", "");
  Steps(1);
  // The failed message is used up rather than retried, and the next one still arrives in the same
  // frame.
  EXPECT_EQ(got, (Journal{"good"}));
  EXPECT_TRUE(log.ExpectError("Native message bad failed: no such ad"));
}
