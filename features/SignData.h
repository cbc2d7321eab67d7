#pragma once
// Monthly sign-in: one sign-in per calendar day, each on a later day than the last one signed. The
// count returns to 0 when the first start of a day falls on the 1st of a month, and, once every row
// of the calendar is signed, on the first start of any later month.
#include <cstdint>

#include "foundation/JsonRecord.h"

class PlayerData;
struct SignConfig;

struct SignData {
  int32_t SignCount = 0;     // sign-ins since the last reset; also the next calendar row
  int64_t LastSignTime = 0;  // local ticks of the last sign-in; 0 = never

  void Init();
  // Run by the daily refresh on the first start of a day.
  void CheckNewMonth();
  // Counts today's sign-in; one on a day that is not after the last signed day is refused and logged.
  void Sign();
  // The local date of now is the date of LastSignTime.
  bool TodaySigned() const;
  // Today's date is later than the last signed day's (a clock put back to a signed day, or before it,
  // signs nothing).
  bool CanSignToday() const;
  // Every row of the sign-in table has been signed: nothing is left to sign until the count restarts.
  bool AllRowsSigned() const;

  // Row `index` of the sign-in table (the row a count of `index` signs next), or nullptr.
  static const SignConfig* Row(int32_t index);
  // Today's sign-in of the player's calendar, after its video: the row of the count pays its reward
  // (money plain, without the red-packet report; audit calendars pay gold), the count moves on, the
  // sign-in tasks and seven-day goals count it, and the record is saved. Answers the row paid, or
  // nullptr when nothing was: the calendar is full, or today is already signed (refused and logged).
  static const SignConfig* SignIn(PlayerData& player);
};
JSON_RECORD(SignData, SignCount, LastSignTime)
