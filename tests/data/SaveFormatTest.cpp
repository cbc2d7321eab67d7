// The stored form of the records, checked with OpenSSL directly (not through the game's own cipher),
// so that a fault shared by the cipher and the save store cannot hide: Base64 of AES-256-ECB with
// PKCS#7 padding over the compact UTF-8 JSON, keys in declaration order.
#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/core/Node.h"
#include "engine/io/Clock.h"
#include "common/Deploy.h"
#include "engine/io/Native.h"
#include "engine/io/SettingsStore.h"
#include "services/SDKManager.h"
#include "tests/data/PlayerRecordKeys.h"
#include "tests/support/TableFixture.h"
#include "tests/support/FakeNative.h"
#include "tests/support/LogCapture.h"

namespace {

using nlohmann::ordered_json;

// Exactly 32 characters, whose bytes serve directly as the 256-bit key; they are not decoded as
// hex digits.
constexpr const char* kSaveKey = "90817263544536271809918273645500";

// Takes the stored text back to JSON with OpenSSL alone. On failure it records a test failure and
// returns an empty string, so the caller goes on and its own comparison fails too.
std::string DecryptWithOpenSsl(const std::string& base64, const std::string& key) {
  std::vector<unsigned char> raw(base64.size());
  // EVP_DecodeBlock answers three bytes for every four characters and counts the '=' padding as
  // data, so the length needs the correction below.
  int n = EVP_DecodeBlock(raw.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                          static_cast<int>(base64.size()));
  EXPECT_GT(n, 0) << "not Base64";
  if (n <= 0) return {};
  // Takes one byte off for each trailing '='. A text of 24 characters ending in "==" decodes to
  // 18, less 2 gives 16, which is one AES block; without this the length would not be a whole
  // number of blocks.
  for (size_t i = base64.size(); i > 0 && base64[i - 1] == '='; --i) --n;
  // OpenSSL is given only a pointer and reads 32 bytes from it, whatever the string's length.
  EXPECT_EQ(key.size(), 32u);
  EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
  // ECB uses no initialisation vector, hence the null. PKCS#7 padding is on by default, so the
  // final step checks and strips it.
  EVP_DecryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()), nullptr);
  // DecryptUpdate may need up to one block of 16 bytes beyond its input length; the 32 extra bytes
  // cover that.
  std::vector<unsigned char> out(static_cast<size_t>(n) + 32);
  int a = 0, b = 0;
  // The final part is written right behind the first a bytes, and a + b is the whole text. Final
  // runs only if Update succeeded, and it fails on bad padding, as a wrong key nearly always
  // gives.
  const bool ok =
      EVP_DecryptUpdate(ctx, out.data(), &a, raw.data(), n) == 1 && EVP_DecryptFinal_ex(ctx, out.data() + a, &b) == 1;
  EVP_CIPHER_CTX_free(ctx);
  EXPECT_TRUE(ok) << "does not decrypt with the save key";
  // Empties OpenSSL's error queue for this thread, so that a failed decryption here is not
  // reported by a later, unrelated call.
  ERR_clear_error();
  return ok ? std::string(reinterpret_cast<char*>(out.data()), static_cast<size_t>(a + b)) : std::string();
}

// An ordered_json iterates in insertion order, so for a parsed text this is the order in which the
// keys were written.
std::vector<std::string> KeysOf(const ordered_json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Prepares the key, small tables, a fake platform and a fixed time, but leaves Init to the tests,
// which first put a LogCapture in place.
class SaveFormatTest : public testing_support::TableTest {
 protected:
  void SetUp() override {
    TableTest::SetUp();
    eng::Deploy::Set("SaveKey", kSaveKey);
    Load("Config", R"([{"key":"ExcitedSpeedMul","value":"1"},{"key":"ADViewType","value":"0"},
                       {"key":"ADClickType","value":"0"}])");
    Load("LevelUp", R"([{"Level":1,"LevelUpExp":100}])");
    Load("Store", R"([{"ID":1,"storageLimit":50,"perIncome":5}])");
    // Farm kinds 1 and 2 without a gap, which is why a new record is expected to hold two farms.
    Load("FarmActive", R"([{"farmType":1},{"farmType":2}])");
    for (const char* empty : {"Farm", "SevenGoal", "SevenGoalWithDrawItem", "Task", "WithDraw", "WithDrawNewPlayer"})
      Load(empty, "[]");
    testing_support::FakeNative::Install();
    // The time stands still unless a test moves it. Comparing a saved EndTime with the present
    // time exactly relies on this.
    eng::Clock::SetNowLocal({2026, 12, 22, 9, 30, 0});
    root_.CreateChild("sdk")->AddComponent<SDKManager>();
    dm_ = root_.CreateChild("dm")->AddComponent<DataManager>();
  }
  void TearDown() override {
    eng::Native::Reset();
    TableTest::TearDown();
  }

  eng::Node root_{"root"};
  DataManager* dm_ = nullptr;
};

