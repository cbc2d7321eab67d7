// The stand-ins as a whole: start-up checks, the version document and table package, the IP lookup,
// failure injection, HTTPS, and the command line.
#include <gtest/gtest.h>

#include <httplib.h>

#include <fstream>

#include "engine/io/Url.h"
#include "features/SevenDraw.h"
#include "foundation/Cryption.h"
#include "standins/BenefitWithdrawals.h"
#include "standins/CommandLine.h"
#include "standins/Fault.h"
#include "standins/GameServer.h"
#include "standins/IdentityRules.h"
#include "standins/RealNameService.h"
#include "standins/SevenDayWithdrawals.h"
#include "standins/WireCipher.h"
#include "standins/WithdrawTiers.h"
#include "tests/standins/ServicesFixture.h"
#include "tests/standins/TestCa.h"

namespace {

using nlohmann::json;
using standins::Fault;

// The temporary stream is destroyed at the end of the statement, so the text is on disk when the
// call returns and services started next can read it. Binary mode keeps "\n" as one byte, which
// matters where a table's text is compared exactly. The folder must already exist.
void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Fixed ciphertexts pin the wire format itself. The comparison with Cryption in the next test
// would still pass if both ciphers changed in the same way; these strings would not.
TEST(WireCipherTest, MatchesTheGamesKnownAnswers) {
  const standins::WireCipher network("5c3e9a1f7b2d4e60"), save("90817263544536271809918273645500");
  // Padding is always added, so even an empty text becomes one full block: 16 bytes, written as 24
  // Base64 characters.
  EXPECT_EQ(network.Encrypt(""), "tICWKf/q5/G1rypGC+xfMw==");
  EXPECT_EQ(network.Encrypt("hello"), "E999LWnGH4ZNLTmq9UfykA==");
  // Length counts in UTF-8 bytes, not characters: four Chinese characters of 3 bytes plus ten
  // digits make 22 bytes, padded to 32, which is 44 Base64 characters.
  EXPECT_EQ(network.Encrypt("你好世界0123456789"), "M0iymoiPsmGlIJe5m7Glfq4S4pvZIX1+rl+/KUyNjlM=");
  EXPECT_EQ(save.Encrypt("hello"), "eHS2sQCN95NtzduDuX73og==");
  EXPECT_EQ(network.Decrypt("M0iymoiPsmGlIJe5m7Glfq4S4pvZIX1+rl+/KUyNjlM="), "你好世界0123456789");
  // An empty text is a successful result and differs from the missing value that Decrypt returns
  // for input it cannot read.
  EXPECT_EQ(network.Decrypt("tICWKf/q5/G1rypGC+xfMw=="), "");
  // An empty ciphertext is refused although an empty plaintext is fine, because encryption yields
  // at least one block. The last entry is the ciphertext of "hello" with one of its two padding
  // signs cut off, 23 characters instead of 24.
  for (const char* bad : {"", "abc", "!!!!", "E999LWnGH4ZNLTmq9UfykA="}) EXPECT_FALSE(network.Decrypt(bad)) << bad;
  EXPECT_FALSE(standins::WireCipher("short").valid());
  EXPECT_EQ(standins::WireCipher::Md5Hex("hello"), "5d41402abc4b2a76b9719d911017c592");
}

// The keys have 16, 24 and 32 characters, the three lengths the services accept. The texts cover
// the padding cases: nothing at all, exactly one block, multi-byte characters, and 1000 bytes,
// which leave 8 bytes in the last block.
TEST(WireCipherTest, AgreesWithTheGamesCipherBothWays) {
  for (const char* key : {"5c3e9a1f7b2d4e60", "0123456789abcdef01234567", "90817263544536271809918273645500"}) {
    const standins::WireCipher wire(key);
    const Cryption game(key);
    for (const std::string& text :
         std::vector<std::string>{"", "exactly16bytes!!", "{\"playerId\":\"p\",\"gameId\":\"g\"}", "你好世界0123456789",
                                  std::string(1000, 'z')}) {
      SCOPED_TRACE(std::string(key) + " / " + text.substr(0, 20));
      // Comparing ciphertexts works because neither side mixes in anything random: the same key
      // and text give the same output. The two lines below then cross the implementations, one
      // encrypting and the other decrypting.
      EXPECT_EQ(wire.Encrypt(text), game.ConductEncryption(text));
      EXPECT_EQ(wire.Decrypt(game.ConductEncryption(text)), text);
      EXPECT_EQ(game.ConductDecrypt(wire.Encrypt(text)), text);
    }
  }
}

// The form is id=kind, then an optional ":arg" and an optional "@count". Without a count the fault
// has no limit, stored as -1; a count of 0 is refused. Timeout and lost fall back to 60000, delay
// must be given its argument, and refuse accepts none. So "ip=timeout:1500@2" becomes id "ip", arg
// 1500, count 2.
TEST(FaultTest, ParsesEveryKindAndRefusesNonsense) {
  struct Case {
    const char* faultText;
    bool ok;
    const char* id;
    Fault::Kind kind;
    int arg, count;
  } cases[] = {
      {"connect=delay:250", true, "connect", Fault::Kind::Delay, 250, -1},
      {"addadcount=timeout", true, "addadcount", Fault::Kind::Timeout, 60000, -1},
      {"ip=timeout:1500@2", true, "ip", Fault::Kind::Timeout, 1500, 2},
      {"withdraw_token=lost@1", true, "withdraw_token", Fault::Kind::Lost, 60000, 1},
      {"bindwechat=lost:300", true, "bindwechat", Fault::Kind::Lost, 300, -1},
      {"withdraw_token=lost:-5", false, "", Fault::Kind::Refuse, 0, 0},
      {"*=refuse@1", true, "*", Fault::Kind::Refuse, 0, 1},
      {"version=status:503", true, "version", Fault::Kind::Status, 503, -1},
      {"tables=malformed", true, "tables", Fault::Kind::Malformed, 0, -1},
      {"riskControl=empty", true, "riskControl", Fault::Kind::Empty, 0, -1},
      {"connect", false, "", Fault::Kind::Refuse, 0, 0},
      {"=refuse", false, "", Fault::Kind::Refuse, 0, 0},
      {"connect=delay", false, "", Fault::Kind::Refuse, 0, 0},
      {"connect=delay:-1", false, "", Fault::Kind::Refuse, 0, 0},
      {"connect=status:99", false, "", Fault::Kind::Refuse, 0, 0},
      {"connect=refuse:1", false, "", Fault::Kind::Refuse, 0, 0},
      {"connect=refuse@0", false, "", Fault::Kind::Refuse, 0, 0},
      {"connect=explode", false, "", Fault::Kind::Refuse, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.faultText);
    std::string id, error;
    const auto f = Fault::Parse(c.faultText, &id, &error);
    // This has to be a fatal check, since the lines below dereference f. It compares with c.ok so
    // that a nonsense text that parses fails here too.
    ASSERT_EQ(f.has_value(), c.ok) << error;
    if (!c.ok) {
      // The message must quote the whole fault text, so that whoever typed it can find it among
      // several. The id, kind and numbers in the refused rows are fillers and are skipped by the
      // continue.
      EXPECT_NE(error.find(c.faultText), std::string::npos);
      continue;
    }
    EXPECT_EQ(id, c.id);
    EXPECT_EQ(f->kind, c.kind);
    EXPECT_EQ(f->arg, c.arg);
    EXPECT_EQ(f->count, c.count);
  }
}

TEST(CommandLineTest, ReadsOptionsAndRejectsWhatItDoesNotKnow) {
  // The flags --relative-urls and --quiet take no value. Placing --allow-origins straight after
  // --relative-urls shows that a flag does not swallow the next argument.
  const auto cl = standins::CommandLine::Parse({"--port",
                                                "0",
                                                "--data-dir",
                                                "services-data",
                                                "--version",
                                                "3",
                                                "--audit",
                                                "1",
                                                "--check-ids",
                                                "1",
                                                "--regions",
                                                "Beijing,Shanghai",
                                                "--fault",
                                                "connect=refuse@1",
                                                "--risk-refuse",
                                                "device_id=x",
                                                "--withdraw-video-table",
                                                "v.json",
                                                "--seven-day-table",
                                                "s.json",
                                                "--relative-urls",
                                                "--allow-origins",
                                                "https://farm.example,http://127.0.0.1:18081",
                                                "--quiet"});
  ASSERT_EQ(cl.error, "");
  EXPECT_EQ(cl.options.port, 0);
  EXPECT_EQ(cl.options.dataDir, "services-data");
  EXPECT_EQ(cl.options.version, 3);
  EXPECT_EQ(cl.options.audit, 1);
  EXPECT_EQ(cl.options.regionNames, (std::vector<std::string>{"Beijing", "Shanghai"}));
  // The fault text is parsed here as well and stored under its id, with the 1 coming from "@1".
  // Using at() makes a missing entry throw and fail the test.
  EXPECT_EQ(cl.options.faults.at("connect").count, 1);
  // The argument "device_id=x" is split at the equals sign into a field and the value to refuse;
  // "novalue" below has no such sign and is an error.
  EXPECT_EQ(cl.options.riskRefuse.at(0), (std::pair<std::string, std::string>{"device_id", "x"}));
  EXPECT_EQ(cl.options.withdrawVideoTable, "v.json");
  EXPECT_EQ(cl.options.sevenDayTable, "s.json");
  EXPECT_TRUE(cl.options.relativeUrls);
  EXPECT_EQ(cl.options.allowOrigins, (std::vector<std::string>{"https://farm.example", "http://127.0.0.1:18081"}));
  EXPECT_TRUE(cl.quiet);
  EXPECT_EQ(standins::CommandLine::Parse({"--data-dir", "d"}).options.port, 18080);
  EXPECT_TRUE(standins::CommandLine::Parse({"--help"}).help);
  // Apart from the first two rows, each list names a data folder, so that the error can come only
  // from the argument after it: a port above 65535, a certificate without its key, a key of one
  // character, an option missing its value. The first row fails because the data folder itself is
  // required.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--port", "1"},
                                              {"--data-dir"},
                                              {"--data-dir", "d", "--port", "70000"},
                                              {"--data-dir", "d", "--audit", "2"},
                                              {"--data-dir", "d", "--cert", "c"},
                                              {"--data-dir", "d", "--fault", "x"},
                                              {"--data-dir", "d", "--risk-refuse", "novalue"},
                                              {"--data-dir", "d", "--network-key", "k"},
                                              {"--data-dir", "d", "--allow-origins"}}) {
    EXPECT_NE(standins::CommandLine::Parse(bad).error, "") << bad.back();
  }
}

