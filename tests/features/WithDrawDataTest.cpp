/*
 * Exercises the withdrawal rules without a screen: thresholds read from a tier table, the check
 * that allows or refuses a withdrawal, the history that records it and the settling of a server's
 * answer. The history in the player's record drives the rest, since its count per tier decides
 * which withdrawal comes next, what it costs and whether higher tiers open. The fixture loads a
 * small table and a player with plenty of everything, and the tests then change the part they are
 * about. Refusals are told apart by the tip keys they leave. Video progress is tested apart from
 * all this.
 */
#include "features/WithDrawData.h"

#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "features/WithDrawUtil.h"
#include "features/WithDrawVideoData.h"
#include "tests/support/RecordFixture.h"

namespace {

using testing_support::RecordTest;

// Tier 1: three withdrawals at levels 1, 5, 10 and ad coins 0, 10, 20. Tier 2: one-off, 30 ad coins.
// Tier 3: two withdrawals. Tier 12: listed but beyond what the withdraw button accepts.
constexpr const char* kTiers = R"([
  {"id":1,"amount":0.3,"maxCount":3,"costAdCoin":"0,10,20","songCount":"1,5,10"},
  {"id":2,"amount":1,"maxCount":-1,"costAdCoin":"30","songCount":"1"},
  {"id":3,"amount":5,"maxCount":2,"costAdCoin":"40, 50","songCount":"12,15"},
  {"id":12,"amount":50,"maxCount":1,"costAdCoin":"100","songCount":"30"}
])";

class WithDrawDataTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    Load("WithDraw", kTiers);
    // High enough that money, ad coins and level refuse nothing by themselves: the dearest
    // withdrawal tried with these values, tier 3's first, takes 50,000 units, 40 ad coins and
    // level 12. A refusal then comes from the order or count rules.
    player.PlayerLevel = 50;
    player.AdCoin = 1000;
    player.Money = 1'000'000;
  }
  bool Can(int32_t id, int32_t count) { return player.WithDrawData.isCanWithDraw(id, count, player); }
  WithDrawData& history() { return player.WithDrawData; }

  PlayerData player;
};

TEST_F(WithDrawDataTest, ListsAndThresholdsComeFromTheTier) {
  EXPECT_EQ(WithDrawUtil::GetCostArray(1), (std::vector<int32_t>{0, 10, 20}));
  EXPECT_EQ(WithDrawUtil::GetSongArray(1), (std::vector<int32_t>{1, 5, 10}));
  EXPECT_EQ(WithDrawUtil::GetCostArray(3), (std::vector<int32_t>{40, 50}));  // blanks around numbers
  // Tier 7 is not in the table: its lists are empty and its cost is 0, so callers get no error to
  // tell them.
  EXPECT_TRUE(WithDrawUtil::GetCostArray(7).empty());
  EXPECT_TRUE(WithDrawUtil::GetSongArray(7).empty());
  EXPECT_EQ(WithDrawUtil::GetCostAdCoin(7, history()), 0);

  EXPECT_EQ(WithDrawUtil::GetCostAdCoin(1, history()), 0);
  // The number is that of the next withdrawal, history count plus one, so a tier without a history
  // line gives 1.
  EXPECT_EQ(WithDrawUtil::GetWithDrawTimes(1, history()), 1);
  history().AddWithDraw(1);
  EXPECT_EQ(WithDrawUtil::GetCostAdCoin(1, history()), 10);
  EXPECT_EQ(WithDrawUtil::GetWithDrawTimes(1, history()), 2);
  history().AddWithDraw(1);
  history().AddWithDraw(1);
  EXPECT_EQ(WithDrawUtil::GetWithDrawTimes(1, history()), 4);
  EXPECT_EQ(WithDrawUtil::GetCostAdCoin(1, history()), 20);  // no fourth one: never read past the list

  EXPECT_EQ(WithDrawUtil::GetCostAdCoin(2, history()), 30);
  history().AddWithDraw(2);
  EXPECT_EQ(WithDrawUtil::GetWithDrawTimes(2, history()), 1);  // a one-off tier is always number 1
  // Four withdrawals make two lines, because repeats of a tier raise the count of its existing
  // line. The size is asserted first as the indexing below relies on it.
  ASSERT_EQ(history().WithDrawList.size(), 2u);
  EXPECT_EQ(history().WithDrawList[0].id, 1);
  EXPECT_EQ(history().WithDrawList[0].count, 3);
}