TEST_F(SaveFormatTest, PlayerRecordIsCompactJsonInDeclarationOrderUnderTheSaveKey) {
  testing_support::LogCapture log;
  dm_->Init();
  dm_->PlayerData()->NickName = "游客12345";
  dm_->SavePlayerData();

  const std::string text = DecryptWithOpenSsl(eng::Settings().GetString(DataManager::PlayerKey), kSaveKey);
  const ordered_json j = ordered_json::parse(text);
  // Parsing and dumping again yields the library's compact form with the keys in the order read,
  // so equality rules out stray whitespace and any other spelling of numbers or escapes.
  EXPECT_EQ(text, j.dump()) << "no whitespace";
  EXPECT_NE(text.find("\"NickName\":\"游客12345\""), std::string::npos) << "UTF-8 as it is, not escaped";
  EXPECT_EQ(KeysOf(j), testing_support::PlayerRecordKeys());
  EXPECT_EQ(KeysOf(j["storeData"]), (std::vector<std::string>{"lv", "storeValue"}));
  ASSERT_EQ(j["farms"].size(), 2u);
  EXPECT_EQ(KeysOf(j["farms"][0]),
            (std::vector<std::string>{"type", "isActive", "lv", "star", "aniNum", "aniStar", "activeTime"}));
  EXPECT_TRUE(j["IsNewPlayer"].is_boolean());
  EXPECT_TRUE(j["EndTime"].is_number_integer());
  // Saving stamps the record with the present local ticks, and the clock has not moved since.
  EXPECT_EQ(j["EndTime"].get<int64_t>(), eng::Clock::NowLocalTicks());
  EXPECT_TRUE(j["Gold"].is_number());
}

TEST_F(SaveFormatTest, DeviceRecordIsAnEncryptedEmptyObject) {
  testing_support::LogCapture log;
  dm_->Init();
  EXPECT_EQ(DecryptWithOpenSsl(eng::Settings().GetString(DataManager::PublicKey), kSaveKey), "{}");
}

TEST_F(SaveFormatTest, SaveCipherKnownAnswers) {
  testing_support::LogCapture log;
  dm_->Init();
  EXPECT_EQ(dm_->encrypt(""), "n/q17C9vt4gYMk33TXEcnA==");
  EXPECT_EQ(dm_->encrypt("hello"), "eHS2sQCN95NtzduDuX73og==");
  // The text is 12 bytes of UTF-8 and 10 digits, 22 bytes in all. Padding brings it to 32, and
  // Base64 makes that 44 characters with one '='.
  EXPECT_EQ(dm_->encrypt("你好世界0123456789"), "XZ71YtvNPNHQXrD5ipgM2j4GKznaHjrbmSsz867MA1A=");
  EXPECT_EQ(dm_->decrypt("XZ71YtvNPNHQXrD5ipgM2j4GKznaHjrbmSsz867MA1A="), "你好世界0123456789");
}

