#include "features/SignData.h"

#include "data/PlayerData.h"
#include "engine/io/Clock.h"
#include "common/Log.h"
#include "features/ETaskType.h"
#include "features/SevenGoalType.h"
#include "foundation/TableManager.h"
#include "foundation/tables/SignTbl.h"
#include "main/ERewardTypeExtensions.h"
#include "main/RewardPayer.h"

namespace {
// Months counted from year 0, so that two dates compare by month.
int64_t MonthNumber(int64_t ticks) {
  const eng::CivilTime c = eng::Clock::ToCivil(ticks);
  return static_cast<int64_t>(c.year) * 12 + c.month;
}
}  // namespace

void SignData::Init() { SignCount = 0; }

void SignData::CheckNewMonth() {
  const int64_t now = eng::Clock::NowLocalTicks();
  // A full calendar waits for the next month, whichever day the player first comes in it; otherwise
  // a player who missed the 1st would find nothing to sign for a whole month.
  const bool laterMonth = LastSignTime != 0 && MonthNumber(now) > MonthNumber(LastSignTime);
  if (eng::Clock::ToCivil(now).day == 1 || (laterMonth && AllRowsSigned())) SignCount = 0;
}

void SignData::Sign() {
  if (!CanSignToday()) {
    eng::Log::Error("重复签到");
    return;
  }
  SignCount += 1;
  LastSignTime = eng::Clock::NowLocalTicks();
}

bool SignData::TodaySigned() const {
  // Calendar dates, not 24 hours: a sign-in at 23:59 allows the next one at 00:00.
  return eng::Clock::MidnightTicks(eng::Clock::NowLocalTicks()) == eng::Clock::MidnightTicks(LastSignTime);
}

bool SignData::CanSignToday() const {
  if (LastSignTime == 0) return true;
  return eng::Clock::MidnightTicks(eng::Clock::NowLocalTicks()) > eng::Clock::MidnightTicks(LastSignTime);
}

bool SignData::AllRowsSigned() const {
  const auto* tbl = TableManager::GetTable<SignTbl>();
  return !tbl || static_cast<size_t>(SignCount < 0 ? 0 : SignCount) >= tbl->list.size();
}

const SignConfig* SignData::Row(int32_t index) {
  const auto* tbl = TableManager::GetTable<SignTbl>();
  if (!tbl || index < 0 || static_cast<size_t>(index) >= tbl->list.size()) return nullptr;
  return &tbl->list[static_cast<size_t>(index)];
}

const SignConfig* SignData::SignIn(PlayerData& player) {
  SignData& sign = player.SignData;
  // Read before the count changes.
  const SignConfig* row = Row(sign.SignCount);
  if (!row) return nullptr;
  if (!sign.CanSignToday()) {
    sign.Sign();  // refused and logged; a day pays once
    return nullptr;
  }
  // An unknown reward type is logged by the conversion and pays nothing; the day is signed all the same.
  RewardPayer::Pay(player, ERewardTypeExtensions::Convert2RewardType(row->rewardType), row->rewardCount,
                   RewardPayer::Money::Plain);
  sign.Sign();
  player.TaskData.AddTaskCount(ETaskType::Sign, 1);
  player.TaskData.AddTaskCount(ETaskType::TotalSign, 1);
  player.SevenGoalDatas.AddTaskProgress(SevenGoalType::Sign, 1);
  PlayerData::SaveCurrent();
  return row;
}