TEST_F(WithDrawDataTest, LowerTiersMustBeUsedUpAndWithdrawalsTakenInOrder) {
  EXPECT_TRUE(Can(1, 1));
  EXPECT_FALSE(Can(1, 2));  // the first one is not taken yet
  EXPECT_FALSE(Can(2, 1));  // tier 1 not used up
  EXPECT_EQ(tips, (std::vector<std::string>{"withDraw_tips3", "withDraw_tips3"}));

  history().AddWithDraw(1);
  history().AddWithDraw(1);
  EXPECT_TRUE(Can(1, 3));
  EXPECT_FALSE(Can(2, 1));
  history().AddWithDraw(1);
  // The refusal of tier 2 just above left a tip as well; without clearing, the comparison below
  // would see both.
  tips.clear();
  EXPECT_FALSE(Can(1, 4));
  EXPECT_EQ(tips, (std::vector<std::string>{"withdraw_CountNotEnough"}));
  EXPECT_TRUE(Can(2, 1));

  // One-off tier: after one withdrawal it refuses itself but opens the tiers above it.
  history().AddWithDraw(2);
  tips.clear();
  EXPECT_FALSE(Can(2, 1));
  EXPECT_EQ(tips, (std::vector<std::string>{"withdraw_CountNotEnough"}));
  EXPECT_TRUE(Can(3, 1));
}

TEST_F(WithDrawDataTest, ChecksRunInOrderAndTheFirstFailureWins) {
  struct Case {
    const char* name;
    float money;
    int32_t adCoin, level;
    bool allowed;
    const char* tip;
  };
  // Tier 1, second withdrawal: 3000 units, 10 ad coins, level 5.
  const Case cases[] = {
      {"everything met", 3000, 10, 5, true, nullptr},
      {"balance one unit short", 2999, 10, 5, false, "not_sufficient_funds"},
      {"ad coins short", 3000, 9, 5, false, "withdraw_adCoinNotEnough"},
      {"level short", 3000, 10, 4, false, "withdraw_levelNotEnough"},
      {"level and ad coins short: ad coins are checked first", 3000, 0, 1, false, "withdraw_adCoinNotEnough"},
      {"everything short: the balance is checked first", 0, 0, 1, false, "not_sufficient_funds"},
  };
  // With one withdrawal recorded, number 2 is next in order, so the order rule stays out of the
  // way. The check records nothing itself, which lets this one line serve every case.
  history().AddWithDraw(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tips.clear();
    player.Money = c.money;
    player.AdCoin = c.adCoin;
    player.PlayerLevel = c.level;
    EXPECT_EQ(Can(1, 2), c.allowed);
    if (c.tip) EXPECT_EQ(tips, std::vector<std::string>{c.tip});
    else EXPECT_TRUE(tips.empty());
  }
}

TEST_F(WithDrawDataTest, ClosedAndUnknownTiersAreRefusedSilently) {
  TableManager::Clear();
  Load("WithDraw", R"([
    {"id":1,"amount":0.3,"maxCount":0,"costAdCoin":"0","songCount":"1"},
    {"id":2,"amount":0.3,"maxCount":1,"costAdCoin":"0","songCount":"1"}
  ])");
  // The table was replaced after SetUp, so anything cached from the old tiers has to go before the
  // checks read the new ones.
  WithDrawUtil::ClearCache();
  EXPECT_FALSE(Can(1, 1));
  EXPECT_TRUE(tips.empty());
  EXPECT_FALSE(Can(9, 1));
  EXPECT_TRUE(tips.empty());
  // A closed tier never gets a history line, so it blocks every tier above it.
  EXPECT_FALSE(Can(2, 1));
  EXPECT_EQ(tips, std::vector<std::string>{"withDraw_tips3"});
}

TEST_F(WithDrawDataTest, HistorySurvivesTheSavedForm) {
  history().Init();
  history().AddWithDraw(3);
  history().AddWithDraw(1);
  history().AddWithDraw(3);
  // ordered_json writes keys in the order they were added. Plain json sorts them, which would put
  // PendingId before WithDrawList and break the exact text below. The lines keep the order of each
  // tier's first withdrawal, here 3 before 1.
  const std::string text = nlohmann::ordered_json(history()).dump();
  EXPECT_EQ(text, R"({"WithDrawList":[{"id":3,"count":2},{"id":1,"count":1}],"PendingId":0})");
  EXPECT_EQ(nlohmann::ordered_json::parse(text).get<WithDrawData>().Find(3)->count, 2);
  // A save from before pending numbers reads none; a pending number survives the saved form.
  EXPECT_EQ(nlohmann::json::parse(R"({"WithDrawList":[]})").get<WithDrawData>().PendingId, 0);
  history().PendingId = 102;
  EXPECT_EQ(nlohmann::ordered_json::parse(nlohmann::ordered_json(history()).dump()).get<WithDrawData>().PendingId, 102);
}

