// The player looks at the purchase offers every frame and keeps them while their key stays the same:
// every change the offers depend on must change the key, and gold, which they do not depend on,
// must not (or the kept offers would be worked out again every frame).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/io/Clock.h"
#include "farm/FarmScene.h"
#include "sim/Purchase.h"
#include "sim/SimGame.h"

namespace {

// Three farms at level 5, the fourth closed; store level 3.
void ThreeFarms(PlayerData& p) {
  for (int type = 1; type <= 3; ++type) {
    FarmData& f = *p.GetFarmData(type);
    f.isActive = true;
    f.lv = 5;
    f.aniNum = 6;
  }
  p.PlayerLevel = 9;
  p.storeData.lv = 3;
  p.Gold = 1e6;
}

bool SameOffers(const std::vector<Purchase>& a, const std::vector<Purchase>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].kind != b[i].kind || a[i].farm != b[i].farm || a[i].cost != b[i].cost || a[i].gain != b[i].gain)
      return false;
  return true;
}

TEST(PurchaseTest, TheOffersKeyChangesWithEverythingTheOffersReadAndNotWithGold) {
  struct Case {
    const char* name;
    std::function<void(SimGame&)> change;
    bool keyChanges;
  };
  const auto farm = [](SimGame& g, int type) -> FarmData& { return *g.player().GetFarmData(type); };
  const Case cases[] = {
      {"a farm level", [&](SimGame& g) { farm(g, 2).lv += 1; }, true},
      {"a star", [&](SimGame& g) { farm(g, 2).star += 1; }, true},
      {"an animal", [&](SimGame& g) { farm(g, 1).aniNum += 1; }, true},
      {"a star animal", [&](SimGame& g) { farm(g, 1).aniStar += 1; }, true},
      {"a farm opened", [&](SimGame& g) { farm(g, 4).isActive = true; }, true},
      {"an opening started",
       [&](SimGame& g) { farm(g, 4).activeTime = eng::Clock::NowLocalTicks() + 600LL * 10'000'000; }, true},
      {"the player level", [](SimGame& g) { g.player().PlayerLevel += 5; }, true},
      {"the store level", [](SimGame& g) { g.player().storeData.lv += 1; }, true},
      {"the vehicles' load", [](SimGame& g) { g.data().storeOnce *= 2; }, true},
      {"the vehicles' pace", [](SimGame& g) { g.farms().carDelay *= 2; }, true},
      {"gold", [](SimGame& g) { g.player().Gold += 12345; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SimSetup setup;
    setup.services = false;
    setup.startState = ThreeFarms;
    SimGame game(setup);
    game.Open();
    game.Step(1.f / 60);
    const std::vector<double> key = Purchases::OfferedKey(game);
    const std::vector<Purchase> offers = Purchases::Offered(game);
    c.change(game);
    EXPECT_EQ(Purchases::OfferedKey(game) != key, c.keyChanges);
    // An unchanged key promises unchanged offers.
    if (!c.keyChanges) {
      EXPECT_TRUE(SameOffers(Purchases::Offered(game), offers));
    }
  }
}

}  // namespace
