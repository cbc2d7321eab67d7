// The new-animal popup: opened by the first normal animal a farm hatches, held shut while its feed
// ad settles (or, in audit mode without an ad, for the same time), closed by either button.
#include <gtest/gtest.h>

#include <memory>

#include "engine/io/SettingsStore.h"
#include "engine/widgets/Button.h"
#include "farm/NewFarmView.h"
#include "tests/support/FarmWorld.h"

using testing_support::FarmWorld;

namespace {
constexpr const char* kPopup = "UI/TopUI/ui_newfarm";
constexpr const char* kSure = "UI/TopUI/ui_newfarm/Panel/btnSure";
constexpr const char* kClose = "UI/TopUI/ui_newfarm/Panel/btnClose";
}  // namespace

class NewFarmViewTest : public FarmWorld {};

TEST_F(NewFarmViewTest, TheFirstHatchedAnimalIsAnnouncedAndThePopupWaitsForItsAd) {
  const struct {
    bool audit;
    size_t feedAds;
  } cases[] = {{false, 1}, {true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.audit ? "audit" : "normal");
    // A new player each time: a fresh store of settings under a fresh world.
    TearDown();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
    tips.clear();
    SetUp();
    Build();
    SDKManager::Instance()->SetInAudit(c.audit);
    const double gold = player().Gold;
    const double money = player().Money;

    Farm& f = shown(1);
    ASSERT_LT(f.leftTime, 0);  // a new player's first egg is ready
    ASSERT_TRUE(Tap(f.btnEgg));
    ASSERT_EQ(farm(1).aniNum, 1);
    ASSERT_EQ(ShownTop(), "ui_newfarm");
    EXPECT_EQ(native_->CountOf("showFeedAd"), c.feedAds);
    const auto* view = h_->Find(kPopup)->GetComponent<NewFarmView>();
    EXPECT_NE(view->aniL->bonekit()->skeleton(), nullptr);

    // Held while the ad settles: close hidden, OK greyed and deaf.
    EXPECT_FALSE(h_->IsVisible(kClose));
    EXPECT_FALSE(h_->Click(kSure));
    Step(2.0f);
    EXPECT_EQ(ShownTop(), "ui_newfarm");
    EXPECT_FALSE(h_->Click(kSure));
    Step(0.6f);
    EXPECT_TRUE(h_->IsVisible(kClose));
    EXPECT_TRUE(h_->Click(kSure));
    EXPECT_EQ(ShownTop(), "");
    EXPECT_FALSE(h_->IsVisible(kPopup));
    EXPECT_DOUBLE_EQ(player().Gold, gold);  // nothing granted
    EXPECT_DOUBLE_EQ(player().Money, money);

    // The second animal is not announced.
    Step(f.EggTime + 6.0f);
    f.leftTime = -1;
    ASSERT_TRUE(Tap(f.btnEgg));
    EXPECT_EQ(farm(1).aniNum, 2);
    EXPECT_EQ(ShownTop(), "");
  }
}

TEST_F(NewFarmViewTest, TheCloseButtonClosesOnceReleased) {
  Build();
  NewFarmView::Show(2);
  Step(2.6f);
  ASSERT_TRUE(h_->Click(kClose));
  EXPECT_EQ(ShownTop(), "");
}
