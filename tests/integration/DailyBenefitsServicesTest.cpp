// The daily benefits' withdrawals against the in-process farm-services over loopback: the numbers the
// rows ask for are the ones the stand-in game server pays from the same table, once per player and
// number. The player binds WeChat from a row, fills the rewards with real videos (each reported to
// the server) and withdraws from the rows where they are shown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/WeChatUtil.h"
#include "tests/support/DailyBenefitsWorld.h"
#include "tests/support/StandInGame.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kPlayer = "daily-benefits-farmer";

class DailyBenefitsServices : public testing_support::DailyBenefitsWorld {
 protected:
  void SetUp() override {
    DailyBenefitsWorld::SetUp();
    game_.Start(dir_.File("services"));
  }
  void TearDown() override {
    DailyBenefitsWorld::TearDown();
    game_.Stop();
  }
  // The main scene talking to the stand-in game server, logged in as the player.
  void Play() {
    BuildGame();
    net_->Url = game_.services().GameServerUrl();
    bool connected = false;
    net_->Connect(kPlayer, [&](bool ok) { connected = ok; });
    ASSERT_TRUE(Until([&] { return connected; }));
    log_->ExpectErrorContaining("id:");
  }
  // A full bar, as videos leave it (the filling itself is the screen tests' business).
  void Full(int32_t id) {
    for (WithDrawVideoData& d : player().WithDrawVideoDataList)
      if (d.Id == id) d.Progress = 1.0f;
    view().InitPage();  // the rows redrawn, as the next entry does
  }
  int64_t Paid() { return game_.Paid(kPlayer); }

  testing_support::TempDir dir_;
  testing_support::StandInGame game_;
};

TEST_F(DailyBenefitsServices, EveryChanceOfTheShippedRewardsIsPaidOnceUnderItsOwnNumber) {
  Play();
  Open();
  WaitFeedAd();
  // Bound from the first row's button, through the server.
  EXPECT_TRUE(TapWithdraw(11));
  WeChatLogin("open-d:user-d");
  ASSERT_TRUE(Until([this] { return player().BindWeChat; }));
  ASSERT_TRUE(Answered());
  // One real video: reported to the server, progress on every row.
  WatchVideo();
  ASSERT_TRUE(Answered());
  EXPECT_GT(Record(12).Progress, 0.0f);

  // Reward 11 has one chance, 12 two: 1101, 1201, 1202, each paid once.
  struct Claim {
    int32_t id;
    int32_t number;
    bool finished;
  };
  const Claim claims[] = {{11, 1101, true}, {12, 1201, false}, {12, 1202, true}};
  int64_t paid = 0;
  for (const Claim& c : claims) {
    SCOPED_TRACE(std::to_string(c.number));
    Full(c.id);
    Withdraw(c.id);
    EXPECT_EQ(WeChatUtil::Instance()->drawID(), c.number);
    EXPECT_EQ(tips, std::vector<std::string>{L("withdraw_success")});
    EXPECT_EQ(Paid(), ++paid);
    EXPECT_EQ(Record(c.id).Finished, c.finished);
    EXPECT_FLOAT_EQ(Record(c.id).Progress, 0.0f);
    EXPECT_EQ(RecordIn(Stored(), c.id).Finished, c.finished);
  }
  // A done reward asks for nothing more.
  EXPECT_FALSE(TapWithdraw(11));
  EXPECT_EQ(Paid(), 3);
  log_->ExpectErrorContaining("id:");
}

}  // namespace
