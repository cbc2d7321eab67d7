#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "farm/AniObj.h"
#include "farm/FlyNum.h"
#include "foundation/Config.h"
#include "foundation/tables/FarmTbl.h"
#include "foundation/tables/LevelUpTbl.h"
#include "tests/support/FarmWorld.h"

using testing_support::FarmWorld;

class FarmTest : public FarmWorld {};

namespace {

// Where an animal is on its walk to the trough and back, as a share of that loop: 0 at the road's
// start heading for the trough, 0.5 at the trough heading back.
float LoopShare(const AniObj& a) {
  const float sx = a.start->localPosition.x;
  const float tx = a.end->localPosition.x;
  const float x = a.node().localPosition.x;
  const float loop = 2 * (tx - sx);
  return a.state() == AniState::GoBack ? 0.5f + (tx - x) / loop : (x - sx) / loop;
}

// Goods-value numbers showing on a farm (they are placed under it).
int EggNumbersOn(const eng::Node& n) {
  int count = 0;
  if (const FlyNum* num = n.GetComponent<FlyNum>(); num && n.activeSelf() && num->eggObj->activeSelf()) ++count;
  for (const auto& child : n.children()) count += EggNumbersOn(*child);
  return count;
}

}  // namespace

TEST_F(FarmTest, EggAtExactlyZeroIsReadyButOnlyTheNextTapHatches) {
  Build();
  Farm& f = shown(1);
  // A new player's first farm has its first egg ready at once.
  EXPECT_LT(f.leftTime, 0);
  f.leftTime = 0;
  f.freshEggProg();
  EXPECT_EQ(f.eggProgTxt->text, "100%");
  EXPECT_TRUE(f.imgGantan->activeSelf());
  f.btnEgg->Invoke();
  EXPECT_FLOAT_EQ(f.leftTime, -0.5f);
  EXPECT_EQ(farm(1).aniNum, 0);
  f.btnEgg->Invoke();
  EXPECT_EQ(farm(1).aniNum, 1);
  EXPECT_FLOAT_EQ(f.leftTime, f.EggTime);
  EXPECT_FALSE(f.btnEgg->node().activeSelf());  // hidden while the animal is brought
  EXPECT_TRUE(f.bringing());
  Step(6.0f);
  EXPECT_FALSE(f.bringing());
  ASSERT_EQ(f.anis.size(), 1u);
  EXPECT_NE(f.anis[0]->state(), AniState::Born);  // walking its cycle
  EXPECT_EQ(f.anis[0]->node().parent(), f.AniContent);
  EXPECT_TRUE(f.btnEgg->node().activeSelf());
  // A tap on a counting egg takes half a second off.
  const float left = f.leftTime;
  f.btnEgg->Invoke();
  EXPECT_NEAR(f.leftTime, left - 0.5f, 1e-4f);
  EXPECT_EQ(farm(1).aniNum, 1);
}

TEST_F(FarmTest, NoBubbleBeyondTheAnimalCount) {
  farm(1).aniNum = 2;
  farm(1).lv = 4;  // room for 5, one star slot
  farm(1).aniStar = 1;
  Build();
  Farm& f = shown(1);
  ASSERT_EQ(f.anis.size(), 3u);
  f.offerBubble(false);
  f.offerBubble(false);
  f.offerBubble(true);
  EXPECT_EQ(f.goldCount, 2);
  EXPECT_EQ(f.redCount, 1);
  f.offerBubble(false);
  f.offerBubble(false);
  EXPECT_EQ(f.goldCount, 2);
  int shownBubbles = 0;
  for (AniObj* a : f.anis) shownBubbles += a->showReward();
  EXPECT_EQ(shownBubbles, 3);
  // A gold tap pays a fifth of that animal's cycle at once.
  AniObj* withGold = nullptr;
  for (AniObj* a : f.anis)
    if (a->btnGold->node().activeSelf()) withGold = a;
  ASSERT_NE(withGold, nullptr);
  const float gold = player().Gold;
  auto rising = [this] { return page().flyNums()->MadeCount() - page().flyNums()->IdleCount(); };
  const size_t risingBefore = rising();
  withGold->btnGold->Invoke();
  EXPECT_FLOAT_EQ(player().Gold, gold + FarmUtil::GoldBubbleValue(farm(1), withGold->isStar()));
  EXPECT_EQ(rising(), risingBefore + 1);  // and its number rises on the page
  EXPECT_EQ(f.goldCount, 1);
  f.offerBubble(false);
  EXPECT_EQ(f.goldCount, 2);
  // The red packet flies to the wallet and pays on arrival.
  AniObj* withRed = nullptr;
  for (AniObj* a : f.anis)
    if (a->btnRed->node().activeSelf()) withRed = a;
  ASSERT_NE(withRed, nullptr);
  const float money = player().Money;
  withRed->btnRed->Invoke();
  EXPECT_EQ(f.redCount, 0);
  EXPECT_FLOAT_EQ(player().Money, money);
  Step(2.5f);
  const float got = player().Money - money;
  EXPECT_GE(got, Config::Get<int32_t>("FarmMinRed"));
  EXPECT_LT(got, Config::Get<int32_t>("FarmMaxRed"));
}

