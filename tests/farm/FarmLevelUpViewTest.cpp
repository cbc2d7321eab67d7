// A player levels farm 1 to the top of its tier through the farm's "升级" button and the level-up
// screen, then stars it through the star-up screen.
#include <gtest/gtest.h>

#include <string>

#include "farm/FarmLevelUpView.h"
#include "farm/FarmStarUpView.h"
#include "farm/StoreView.h"
#include "foundation/tables/FarmTbl.h"
#include "tests/support/FarmWorld.h"
#include "ui/UserCenterView.h"

using testing_support::FarmWorld;

namespace {

// Both prefixes end in a slash, so L() and S() take paths relative to the panel, such as
// "btnUp/txtCost".
constexpr const char* kLevelUp = "UI/AllUI/ui_farmlevelup/Panel/";
constexpr const char* kStarUp = "UI/AllUI/ui_farmstarup/Panel/";

std::string L(const std::string& rest) { return kLevelUp + rest; }
std::string S(const std::string& rest) { return kStarUp + rest; }

}  // namespace

class FarmLevelUpViewTest : public FarmWorld {};

TEST_F(FarmLevelUpViewTest, APlayerLevelsFarmOneToTheTopOfItsTierAndStarsIt) {
  Build();
  // The five upgrades cost 100 + 260 + 680 + 1760 + 4570 = 7370, so the gold lasts through the
  // whole climb and 12630 is left.
  player().Gold = 20000;
  // Two animals fill the level 1 limit of 2. The count stays at 2 while the limit grows, which
  // gives 2/2, 2/3 and 2/4 in the first three rows.
  farm(1).aniNum = 2;

  // Each row of the level-up screen, as shown before paying for that level.
  struct Step {
    int lv;
    const char* countDesc;
    const char* countBg;
    const char* countNow;
    const char* countNext;  // nullptr: hidden
    bool aniStar;
    const char* speedNow;
    const char* speedNext;
    const char* goldNow;
    const char* goldNext;
    const char* cost;
  };
  // Each row's gain leads to the next row's value: 10 + 3 = 13, 13 + 4 = 17, and so on up to 29 +
  // 8 = 37, which the star-up screen shows at level 6. Speed climbs the same way from 100% to
  // 150%. From level 4 the count row switches from animals to star animals, with another caption
  // and background, while the aniStar mark is already visible at level 3.
  const Step steps[] = {
      {1, "aniNum", "ui_bg_com_6", "2/2", "+1", false, "100%", "+10%", "10", "+3", "100"},
      {2, "aniNum", "ui_bg_com_6", "2/3", "+1", false, "110%", "+10%", "13", "+4", "260"},
      {3, "aniNum", "ui_bg_com_6", "2/4", "+1", true, "120%", "+10%", "17", "+5", "680"},
      {4, "aniStar", "ui_bg_com_5", "0/1", "+1", true, "130%", "+10%", "22", "+7", "1760"},
      {5, "aniStar", "ui_bg_com_5", "0/2", "+1", true, "140%", "+10%", "29", "+8", "4570"},
  };

  ASSERT_TRUE(TapFarmUp(1));
  ASSERT_EQ(Shown(), "ui_farmlevelup");
  double gold = player().Gold;
  for (const Step& s : steps) {
    SCOPED_TRACE("level " + std::to_string(s.lv));
    // An assertion, because each row depends on the previous click having raised the level. If one
    // upgrade fails, the test stops here instead of reporting every later row as wrong.
    ASSERT_EQ(farm(1).lv, s.lv);
    EXPECT_EQ(h_->TextOf(L("txtLv")), "Lv." + std::to_string(s.lv));
    EXPECT_EQ(h_->TextOf(L("count/Caption")), Text(s.countDesc));
    EXPECT_EQ(h_->Find(L("count"))->GetComponent<eng::Image>()->sprite, s.countBg);
    EXPECT_EQ(h_->TextOf(L("count/countNow")), s.countNow);
    EXPECT_EQ(h_->IsVisible(L("count/countNext")), s.countNext != nullptr);
    if (s.countNext) {
      EXPECT_EQ(h_->TextOf(L("count/countNext")), s.countNext);
    }
    EXPECT_EQ(h_->IsVisible(L("aniStar")), s.aniStar);
    EXPECT_EQ(h_->TextOf(L("speed/speedNow")), s.speedNow);
    EXPECT_EQ(h_->TextOf(L("speed/speedNext")), s.speedNext);
    EXPECT_EQ(h_->TextOf(L("gold/goldNow")), s.goldNow);
    EXPECT_EQ(h_->TextOf(L("gold/goldNext")), s.goldNext);
    EXPECT_EQ(h_->TextOf(L("btnUp/txtCost")), s.cost);
    EXPECT_FALSE(Grey(L("btnUp")));
    EXPECT_EQ(h_->Find(L("Portrait/aniIcon"))->GetComponent<eng::Image>()->sprite, "ui_icon_dw_chicken");

    ASSERT_TRUE(h_->Click(L("btnUp")));
    // std::stod reads only the leading number, so this works while the costs are shown as plain
    // digits. A shortened form with a unit suffix would be subtracted as a much smaller amount.
    gold -= std::stod(s.cost);
    EXPECT_DOUBLE_EQ(player().Gold, gold);
  }

  // The last level-up reached the tier's top level: the screen closed, the farm shows its top level
  // and its button now offers the star-up.
  EXPECT_EQ(farm(1).lv, 6);
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(h_->IsVisible("UI/AllUI/ui_farmlevelup"));
  EXPECT_EQ(DataManager::Instance()->PlayerData()->GetFarmData(1)->lv, 6);
  EXPECT_EQ(shown(1).txtUp->text, Text("farm_star"));

  ASSERT_TRUE(TapFarmUp(1));
  ASSERT_EQ(Shown(), "ui_farmstarup");
  EXPECT_EQ(h_->TextOf(S("txtLv")), "Lv.6");
  EXPECT_EQ(h_->TextOf(S("txtType")), FarmUtil::GetFarmName(1));
  EXPECT_EQ(h_->TextOf(S("count/countNow")), "2/6");
  EXPECT_EQ(h_->TextOf(S("speed/speedNow")), "150%");
  EXPECT_EQ(h_->TextOf(S("gold/goldNow")), "37");
  EXPECT_EQ(h_->TextOf(S("txtUp")), LocalizationManager::LookupFormat("star_profit", "200"));

  // Star slots not all filled: a tip, and nothing changes.
  ASSERT_TRUE(h_->Click(S("btnUp")));
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips.back(), Text("farm_star_no"));
  EXPECT_EQ(farm(1).star, 0);
  EXPECT_EQ(Shown(), "ui_farmstarup");
  ASSERT_TRUE(h_->Click(S("btnClose")));
  EXPECT_EQ(Shown(), "");

  // The player hatches the star animals (as the farm's eggs would) and comes back.
  farm(1).aniNum = 3;
  // The counts are set while the star-up screen is closed, and the screen is then opened again
  // through the farm's button. The same press that gave only a tip now goes through.
  farm(1).aniStar = 3;
  ASSERT_TRUE(TapFarmUp(1));
  ASSERT_TRUE(h_->Click(S("btnUp")));
  EXPECT_EQ(Shown(), "");
  // Starring adds one star and starts the farm over: level 6 goes back to 1, three animals become
  // one, and the star animals are gone.
  EXPECT_EQ(farm(1).star, 1);
  EXPECT_EQ(farm(1).lv, 1);
  EXPECT_EQ(farm(1).aniNum, 1);
  EXPECT_EQ(farm(1).aniStar, 0);
  EXPECT_DOUBLE_EQ(player().Gold, gold);  // a star-up costs nothing
  EXPECT_FLOAT_EQ(DataManager::Instance()->addPer(), 0.02f);

  // The new tier starts at level 1 again: the level-up screen shows the first star.
  ASSERT_TRUE(TapFarmUp(1));
  ASSERT_EQ(Shown(), "ui_farmlevelup");
  EXPECT_EQ(h_->TextOf(L("txtLv")), "Lv.1");
  EXPECT_EQ(h_->Find(L("Portrait/stars/star0"))->GetComponent<eng::Image>()->sprite, "ui_icon_xx_1");
  // One star lights only star0, so star1 still has the unlit sprite.
  EXPECT_EQ(h_->Find(L("Portrait/stars/star1"))->GetComponent<eng::Image>()->sprite, "ui_icon_xx_2");
}

