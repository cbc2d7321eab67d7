// The ad-coin roulette against the in-process farm-services over loopback: the game server owns the
// ad-coin count, so a prize of the wheel is reported to it ("roulette_adcoin", keyed by the spin's
// number) and kept pending in the record until the server confirms it. The player opens the wheel
// from the withdrawal screen, watches the video and takes the prize through the reward popup.
#include <gtest/gtest.h>

#include <string>

#include "foundation/TableManager.h"
#include "services/SDKManager.h"
#include "foundation/tables/RouletteAdCoinsTbl.h"
#include "standins/Fault.h"
#include "standins/Store.h"
#include "tests/support/RouletteWorld.h"
#include "tests/support/StandInGame.h"

namespace {

constexpr const char* kPlayer = "wheel-farmer";

class AdCoinPrizeSession : public testing_support::StandInSession<testing_support::RouletteWorld> {
 protected:
  void LogIn() {
    bool connected = false;
    net_->Connect(kPlayer, [&](bool ok) { connected = ok; });
    ASSERT_TRUE(Until([&] { return connected; }));
    ASSERT_TRUE(Idle());
  }
  int32_t ServerAdCoin() { return game_.services().store().FindPlayer(kPlayer)->adCoin; }
  int64_t PrizesPaid() { return game_.services().store().CountAdCoinPrizes(kPlayer); }
  // The first row of the shipped table pays ad coins.
  static int32_t FirstPrize() {
    const RouletteAdCoinsConfig& row = TableManager::GetTable<RouletteAdCoinsTbl>()->list.at(0);
    EXPECT_EQ(row.rewardType, 3);
    return row.count;
  }
  // The spins owed by that many withdrawals, from the withdrawal screen.
  void Owe(int32_t spins) {
    player().WithDrawFinishedTimes += spins;
    OpenAdCoins();
  }
  // One spin: go, the video, the wheel at rest, the reward popup confirmed.
  void Spin() {
    ASSERT_TRUE(h_->Click(In(kAdCoins, "GoBtn")));
    FinishVideo(true);
    ASSERT_TRUE(UntilRest(adCoins()));
    TakeReward();
    WaitAdCoolDown();
  }
};

TEST_F(AdCoinPrizeSession, TheWheelsAdCoinPrizeIsPaidByTheServerAndKeptAtTheNextLogin) {
  BuildWithPopups();
  LogIn();
  Owe(1);
  Spin();
  ASSERT_TRUE(Idle());
  const int32_t expected = 1 + FirstPrize();  // the video's coin and the prize
  EXPECT_EQ(ServerAdCoin(), expected);
  EXPECT_EQ(PrizesPaid(), 1);
  EXPECT_EQ(player().AdCoin, expected);
  EXPECT_TRUE(player().AdCoinPrizePending.empty());
  EXPECT_TRUE(Stored().AdCoinPrizePending.empty());
  EXPECT_EQ(Stored().AdCoin, expected);

  // The login's count replaces the record's: it holds the prize.
  LogIn();
  EXPECT_EQ(player().AdCoin, expected);
  EXPECT_EQ(PrizesPaid(), 1);
  EXPECT_TRUE(log_->ExpectErrorContaining("id:roulette_adcoin"));
  log_->ExpectErrorContaining("id:");  // every message id is traced
}

// Prizes won while the server refuses them wait in the order they were won (a gold prize in between
// is not one) and are reported one after the other after the next login.
TEST_F(AdCoinPrizeSession, SeveralPendingPrizesArePaidInOrderAfterTheNextLogin) {
  BuildWithPopups();
  LogIn();
  game_.services().SetFault("roulette_adcoin", standins::Fault{standins::Fault::Kind::Refuse, 0, -1});
  const auto& rows = TableManager::GetTable<RouletteAdCoinsTbl>()->list;
  ASSERT_EQ(rows.at(1).rewardType, 2);
  ASSERT_EQ(rows.at(2).rewardType, 3);
  Owe(3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    Spin();
    ASSERT_TRUE(Idle());
  }
  ASSERT_EQ(player().AdCoinPrizePending.size(), 2u);
  EXPECT_EQ(player().AdCoinPrizePending[0].Spin, 1);
  EXPECT_EQ(player().AdCoinPrizePending[1].Spin, 3);
  const int32_t expected = 3 + rows[0].count + rows[2].count;  // three videos and two prizes
  EXPECT_EQ(player().AdCoin, expected);
  EXPECT_EQ(PrizesPaid(), 0);

  game_.services().ClearFaults();
  LogIn();
  EXPECT_EQ(PrizesPaid(), 2);
  EXPECT_EQ(ServerAdCoin(), expected);
  EXPECT_EQ(player().AdCoin, expected);
  EXPECT_TRUE(Stored().AdCoinPrizePending.empty());
  log_->ExpectErrorContaining("id:");
}

// In audit mode the game server hears nothing but the audit report: the prize is kept in the record
// and no login or spin reports it.
TEST_F(AdCoinPrizeSession, InAuditModeAPrizeIsNotReported) {
  BuildWithPopups();
  SDKManager::Instance()->SetInAudit(true);
  LogIn();
  Owe(1);
  Spin();
  LogIn();
  EXPECT_EQ(net_->PendingCount(), 0u);
  EXPECT_EQ(PrizesPaid(), 0);
  ASSERT_EQ(player().AdCoinPrizePending.size(), 1u);
  EXPECT_EQ(player().AdCoin, 1 + FirstPrize());
  EXPECT_FALSE(log_->HasContaining("id:"));
}

// However the report fails, the prize stays in the record, is reported again at the next login
// under the same spin number, and is paid once.
struct Failure {
  const char* name;
  standins::Fault fault;
  int64_t paidBeforeLogin;  // the server paid although the game heard nothing
};

class AdCoinPrizeFailure : public AdCoinPrizeSession, public testing::WithParamInterface<Failure> {};

TEST_P(AdCoinPrizeFailure, APrizeWithoutAnAnswerStaysPendingAndIsPaidOnceAfterTheNextLogin) {
  const Failure& c = GetParam();
  BuildWithPopups();
  LogIn();
  game_.services().SetFault("roulette_adcoin", c.fault);
  Owe(1);
  Spin();
  // The game gives up after its time-out of frame time (or hears the server's own failure).
  ASSERT_TRUE(Until([this] { return net_->PendingCount() == 0; }, 60 * (net_->Timeout + 5)));
  EXPECT_EQ(PrizesPaid(), c.paidBeforeLogin);
  const int32_t prize = FirstPrize();
  ASSERT_EQ(player().AdCoinPrizePending.size(), 1u);
  EXPECT_EQ(player().AdCoinPrizePending[0].Spin, 1);
  EXPECT_EQ(player().AdCoinPrizePending[0].AdCoin, prize);
  EXPECT_EQ(Stored().AdCoinPrizePending.size(), 1u) << "kept across a restart";
  EXPECT_EQ(player().AdCoin, 1 + prize) << "shown at once";

  LogIn();
  EXPECT_EQ(PrizesPaid(), 1);
  EXPECT_EQ(ServerAdCoin(), 1 + prize);
  EXPECT_EQ(player().AdCoin, 1 + prize);
  EXPECT_TRUE(player().AdCoinPrizePending.empty());
  EXPECT_TRUE(Stored().AdCoinPrizePending.empty());
  // A refusal is an answer; a lost or held one ends as the network failure.
  if (c.fault.kind != standins::Fault::Kind::Refuse) {
    EXPECT_TRUE(log_->ExpectError(LocalizationManager::Lookup("net_error")));
  }
  log_->ExpectErrorContaining("id:");
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AdCoinPrizeFailure,
    testing::Values(Failure{"AnswerLostAfterThePayment", standins::Fault{standins::Fault::Kind::Lost, 3000, 1}, 1},
                    Failure{"TimedOut", standins::Fault{standins::Fault::Kind::Timeout, 3000, 1}, 0},
                    Failure{"Refused", standins::Fault{standins::Fault::Kind::Refuse, 0, 1}, 0}),
    [](const testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

}  // namespace