TEST_F(FarmTest, RedBubblePaysLessWithMoreFarmsOpen) {
  // Twelve farms open: a red bubble pays FarmMinRed .. FarmMaxRed - 1 times FarmRedShare^11.
  OpenFarms(12);
  farm(1).aniNum = 2;
  Build();
  Farm& f = shown(1);
  f.offerBubble(true);
  AniObj* withRed = nullptr;
  for (AniObj* a : f.anis)
    if (a->btnRed->node().activeSelf()) withRed = a;
  ASSERT_NE(withRed, nullptr);
  const double money = player().Money;
  withRed->btnRed->Invoke();
  Step(2.5f);
  const double share = std::pow(Config::Get<float>("FarmRedShare", 1.0f), 11);
  ASSERT_LT(share, 1.0);
  EXPECT_GE(player().Money - money, Config::Get<int32_t>("FarmMinRed") * share - 1e-3);
  EXPECT_LT(player().Money - money, Config::Get<int32_t>("FarmMaxRed") * share);
}

TEST_F(FarmTest, RedBubblesAreNeverOfferedInAudit) {
  farm(1).aniNum = 2;
  Build();
  SDKManager::Instance()->SetInAudit(true);
  shown(1).offerBubble(true);
  EXPECT_EQ(shown(1).redCount, 0);
}

TEST_F(FarmTest, StarUpRefreshKeepsOneNormalAnimalAndClearsBubbles) {
  // Farm 1 at the top of its first tier with every star slot taken.
  int top = 1;
  while (const FarmConfig* row = FarmUtil::GetFarmByTypeAndLv(1, top)) {
    if (row->farmCost == 0) break;
    ++top;
  }
  const FarmConfig* row = FarmUtil::GetFarmByTypeAndLv(1, top);
  ASSERT_NE(row, nullptr);
  farm(1).lv = top;
  farm(1).aniStar = row->animalStarNum;
  farm(1).aniNum = row->animalNum - row->animalStarNum;
  Build();
  Farm& f = shown(1);
  ASSERT_EQ(static_cast<int>(f.anis.size()), row->animalNum);
  EXPECT_EQ(f.txtUp->text, LocalizationManager::Instance()->GetString("farm_star"));
  f.offerBubble(false);
  f.offerBubble(true);
  dm_->FarmStarUp(1);
  scene().freshFarmStar(1);
  EXPECT_EQ(farm(1).star, 1);
  EXPECT_EQ(farm(1).lv, 1);
  int visible = 0;
  for (size_t p = 0; p < f.anis.size(); ++p) {
    EXPECT_FALSE(f.anis[p]->isStar());
    EXPECT_FALSE(f.anis[p]->showReward());
    visible += f.anis[p]->node().activeSelf();
  }
  EXPECT_EQ(visible, 1);
  for (AniObj* a : f.anis) EXPECT_EQ(a->node().activeSelf(), a->index == 0);
  // A level-up of the starred farm fills it to the new level's counts and shows the newest animal.
  const float gold = player().Gold;
  dm_->FarmUp(1, 0);
  scene().freshFarmUp(1);
  EXPECT_FLOAT_EQ(player().Gold, gold);
  const int newest = farm(1).aniStar > 0 ? farm(1).aniStar - 1 : farm(1).aniNum - 1;
  for (AniObj* a : f.anis)
    if (a->index == newest) {
      EXPECT_TRUE(a->node().activeSelf());
    }
  EXPECT_EQ(f.goldCount + f.redCount, 0);
  EXPECT_FLOAT_EQ(f.goldTime, Config::Get<float>("FarmGoldTime"));
  EXPECT_EQ(f.stars[0]->sprite, "ui_icon_xx_1");
  EXPECT_EQ(f.stars[1]->sprite, "ui_icon_xx_2");
  EXPECT_FLOAT_EQ(dm_->addPer(), 0.02f);
}

