#include "features/SignData.h"

#include "engine/io/Clock.h"
#include "engine/io/Log.h"

void SignData::Init() { SignCount = 0; }

void SignData::CheckNewMonth() {
  if (eng::Clock::ToCivil(eng::Clock::NowLocalTicks()).day == 1) SignCount = 0;
}

void SignData::Sign() {
  if (TodaySigned()) {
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
