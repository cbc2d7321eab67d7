// A player grows the store through the farm scene's store button and the store screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/widgets/Image.h"
#include "farm/StoreView.h"
#include "foundation/TableManager.h"
#include "foundation/tables/StoreTbl.h"
#include "tests/support/FarmWorld.h"

using testing_support::FarmWorld;

namespace {

// Scene path of the button that both tests tap to open the screen and that the second test also
// reads for its picture.
constexpr const char* kStoreButton = "main/storeArea/btnStore";
std::string P(const std::string& rest) { return "UI/AllUI/ui_store/Panel/" + rest; }

}  // namespace

class StoreViewTest : public FarmWorld {};

// Starts with 1000 gold and buys two upgrades: 1000 - 160 = 840, then 840 - 620 = 220. The third
// costs 2430, so 220 is left for the refusal checked at the end.
TEST_F(StoreViewTest, APlayerUpgradesTheStoreTwiceAndSeesRoundedPercentages) {
  Build();
  player().Gold = 1000;

  // One row per level, as the texts on the screen. A "+" value is the gain, not the next total:
  // 320 with "+640" becomes 960, which the following row expects as its current value. Null marks
  // texts that are not compared.
  struct Row {
    const char* lv;
    const char* limitNow;
    const char* limitNext;
    const char* speedNow;
    const char* speedNext;
    const char* carNow;
    const char* carNext;
    const char* cost;
  };
  // Level 2's speed is 1.05, which times 100 in float is 104.99999.
  const Row rows[] = {
      {"Lv.1", "320", "+640", "100%", "+5%", "40", "+80", "160"},
      {"Lv.2", "960", "+1920", "105%", "+5%", "120", "+240", "620"},
      {"Lv.3", "2880", nullptr, "110%", nullptr, "360", nullptr, nullptr},
  };
  ASSERT_TRUE(h_->Click(kStoreButton));
  ASSERT_EQ(Shown(), "ui_store");
  // Kept apart from the player's gold, so each charge is checked against the price shown on the
  // button.
  double gold = player().Gold;
  for (int i = 0; i < 3; ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.lv);
    EXPECT_EQ(h_->TextOf(P("Badge/txtLv")), r.lv);
    EXPECT_EQ(h_->TextOf(P("limit/limitNow")), r.limitNow);
    EXPECT_EQ(h_->TextOf(P("speed/speedNow")), r.speedNow);
    EXPECT_EQ(h_->TextOf(P("carLimit/carLimitNow")), r.carNow);
    // Level 3 cannot be afforded, so its row ends here. Leaving before the lines below also keeps
    // the null texts out of the comparisons and out of std::stod.
    if (!r.cost) break;
    EXPECT_EQ(h_->TextOf(P("limit/limitNext")), r.limitNext);
    EXPECT_EQ(h_->TextOf(P("speed/speedNext")), r.speedNext);
    EXPECT_EQ(h_->TextOf(P("carLimit/carLimitNext")), r.carNext);
    EXPECT_EQ(h_->TextOf(P("btnUp/txtCost")), r.cost);
    ASSERT_TRUE(h_->Click(P("btnUp")));
    gold -= std::stod(r.cost);
    EXPECT_DOUBLE_EQ(player().Gold, gold);
    // Row 0 shows level 1, so after its purchase the level is 0 + 2 = 2.
    EXPECT_EQ(player().storeData.lv, i + 2);
  }
  // The vehicles take the new level's values at once.
  EXPECT_FLOAT_EQ(dm_->storeLimit, 2880);
  EXPECT_FLOAT_EQ(dm_->storeOnce, 360);

  // 2430 for level 3, 220 left: the tip, and nothing spent.
  EXPECT_TRUE(Grey(P("btnUp")));
  // Click still succeeds on the grey button; the refusal shows as a tip rather than as a dead
  // button.
  ASSERT_TRUE(h_->Click(P("btnUp")));
  // Stops the test on an empty list, where back() would be undefined.
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips.back(), Text("gold_notEnough"));
  EXPECT_DOUBLE_EQ(player().Gold, 220);
  EXPECT_EQ(player().storeData.lv, 3);

  ASSERT_TRUE(h_->Click(P("btnClose")));
  EXPECT_EQ(Shown(), "");
}

TEST_F(StoreViewTest, TheLastLevelShowsItsValuesAndRefusesTheUpgrade) {
  Build();
  const int top = static_cast<int>(TableManager::GetTable<StoreTbl>()->list.size());
  player().storeData.lv = top;
  dm_->initStore();
  // Far more than a level could cost, so a refusal here comes from the level and not from the
  // gold.
  player().Gold = 1e30;

  ASSERT_TRUE(h_->Click(kStoreButton));
  ASSERT_EQ(Shown(), "ui_store");
  EXPECT_EQ(h_->TextOf(P("Badge/txtLv")), "Lv." + std::to_string(top));
  // The screen pictures the store the player tapped, not a reward.
  const eng::Image* badge = h_->Find(P("Badge/Icon"))->GetComponent<eng::Image>();
  const eng::Image* store = h_->Find(kStoreButton)->GetComponent<eng::Image>();
  EXPECT_EQ(badge->atlas + "/" + badge->sprite, store->atlas + "/" + store->sprite);
  EXPECT_FALSE(h_->TextOf(P("limit/limitNow")).empty());
  for (const char* next : {"limit/limitNext", "speed/speedNext", "carLimit/carLimitNext"})
    EXPECT_FALSE(h_->IsVisible(P(next))) << next;
  EXPECT_EQ(h_->TextOf(P("btnUp/txtCost")), Text("store_max"));
  EXPECT_TRUE(Grey(P("btnUp")));

  ASSERT_TRUE(h_->Click(P("btnUp")));
  EXPECT_EQ(player().storeData.lv, top);
  EXPECT_DOUBLE_EQ(player().Gold, 1e30);
  // Unlike the refusal for too little gold, the one at the last level shows no tip.
  EXPECT_TRUE(tips.empty());
  EXPECT_EQ(Shown(), "ui_store");
}