// Each answer in turn, as the server gives them for one number: what the record holds after each.
TEST_F(WithDrawDataTest, AnAnswerIsAppliedOncePerWithdrawalNumber) {
  using O = WithDrawOutcome;
  // A drawID is the tier times 100 plus the withdrawal's number, so 101 is the first of tier 1 and
  // 201 that of tier 2. Tier 1's amount of 0.3 costs 3,000 units, leaving 997,000 of 1,000,000;
  // tier 2's amount of 1 costs 10,000 and leaves 990,000.
  struct Step {
    int32_t drawID;
    O outcome;
    double money;     // after the answer
    int32_t count;    // the tier's history count after the answer
    int32_t pending;  // PendingId after the answer
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"paid, then the same success again", {{101, O::Paid, 997'000, 1, 0}, {101, O::Paid, 997'000, 1, 0}}},
      {"lost, then settled as paid", {{101, O::Lost, 1'000'000, 0, 101}, {101, O::Paid, 997'000, 1, 0}}},
      {"lost, then refused", {{101, O::Lost, 1'000'000, 0, 101}, {101, O::Refused, 1'000'000, 0, 0}}},
      {"lost twice, then paid", {{102, O::Lost, 1'000'000, 0, 102}, {102, O::Lost, 1'000'000, 0, 102}}},
      {"paid, then its lost repeat", {{101, O::Paid, 997'000, 1, 0}, {101, O::Lost, 997'000, 1, 0}}},
      {"a one-off tier, paid twice", {{201, O::Paid, 990'000, 1, 0}, {201, O::Paid, 990'000, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one player, so the history, pending number, balance and payment count go
    // back to their start here. Within a case nothing is reset: each step settles on what the step
    // before left.
    history().Init();
    history().PendingId = 0;
    player.Money = 1'000'000;
    player.WithDrawFinishedTimes = 0;
    for (const Step& s : c.steps) {
      history().Settle(s.drawID, s.outcome, player);
      EXPECT_DOUBLE_EQ(player.Money, s.money);
      // Find gives null for a tier with no withdrawal yet, which counts as 0 here.
      const WithDrawLimitItem* line = history().Find(s.drawID / 100);
      EXPECT_EQ(line ? line->count : 0, s.count);
      // Comparing with a single tier's count works only because no case mixes tiers.
      EXPECT_EQ(player.WithDrawFinishedTimes, s.count);  // one roulette spin owed per payment
      EXPECT_EQ(history().PendingId, s.pending);
    }
  }
}

TEST_F(WithDrawDataTest, AnEntryIsStillOpenUntilTakenOnAnOpenTierTheButtonTakes) {
  history().AddWithDraw(1);
  history().AddWithDraw(2);
  EXPECT_FALSE(history().StillOpen(101));
  EXPECT_TRUE(history().StillOpen(102));
  EXPECT_FALSE(history().StillOpen(201));  // the one-off tier, taken
  // Open although tier 1 has two withdrawals left: StillOpen looks past the lower-tier rule that
  // isCanWithDraw enforces, so an open entry may still be refused.
  EXPECT_TRUE(history().StillOpen(301));
  EXPECT_FALSE(history().StillOpen(1201));  // beyond the button
  EXPECT_FALSE(history().StillOpen(701));   // no such tier
}

TEST_F(WithDrawDataTest, VideoProgressNeverCompletesWhileNothingIsLeft) {
  struct Case {
    const char* name;
    float start, add;
    int32_t leave;
    bool finished;
    float expected;
  };
  // The sum is limited to 0 below and to 1 above, or to 0.99 when LeaveCount is 0 or less. So 0.9
  // + 0.25 = 1.15 becomes 1 or 0.99, 0.5 + 0.25 stays 0.75 under either limit, and 0.1 - 0.5
  // becomes 0.
  const Case cases[] = {
      {"counts while withdrawals are left", 0.5f, 0.25f, 1, false, 0.75f},
      {"stops at a full bar, never above 100 %", 0.9f, 0.25f, 1, false, 1.0f},
      {"held below 1 when nothing is left", 0.9f, 0.25f, 0, false, 0.99f},
      {"negative leave count also holds it", 0.5f, 0.25f, -1, false, 0.75f},
      {"negative ratio clamped at 0", 0.1f, -0.5f, 0, false, 0.0f},
      {"finished rewards do not move", 0.3f, 0.5f, 3, true, 0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WithDrawVideoData d;
    d.Progress = c.start;
    d.LeaveCount = c.leave;
    d.Finished = c.finished;
    d.AddProgress(c.add);
    EXPECT_FLOAT_EQ(d.Progress, c.expected);
  }
}

}  // namespace
