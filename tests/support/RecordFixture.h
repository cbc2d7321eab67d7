#pragma once
// Test helper for the farm rules and the player and feature records: small fixture tables of our own
// (not the shipped assets), a clock fixed at a local date-time, captured tips and captured log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/io/Clock.h"
#include "farm/FarmUtil.h"
#include "features/WithDrawUtil.h"
#include "foundation/Tips.h"
#include "services/SDKManager.h"
#include "tests/support/TableFixture.h"
#include "tests/support/LogCapture.h"

namespace testing_support {

// Settings used by every record test; a test may load its own "Config" first to change them.
inline const char* kRecordConfig = R"([
  {"key":"InitMoney","value":"800"},
  {"key":"DailyGoldCount","value":"40"},
  {"key":"DoubleProfitTime","value":"600"},
  {"key":"AniStarMul","value":"3"},
  {"key":"FarmMinRed","value":"100"},
  {"key":"FarmMaxRed","value":"150"},
  {"key":"FarmAniTime","value":"3"},
  {"key":"AniEatingTime","value":"2"},
  {"key":"AniWaitTime","value":"1"},
  {"key":"ExcitedSpeedMul","value":"1.5"},
  {"key":"ADViewType","value":"0"},
  {"key":"ADClickType","value":"0"}
])";

inline const char* kFarmActive = R"([
  {"farmType":1,"farmCost":0,"ActiveTime":0,"farmName":"小鸡农场","aniRes":"chick"},
  {"farmType":2,"farmCost":500,"ActiveTime":120,"farmName":"奶牛农场","aniRes":"cow"},
  {"farmType":3,"farmCost":5000,"ActiveTime":600,"farmName":"小猪农场","aniRes":"pig"}
])";

// Farm 1: levels 1..3 per tier (level 3 is the top: farmCost 0). Farm 2: levels 1..2.
inline const char* kFarm = R"([
  {"farmType":1,"farmLevel":1,"animalNum":3,"animalStarNum":0,"inCome":10,"aniSpeedUp":1.5,"farmCost":100,"EggTime":5},
  {"farmType":1,"farmLevel":2,"animalNum":5,"animalStarNum":2,"inCome":12.5,"aniSpeedUp":1,"farmCost":300,"EggTime":6},
  {"farmType":1,"farmLevel":3,"animalNum":6,"animalStarNum":2,"inCome":20,"aniSpeedUp":2,"farmCost":0,"EggTime":7},
  {"farmType":2,"farmLevel":1,"animalNum":2,"animalStarNum":1,"inCome":2.5,"aniSpeedUp":1,"farmCost":50,"EggTime":5},
  {"farmType":2,"farmLevel":2,"animalNum":4,"animalStarNum":1,"inCome":4,"aniSpeedUp":1.25,"farmCost":0,"EggTime":5}
])";

inline const char* kLevelUp = R"([
  {"Level":1,"LevelUpExp":100,"FarmType":0},
  {"Level":2,"LevelUpExp":200,"FarmType":2},
  {"Level":3,"LevelUpExp":400,"FarmType":0},
  {"Level":5,"LevelUpExp":800,"FarmType":3},
  {"Level":6,"LevelUpExp":900,"FarmType":3}
])";

class RecordTest : public TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    WithDrawUtil::ClearCache();
    previousSink_ = Tips::SetSink([this](const std::string& text) { tips.push_back(text); });
    SetNow(2026, 3, 10, 12, 0, 0);
  }
  void TearDown() override {
    Tips::SetSink(previousSink_);
    WithDrawUtil::ClearCache();
    TableTest::TearDown();
  }

  // Loads the shared fixture tables that the test did not load itself.
  void LoadFarmTables() {
    Load("Config", kRecordConfig);
    Load("FarmActive", kFarmActive);
    Load("Farm", kFarm);
    Load("LevelUp", kLevelUp);
  }

  static void SetNow(int y, int mo, int d, int h, int mi, int s) {
    eng::CivilTime t;
    t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
    eng::Clock::SetNowLocal(t);
  }
  static int64_t LocalTicks(int y, int mo, int d, int h, int mi, int s) {
    eng::CivilTime t;
    t.year = y, t.month = mo, t.day = d, t.hour = h, t.minute = mi, t.second = s;
    return eng::Clock::FromCivil(t);
  }
  static int64_t Now() { return eng::Clock::NowLocalTicks(); }
  static constexpr int64_t kSec = eng::Clock::kTicksPerSecond;

  // Switches audit mode on through the platform bridge singleton.
  void EnterAudit() { sdk_->SetInAudit(true); }

  std::vector<std::string> tips;
  LogCapture log;

 private:
  Tips::Sink previousSink_;
  // The records report to the platform bridge; they run without a save store or texts.
  eng::Node sdkRoot_{"sdkRoot"};
  SDKManager* sdk_ = sdkRoot_.CreateChild("sdk")->AddComponent<SDKManager>();
};

}  // namespace testing_support
