#pragma once
// Monthly sign-in: one sign-in per calendar day; the count returns to 0 when the first start of a day
// falls on the 1st of a month.
#include <cstdint>

#include "foundation/JsonRecord.h"

struct SignData {
  int32_t SignCount = 0;     // sign-ins since the last reset; also the next calendar row
  int64_t LastSignTime = 0;  // local ticks of the last sign-in; 0 = never

  void Init();
  void CheckNewMonth();
  // Counts today's sign-in; a second one on the same day is refused and logged.
  void Sign();
  // The local date of now is the date of LastSignTime.
  bool TodaySigned() const;
};
JSON_RECORD(SignData, SignCount, LastSignTime)
