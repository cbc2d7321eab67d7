// The reward popup the feature screens open after a grant: what it shows for each reward type, the
// held-back buttons, the full-screen chance, and the closing action that must run exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/widgets/Image.h"
#include "foundation/LocalizationManager.h"
#include "main/CrazyView.h"
#include "main/ERewardTypeExtensions.h"
#include "main/LevelUpRewardView.h"
#include "main/RewardView.h"
#include "tests/support/FarmWorld.h"
#include "tests/support/Png.h"

using testing_support::FarmWorld;
using testing_support::Png;
using testing_support::Rgba;

namespace {

// Tests reach the popup's parts through Path(), which puts the ui_reward prefix before the part's
// name, so a renamed popup node needs a change in few places.
class RewardViewTest : public FarmWorld {
 protected:
  std::string Path(const std::string& part) { return Top("ui_reward") + part; }
  // Goes through two manager instances, so the tests call it after BuildWithPopups() and before
  // the popup opens. It only switches audit mode on; nothing here switches it off again.
  void Audit() {
    SDKManager::Instance()->SetInAudit(true);
    LocalizationManager::Instance()->SwitchAudit();
  }
};

TEST_F(RewardViewTest, EachRewardTypeShowsItsIconItsTextAndTheAmount) {
  struct Case {
    int type;
    bool audit;
    const char* icon;  // "" = none shown
    const char* des;
  };
  // Type 1 has two rows because audit mode changes both its icon and its text, while type 2 reads
  // the same in either mode. With 7 and -1 the popup must still open and show the amount, only
  // without icon and text.
  const std::vector<Case> cases = {
      {3, false, "ui_icon_spb_2", "获得视频币"},
      {2, false, "ui_icon_jb", "获得金币"},
      {1, false, "ui_icon_hb_1", "获得红包币"},
      {1, true, "ui_icon_jb", "获得金币"},  // no cash in audit builds: the gold icon, the money key's audit text
      {2, true, "ui_icon_jb", "获得金币"},
      {7, false, "", ""},
      {-1, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.type) + (c.audit ? " in audit mode" : ""));
    // Each row needs its own world: a row without audit mode can follow one that switched it on.
    Fresh();
    BuildWithPopups();
    if (c.audit) Audit();
    const double gold = player().Gold;
    RewardView::Show(static_cast<ERewardType>(c.type), 1234);
    Step(0.05f);
    ASSERT_TRUE(h_->IsVisible("UI/TopUI/ui_reward"));
    EXPECT_EQ(h_->TextOf(Path("Num")), "1234");
    EXPECT_EQ(h_->TextOf(Path("Des")), c.des);
    // An empty name starts with its terminator, so *c.icon is 0 and the icon must be hidden; for a
    // real name the first character is not 0 and the icon must show.
    EXPECT_EQ(h_->IsVisible(Path("Icon/ItemIcon")), *c.icon != 0);
    if (*c.icon) {
      EXPECT_EQ(reward->ItemIcon->sprite, c.icon);
      // The icon node must take the size of the picture it shows. The optional is asserted first
      // because *natural is read two lines below.
      const auto natural = eng::Image::NativeSizeOf("ui", c.icon);
      ASSERT_TRUE(natural.has_value());
      EXPECT_EQ(reward->ItemIcon->node().size, *natural);
    }
    EXPECT_DOUBLE_EQ(player().Gold, gold);  // it shows a reward, it grants none
  }
}

TEST_F(RewardViewTest, TheButtonsWaitForTheFeedAdAndInAuditModeWaitTheSameWithoutOne) {
  for (bool audit : {false, true}) {
    SCOPED_TRACE(audit ? "audit" : "normal");
    Fresh();
    BuildWithPopups();
    if (audit) Audit();
    RewardView::Show(ERewardType::Gold, 10);
    Step(0.05f);
    EXPECT_EQ(native_->CountOf("showFeedAd"), audit ? 0u : 1u);
    EXPECT_FALSE(h_->IsVisible(Path("CloseBtn")));
    // The two buttons are held back in different ways: CloseBtn is hidden, while SureButton stays
    // in view and refuses the click.
    EXPECT_FALSE(h_->Click(Path("SureButton")));
    // With the fallback of 2.5 s this brings the clock to 0.05 + 2.3 = 2.35 s, still inside the
    // hold, and the next step brings it to 2.6 s, just past it. Taking the delay from Config keeps
    // these margins of 0.15 s and 0.1 s when the setting changes.
    Step(Config::Get<float>("FeedAdDelaySeconds", 2.5f) - 0.2f);
    EXPECT_FALSE(h_->IsVisible(Path("CloseBtn")));
    Step(0.25f);
    EXPECT_TRUE(h_->IsVisible(Path("CloseBtn")));
    EXPECT_TRUE(h_->Click(Path("SureButton")));
    EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_reward"));
  }
}