// A withdrawal number is the tier id times 100 plus the count within the tier, starting at 1. So
// 203 is the third withdrawal of tier 2, and its cost is the third entry of "10,20,30", which is
// 30.
TEST(WithdrawTiersTest, FindsThePayoutOfAWithdrawalNumber) {
  // A maxCount of -1 marks a one-off tier with the single number 101, 3 allows 201 to 203, and 0
  // allows none. The second row with id 2 must neither replace the first nor add to it.
  const auto tiers = standins::WithdrawTiers::Parse(R"([
    {"id":1,"amount":0.3,"maxCount":-1,"costAdCoin":"2"},
    {"id":2,"amount":1,"maxCount":3,"costAdCoin":"10,20,30"},
    {"id":3,"amount":5,"maxCount":0,"costAdCoin":"60"},
    {"id":2,"amount":9,"maxCount":1,"costAdCoin":"1"}])");
  EXPECT_EQ(tiers.Find(101)->cost, 2);
  EXPECT_DOUBLE_EQ(tiers.Find(101)->amount, 0.3);
  EXPECT_EQ(tiers.Find(203)->cost, 30);
  EXPECT_DOUBLE_EQ(tiers.Find(203)->amount, 1);  // the first row of an id wins
  // These sit just outside the valid numbers: 100 and 200 have count 0, 102 and 204 are one past
  // the end, 301 belongs to a tier that allows no withdrawals, 401 has no tier, and -101 must not
  // match by its absolute value.
  for (int64_t none : {0, 100, 102, 200, 204, 301, 401, -101}) EXPECT_FALSE(tiers.Find(none)) << none;
  // Tier 2^32 + 1 and 2^33 + 1, number 1: no tier, not tier 1 by wrapping around.
  for (int64_t huge : {int64_t{429496729701}, int64_t{858993459301}, int64_t{429496729903}, INT64_MAX})
    EXPECT_FALSE(tiers.Find(huge)) << huge;
  EXPECT_THROW(standins::WithdrawTiers::Parse("{}"), std::runtime_error);
  EXPECT_THROW(standins::WithdrawTiers::Parse(R"([{"id":1,"costAdCoin":"a"}])"), std::runtime_error);
}

