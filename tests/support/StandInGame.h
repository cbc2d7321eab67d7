#pragma once
// Test helper for game-side sessions against the real stand-in services: farm-services in-process on
// a free loopback port with the tests' keys, and the game's own NetWork client pointed at it. Tests
// wait for its answers with FrameUntil.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/io/Deploy.h"
#include "services/NetWork.h"
#include "standins/FarmServices.h"
#include "standins/Store.h"
#include "tests/support/FrameUntil.h"
#include "tests/support/Harness.h"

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

}  // namespace testing_support