// Records written by an earlier version: missing keys keep their zero values, unknown keys are
// ignored, and every field written round-trips.
TEST_F(SaveFormatTest, EveryFieldRoundTripsAndOldRecordsLoad) {
  testing_support::LogCapture log;
  dm_->Init();
  ordered_json j = *dm_->PlayerData();
  // A distinct value in every leaf that is not a date text (the daily refresh reads those).
  int n = 0;
  // A std::function, because the lambda calls itself for nested values. Containers raise n as well
  // as leaves: the root takes 1, "IsNewPlayer" 2 and is flipped, "Exp" 3 and gains 0.75,
  // "PlayerLevel" 4 and goes from 1 to 5. Different steps show up two fields that were swapped.
  std::function<void(ordered_json&)> change = [&](ordered_json& v) {
    ++n;
    if (v.is_object() || v.is_array()) {
      for (auto& child : v) change(child);
    } else if (v.is_boolean()) {
      v = !v.get<bool>();
    } else if (v.is_number_integer()) {
      v = v.get<int64_t>() + n;
    } else if (v.is_number_float()) {
      // Steps of a quarter are exact in binary, so these small values survive the way through a
      // float field and back unchanged.
      v = v.get<float>() + 0.25f * static_cast<float>(n);
    } else if (v.is_string() && !eng::Clock::ParseDateTime(v.get<std::string>()) &&
               !eng::Clock::ParseDate(v.get<std::string>())) {
      v = "v" + std::to_string(n);
    }
  };
  change(j);
  *dm_->PlayerData() = j.get<PlayerData>();
  dm_->SavePlayerData();
  // The save replaced the altered EndTime with the present time, so the expected record takes it
  // over before the comparison.
  j["EndTime"] = dm_->PlayerData()->EndTime;

  const ordered_json stored =
      ordered_json::parse(DecryptWithOpenSsl(eng::Settings().GetString(DataManager::PlayerKey), kSaveKey));
  EXPECT_EQ(stored, j);
  // The line above checks the writing side; this one reads the stored JSON into a record and
  // checks that no field is lost on the way in.
  EXPECT_EQ(ordered_json(stored.get<PlayerData>()), j);

  const PlayerData old = ordered_json::parse(R"({"Gold":12.5,"PlayerLevel":7,"Retired":"x"})").get<PlayerData>();
  EXPECT_FLOAT_EQ(old.Gold, 12.5f);
  EXPECT_EQ(old.PlayerLevel, 7);
  EXPECT_EQ(old.AdConut, 0);
  EXPECT_TRUE(old.farms.empty());
}

// A key absent from a record written by an earlier version leaves its field at the zero value: an
// old record without "InGuide" must not start the tutorial again. Levels keep 1 (level 0 has no table
// row), and the roulette keeps its period hours and the period of now (with no hours its periods would
// never change again).
TEST_F(SaveFormatTest, KeysAbsentFromAnOldRecordReadAsZeroValues) {
  // One o'clock lies in the period that began at 12, which is why the expected roulette data has
  // LastResetHour 12.
  eng::Clock::SetNowLocal({2026, 12, 22, 13, 0, 0});
  using Read = std::function<ordered_json(const ordered_json&)>;
  // The argument serves only for its type. The inner lambda reads a record of that type and writes
  // it back as JSON, which lets records of unrelated types share one table of cases.
  const auto as = [](auto record) -> Read {
    return [](const ordered_json& j) { return ordered_json(j.get<decltype(record)>()); };
  };
  const struct {
    const char* name;
    Read read;
    const char* expected;
  } cases[] = {
      {"PlayerData", as(PlayerData{}),
       R"({"IsNewPlayer":false,"Exp":0,"PlayerLevel":1,"Id":"","NickName":"","HeadName":"","Money":0,"Gold":0,
           "storeData":{"lv":1,"storeValue":0},"farms":[],"DailyGoldCountDown":0,"DailyGoldCount":0,
           "TodayOnlineTime":0,"TotalOnlineTime":0,"OfflineIncomDoubleCount":0,"OfflineTime":0,
           "DoubleProfitTime":0,"DoubleProfitCount":0,"LoginDateTime":"","WithDrawFinishedTimes":0,
           "WithDrawFinishedRoulette":0,"WithDrawVideoDataList":[],
           "SevenGoalDatas":{"IsEnd":false,"StartTime":"","LastDay":0,"CurrentProgress":0,"Goals":[],"WithDraws":[]},
           "TaskData":{"Tasks":[]},
           "RouletteData":{"TodayCount":0,"LastResetHour":12,"Hours":[0,12,18],"AdCountList":[],"LastResetTime":0},
           "SignData":{"SignCount":0,"LastSignTime":0},"WithDrawData":{"WithDrawList":[],"PendingId":0},
           "InGuide":false,"GuideStep":0,"GUID":"","BindWeChat":false,"TotalADCount":0,"DailyAdCoin":0,
           "OpenId":"","UserId":"","EndTime":0,"AdCoin":0,"AdConut":0,"loginNum":0,"videoNum":0,
           "AdCoinPrizePending":[],"LatestTime":0})"},
      {"FarmData", as(FarmData{}),
       R"({"type":0,"isActive":false,"lv":1,"star":0,"aniNum":0,"aniStar":0,"activeTime":0})"},
      {"StoreData", as(StoreData{}), R"({"lv":1,"storeValue":0})"},
      {"SevenGoalItemData", as(SevenGoalItemData{}),
       R"({"Day":0,"Type":0,"CurrentProgress":0,"MaxProgress":0,"Status":0,"index":0})"},
      {"TaskItemData", as(TaskItemData{}), R"({"TaskId":"","Count":0,"Rewarded":false})"},
      {"WithDrawLimitItem", as(WithDrawLimitItem{}), R"({"id":0,"count":0})"},
      {"WithDrawInfo", as(WithDrawInfo{}), R"({"Id":0,"Status":0})"},
      {"WithDrawVideoData", as(WithDrawVideoData{}), R"({"Id":0,"Progress":0,"Finished":false,"LeaveCount":0})"},
      {"AdCoinPrize", as(AdCoinPrize{}), R"({"Spin":0,"AdCoin":0})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Compared as parsed JSON, so the line breaks in the expected text do not matter, and a 0
    // there equals a float field's 0.0.
    EXPECT_EQ(c.read(ordered_json::object()), ordered_json::parse(c.expected));
  }
}

