// Costs of the foundation pieces that run every frame or on every save: the abbreviated number of the
// main page, the text cipher over a save-sized text, and one durable settings write of a save record.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/io/SettingsStore.h"
#include "foundation/Cryption.h"
#include "foundation/Utils.h"

namespace {

void BM_UtilsGetString(benchmark::State& state) {
  // A spread of values across the bands, including the unabbreviated ones.
  const float values[] = {999.4f, 123456.0f, 1234567.0f, 999.9e6f, 2e9f, 3.21e13f, 1.5e15f, 4.56e30f};
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Utils::GetString(values[i++ & 7]));
  }
}
BENCHMARK(BM_UtilsGetString);

void BM_UtilsGetStringBand(benchmark::State& state) {
  const float value = 1234567.0f;
  for (auto _ : state) benchmark::DoNotOptimize(Utils::GetString(value));
}
BENCHMARK(BM_UtilsGetStringBand);

std::string SaveLikeText(size_t size) {
  std::string text = "{\"PlayerLevel\":12,\"Gold\":1.5e9,\"名字\":\"农场主\",\"farms\":[";
  while (text.size() < size) text += "{\"id\":3,\"level\":25,\"star\":2,\"time\":638712345678901234},";
  text.resize(size);
  return text;
}

void BM_CryptionRoundTrip5K(benchmark::State& state) {
  const Cryption cipher("5c3e9a1f7b2d4e60");
  const std::string text = SaveLikeText(5 * 1024);
  for (auto _ : state) {
    const std::string enc = cipher.ConductEncryption(text);
    benchmark::DoNotOptimize(cipher.ConductDecrypt(enc));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size() * 2));
}
BENCHMARK(BM_CryptionRoundTrip5K);

// One durable write of a 7 KB save record to a real store file. A few writes in a thousand take
// milliseconds (SQLite's checkpoint), so the median and the 99th percentile of single writes are
// reported beside the mean.
void BM_SettingsWrite7K(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("farm-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::vector<double> micros;
  {
    eng::SettingsStore store((dir / "settings.db").string());
    if (!store.ok()) state.SkipWithError(store.error().c_str());
    const std::string value = SaveLikeText(7 * 1024);
    std::string v = value;
    int n = 0;
    for (auto _ : state) {
      // Vary one byte so every write really changes the stored row.
      v[40] = static_cast<char>('a' + (n++ % 26));
      const auto t0 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(store.SetString("Player_MOXA", v));
      micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
  }
  std::filesystem::remove_all(dir);
  if (micros.empty()) return;
  std::sort(micros.begin(), micros.end());
  state.counters["median_us"] = micros[micros.size() / 2];
  state.counters["p99_us"] = micros[static_cast<size_t>(0.99 * static_cast<double>(micros.size() - 1))];
}
BENCHMARK(BM_SettingsWrite7K)->MinTime(2.0);

}  // namespace