TEST_F(RewardViewTest, TheFullScreenChanceAsksForAnAdExceptInAuditMode) {
  struct Case {
    const char* chance;
    bool audit;
    size_t ads;
  };
  // The chances are the two extremes, so the expected count does not depend on luck. The audit row
  // keeps chance 1, so that only the mode can explain its zero.
  for (const Case& c : {Case{"1", false, 1u}, Case{"1", true, 0u}, Case{"0", false, 0u}}) {
    SCOPED_TRACE(std::string(c.chance) + (c.audit ? " audit" : ""));
    Fresh();
    SetSetting("RewardViewFullAdPro", c.chance);
    BuildWithPopups();
    if (c.audit) Audit();
    RewardView::Show(ERewardType::Gold, 10);
    Step(0.05f);
    EXPECT_EQ(native_->CountOf("playFullScreen"), c.ads);
  }
}

// The features grant in the closing action (a sign-in a video already paid for, a task's prize): it
// runs once per opening, whichever way the popup goes.
TEST_F(RewardViewTest, TheClosingActionRunsExactlyOnceWhicheverWayThePopupGoes) {
  struct Case {
    const char* route;
    std::function<void()> close;
  };
  // The first two routes use the popup's own buttons; the other two take it away from outside,
  // where no button click is there to run the action.
  const std::vector<Case> cases = {
      {"confirm button", [this] { EXPECT_TRUE(h_->Click(Path("SureButton"))); }},
      {"close button", [this] { EXPECT_TRUE(h_->Click(Path("CloseBtn"))); }},
      {"replaced by the crazy offer", [this] { CrazyView::Show(); }},
      {"its layer hidden", [this] { SetTopLayerActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.route);
    Fresh();
    BuildWithPopups();
    int granted = 0;
    RewardView::Show(ERewardType::Money, 300, [&granted] { ++granted; });
    // The buttons refuse clicks during the hold, so the first two routes would fail without this
    // wait. The check after it shows that neither opening nor waiting runs the action.
    WaitFeedAd();
    EXPECT_EQ(granted, 0);
    c.close();
    Step(0.05f);
    EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_reward"));
    EXPECT_EQ(granted, 1);
    // Gives the action a second chance to run: the layer is switched back on and the manager is
    // told to close once more. The count must stay at 1.
    SetTopLayerActive(true);
    manager->CloseTopUI();
    Step(0.05f);
    EXPECT_EQ(granted, 1);
  }
}

TEST_F(RewardViewTest, AClosingActionOfAnotherTypeIsReportedAtOpening) {
  BuildWithPopups();
  int granted = 0;
  // The lambda goes in as its own closure type, which does not match std::function<void()>. The
  // popup still opens and its button still answers, but the action is dropped and granted stays 0.
  // A caller that uses ShowTopUi directly has to wrap the action first.
  manager->ShowTopUi("ui_reward", {2, 300, [&granted] { ++granted; }});  // a bare lambda
  EXPECT_TRUE(log_->ExpectError("reward popup: the closing action is not a std::function<void()>, it will not run"));
  WaitFeedAd();
  ASSERT_TRUE(h_->Click(Path("SureButton")));
  EXPECT_EQ(granted, 0);
}

TEST_F(RewardViewTest, AClosingActionThatOpensTheNextPopupLeavesThatPopupOpen) {
  BuildWithPopups();
  // Puts the experience exactly at the amount needed, so that LevelUp() in the closing action has
  // a level to give and opens its own popup.
  player().Exp = dm_->needExp;
  RewardView::Show(ERewardType::Gold, 300, [this] { LevelUp(); });
  WaitFeedAd();
  ASSERT_TRUE(h_->Click(Path("SureButton")));
  Step(0.05f);
  EXPECT_FALSE(h_->IsVisible("UI/TopUI/ui_reward"));
  EXPECT_TRUE(h_->IsVisible("UI/TopUI/ui_levelupreward"));
  // Visibility alone is not enough: finishing the close of the first popup after its action ran
  // could also wipe the manager's record of the new one.
  EXPECT_EQ(manager->CurrentTopUI(), levelUp);
}

TEST(ERewardTypeTest, OnlyMoneyAndGoldAreRewardTypesOfTheMainPage) {
  testing_support::LogCapture log;
  EXPECT_EQ(ERewardTypeExtensions::Convert2RewardType(1), ERewardType::Money);
  EXPECT_EQ(ERewardTypeExtensions::Convert2RewardType(2), ERewardType::Gold);
  // Code 3 has an icon and a text in the reward popup, yet this conversion turns it down like 0,
  // -1 and 99. Each refusal logs the code it was given.
  for (int type : {3, 0, -1, 99}) {
    EXPECT_EQ(ERewardTypeExtensions::Convert2RewardType(type), ERewardType::Unknow);
    EXPECT_TRUE(log.ExpectError("Error rewardType: " + std::to_string(type)));
  }
}

}  // namespace

