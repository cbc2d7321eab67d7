#pragma once
// Test helper for game-side sessions against the real stand-in services: farm-services in-process on
// a free loopback port with the tests' keys, and the game's own NetWork client pointed at it. Tests
// wait for its answers with FrameUntil.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/Deploy.h"
#include "engine/io/SettingsStore.h"
#include "services/NetWork.h"
#include "standins/FarmServices.h"
#include "standins/Store.h"
#include "tests/support/FrameUntil.h"
#include "tests/support/Harness.h"
#include "tests/support/TempDir.h"

namespace testing_support {

class StandInGame {
 public:
  static constexpr const char* kNetworkKey = "5c3e9a1f7b2d4e60";
  static constexpr const char* kSecret = "test-secret-0123";

  // Starts the services with their data in dataDir (a test failure when they cannot start).
  void Start(const std::string& dataDir) {
    standins::ServicesOptions options;
    options.dataDir = dataDir;
    options.networkKey = kNetworkKey;
    options.appSecret = kSecret;
    services_ = std::make_unique<standins::FarmServices>(options);
    std::string error;
    ASSERT_TRUE(services_->Start(&error)) << error;
    eng::Deploy::Set("NetworkKey", kNetworkKey);
  }
  void Stop() {
    if (services_) services_->Stop();
  }
  // The game's client under a new root of the scene, talking to the stand-in game server.
  NetWork* AddClient(Harness& h) {
    NetWork* net = h.CreateRoot("network")->AddComponent<NetWork>();
    net->Url = services_->GameServerUrl();
    net->Timeout = 60;  // frame time runs fast here; a loaded machine must not fake a time-out
    return net;
  }

  standins::FarmServices& services() { return *services_; }
  // Withdrawals the server has paid to the player.
  int64_t Paid(const std::string& playerId) { return services_->store().CountWithdrawals(playerId); }

 private:
  std::unique_ptr<standins::FarmServices> services_;
};

// A session fixture over World (a fixture with h_ and Frame()): the save store is a file of its own,
// read again by a restart, and the game's client talks to the stand-in services.
template <class World>
class StandInSession : public World {
 protected:
  void SetUp() override {
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(dir_.File("settings.db")));
    World::SetUp();
    game_.Start(dir_.File("services"));
    net_ = game_.AddClient(*this->h_);
  }
  void TearDown() override {
    World::TearDown();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
    game_.Stop();
  }

  bool Until(const std::function<bool()>& pred, int frames = 3000) {
    return FrameUntil([this] { this->Frame(); }, pred, frames);
  }
  // Until no request of the game's client is out.
  bool Idle() {
    return Until([this] { return net_->PendingCount() == 0; });
  }

  TempDir dir_;
  StandInGame game_;
  NetWork* net_ = nullptr;
};

}  // namespace testing_support
