#pragma once
// State of one cell of the sign-in calendar.
#include <cstdint>

enum class ESignStatus : int32_t {
  Signed = 0,
  TodayCanSign = 1,
  NextCanSign = 2,
};
