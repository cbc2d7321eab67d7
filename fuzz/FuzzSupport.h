#pragma once
// What every fuzz target shares: quiet logs, the shipped deployment (its keys), and checks that turn a
// broken property into a crash, so that libFuzzer keeps the input that broke it.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/Deploy.h"
#include "common/Log.h"

namespace fuzz {

// The loaders log every text they refuse; on fuzzed input that would bury the fuzzer's own report.
inline void QuietLog() {
  eng::Log::SetSink([](eng::LogLevel, const std::string&) {});
}

// The keys of assets/deploy.json: the same ciphers the game uses, and the seeds were made with them.
inline void LoadDeployment() {
  if (!eng::Deploy::Load()) {
    std::fprintf(stderr, "fuzz: the deployment settings do not load\n");
    std::exit(2);
  }
}

// Prints the broken property and aborts.
[[noreturn]] inline void Fail(std::string_view what, std::string_view detail = {}) {
  std::fprintf(stderr, "\n== property broken: %.*s\n", static_cast<int>(what.size()), what.data());
  if (!detail.empty()) std::fprintf(stderr, "%.*s\n", static_cast<int>(detail.size()), detail.data());
  std::abort();
}

inline void Check(bool holds, std::string_view what, std::string_view detail = {}) {
  if (!holds) Fail(what, detail);
}

inline void CheckEqual(const std::string& a, const std::string& b, std::string_view what) {
  if (a != b) Fail(what, "first:  " + a + "\nsecond: " + b);
}

inline std::string Text(const uint8_t* data, size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
