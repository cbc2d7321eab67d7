#pragma once
// Runs one call into game code on behalf of the engine loop. An error escaping it is logged and stops
// only that call, so one faulty behaviour cannot take the frame (or a destructor) down with it.
#include <exception>
#include <string>

#include "common/Log.h"

namespace eng::detail {

template <typename F>
void Guarded(const char* what, const std::string& where, F&& f) noexcept {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " of " + where + " failed: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " of " + where + " failed");
  }
}

}  // namespace eng::detail