// Numbers are built as for the tiers, reward id times 100 plus the count, so 1202 is the second
// withdrawal of reward 12. Here "number" is the plain count of withdrawals, and there is no ad
// coin cost.
TEST(BenefitWithdrawalsTest, FindsTheAmountOfEachWithdrawalOfAReward) {
  const auto rewards = standins::BenefitWithdrawals::Parse(R"([
    {"id":11,"amount":0.3,"number":1},
    {"id":12,"amount":0.5,"number":2},
    {"id":12,"amount":9,"number":5},
    {"id":13,"amount":1,"number":0}])");
  EXPECT_DOUBLE_EQ(*rewards.Find(1101), 0.3);
  EXPECT_DOUBLE_EQ(*rewards.Find(1202), 0.5);  // the first row of an id wins
  // 1203 would exist if the second row of reward 12, with number 5, were merged into the first.
  // 1301 is missing because reward 13 allows 0 withdrawals.
  for (int64_t none : {0, 1100, 1102, 1203, 1301, 101, -1101, 1000001}) EXPECT_FALSE(rewards.Find(none)) << none;
  // Reward 2^32 + 11 would be reward 11 again if cut to 32 bits.
  for (int64_t huge : {int64_t{429496730701}, INT64_MAX}) EXPECT_FALSE(rewards.Find(huge)) << huge;
  EXPECT_THROW(standins::BenefitWithdrawals::Parse("{}"), std::runtime_error);
  EXPECT_THROW(standins::BenefitWithdrawals::Parse(R"([{"id":"a"}])"), std::runtime_error);
}

