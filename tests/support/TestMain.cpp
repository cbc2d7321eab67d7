// Test entry point: every test starts from the same known state (local zone, seeded random,
// memory settings, the source tree's assets) so that results never depend on the machine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Clock.h"
#include "engine/io/Native.h"
#include "engine/io/Random.h"
#include "engine/io/SettingsStore.h"

namespace {
class FreshState : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override {
    setenv("TZ", "Asia/Shanghai", 1);
    tzset();
    eng::Random::Seed(12345);
    eng::Clock::UseRealTime();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
    eng::Time::Reset();
    eng::Native::Reset();
    eng::Scene::SetCurrent(nullptr);
  }
};
}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshState);
  return RUN_ALL_TESTS();
}