TEST_F(FarmLevelUpViewTest, NotEnoughGoldShowsTheTipAndSpendsNothing) {
  Build();
  player().Gold = 99;  // level 1 costs 100

  ASSERT_TRUE(TapFarmUp(1));
  ASSERT_EQ(Shown(), "ui_farmlevelup");
  EXPECT_TRUE(Grey(L("btnUp")));
  // A greyed button still answers, to say why.
  ASSERT_TRUE(h_->Click(L("btnUp")));
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips.back(), Text("gold_notEnough"));
  EXPECT_DOUBLE_EQ(player().Gold, 99);
  EXPECT_EQ(farm(1).lv, 1);
  EXPECT_EQ(Shown(), "ui_farmlevelup");

  // Gold earned meanwhile does not re-colour the button; the next opening does.
  player().Gold = 100;
  h_->StepFrames(2);
  EXPECT_TRUE(Grey(L("btnUp")));
  ASSERT_TRUE(h_->Click(L("btnClose")));
  ASSERT_TRUE(TapFarmUp(1));
  EXPECT_FALSE(Grey(L("btnUp")));
}

TEST_F(FarmLevelUpViewTest, StarUpProfitTextFollowsTheStar) {
  Build();
  const struct {
    int star;
    const char* profit;
  } cases[] = {{0, "200"}, {1, "400"}, {2, "800"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.star);
    farm(1).star = c.star;
    farm(1).lv = 6;
    FarmStarUpView::Show(1);
    EXPECT_EQ(h_->TextOf(S("txtUp")), LocalizationManager::LookupFormat("star_profit", c.profit));
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(h_->Find(S("Portrait/stars/star" + std::to_string(i)))->GetComponent<eng::Image>()->sprite,
                i < c.star ? "ui_icon_xx_1" : "ui_icon_xx_2");
    ui().CloseUI();
  }
}