namespace {

class AddRewardTest : public FarmWorld {};

TEST_F(AddRewardTest, TheMainPageGrantsGoldAndMoneyByTypeCodeAndNothingForAdCoins) {
  BuildWithPopups();
  const double gold = player().Gold, money = player().Money;
  const int coins = player().AdCoin;
  page().AddReward(2, 150);
  page().AddReward(1, 3000);
  // Code 3 is refused with an error, so the 7 must not reach AdCoin or slip into gold or money.
  page().AddReward(3, 7);
  EXPECT_TRUE(log_->ExpectError("Error rewardType: 3"));
  EXPECT_DOUBLE_EQ(player().Gold, gold + 150);
  EXPECT_DOUBLE_EQ(player().Money, money + 3000);
  EXPECT_EQ(player().AdCoin, coins);
  // The stored values are compared as well, so a grant that changed only the live player would
  // fail here.
  EXPECT_DOUBLE_EQ(Stored().Gold, gold + 150);
  EXPECT_DOUBLE_EQ(Stored().Money, money + 3000);
}

// What the player sees of the hold: each popup's held-back reward button is drawn grey while it does
// not answer, and in its colour once it does.
TEST_F(RewardViewTest, AHeldBackRewardButtonIsDrawnGreyUntilItAnswers) {
  BuildWithPopups();
  struct Case {
    const char* popup;
    const char* button;
    // A plain function pointer is enough because no entry captures anything. RewardView::Show
    // needs arguments and is wrapped in a lambda, which converts to the pointer; the other two fit
    // as they are.
    void (*open)();
  };
  for (const Case& c : {Case{RewardView::kName, "SureButton", [] { RewardView::Show(ERewardType::Gold, 10); }},
                        Case{LevelUpRewardView::kName, "btnNormal", LevelUpRewardView::Show},
                        Case{CrazyView::kName, "btnNormal", CrazyView::Show}}) {
    SCOPED_TRACE(c.popup);
    c.open();
    Step(0.3f);
    const eng::Node* button = h_->Find(Top(c.popup) + c.button);
    ASSERT_NE(button, nullptr);
    // A point of the button's face beside its caption.
    const eng::Vec3 centre = button->WorldPosition();
    // Half the width is 0.5, so 0.38 to the left of the centre lies 0.12 of the width inside the
    // edge: on a button 200 wide, 76 from the centre and 24 from the edge.
    const float x = centre.x - button->size.x * 0.38f, y = centre.y;
    // The spread between the strongest and the weakest channel: a grey of 120, 120, 120 gives 0, a
    // colour of 240, 180, 40 gives 200. The limits of 24 and 60 leave a gap between grey and
    // coloured.
    const auto saturation = [&](const std::string& shot) {
      Png png(shot);
      EXPECT_TRUE(png.ok()) << shot;
      const Rgba p = png.AtDesign(x, y);
      return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
    };
    const std::string name = std::string(c.popup) + ".held";
    EXPECT_LT(saturation(h_->Screenshot(name)), 24) << name;
    EXPECT_FALSE(h_->Click(Top(c.popup) + c.button));
    WaitFeedAd();
    EXPECT_GT(saturation(h_->Screenshot(std::string(c.popup) + ".ready")), 60);
    // All three popups share one world, so each is closed before the next one opens.
    manager->CloseTopUI();
    Step(0.1f);
  }
}

}  // namespace