// Reading a stored record, from the save store's own compact text or from any other JSON text, gives
// what the record's JSON mapping gives: the same record, or a failure where the mapping fails.
TEST_F(SaveFormatTest, ReadingAgreesWithTheRecordMapping) {
  testing_support::LogCapture log;
  dm_->Init();
  PlayerData busy = *dm_->PlayerData();
  busy.Gold = 0.1f;
  busy.Exp = 123456.78f;
  busy.NickName = "游客 \"q\" \\ \n\t\x01";
  // Larger than 2^53, so a reader that passed integers through a double would change the last
  // digits.
  busy.EndTime = 638712345678901234;
  busy.WithDrawVideoDataList = {{1, 0.25f, false, 2}, {2, 0.99f, true, 0}};
  const std::string compact = DataManager::WritePlayerData(busy);
  // Both readers get the same inputs: compact and indented text, escapes with a surrogate pair, a
  // cut-off UTF-8 character, unusual numbers, wrong types, unknown and repeated keys, and broken
  // syntax. No result is written down per case; the library's answer is the expectation.
  const std::string texts[] = {
      compact,
      ordered_json::parse(compact).dump(2),
      R"({"NickName":"a\"b\\c\n\u00e9\u6e38\ud83d\ude00","HeadName":"游客"})",
      "{\"NickName\":\"\xe6\xb8\"}",
      R"({"PlayerLevel":2.9,"Gold":1e3,"Money":-0,"Exp":1E-2,"loginNum":-5,"EndTime":638712345678901234})",
      R"({"PlayerLevel":18446744073709551615})",
      R"({"Gold":null})",
      R"({"Gold":"x"})",
      R"({"farms":{}})",
      R"({"storeData":[]})",
      R"({"IsNewPlayer":1})",
      R"({"farms":[{"type":2,"extra":{"a":[1,2,{"b":null}]}}],"Unknown":[true,false]})",
      R"({"Gold":1,"Gold":2})",
      R"({"PlayerLevel":01})",
      R"({"Gold":+1})",
      R"({"Gold":1.})",
      R"({"Gold":1} x)",
      R"({"Gold":1)",
      R"({"NickName":"abc)",
      "[1,2]",
      "",
      "  {\n \"Gold\" : 5 ,\"farms\" : [ ]\n}  ",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    // An exception leaves its optional empty. So the two readers must agree on whether a text can
    // be read, but not on the type or message of the error.
    std::optional<ordered_json> expected, actual;
    try {
      expected = ordered_json(ordered_json::parse(text).get<PlayerData>());
    } catch (const std::exception&) {
    }
    try {
      actual = ordered_json(DataManager::ReadPlayerData(text));
    } catch (const std::exception&) {
    }
    // An ASSERT, because the comparison below dereferences both values and must not run when only
    // one reader succeeded.
    ASSERT_EQ(actual.has_value(), expected.has_value());
    if (expected) {
      EXPECT_EQ(*actual, *expected);
    }
  }
  // Compared with the original values as well: if both readers lost the same digits or characters,
  // the loop above would still pass.
  EXPECT_EQ(DataManager::ReadPlayerData(compact).NickName, busy.NickName);
  EXPECT_EQ(DataManager::ReadPlayerData(compact).Gold, 0.1f);
  EXPECT_EQ(DataManager::ReadPlayerData(compact).Exp, 123456.78f);
}

}  // namespace