TEST_F(FarmLevelUpViewTest, OpenedAtTheTopLevelItClosesAndTheScreenBelowStays) {
  Build();
  farm(1).lv = 6;
  UserCenterView::Show();
  FarmLevelUpView::Show(1);
  EXPECT_EQ(Shown(), "ui_usercenter");
  ASSERT_EQ(ui().History().size(), 1u);
  EXPECT_FALSE(h_->IsVisible("UI/AllUI/ui_farmlevelup"));
  h_->StepFrames(1);
  EXPECT_TRUE(h_->IsVisible("UI/AllUI/ui_usercenter"));
}

TEST_F(FarmLevelUpViewTest, ClosingTheLevelUpAndStoreScreensRollsTheInterstitialTheStarUpDoesNot) {
  Build();
  dm_->clickType = 1;
  dm_->clickAdProb = 100;
  farm(2).lv = 6;
  const struct {
    const char* screen;
    void (*open)();
    size_t ads;
  } cases[] = {{FarmLevelUpView::kName, [] { FarmLevelUpView::Show(1); }, 1},
               {StoreView::kName, StoreView::Show, 1},
               {FarmStarUpView::kName, [] { FarmStarUpView::Show(2); }, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    c.open();
    ASSERT_EQ(Shown(), c.screen);
    const size_t before = native_->CountOf("showInteractionAd");
    ASSERT_TRUE(h_->Click(std::string("UI/AllUI/") + c.screen + "/Panel/btnClose"));
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(native_->CountOf("showInteractionAd") - before, c.ads);
  }
}

// The star-up screen says what the farm gives up, and afterwards the farm shows no egg that a tap
// could not hatch (a starred tier's levels bring their animals).
TEST_F(FarmLevelUpViewTest, AStarUpSaysWhatItTakesBackAndLeavesNoEggThatCannotHatch) {
  farm(1).lv = 6;
  farm(1).aniNum = 3;
  farm(1).aniStar = 3;
  player().Gold = 1'000'000;
  Build();
  const std::string before = FarmUtil::GetIncomeSpeedStr(farm(1));
  ASSERT_TRUE(TapFarmUp(1));
  ASSERT_EQ(Shown(), "ui_farmstarup");
  EXPECT_EQ(h_->TextOf(S("txtReset")), LocalizationManager::LookupFormat("star_reset", 1, 1));
  EXPECT_EQ(h_->TextOf(S("txtResetIncome")), LocalizationManager::LookupFormat("star_reset_income", before, "2/s"));
  ASSERT_TRUE(h_->Click(S("btnUp")));
  EXPECT_EQ(farm(1).star, 1);
  EXPECT_EQ(FarmUtil::GetIncomeSpeedStr(farm(1)), "2/s");
  Step(5.0f);
  EXPECT_FALSE(shown(1).btnEgg->node().ActiveInHierarchy());
  EXPECT_FALSE(shown(1).imgGantan->ActiveInHierarchy());

  // The next level-up brings the tier's animals, and still no egg.
  ASSERT_TRUE(TapFarmUp(1));
  ASSERT_EQ(Shown(), "ui_farmlevelup");
  ASSERT_TRUE(h_->Click(L("btnUp")));
  ASSERT_TRUE(h_->Click(L("btnClose")));
  EXPECT_EQ(farm(1).lv, 2);
  EXPECT_FALSE(shown(1).btnEgg->node().ActiveInHierarchy());
}