TEST_F(FarmTest, LockedFarmShowsItsLevelThenItsPriceAndOpensAfterTheWait) {
  Build();
  Farm& f = shown(2);
  const int unlock = FarmUtil::GetActiveFarmLv(2);
  ASSERT_GT(unlock, 1);
  EXPECT_FALSE(f.btnObj->activeSelf());
  EXPECT_EQ(f.txtCon->text, LocalizationManager::Instance()->GetStringFormat("farm_activecon", unlock));
  f.clickActive();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0], LocalizationManager::Instance()->GetString("lv_notEnough"));
  EXPECT_FALSE(farm(2).isActiving());
  while (player().PlayerLevel < unlock) dm_->AddLv();
  scene().FreshCanActive();
  EXPECT_TRUE(f.btnObj->activeSelf());
  EXPECT_EQ(f.txtCon->text, LocalizationManager::Instance()->GetString("farm_canActive"));
  player().Gold = FarmUtil::FarmActiveCost(2);
  f.btnActive->Invoke();
  EXPECT_FLOAT_EQ(player().Gold, 0);
  EXPECT_TRUE(farm(2).isActiving());
  EXPECT_TRUE(f.btnAdActive->node().activeSelf());
  Step(FarmUtil::FarmActiveTime(2) + 1.0f);
  EXPECT_TRUE(farm(2).isActive);
  EXPECT_TRUE(f.activeObj->activeSelf());
  EXPECT_EQ(scene().farms.back()->Type, 7);
}

TEST_F(FarmTest, ActivationFinishedByAVideoOpensTheFarmAtOnceAndAFailedOneChangesNothing) {
  Build();
  Farm& f = shown(2);
  while (player().PlayerLevel < FarmUtil::GetActiveFarmLv(2)) dm_->AddLv();
  scene().FreshCanActive();
  player().Gold = FarmUtil::FarmActiveCost(2);
  f.btnActive->Invoke();
  ASSERT_TRUE(farm(2).isActiving());
  dm_->SetADCDTimes(0);
  f.btnAdActive->Invoke();  // the video fails: the farm keeps waiting
  ASSERT_EQ(native_->CountOf("playVideoAd"), 1u);
  eng::Native::Current().Post("PlayVideoCallBack", "");
  Step(0.1f);
  EXPECT_FALSE(farm(2).isActive);
  EXPECT_TRUE(farm(2).isActiving());
  f.btnAdActive->Invoke();  // watched to the end: open now, long before the wait is over
  ASSERT_EQ(native_->CountOf("playVideoAd"), 2u);
  eng::Native::Current().Post("PlayVideoCallBack", R"({"a_showId":"s-1","a_ecpm":"1.5","a_channel":4})");
  Step(0.1f);
  EXPECT_TRUE(farm(2).isActive);
  EXPECT_TRUE(f.activeObj->activeSelf());
}