// Unlike tiers and rewards, a seven-day item has one withdrawal, so its number is simply the base
// plus the item id, with no count in it.
TEST(SevenDayWithdrawalsTest, FindsTheAmountOfAnItemByItsOwnNumber) {
  const auto items = standins::SevenDayWithdrawals::Parse(R"([
    {"id":1,"maxProgress":100,"amount":1,"actualAmount":0.8},
    {"id":3,"maxProgress":200,"amount":5,"actualAmount":5}])");
  const int64_t base = standins::SevenDayWithdrawals::kNumberBase;
  // The game and the server each hold this constant. If one changed alone, the numbers the game
  // sends would no longer find their items.
  EXPECT_EQ(base, SevenDraw::WithDrawNumberBase);  // the game claims under the same numbers
  EXPECT_DOUBLE_EQ(*items.Find(base + 1), 1);      // the amount the panel shows
  EXPECT_DOUBLE_EQ(*items.Find(base + 3), 5);
  // The base itself would be item 0, and base + 2 falls in the gap between ids 1 and 3. INT64_MIN
  // + 1 is so low that plainly subtracting the base from it would overflow.
  for (int64_t none : {int64_t{1}, int64_t{101}, base, base + 2, base - 1, -base - 1, INT64_MIN + 1})
    EXPECT_FALSE(items.Find(none)) << none;
  // The text is broken JSON, and the failure must still surface as std::runtime_error. The JSON
  // library's own parse_error does not derive from that type, so letting it through would fail
  // this check.
  EXPECT_THROW(standins::SevenDayWithdrawals::Parse("[1"), std::runtime_error);
}

// Tests of this class call Start themselves, because options take effect at a start and each test
// first sets its own.
class ServicesTest : public testing_support::ServicesFixture {};

