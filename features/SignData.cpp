#include "features/SignData.h"

#include "engine/io/Clock.h"
#include "engine/io/Log.h"
#include "foundation/TableManager.h"
#include "foundation/tables/SignTbl.h"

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
