#pragma once
// Runs the stand-in services in-process on a free loopback port for one test, and talks to them the
// way the game does: over the engine's HTTP client, with the wire cipher and the signing scheme.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>

#include "engine/io/Http.h"
#include "standins/FarmServices.h"
#include "tests/support/TempDir.h"

namespace testing_support {

class ServicesFixture : public ::testing::Test {
 protected:
  static constexpr const char* kNetworkKey = "5c3e9a1f7b2d4e60";
  static constexpr const char* kSecret = "test-secret-0123";

  struct GameReply {
    long http = 0;
    bool readable = false;   // decrypted with the key and parsed as the envelope
    std::string status;      // "success" / "fail"
    std::string msg;         // msg as sent
    nlohmann::json payload;  // msg parsed as JSON
  };
  struct Login {
    std::string token, signKey;
    nlohmann::json payload;
    std::string msg;
  };

  void SetUp() override;
  void TearDown() override;

  // Options for the next Start(); the defaults use the keys above and a data folder of the test.
  standins::ServicesOptions options;
  void Start();
  void Restart();  // same options and data folder
  standins::FarmServices& services() { return *services_; }

  // One blocking request through eng::Http (polled until done).
  eng::Http::RequestPtr Wait(eng::Http::RequestPtr r, double seconds = 10);

  // A game-server message: the body encrypted with key; an empty body uses the header form.
  GameReply Game(const std::string& id, const std::string& json, const std::string& key, const std::string& token);
  Login Connect(const std::string& playerId);
  GameReply Send(const Login& login, const std::string& id, const nlohmann::json& body) {
    return Game(id, body.dump(), login.signKey, login.token);
  }

  // A signed form post to the real-name service; the answer parsed (null when not JSON).
  static std::string Sign(const std::string& params, const std::string& secret = kSecret);
  nlohmann::json Form(const std::string& path, const std::string& body, long* http = nullptr);

  TempDir dir;

 private:
  std::unique_ptr<standins::FarmServices> services_;
};

}  // namespace testing_support