TEST_F(ServicesTest, StartRefusesIncompleteOptionsAndLeavesNothingRunning) {
  struct Case {
    const char* name;
    // Each row spoils one thing in a copy of options that are otherwise complete, so the error
    // found must come from that change. The rows that need a missing path capture the fixture to
    // build it inside the test's own folder.
    std::function<void(standins::ServicesOptions&)> change;
    const char* error;
  } cases[] = {
      {"no data folder", [](auto& o) { o.dataDir = ""; }, "no data folder given"},
      {"bad key", [](auto& o) { o.networkKey = "123"; }, "the network key must have 16, 24 or 32 characters"},
      {"no secret", [](auto& o) { o.appSecret = ""; }, "no real-name app secret"},
      {"cert without key", [](auto& o) { o.certFile = "c.pem"; }, "HTTPS needs both a certificate and a key"},
      {"missing tables folder", [this](auto& o) { o.tablesDir = dir.File("none"); }, "does not exist"},
      {"missing withdrawal table", [this](auto& o) { o.withdrawTable = dir.File("none.json"); },
       "cannot read the withdrawal table"},
      {"missing withdraw-video table", [this](auto& o) { o.withdrawVideoTable = dir.File("none.json"); },
       "cannot read the withdraw-video table"},
      {"missing seven-day table", [this](auto& o) { o.sevenDayTable = dir.File("none.json"); },
       "cannot read the seven-day withdrawal table"},
      {"bad certificate", [this](auto& o) { o.certFile = o.keyFile = dir.File("none.pem"); },
       "cannot load the certificate"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = options;
    c.change(o);
    standins::FarmServices s(o);
    std::string error;
    EXPECT_FALSE(s.Start(&error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_FALSE(s.running());
  }
  // A port already taken.
  Start();
  auto o = options;
  o.port = services().port();
  // A separate data folder leaves the port as the sole conflict; with the shared folder the start
  // could fail on the lock instead.
  o.dataDir = dir.File("second");
  standins::FarmServices second(o);
  std::string error;
  EXPECT_FALSE(second.Start(&error));
  EXPECT_EQ(error, "cannot listen on 127.0.0.1:" + std::to_string(o.port));
  // Port 0 asks the system for a free port. The object named second is still alive here, so the
  // folder can be free only if the failed Start released it itself, without waiting for the
  // destructor.
  o.port = 0;  // the failed start left the second folder free
  standins::FarmServices retry(o);
  EXPECT_TRUE(retry.Start(&error)) << error;
  // A data folder in use by running services.
  auto same = options;
  // The lock must hold between two instances in the same process, not just between processes,
  // because the fixture's services are running in this one.
  standins::FarmServices third(same);
  EXPECT_FALSE(third.Start(&error));
  EXPECT_NE(error.find("locked"), std::string::npos) << error;
  EXPECT_FALSE(third.running());
}

TEST_F(ServicesTest, TheVersionDocumentPointsAtAPackageOfTheGivenTables) {
  const std::string tables = dir.File("tables");
  std::filesystem::create_directories(tables);
  Write(tables + "/Farm.json", R"([{"id":1,"inCome":2.5}])");
  Write(tables + "/zhhans.txt", "gold_notEnough=金币不足\n");
  // Only the .json and .txt files end up in the package expected below, each named without its
  // extension.
  Write(tables + "/notes.md", "ignored");
  options.tablesDir = tables;
  options.version = 7;
  options.audit = 1;
  options.checkIds = 1;
  options.regionNames = {"Beijing"};
  Start();
  const std::string text = Wait(eng::Http::Get(services().VersionUrl(), {}, 5))->text();
  // The order of the leading fields can be checked only on the raw text, since a parsed json
  // object does not keep it. rfind with position 0 tests for a prefix without searching further.
  EXPECT_EQ(text.rfind(R"({"Version":7,"UpdateType":1,"UpdateURL":")", 0), 0u) << text;
  const auto doc = json::parse(text);
  EXPECT_EQ(doc["Version"], 7);
  EXPECT_EQ(doc["UpdateType"], 1);
  EXPECT_EQ(doc["Audit"], 1);
  EXPECT_EQ(doc["CheckIds"], 1);
  EXPECT_EQ(doc["regionNames"], json::parse(R"(["Beijing"])"));
  const standins::WireCipher network(kNetworkKey);
  // The secret travels encrypted under the network key, so a client needs that key to read it.
  EXPECT_EQ(network.Decrypt(doc["AppSecret"]), kSecret);

  auto package = Wait(eng::Http::Get(doc["UpdateURL"].get<std::string>(), {}, 5));
  ASSERT_EQ(package->status(), 200);
  const auto plain = network.Decrypt(package->text());
  ASSERT_TRUE(plain);
  // Each table travels as a string holding the file's text, not as nested JSON, which is why the
  // quotes are escaped. TableList is an array, so the comparison also fixes the order, Farm before
  // zhhans.
  EXPECT_EQ(json::parse(*plain), json::parse(R"({"TableList":[
      {"TableName":"Farm","TableValue":"[{\"id\":1,\"inCome\":2.5}]"},
      {"TableName":"zhhans","TableValue":"gold_notEnough=金币不足\n"}]})"));

  // A table that is not a JSON array stops the start-up instead of shipping a broken package.
  Write(tables + "/Store.json", "{oops");
  // These options name the data folder that the running services hold, yet the error expected is
  // the table's. The tables must therefore be checked before the folder is locked.
  standins::FarmServices broken(options);
  std::string error;
  EXPECT_FALSE(broken.Start(&error));
  EXPECT_NE(error.find("Store.json is not a JSON array"), std::string::npos) << error;
}

// Asked for, or while the services serve the page, the package is named relative to the version
// document; otherwise by its full address, as before.
TEST_F(ServicesTest, ARelativePackageAddressResolvesBesideTheVersionDocument) {
  std::filesystem::create_directories(dir.File("page"));
  struct Case {
    const char* name;
    bool relative;
    std::string pageDir;
    bool relativeExpected;
  };
  const Case cases[] = {
      {"by default", false, "", false},
      {"asked for", true, "", true},
      {"serving the page", false, dir.File("page"), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options.relativeUrls = c.relative;
    options.pageDir = c.pageDir;
    // Options are read at the start, so each case needs a restart; on the first pass nothing is
    // running yet.
    Restart();
    const auto doc = json::parse(Wait(eng::Http::Get(services().VersionUrl(), {}, 5))->text());
    EXPECT_EQ(doc["UpdateURL"], c.relativeExpected ? "tables/update" : services().PackageUrl());
    // Resolving covers both forms: a full address passes through unchanged, while "tables/update"
    // replaces the last part of the version document's path.
    const auto package = Wait(eng::Http::Get(eng::ResolveUrl(services().VersionUrl(), doc["UpdateURL"]), {}, 5));
    EXPECT_EQ(package->status(), 200);
    // Status 200 alone could be some other document; decrypting under the network key shows that
    // the package was reached.
    EXPECT_TRUE(standins::WireCipher(kNetworkKey).Decrypt(package->text()));
  }
}

// A page on another origin may call the services only when its origin is configured: the preflight
// is answered and every answer names that origin (never "*").
TEST_F(ServicesTest, CrossOriginCallsAreAllowedForTheConfiguredOriginsOnly) {
  options.allowOrigins = {"https://farm.example", "http://127.0.0.1:18081"};
  Start();
  struct Case {
    const char* origin;
    bool allowed;
  };
  // An origin must match as a whole: a longer host with the same beginning and the same host under
  // another scheme are both refused. "null" is what browsers send for a page without a usable
  // origin, and the empty string stands for a request with no Origin header.
  const Case cases[] = {
      {"https://farm.example", true},
      {"http://127.0.0.1:18081", true},
      {"https://farm.example.evil", false},
      {"http://farm.example", false},
      {"null", false},
      {"", false},
  };
  httplib::Client client("127.0.0.1", services().port());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.origin);
    httplib::Headers ask = {{"Access-Control-Request-Method", "POST"},
                            {"Access-Control-Request-Headers", "content-type,url,token"}};
    if (*c.origin) ask.emplace("Origin", c.origin);
    auto preflight = client.Options("/game/", ask);
    ASSERT_TRUE(preflight);
    EXPECT_EQ(preflight->status, c.allowed ? 204 : 403);
    // get_header_value returns an empty string for an absent header, so "" here means that no
    // origin was granted.
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "");
    // These are the headers a game message uses: the content type, the message id in "url" and the
    // session in "token". A browser would hold back the real request if one were not granted.
    EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Headers"), c.allowed ? "content-type, url, token" : "");
    if (c.allowed) {
      EXPECT_EQ(preflight->get_header_value("Access-Control-Allow-Methods"), "GET, POST");
    }

    httplib::Headers from;
    if (*c.origin) from.emplace("Origin", c.origin);
    for (const char* path : {"/version.json", "/ip"}) {
      auto answer = client.Get(path, from);
      ASSERT_TRUE(answer);
      // A page from another origin still gets its answer; what it lacks is the header, without
      // which the browser keeps the answer from the page. Callers that are not browsers are
      // unaffected.
      EXPECT_EQ(answer->status, 200);
      EXPECT_EQ(answer->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "") << path;
    }
    // This message has neither an id nor a token. Its status is left unchecked because the point
    // is that the origin header is present whatever the answer, so that a page can read failures
    // too.
    auto game = client.Post("/game/", from, "", "application/json;charset=utf-8");
    ASSERT_TRUE(game);
    EXPECT_EQ(game->get_header_value("Access-Control-Allow-Origin"), c.allowed ? c.origin : "");
  }
  // Without configured origins nobody is allowed.
  options.allowOrigins.clear();
  Restart();
  // A restart may bring the services up on another port, so the earlier client cannot be reused.
  httplib::Client again("127.0.0.1", services().port());
  auto preflight = again.Options("/game/", {{"Origin", "https://farm.example"}});
  ASSERT_TRUE(preflight);
  EXPECT_EQ(preflight->status, 403);
  EXPECT_FALSE(preflight->has_header("Access-Control-Allow-Origin"));
}

TEST_F(ServicesTest, TheIpLookupAnswersChinaUnlessToldOtherwise) {
  Start();
  EXPECT_EQ(json::parse(Wait(eng::Http::Get(services().IpLookupUrl(), {}, 5))->text()),
            json::parse(R"({"status":"success","country":"China","regionName":"Beijing","query":"127.0.0.1"})"));
  options.ipCountry = "Japan";
  options.ipRegion = "Tokyo";
  Restart();
  const auto ip = json::parse(Wait(eng::Http::Get(services().IpLookupUrl(), {}, 5))->text());
  EXPECT_EQ(ip["country"], "Japan");
  EXPECT_EQ(ip["regionName"], "Tokyo");
}

TEST_F(ServicesTest, InjectedFailuresReachEveryErrorPath) {
  Start();
  // The login must come before any fault is set, since its token and key are needed for the
  // messages further down.
  const auto login = Connect("p");
  // Plain documents.
  struct Case {
    const char* name;
    Fault fault;
    double clientTimeout;
    long status;
    bool networkError, timedOut;
    // "*" means the text is not compared, used for the delayed answer, which is the real document.
    std::string text;
  } cases[] = {
      {"delay", {Fault::Kind::Delay, 100, 1}, 5, 200, false, false, "*"},
      {"delay past the client's time-out", {Fault::Kind::Delay, 2000, 1}, 0.2, 0, true, true, ""},
      {"time-out", {Fault::Kind::Timeout, 60000, 1}, 0.2, 0, true, true, ""},
      {"refusal", {Fault::Kind::Refuse, 0, 1}, 5, 503, false, false, "refused"},
      {"HTTP status", {Fault::Kind::Status, 500, 1}, 5, 500, false, false, "injected failure"},
      {"malformed", {Fault::Kind::Malformed, 0, 1}, 5, 200, false, false, "%%% not an answer {"},
      {"empty", {Fault::Kind::Empty, 0, 1}, 5, 200, false, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    services().SetFault("version", c.fault);
    // The client's limit is in seconds and the fault's argument in milliseconds: a delay of 100
    // fits within 5 s, while 2000 exceeds 0.2 s and ends as a network error with status 0.
    const auto r = Wait(eng::Http::Get(services().VersionUrl(), {}, c.clientTimeout));
    EXPECT_EQ(r->status(), c.status);
    EXPECT_EQ(r->networkError(), c.networkError);
    EXPECT_EQ(r->timedOut(), c.timedOut);
    if (c.text != "*") {
      EXPECT_EQ(r->text(), c.text);
    }
    services().ClearFaults();
  }
  // The count runs out: only the next request fails.
  services().SetFault("ip", {Fault::Kind::Status, 502, 1});
  EXPECT_EQ(Wait(eng::Http::Get(services().IpLookupUrl(), {}, 5))->status(), 502);
  EXPECT_EQ(Wait(eng::Http::Get(services().IpLookupUrl(), {}, 5))->status(), 200);

  // Services answer a refusal in their own form, under the right key.
  services().SetFault("connect", {Fault::Kind::Refuse, 0, -1});
  auto refused = Game("connect", R"({"playerId":"p"})", kNetworkKey, "");
  EXPECT_EQ(refused.status, "fail");
  EXPECT_EQ(refused.payload["errorCode"], standins::GameServer::kRefused);
  services().SetFault("syncadcount", {Fault::Kind::Refuse, 0, -1});
  EXPECT_EQ(Game("syncadcount", "", login.signKey, login.token).payload["errorCode"], standins::GameServer::kRefused);
  services().SetFault("riskControl", {Fault::Kind::Refuse, 0, -1});
  EXPECT_EQ(Form("api/open/riskControl", "x")["code"], standins::RealNameService::kRefused);
  services().SetFault("addadcount", {Fault::Kind::Malformed, 0, -1});
  EXPECT_FALSE(Send(login, "addadcount", json{{"adType", 1}}).readable);
  // "*" covers every id without its own fault.
  services().ClearFaults();
  services().SetFault("*", {Fault::Kind::Status, 500, -1});
  EXPECT_EQ(Send(login, "syncadcount", json::object()).http, 500);
  // Status 500 comes with plain text instead of JSON, so the parsed answer is the discarded value.
  // This also shows that "*" reaches the real-name service as well as the game server.
  EXPECT_EQ(Form("api/open/queryRealName/v2", "x").is_discarded(), true);
}

TEST_F(ServicesTest, StopReleasesRequestsHeldByATimeOut) {
  options.faults["version"] = Fault{Fault::Kind::Timeout, 60000, -1};
  Start();
  auto r = eng::Http::Get(services().VersionUrl(), {}, 30);
  // The request advances only while it is polled. Fifty rounds of 2 ms give it about 100 ms to
  // reach the server and be held there before Stop is called.
  for (int i = 0; i < 50; ++i) {
    eng::Http::Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  const auto before = std::chrono::steady_clock::now();
  services().Stop();
  // The fault holds the request for 60 s and the client waits up to 30 s, so finishing within 10 s
  // means that Stop woke the held request.
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
  EXPECT_FALSE(services().running());
  // The request is driven to its end so that it does not outlive the test; how it ended does not
  // matter.
  Wait(r);
}

TEST_F(ServicesTest, ServesHttpsWithATestCa) {
  const auto ca = testing_support::TestCa::Make(dir.path());
  options.certFile = ca.certFile;
  options.keyFile = ca.keyFile;
  Start();
  EXPECT_EQ(services().BaseUrl().rfind("https://127.0.0.1:", 0), 0u);
  eng::Http::Options trust;
  // With the system CAs off, the connection can succeed only through the test CA, which shows that
  // the extra file is really used.
  trust.systemCas = false;
  trust.extraCaFile = ca.caFile;
  ASSERT_TRUE(eng::Http::Configure(trust));
  const auto l = Connect("tls-player");
  EXPECT_EQ(Send(l, "syncadcount", json::object()).status, "success");
  eng::Http::Reset();  // the system CAs alone do not know the test CA
  const auto r = Wait(eng::Http::Get(services().VersionUrl(), {}, 5));
  // 60 is libcurl's code for a peer certificate that could not be verified, which tells this
  // failure apart from a refused connection or a time-out.
  EXPECT_EQ(r->curlCode(), 60);
}

TEST(IdentityRulesTest, CheckCharacterFollowsTheStandardWeights) {
  // The 17 digits are multiplied by their position weights and summed, and the sum modulo 11
  // selects the character. Here the sum is 238, the remainder 7, and the character '5'.
  EXPECT_EQ(standins::IdentityRules::CheckCharacter("11010119900307851"), '5');
  // The sum is 112 and the remainder 2, the one remainder that maps to the letter X instead of a
  // digit.
  EXPECT_EQ(standins::IdentityRules::CheckCharacter("11010120080310123"), 'X');
  EXPECT_EQ(standins::IdentityRules::CheckCharacter("44030619991231002"), '6');
}

}  // namespace
