/*
 * Tests a settings table by trying the reads the program will make of it. Check takes the listed
 * settings in order, looks each one up in the table and runs the conversion its type calls for.
 * The first failure ends the walk and comes back as text, so a table with several faults reports
 * one at a time.
 */
#include "foundation/SettingKeys.h"

#include "foundation/Config.h"
#include "foundation/Errors.h"
#include "foundation/tables/ConfigTbl.h"

const std::vector<SettingKey>& SettingKeys::All() {
  using T = SettingKey::Type;
  static const std::vector<SettingKey> keys = {
      {"InitMoney", T::Int, true},
      {"DailyGoldCount", T::Int, true},
      {"ADCD", T::Int, true},
      {"ADViewType", T::Int, false},
      {"ADClickType", T::Int, false},
      {"ExcitedSpeedMul", T::Float, false},
      {"ExcitedTime", T::Float, false},
      {"AniStarMul", T::Int, false},
      {"FarmMinRed", T::Int, false},
      {"FarmMaxRed", T::Int, false},
      {"FarmRedShare", T::Float, true},
      {"FarmAniTime", T::Float, false},
      {"AniEatingTime", T::Float, false},
      {"AniWaitTime", T::Float, false},
      {"FarmGoldTime", T::Float, false},
      {"CarDoubleTime", T::Float, false},
      {"StoreCarDelay", T::Float, false},
      {"StoreCarTime", T::Float, false},
      {"GoodsSpeed", T::Float, false},
      {"CrazyTime", T::Float, false},
      {"CrazyCDTime", T::Float, false},
      {"CrazyNorMul", T::Int, false},
      {"CrazyAdMul", T::Int, false},
      {"DoubleProfitTime", T::Int, true},
      {"DoubleProfitCount", T::Int, true},
      {"FlyRedGenerate", T::Float, false},
      {"FlyRedMul", T::FloatAndInt, false},  // shown as float, granted as int
      {"LevelRewardMul", T::Float, false},
      {"MinOfflineTime", T::Int, true},
      {"MaxOfflineTime", T::Int, true},
      {"OfflineIncomeDoubleCount", T::Int, true},
      {"RewardViewFullAdPro", T::Float, true},
      {"FeedAdDelaySeconds", T::Float, true},
      {"DailyGoldBtnCD", T::Int, true},
      {"DailyGoldFSADPro", T::Float, true},
      {"RouletteCount", T::Int, true},
      {"RouletteAdCountList", T::String, true},
  };
  return keys;
}

std::string SettingKeys::Check(const ConfigTbl& table) {
  for (const SettingKey& s : All()) {
    const ConfigConfig* c = table.GetConfig(std::string(s.key));
    if (!c) {
      // A default excuses only absence: without InitMoney the table passes, but an InitMoney that
      // is present must still convert. A missing ADViewType yields "setting ADViewType is
      // missing".
      if (s.hasDefault) continue;
      return std::string("setting ") + s.key + " is missing";
    }
    try {
      // FloatAndInt has to pass both conversions, since the value is read both ways. String runs
      // neither, so RouletteAdCountList passes with whatever text it holds.
      if (s.type == SettingKey::Type::Int || s.type == SettingKey::Type::FloatAndInt) Config::ToInt(s.key, c->value);
      if (s.type == SettingKey::Type::Float || s.type == SettingKey::Type::FloatAndInt)
        Config::ToFloat(s.key, c->value);
    } catch (const FormatError& e) {
      return e.what();
    }
  }
  return {};
}
