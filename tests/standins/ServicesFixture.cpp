/*
 * Runs the services inside the test process and turns each exchange with them into one blocking
 * call. SetUp() fills in the options, a test may change them, and Start() builds the services from
 * them; requests need that to have happened. Game() encrypts a message, has Wait() drive it to its
 * end and decrypts the answer, while Form() posts plain text that Sign() has usually signed.
 * Connect() goes through Game() with the network key and brings back the token and key that later
 * messages use. The engine's HTTP client is shared by all tests, so it is reset around each one.
 */
#include "tests/standins/ServicesFixture.h"

#include <chrono>
#include <thread>

#include "standins/WireCipher.h"

namespace testing_support {

void ServicesFixture::SetUp() {
  eng::Http::Reset();
  options.dataDir = dir.File("services");
  options.networkKey = kNetworkKey;
  options.appSecret = kSecret;
}

void ServicesFixture::TearDown() {
  eng::Http::Reset();
  services_.reset();
}

void ServicesFixture::Start() {
  services_ = std::make_unique<standins::FarmServices>(options);
  std::string error;
  ASSERT_TRUE(services_->Start(&error)) << error;
}

void ServicesFixture::Restart() {
  eng::Http::Reset();
  // The old services have to go first, because a data folder still in use is refused as locked.
  services_.reset();
  Start();
}

eng::Http::RequestPtr ServicesFixture::Wait(eng::Http::RequestPtr r, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The request moves on only through Poll() on this thread. When the time runs out the test is
  // marked as failed, but the request is still returned.
  while (!r->done() && std::chrono::steady_clock::now() < end) {
    eng::Http::Poll();
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  EXPECT_TRUE(r->done()) << r->url();
  return r;
}

ServicesFixture::GameReply ServicesFixture::Game(const std::string& id, const std::string& json, const std::string& key,
                                                 const std::string& token) {
  const standins::WireCipher cipher(key);
  eng::Http::Headers headers = {{"Content-Type", "application/json;charset=utf-8"}};
  std::string url = services_->GameServerUrl();
  if (json.empty()) {
    headers.push_back({"url", id});
  } else {
    url += id;
  }
  headers.push_back({"token", token});
  auto r = Wait(eng::Http::Post(url, headers, json.empty() ? "" : cipher.Encrypt(json), 10));
  GameReply out;
  out.http = r->status();
  const auto plain = cipher.Decrypt(r->text());
  // An answer that cannot be decrypted leaves readable false, with the HTTP status already filled
  // in.
  if (!plain) return out;
  const auto env = nlohmann::json::parse(*plain, nullptr, false);
  if (env.is_discarded() || !env.contains("status") || !env.contains("msg")) return out;
  out.readable = true;
  out.status = env["status"];
  out.msg = env["msg"];
  // msg is JSON text inside the JSON envelope, so it is parsed a second time; text that is not
  // JSON gives a discarded value instead of an exception.
  out.payload = nlohmann::json::parse(env["msg"].get<std::string>(), nullptr, false);
  return out;
}

ServicesFixture::Login ServicesFixture::Connect(const std::string& playerId) {
  const auto r = Game("connect", nlohmann::json{{"playerId", playerId}, {"gameId", "farm"}}.dump(), kNetworkKey, "");
  Login l;
  EXPECT_EQ(r.status, "success") << r.payload.dump();
  // A failed login returns an empty token and signKey.
  if (r.status != "success") return l;
  l.token = r.payload["token"];
  l.signKey = r.payload["signKey"];
  l.payload = r.payload;
  l.msg = r.msg;
  return l;
}

// For "a=1" the digest is taken over "a=1:" plus the secret, and the result is
// "a=1&sign=<digest>"; the secret itself is not sent.
std::string ServicesFixture::Sign(const std::string& params, const std::string& secret) {
  return params + "&sign=" + standins::WireCipher::Md5Hex(params + ":" + secret);
}

nlohmann::json ServicesFixture::Form(const std::string& path, const std::string& body, long* http) {
  auto r = Wait(eng::Http::Post(services_->RealNameUrl() + path,
                                {{"Content-Type", "application/x-www-form-urlencoded"}}, body, 10));
  if (http) *http = r->status();
  return nlohmann::json::parse(r->text(), nullptr, false);
}

}  // namespace testing_support
