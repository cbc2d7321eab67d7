#pragma once
// The farm type a farm screen is opened with: its first argument (an int, or its text form).
#include <cstdint>
#include <string>

#include "ui/UIArgs.h"

inline int32_t FarmTypeArg(const UIArgs& args) {
  if (args.empty()) return 0;
  if (const auto* i = std::any_cast<int32_t>(&args.front())) return *i;
  try {
    return static_cast<int32_t>(std::stoi(UIArgText(args.front())));
  } catch (const std::exception&) {
    return 0;
  }
}
