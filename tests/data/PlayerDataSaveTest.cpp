// The player and feature records together with the save store and the platform bridge: what they
// save, what they report, and the checks that read the store's record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "common/Deploy.h"
#include "engine/io/Native.h"
#include "engine/io/SettingsStore.h"
#include "features/WithDrawUtil.h"
#include "foundation/Cryption.h"
#include "tests/support/RecordFixture.h"
#include "tests/support/FakeNative.h"

namespace {

using testing_support::FakeNative;
using testing_support::RecordTest;

// Used twice: SetUp hands it to the store as "SaveKey", and Stored() decrypts with it. The two
// must stay the same value, or every check on stored text fails.
constexpr const char* kSaveKey = "90817263544536271809918273645500";

class PlayerDataSaveTest : public RecordTest {
 protected:
  void SetUp() override {
    RecordTest::SetUp();
    eng::Deploy::Set("SaveKey", kSaveKey);
    // Installed before Init, because registering a new player already calls the platform: the
    // first test finds that one "SDKRegister" call although its own body triggers nothing.
    native_ = FakeNative::Install();
    LoadFarmTables();
    Load("Task", R"([{"taskId":"dp","taskType":3,"tabType":2,"needCount":9}])");
    // The lists "0,5" and "1,3" hold one entry per withdrawal of this row: the first costs 0
    // coins, the second 5. The withdrawal test below depends on that step.
    Load("WithDraw", R"([{"id":1,"amount":0.3,"maxCount":2,"costAdCoin":"0,5","songCount":"1,3"}])");
    for (const char* empty : {"SevenGoal", "SevenGoalWithDrawItem", "Store"}) Load(empty, "[]");
    sdk_ = SDKManager::Instance();
    dm_ = root_.CreateChild("dm")->AddComponent<DataManager>();
    dm_->Init();
  }
  // Detaches and destroys the children from the last to the first, so the manager is gone before
  // the platform bridge and the base fixture are reset.
  void TearDown() override {
    while (!root_.children().empty()) root_.DetachChild(root_.children().back().get()).reset();
    eng::Native::Reset();
    RecordTest::TearDown();
  }

  // Reads the settings text anew on each call and decrypts it, so a check sees what was really
  // saved and not the record in memory.
  static nlohmann::ordered_json Stored() {
    return nlohmann::ordered_json::parse(
        Cryption(kSaveKey).ConductDecrypt(eng::Settings().GetString(DataManager::PlayerKey)));
  }
  PlayerData& player() { return *dm_->PlayerData(); }

  eng::Node root_{"root"};
  FakeNative* native_ = nullptr;
  SDKManager* sdk_ = nullptr;
  DataManager* dm_ = nullptr;
};

TEST_F(PlayerDataSaveTest, NewPlayerIsRegisteredUnderItsFirstIdentifier) {
  const auto calls = native_->CallsOf("SDKRegister");
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_EQ(calls[0].args.size(), 1u);
  EXPECT_EQ(calls[0].args[0].size(), 32u);
  // The identifier kept for the platform login is a second one.
  EXPECT_NE(calls[0].args[0], player().GUID);
  EXPECT_EQ(PlayerData::Current(), &player());
}

TEST_F(PlayerDataSaveTest, EarnedMoneyIsReportedAndNegativeAmountsAreNot) {
  player().AddMoney(-5);
  EXPECT_EQ(native_->CountOf("getRedPocket"), 0u);
  player().AddMoney(120);
  ASSERT_EQ(native_->CountOf("getRedPocket"), 1u);
  EXPECT_EQ(native_->CallsOf("getRedPocket")[0].args[0], "120");
}

TEST_F(PlayerDataSaveTest, TaskCountsAndRoulettePeriodsAreSavedAtOnce) {
  // No save is called here. Finding both counts in the stored text shows that the grant saves by
  // itself.
  player().AddDoubleProfit();
  EXPECT_EQ(Stored()["TaskData"]["Tasks"][0]["Count"], 1);
  EXPECT_EQ(Stored()["DoubleProfitCount"], 1);

  player().RouletteData.TodayCount = 4;
  dm_->SavePlayerData();
  // Moves from noon into the period that begins at 18. The 4 spins used no longer count, so 5 are
  // left, and the reset is in the store without another SavePlayerData.
  SetNow(2026, 3, 10, 18, 0, 0);
  EXPECT_EQ(player().RouletteData.LeaveCount(), 5);
  EXPECT_EQ(Stored()["RouletteData"]["TodayCount"], 0);
  EXPECT_EQ(Stored()["RouletteData"]["LastResetHour"], 18);
}

TEST_F(PlayerDataSaveTest, WithdrawalChecksReadTheStoresRecord) {
  player().Money = 3000;
  player().AdCoin = 0;
  EXPECT_TRUE(player().WithDrawData.isCanWithDraw(1, 1));
  // One recorded withdrawal makes the next one number 2, so its cost is 5. With AdCoin at 0 the
  // second check refuses and leaves the tip expected below.
  player().WithDrawData.AddWithDraw(1);
  EXPECT_EQ(WithDrawUtil::GetWithDrawTimes(1), 2);
  EXPECT_EQ(WithDrawUtil::GetCostAdCoin(1), 5);
  EXPECT_FALSE(player().WithDrawData.isCanWithDraw(1, 2));
  EXPECT_EQ(tips, std::vector<std::string>{"withdraw_adCoinNotEnough"});
}

}  // namespace
