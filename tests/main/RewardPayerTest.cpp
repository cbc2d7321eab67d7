/*
 * Pays 25 of each reward type into a new player record and checks the return value, both balances
 * and the getRedPocket calls recorded by the native double.
 */
#include "main/RewardPayer.h"

#include <gtest/gtest.h>

#include <string>

#include "data/PlayerData.h"
#include "engine/core/Node.h"
#include "engine/io/Native.h"
#include "services/SDKManager.h"
#include "tests/support/FakeNative.h"

namespace {

using testing_support::FakeNative;

class RewardPayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    native_ = FakeNative::Install();
    root_.CreateChild("sdk")->AddComponent<SDKManager>();
  }
  // Destroys the child nodes, SDKManager's among them, while the double is still installed; root_
  // itself outlives this call.
  void TearDown() override {
    while (!root_.children().empty()) root_.DetachChild(root_.children().back().get()).reset();
    eng::Native::Reset();
  }

  FakeNative* native_ = nullptr;
  eng::Node root_{"root"};
};

TEST_F(RewardPayerTest, PaysMoneyOrGoldByTypeAndReportsOnlyReportedMoney) {
  using Money = RewardPayer::Money;
  struct Case {
    const char* what;
    ERewardType type;
    Money money;
    // Expected result of Pay; false goes with balances left at 100 and 50.
    bool paid;
    double moneyAfter, goldAfter;
    bool reported;
  };
  const Case cases[] = {
      {"money, reported", ERewardType::Money, Money::Reported, true, 125, 50, true},
      {"money, plain", ERewardType::Money, Money::Plain, true, 125, 50, false},
      {"gold", ERewardType::Gold, Money::Reported, true, 100, 75, false},
      {"gold, plain is the same", ERewardType::Gold, Money::Plain, true, 100, 75, false},
      {"ad coins are not this payer's", ERewardType::Ad, Money::Reported, false, 100, 50, false},
      {"unknown", ERewardType::Unknow, Money::Reported, false, 100, 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The double serves every case, so the first case's report would otherwise be counted in the
    // second, which expects none.
    native_->calls.clear();
    PlayerData player;
    player.Money = 100;
    player.Gold = 50;
    EXPECT_EQ(RewardPayer::Pay(player, c.type, 25, c.money), c.paid);
    EXPECT_DOUBLE_EQ(player.Money, c.moneyAfter);
    EXPECT_DOUBLE_EQ(player.Gold, c.goldAfter);
    const auto reports = native_->CallsOf("getRedPocket");
    // Asserted, not just expected: a missing report must end the test before reports[0] is read.
    ASSERT_EQ(reports.size(), c.reported ? 1u : 0u);
    if (c.reported) {
      EXPECT_EQ(reports[0].args, (eng::Native::Args{"25"}));  // the amount, not the balance
    }
  }
}

}  // namespace