// A save re-encrypts only what changed since the last one: every stored text, whatever the change
// before it, must still decrypt (with OpenSSL alone) to the record's whole compact text.
TEST_F(SaveFormatTest, EverySaveOfARunDecryptsToTheWholeRecord) {
  testing_support::LogCapture log;
  dm_->Init();
  PlayerData& p = *dm_->PlayerData();
  // The steps work on the live record in this order, each save following on the text the step
  // before it left. ECB encrypts every 16 bytes on their own, so an edit that keeps the length
  // touches few blocks, while one that changes it shifts all later text. Flipping the first field
  // swaps "true" for "false", one byte more or less, and so moves nearly the whole record.
  const std::vector<std::pair<const char*, std::function<void()>>> changes = {
      {"nothing", [] {}},
      {"a number in place", [&] { p.Gold += 1; }},
      {"a longer number", [&] { p.Gold = 123456789.5; }},
      {"a shorter number", [&] { p.Gold = 3; }},
      {"a longer name", [&] { p.NickName = "游客" + std::string(300, 'n'); }},
      {"a name one byte shorter", [&] { p.NickName.pop_back(); }},
      {"the first field", [&] { p.IsNewPlayer = !p.IsNewPlayer; }},
      {"many farms", [&] { p.farms.resize(40); }},
      {"fewer farms", [&] { p.farms.resize(1); }},
      {"an empty name", [&] { p.NickName.clear(); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    change();
    dm_->SavePlayerData();
    // The expected text is written after the save, so that it includes the EndTime the save has
    // just stamped.
    EXPECT_EQ(DecryptWithOpenSsl(eng::Settings().GetString(DataManager::PlayerKey), kSaveKey),
              DataManager::WritePlayerData(p));
  }
}

// Texts are escaped as the JSON library escapes them, also where a text is longer than the
// writer's buffer or its runs of plain characters.
TEST_F(SaveFormatTest, TextFieldsAreWrittenAsTheJsonLibraryWritesThem) {
  testing_support::LogCapture log;
  dm_->Init();
  PlayerData p = *dm_->PlayerData();
  std::string mixed;
  // A multiple of 7 adds a quote, a backslash and a newline; otherwise a multiple of 5 adds
  // multi-byte characters and a control character; the rest add "abc". So 5 gives the second kind,
  // and 35 the first, as 7 is tested before 5.
  for (int i = 0; i < 400; ++i) mixed += i % 7 == 0 ? "\"\\\n" : i % 5 == 0 ? "游客\x01" : "abc";
  // The lengths 63, 64 and 65 lie on both sides of a 64-byte boundary, and the 5000 characters
  // form one long run with nothing to escape.
  const std::string names[] = {"",
                               "a",
                               "\"",
                               "\\",
                               "\b\f\n\r\t\x1f\x7f",
                               "游客😀",
                               std::string(63, 'x'),
                               std::string(64, 'x'),
                               std::string(65, 'x'),
                               std::string(5000, 'y'),
                               mixed};
  for (const std::string& name : names) {
    SCOPED_TRACE(name.substr(0, 40));
    p.NickName = name;
    const std::string text = DataManager::WritePlayerData(p);
    EXPECT_EQ(text, ordered_json::parse(text).dump());
    // The comma belongs to the match because "HeadName" follows "NickName" in the record; it shows
    // that the text ends where it should.
    EXPECT_NE(text.find("\"NickName\":" + ordered_json(name).dump() + ","), std::string::npos);
    EXPECT_EQ(DataManager::ReadPlayerData(text).NickName, name);
  }
}