// The first ten minutes of a new player, played the way a player would: hatch whenever the egg is
// ready, tap every bubble, level farm 1 up when it is affordable, take every player level, and open
// farm 2 as soon as the level and the gold allow. Gold, experience and stock must follow the rules.
TEST_F(FarmTest, FirstTenMinutesOfANewPlayer) {
  Build(0.1f);
  ASSERT_EQ(player().PlayerLevel, 1);
  const float startGold = player().Gold;
  double bubbleGold = 0, spent = 0, expEarned = 0;
  int hatched = 0, farmUps = 0, levelUps = 0;
  bool farm2Started = false;
  float lastExp = player().Exp;
  for (int frame = 0; frame < 600 * 60; ++frame) {
    Frame();
    for (Farm* f : scene().farms) {
      if (!f->data()->isActive) continue;
      if (f->btnEgg->node().activeSelf() && !f->bringing()) {
        const int before = f->data()->aniNum + f->data()->aniStar;
        f->btnEgg->Invoke();
        if (f->data()->aniNum + f->data()->aniStar > before) ++hatched;
      }
      for (AniObj* a : f->anis)
        if (a->btnGold->node().activeSelf()) {
          bubbleGold += FarmUtil::GoldBubbleValue(*f->data(), a->isStar());
          a->btnGold->Invoke();
        } else if (a->btnRed->node().activeSelf()) {
          a->btnRed->Invoke();
        }
    }
    // Experience only comes from deliveries, which pay the same gold.
    if (player().Exp > lastExp) expEarned += player().Exp - lastExp;
    if (player().Exp >= dm_->needExp && dm_->needExp > 0) {
      dm_->AddLv();
      ++levelUps;
      scene().FreshCanActive();
    }
    lastExp = player().Exp;
    const FarmConfig* row = FarmUtil::GetFarmByTypeAndLv(1, farm(1).lv);
    if (row && row->farmCost > 0 && player().Gold >= row->farmCost &&
        farm(1).aniNum + farm(1).aniStar >= row->animalNum) {
      spent += row->farmCost;
      dm_->FarmUp(1, row->farmCost);
      scene().freshFarmUp(1);
      ++farmUps;
    }
    if (!farm2Started && player().PlayerLevel >= FarmUtil::GetActiveFarmLv(2) &&
        player().Gold >= FarmUtil::FarmActiveCost(2)) {
      spent += FarmUtil::FarmActiveCost(2);
      shown(2).btnActive->Invoke();
      farm2Started = farm(2).isActiving();
    }
    ASSERT_LE(player().storeData.storeValue, dm_->storeLimit + 1e-3f);
    ASSERT_GE(player().storeData.storeValue, 0);
  }
  EXPECT_GE(hatched, 2);
  EXPECT_GE(farmUps, 1);
  EXPECT_GE(levelUps, 1);
  EXPECT_TRUE(farm(1).lv > 1);
  // Gold = start + deliveries (equal to the experience earned) + bubbles - spending.
  const double expected = startGold + expEarned + bubbleGold - spent;
  EXPECT_NEAR(player().Gold, expected, 1e-3 * std::max(1.0, expected) + 1);
  EXPECT_GE(player().Gold, 0);
  // Stock can never have exceeded the store's trips plus its limit: what the vehicles carried is
  // exactly the experience (no star bonus, no double profit yet).
  EXPECT_FLOAT_EQ(dm_->addPer(), 0);
  RecordProperty("gold", std::to_string(player().Gold));
  RecordProperty("level", std::to_string(player().PlayerLevel));
  RecordProperty("exp", std::to_string(player().Exp));
  RecordProperty("farm1", "level " + std::to_string(farm(1).lv) + " with " +
                              std::to_string(farm(1).aniNum + farm(1).aniStar) + " animals");
  RecordProperty("farm2", farm(2).isActive ? "open" : (farm2Started ? "opening" : "locked"));
  RecordProperty("stock", std::to_string(player().storeData.storeValue));
}

TEST_F(FarmTest, RestoredAnimalsStartSpreadEvenlyAlongTheirWalk) {
  struct Case {
    int type, lv, aniNum, aniStar;
  };
  const std::vector<Case> cases = {{1, 5, 5, 0}, {2, 1, 2, 0}, {3, 4, 2, 1}};
  OpenFarms(3);
  for (const Case& c : cases) {
    farm(c.type).lv = c.lv;
    farm(c.type).aniNum = c.aniNum;
    farm(c.type).aniStar = c.aniStar;
  }
  Build(3 * testing_support::Harness::kFrame);  // the farms start on the second frame
  for (const Case& c : cases) {
    SCOPED_TRACE("farm " + std::to_string(c.type));
    const Farm& f = shown(c.type);
    ASSERT_EQ(static_cast<int>(f.anis.size()), c.aniNum + c.aniStar);
    std::vector<float> shares;
    for (const AniObj* a : f.anis) {
      ASSERT_TRUE(a->state() == AniState::GoEat || a->state() == AniState::GoBack);
      shares.push_back(LoopShare(*a));
    }
    std::sort(shares.begin(), shares.end());
    const float even = 1.0f / static_cast<float>(shares.size());
    for (size_t i = 0; i < shares.size(); ++i) {
      const float next = i + 1 < shares.size() ? shares[i + 1] : shares[0] + 1;
      EXPECT_NEAR(next - shares[i], even, 0.01f) << "gap after animal " << i;
    }
  }
}

TEST_F(FarmTest, GoodsValueShowsOnEveryFarmWhoseEggIsInView) {
  OpenFarms(6);
  Build(3.0f);
  struct Case {
    float offset;  // scrolled down by
    int type;
    bool shown;
  };
  // The view shows about three farms: 1 to 3 at the top, 4 to 6 once scrolled down by 900.
  for (const Case& c : {Case{0, 1, true}, Case{0, 2, true}, Case{0, 3, true}, Case{0, 4, false}, Case{0, 6, false},
                        Case{900, 1, false}, Case{900, 3, false}, Case{900, 4, true}, Case{900, 6, true}}) {
    SCOPED_TRACE("offset " + std::to_string(static_cast<int>(c.offset)) + ", farm " + std::to_string(c.type));
    scene().FarmScroll->SetContentOffset({0, c.offset});
    Step(2.0f);  // earlier numbers are back in their pool
    Farm& f = shown(c.type);
    ASSERT_EQ(EggNumbersOn(f.node()), 0);
    f.addBeltObj(false);
    EXPECT_EQ(EggNumbersOn(f.node()), c.shown ? 1 : 0);
  }
}
