#pragma once
// Test helper: the main scene with its popups (FarmWorld) and the seven-day screen, played by taps
// through the real pointer path: the page's seven-day button, the day tabs, the goal rows' buttons,
// the reward popup and the level button.
#include <string>
#include <vector>

#include "engine/widgets/Affine.h"
#include "engine/widgets/PointerDispatcher.h"
#include "features/DayItem.h"
#include "features/SevenGoalItem.h"
#include "features/SevenGoalType.h"
#include "features/SevenGoalView.h"
#include "foundation/TableManager.h"
#include "foundation/tables/SevenGoalTbl.h"
#include "tests/support/FarmWorld.h"

namespace testing_support {

class SevenGoalWorld : public FarmWorld {
 protected:
  static constexpr const char* kSevenButton = "main/MainPage/dock/btnSeven";
  static constexpr const char* kRedPoint = "main/MainPage/dock/btnSeven/redPoint";
  static constexpr const char* kLevelButton = "main/MainPage/btnLv";
  static constexpr const char* kDraw = "UI/AllUI/ui_sevengoal/Panel/DrawPanel/DrawBtn";
  static constexpr const char* kDrawText = "UI/AllUI/ui_sevengoal/Panel/DrawPanel/DrawProgressTxt";
  static constexpr const char* kCountDown = "UI/AllUI/ui_sevengoal/Panel/Time/CountDownTxt";
  static constexpr const char* kClose = "UI/AllUI/ui_sevengoal/Panel/CloseBtn";

  // The main scene; no full-screen adverts after rewards and no crazy offer, which would only cover
  // the taps.
  void BuildWorld() {
    BuildWithPopups();
    SetSetting("RewardViewFullAdPro", "0");
    page().crazyCDTime = 1e9f;
  }
  // What a finished video waits for besides the advert cool-down (a server's answer).
  virtual void Settle() {}

  static std::string Text(const std::string& key) { return LocalizationManager::Lookup(key); }

  // A tap at the centre of the node; true when it reached the node's button.
  bool Tap(eng::Node& n) {
    if (!n.ActiveInHierarchy()) return false;
    eng::PointerDispatcher& d = h_->input().dispatcher();
    d.ClearLastClicked();
    h_->Tap(eng::Affine::World(n).Apply({0, 0}));
    Step(0.05f);
    return d.lastClicked() == &n;
  }

  SevenGoalView& view() { return *dynamic_cast<SevenGoalView*>(manager->FindUI("ui_sevengoal")); }
  void OpenSeven() {
    ASSERT_TRUE(h_->Click(kSevenButton));
    Step(0.6f);  // the panel pops, the lists scroll again
    ASSERT_EQ(Shown(), "ui_sevengoal");
  }
  void CloseSeven() {
    ASSERT_TRUE(h_->Click(kClose));
    Step(0.1f);
    ASSERT_EQ(Shown(), "");
  }
  DayItem& Tab(int day) { return *view().DayItems().at(static_cast<size_t>(day - 1)); }
  SevenGoalItem* Row(int type) {
    for (SevenGoalItem* row : view().Goals())
      if (row->content().type == type) return row;
    ADD_FAILURE() << "no row of goal type " << type << " on day " << view().ShownDay();
    return nullptr;
  }
  // The order the rows are shown in, as their goal types.
  std::vector<int> RowTypes() {
    std::vector<int> types;
    for (SevenGoalItem* row : view().Goals()) types.push_back(row->content().type);
    return types;
  }
  static const SevenGoalConfig& Goal(int day, int type) {
    return *TableManager::GetTable<SevenGoalTbl>()->GetSevenGoalItemByDayType(day, type);
  }
  int Status(int day, int type) { return player().SevenGoalDatas.GetByDayType(type, day)->Status; }

  // The Ad row's go button, the video watched to its end, the advert cool-down waited out.
  void WatchFromTheAdRow() {
    ASSERT_TRUE(Tap(Row(SevenGoalType::Ad)->GoBtn->node()));
    FinishVideo(true);
    Settle();
    WaitAdCoolDown();
  }
  // The row's collect button and the reward popup's confirm button; returns the amount shown.
  std::string Collect(int type) {
    EXPECT_TRUE(Tap(Row(type)->CollectBtn->node()));
    EXPECT_TRUE(h_->IsVisible("UI/TopUI/ui_reward"));
    const std::string shown = h_->TextOf(Top("ui_reward") + "Num");
    WaitFeedAd();
    EXPECT_TRUE(h_->Click(Top("ui_reward") + "SureButton"));
    Step(0.1f);
    return shown;
  }
  // The main page's level button with the experience there, the level reward taken plainly.
  void LevelUpTo(int level) {
    while (player().PlayerLevel < level) {
      player().Exp = dm_->needExp;
      Step(0.1f);
      ASSERT_TRUE(h_->Click(kLevelButton));
      ASSERT_TRUE(h_->IsVisible("UI/TopUI/ui_levelupreward"));
      WaitFeedAd();
      ASSERT_TRUE(h_->Click(Top("ui_levelupreward") + "btnNormal"));
      Step(0.1f);
    }
  }
  // The farm's activation wait has run out.
  void FarmOpens(int type) {
    Farm* farm = scene().FarmOfType(type);
    ASSERT_NE(farm, nullptr) << "farm " << type << " is not in the column";
    farm->realFarmActive();
    Step(0.1f);
  }
  void NextDay() { eng::Clock::Advance(std::chrono::hours(24)); }
};

}  // namespace testing_support
