// The player drags the farm column to bring a button below the page's buttons into the clear middle.
// A drag that starts on the flying red packet, passing over the middle just then, moves nothing; the
// player must not take the button for one the column cannot bring up (as at the column's end) and
// give it up: the next farm, affordable and unlocked, gets opened once the packet has flown on.
#include <gtest/gtest.h>

#include "data/PlayerData.h"
#include "engine/core/Node.h"
#include "engine/widgets/Affine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PointerDispatcher.h"
#include "engine/widgets/SceneInput.h"
#include "farm/Farm.h"
#include "farm/FarmScene.h"
#include "main/MainPage.h"
#include "sim/SimGame.h"
#include "sim/SimPlayer.h"

namespace {

// Farms 1 and 2 open at their tier's top and the store at its last level (nothing to spend gold on
// but farm 3), farm 3 unlocked and affordable; its button lies below the page's buttons while the
// column is at its top.
void TwoFarms(PlayerData& p) {
  for (int type = 1; type <= 2; ++type) {
    FarmData& f = *p.GetFarmData(type);
    f.isActive = true;
    f.lv = 6;
    f.aniNum = 6;
  }
  p.PlayerLevel = 7;
  p.Exp = 0;
  p.storeData.lv = 28;
  p.Gold = 1e6;
}

constexpr float kMiddle = -130;  // where the player puts a finger down to drag the column

// Holds the flying red packet over the column's middle.
void PacketOverTheMiddle(SimGame& game) {
  eng::Node& packet = game.page().btnFlyRed->node();
  packet.SetActive(true);
  const eng::Vec2 at = eng::Affine::World(*packet.parent()).Inverse()->Apply({0, kMiddle});
  packet.localPosition.x = at.x;
  packet.localPosition.y = at.y;
}

TEST(ColumnDragTest, ADragThatStartsOnTheFlyingRedPacketIsTriedAgainOnceItHasFlownOn) {
  SimSetup setup;
  setup.services = false;
  setup.startState = TwoFarms;
  SimGame game(setup);
  game.Open();
  game.Step(1.f / 60);
  SimPlayer player(SimPlayer::Strategy::Greedy, AdPolicy(AdPolicy::Kind::Never));
  const FarmData& third = *game.player().GetFarmData(3);
  const Farm* farm = game.farms().FarmOfType(3);
  ASSERT_NE(farm, nullptr);
  ASSERT_LT(eng::Affine::World(farm->btnActive->node()).Apply({0, 0}).y, -420) << "farm 3 must need a drag";

  // Two seconds with the packet over the middle, then it flies on (and comes back now and then).
  PacketOverTheMiddle(game);
  ASSERT_EQ(eng::PointerDispatcher::WidgetAt(eng::SceneInput::RootsOf(game.scene()), {0, kMiddle}),
            game.page().btnFlyRed);
  while (game.Now() < 2) {
    PacketOverTheMiddle(game);
    player.Act(game);
    game.Step(1.f / 60);
  }
  EXPECT_EQ(third.activeTime, 0) << "nothing could be dragged under the packet";
  game.page().resetFlyRed();
  while (game.Now() < 30 && third.activeTime == 0 && !third.isActive) {
    player.Act(game);
    game.Step(1.f / 60);
  }
  EXPECT_TRUE(third.activeTime != 0 || third.isActive) << "farm 3 was never opened";
  EXPECT_EQ(game.errors(), 0) << game.lastError();
}

}  // namespace
