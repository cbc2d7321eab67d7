// The real boot sequence against farm-services on loopback, over real HTTP: the start scene with its
// services, the desktop SDK answering from a profile, and a stand-in main scene that only marks that
// it was loaded.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/io/Clock.h"
#include "common/Deploy.h"
#include "engine/io/Http.h"
#include "engine/io/Native.h"
#include "common/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "foundation/Config.h"
#include "foundation/Cryption.h"
#include "foundation/LocalizationManager.h"
#include "foundation/TableManager.h"
#include "platform/DesktopNative.h"
#include "farm/GuideManager.h"
#include "main/MainPage.h"
#include "scenes/GameRoot.h"
#include "scenes/MainScene.h"
#include "scenes/StartScene.h"
#include "services/IdAuthentic.h"
#include "services/IdPage.h"
#include "services/SDKManager.h"
#include "services/StartPage.h"
#include "standins/FarmServices.h"
#include "standins/IdentityRules.h"
#include "standins/Store.h"
#include "standins/WireCipher.h"
#include "tests/services/ServiceTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"
#include "ui/SceneLoader.h"

namespace {

using testing_support::LogCapture;
using testing_support::TempDir;

constexpr const char* kNetworkKey = "5c3e9a1f7b2d4e60";
constexpr const char* kSaveKey = "90817263544536271809918273645500";
constexpr const char* kSecret = "7d2f0b9c4e6a8135f0c2d4b6a8e1f3c5";

// An identity number the stand-in accepts: birth date and sequence given, check character computed.
std::string IdCard(const std::string& birth, const std::string& sequence) {
  const std::string first17 = "110101" + birth + sequence;
  return first17 + standins::IdentityRules::CheckCharacter(first17);
}

class BootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options_.dataDir = servicesDir_.path();
    options_.networkKey = kNetworkKey;
    options_.appSecret = kSecret;
    options_.accessLog = [this](const std::string& line) {
      std::lock_guard<std::mutex> lock(accessMutex_);
      access_.push_back(line);
    };
    eng::Deploy::Set("NetworkKey", kNetworkKey);
    eng::Deploy::Set("SaveKey", kSaveKey);
    // Frame time runs faster than real time here: generous time-outs keep a loaded machine from
    // faking a failure (the time-out paths have their own unit tests).
    eng::Deploy::Set("GameServerTimeout", 120);
    eng::Deploy::Set("RealNameTimeout", 120);
    eng::Deploy::Set("RiskTimeout", 120);
    SceneLoader::ClearRegistry();
    StartScene::Register();
    SceneLoader::Register(SceneLoader::MAIN, [](eng::Scene& scene) { scene.CreateRoot("main-marker"); });
  }
  void TearDown() override {
    root_.reset();
    SceneLoader::CloseAll();
    SceneLoader::ClearRegistry();
    TableManager::Clear();
    eng::Native::Reset();
    eng::Http::Reset();
    eng::Scene::SetCurrent(nullptr);
    if (services_) services_->Stop();
  }

  // Starts the services (once).
  void StartServices() {
    if (services_) return;
    services_ = std::make_unique<standins::FarmServices>(options_);
    std::string error;
    ASSERT_TRUE(services_->Start(&error)) << error;
    eng::Deploy::Set("GameServerUrl", services_->GameServerUrl());
    eng::Deploy::Set("RealNameUrl", services_->RealNameUrl());
    eng::Deploy::Set("IpLookupUrl", services_->IpLookupUrl());
  }
  // Starts the services (once) and the game's start scene with the desktop SDK.
  void Boot(nlohmann::json profile = nlohmann::json::object()) {
    StartServices();
    if (!profile.contains("versionUrl")) profile["versionUrl"] = services_->VersionUrl();
    if (!profile.contains("videoSeconds")) profile["videoSeconds"] = 0.2;
    auto native = std::make_unique<DesktopNative>(profile);
    native->SetOpener([this](const std::string& url) {
      opened_.push_back(url);
      return true;
    });
    native_ = native.get();
    eng::Native::Install(std::move(native));
    // A new process: its managers, carried into the start scene.
    root_.reset();
    root_ = std::make_unique<GameRoot>();
    ASSERT_NE(SceneLoader::LoadScene(SceneLoader::START), nullptr);
  }
  // A later start of the game on the same device: everything torn down, the stored settings kept.
  void Restart(nlohmann::json profile = nlohmann::json::object()) {
    SceneLoader::CloseAll();
    eng::Native::Reset();
    TableManager::Clear();
    Boot(std::move(profile));
  }

  // Steps the current scene in frames of 1/60 s (1 ms apart) until pred holds.
  bool RunUntil(const std::function<bool()>& pred, int maxFrames = 6000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (pred()) return true;
      eng::Scene::Current()->Step(1.f / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return pred();
  }
  static bool InMain() {
    return SceneLoader::Loaded() && SceneLoader::Loaded()->name() == SceneLoader::MAIN &&
           SceneLoader::Loaded()->FindByPath("main-marker") != nullptr;
  }
  static StartPage* Page() {
    eng::Scene* s = SceneLoader::Loaded();
    eng::Node* n = s ? s->FindByPath("start") : nullptr;
    return n ? n->GetComponent<StartPage>() : nullptr;
  }
  static eng::Node* Find(const std::string& path) { return SceneLoader::Loaded()->FindByPath(path); }
  static bool Visible(const std::string& path) {
    eng::Node* n = Find(path);
    return n && n->ActiveInHierarchy();
  }
  static std::string PanelText() { return Find("start/TipsObj/Panel/Tips")->GetComponent<eng::Text>()->text; }
  static std::string Localized(const std::string& key) { return LocalizationManager::Instance()->GetString(key); }
  static void ClickOk() { Find("start/TipsObj/Panel/SureTipBtn")->GetComponent<eng::Button>()->Invoke(); }
  static void Submit(const std::string& name, const std::string& number) {
    auto* page = Find("start/IdPanel")->GetComponent<IdPage>();
    page->txtName->SetText(name);
    page->txtId->SetText(number);
    page->btnSure->Invoke();
  }
  std::vector<std::string> Access() {
    std::lock_guard<std::mutex> lock(accessMutex_);
    return access_;
  }
  size_t AccessCount(const std::string& part) {
    size_t n = 0;
    for (const auto& l : Access()) n += l.find(part) != std::string::npos;
    return n;
  }
  static std::string Guid() { return DataManager::Instance()->PlayerData()->GUID; }

  TempDir servicesDir_;
  standins::ServicesOptions options_;
  std::unique_ptr<standins::FarmServices> services_;
  std::unique_ptr<GameRoot> root_;
  DesktopNative* native_ = nullptr;
  std::vector<std::string> opened_;
  std::mutex accessMutex_;
  std::vector<std::string> access_;
};

TEST_F(BootTest, NormalStartReachesTheMainScene) {
  LogCapture log;
  Boot();
  ASSERT_TRUE(RunUntil(InMain));
  EXPECT_TRUE(log.Has("检查Version"));
  EXPECT_TRUE(log.Has("needCheckID:False"));
  EXPECT_TRUE(log.Has("最新版本，进入游戏"));
  EXPECT_FALSE(SDKManager::Instance()->InAudit());
  EXPECT_EQ(eng::Settings().GetInt(DataManager::InAuditKey), 0);
  EXPECT_EQ(native_->CountOf("clickLogin"), 1);
  // Logged in and risk-checked, with the desktop's identity of this device.
  EXPECT_EQ(AccessCount("POST /game/connect 200"), 1u);
  EXPECT_EQ(AccessCount("POST /api/open/riskControl 200"), 1u);
  EXPECT_TRUE(services_->store().FindPlayer(Guid()).has_value());
  // The secret reached the real-name client but never the log.
  EXPECT_EQ(IdAuthentic::Instance()->AppSecret(), kSecret);
  EXPECT_FALSE(log.HasContaining(kSecret));
  EXPECT_FALSE(native_->quitRequested());
  // The bar crept to the end at 0.01 per frame.
  EXPECT_FALSE(SDKManager::Instance()->isCheckID());
  EXPECT_TRUE(log.ExpectError("id:connect"));  // the message trace
}

TEST_F(BootTest, TableUpdateIsAppliedAndStaysAtTheNextStart) {
  LogCapture log;
  TempDir tables;
  // A package with one changed setting: the video cool-down.
  std::string config = *eng::Resources::LoadText("Config/Config.json");
  nlohmann::ordered_json rows = nlohmann::ordered_json::parse(config);
  for (auto& r : rows)
    if (r["key"] == "ADCD") r["value"] = "7";
  std::ofstream(tables.File("Config.json")) << rows.dump();
  options_.version = 5;
  options_.updateType = 1;
  options_.tablesDir = tables.path();
  Boot();
  ASSERT_TRUE(RunUntil(InMain));
  EXPECT_TRUE(log.HasContaining("版本低，开始更新:"));
  EXPECT_TRUE(log.Has("更新完成，进入游戏"));
  EXPECT_EQ(Config::Get<int32_t>("ADCD", 3), 7);
  EXPECT_EQ(DataManager::Instance()->Version(), 5);

  Restart();
  ASSERT_TRUE(RunUntil(InMain));
  EXPECT_TRUE(log.Has("最新版本，进入游戏"));
  EXPECT_EQ(Config::Get<int32_t>("ADCD", 3), 7);
  EXPECT_EQ(AccessCount("GET /tables/update"), 1u);
  EXPECT_TRUE(log.ExpectError("id:connect"));
}

// Served beside its version document (a page and its services on one origin), the package is named
// relative to the document and fetched from there.
TEST_F(BootTest, ARelativeTableAddressIsFetchedBesideTheVersionDocument) {
  LogCapture log;
  TempDir tables;
  std::string config = *eng::Resources::LoadText("Config/Config.json");
  nlohmann::ordered_json rows = nlohmann::ordered_json::parse(config);
  for (auto& r : rows)
    if (r["key"] == "ADCD") r["value"] = "9";
  std::ofstream(tables.File("Config.json")) << rows.dump();
  options_.version = 4;
  options_.updateType = 1;
  options_.relativeUrls = true;
  options_.tablesDir = tables.path();
  Boot();
  ASSERT_TRUE(RunUntil(InMain));
  EXPECT_TRUE(log.Has("版本低，开始更新:" + services_->PackageUrl()));
  EXPECT_TRUE(log.Has("更新完成，进入游戏"));
  EXPECT_EQ(Config::Get<int32_t>("ADCD", 3), 9);
  EXPECT_EQ(AccessCount("GET /tables/update 200"), 1u);
  EXPECT_TRUE(log.ExpectError("id:connect"));
}

// A package whose tables parse but cannot serve the game is refused whole: nothing is stored, the
// version stays, and this start and every later one play on with the tables they had.
TEST_F(BootTest, AnUnusableTablePackageIsRefusedAndLaterStartsStillPlay) {
  struct Case {
    const char* name;
    std::function<void(nlohmann::ordered_json&)> edit;  // of the shipped settings table
    const char* error;
    const char* file = nullptr;  // or a table file of the package in place of the edit
    const char* text = nullptr;
  };
  const auto keep = [](nlohmann::ordered_json&) {};
  const Case cases[] = {
      {"empty settings table", [](nlohmann::ordered_json& rows) { rows = nlohmann::ordered_json::array(); },
       "table Config unusable (setting ADViewType is missing)"},
      {"setting that is not a number",
       [](nlohmann::ordered_json& rows) {
         for (auto& r : rows)
           if (r["key"] == "FarmAniTime") r["value"] = "fast";
       },
       R"(table Config unusable (setting FarmAniTime: "fast" is not a number))"},
      {"no farm rows", keep, "table Farm unusable (no rows)", "Farm.json", "[]"},
      {"no farm kinds", keep, "table FarmActive unusable (no rows)", "FarmActive.json", "[]"},
      {"no player levels", keep, "table LevelUp unusable (no rows)", "LevelUp.json", "[]"},
      {"no sign-in days", keep, "table Sign unusable (no rows)", "Sign.json", "[]"},
      {"a store row without its fields", keep, "table Store unusable (row 1 has no ID)", "Store.json", R"([{"id":1}])"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tables;
    nlohmann::ordered_json rows = nlohmann::ordered_json::parse(*eng::Resources::LoadText("Config/Config.json"));
    c.edit(rows);
    std::ofstream(tables.File("Config.json")) << rows.dump();
    std::ofstream(tables.File("Store.json")) << *eng::Resources::LoadText("Config/Store.json");
    if (c.file) std::ofstream(tables.File(c.file)) << c.text;
    options_.version = 5;
    options_.updateType = 1;
    options_.tablesDir = tables.path();
    if (services_) services_->Stop();
    services_.reset();
    SceneLoader::CloseAll();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE(start);
      LogCapture log;
      Restart();
      ASSERT_TRUE(RunUntil(InMain));
      EXPECT_TRUE(log.ExpectError(c.error));
      EXPECT_TRUE(log.ExpectError("table package refused: nothing of it is stored"));
      EXPECT_TRUE(log.ExpectError("id:connect"));
      EXPECT_TRUE(log.Has("更新失败，直接进入游戏"));
      EXPECT_EQ(eng::Settings().GetString("Config"), "");
      EXPECT_EQ(eng::Settings().GetString("Store"), "");  // the good item went nowhere either
      EXPECT_NE(DataManager::Instance()->Version(), 5);
      EXPECT_NO_THROW(Config::Get<float>("FarmAniTime"));
    }
  }
}

TEST_F(BootTest, ApplicationUpdateWaitsAndOpensTheAddress) {
  LogCapture log;
  options_.version = 9;
  options_.updateType = 2;
  options_.packageUrl = "https://example.invalid/farm.apk";
  Boot();
  ASSERT_TRUE(RunUntil([] { return Visible("start/TipsObj"); }));
  EXPECT_EQ(PanelText(), Localized("start_updatepackage"));
  ClickOk();
  EXPECT_EQ(opened_, std::vector<std::string>{"https://example.invalid/farm.apk"});
  EXPECT_FALSE(RunUntil(InMain, 200));
}

// Audit mode from the version document: switched on, stored, and then only the audit report reaches
// the game server.
TEST_F(BootTest, AuditModeFromTheVersionDocument) {
  LogCapture log;
  options_.audit = 1;
  Boot();
  ASSERT_TRUE(RunUntil(InMain));
  EXPECT_TRUE(SDKManager::Instance()->InAudit());
  EXPECT_EQ(eng::Settings().GetInt(DataManager::InAuditKey), 1);
  EXPECT_EQ(AccessCount("GET /ip"), 0u);  // the region check is skipped
  EXPECT_EQ(AccessCount("/game/"), 1u);
  EXPECT_EQ(AccessCount("POST /game/checkaudit 200"), 1u);
  // Videos in audit mode count locally but are not reported.
  bool rewarded = false;
  SDKManager::Instance()->PlayVideoAd(AdType::Normal, [&] { rewarded = true; });
  ASSERT_TRUE(RunUntil([&] { return rewarded; }));
  for (int i = 0; i < 30; ++i) eng::Scene::Current()->Step(1.f / 60.f);
  EXPECT_EQ(AccessCount("/game/"), 1u);
}

TEST_F(BootTest, AuditModeFromAForeignAddress) {
  LogCapture log;
  options_.ipCountry = "Japan";
  options_.checkIds = 1;
  options_.regionNames = {"Beijing"};
  Boot();
  ASSERT_TRUE(RunUntil(InMain));
  EXPECT_TRUE(log.Has("IP Not In China"));
  EXPECT_TRUE(SDKManager::Instance()->InAudit());
  EXPECT_FALSE(SDKManager::Instance()->isCheckID());  // the gate was dropped
  EXPECT_EQ(AccessCount("/game/"), 1u);
  EXPECT_EQ(AccessCount("POST /game/checkaudit 200"), 1u);
  EXPECT_EQ(AccessCount("realNameAuth"), 0u);
  EXPECT_EQ(AccessCount("loginReport"), 0u);
}

class RealNameBootTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    options_.checkIds = 1;
    options_.regionNames = {"Beijing"};
    options_.ipRegion = "Beijing";
  }
  bool FormOpen() {
    return RunUntil([] { return Visible("start/IdPanel"); });
  }
};

TEST_F(RealNameBootTest, AdultIsVerifiedStoredAndReportedAtTheNextStart) {
  LogCapture log;
  Boot();
  ASSERT_TRUE(FormOpen());
  EXPECT_TRUE(log.Has("IDPage show"));
  Submit("张三", IdCard("19900101", "123"));
  ASSERT_TRUE(RunUntil(InMain));
  EXPECT_TRUE(SDKManager::Instance()->isCheckID());
  ASSERT_TRUE(IdAuthentic::Instance()->idInfo);
  EXPECT_EQ(IdAuthentic::Instance()->idInfo->status, 1);
  EXPECT_NE(eng::Settings().GetString(IdAuthentic::IdKey), "");
  EXPECT_EQ(AccessCount("loginReport 200"), 1u);

  Restart();
  ASSERT_TRUE(RunUntil(InMain));
  EXPECT_EQ(AccessCount("realNameAuth"), 1u);  // not asked again
  EXPECT_EQ(AccessCount("loginReport 200"), 2u);
  EXPECT_EQ(services_->store().CountLogins(Guid()), 2);
  EXPECT_TRUE(log.ExpectError("id:connect"));
}

TEST_F(RealNameBootTest, MinorIsStoppedAndStoppedAgainWithoutARequest) {
  LogCapture log;
  Boot();
  ASSERT_TRUE(FormOpen());
  Submit("小明", IdCard("20150601", "123"));
  ASSERT_TRUE(RunUntil([] { return Visible("start/TipsObj"); }));
  EXPECT_EQ(PanelText(), Localized("IdAuthentic_age"));
  EXPECT_FALSE(Visible("start/IdPanel"));
  ClickOk();
  EXPECT_TRUE(native_->quitRequested());
  EXPECT_FALSE(RunUntil(InMain, 120));

  const size_t before = Access().size();
  Restart();
  ASSERT_TRUE(RunUntil([] { return Visible("start/TipsObj"); }));
  EXPECT_EQ(PanelText(), Localized("IdAuthentic_age"));
  EXPECT_EQ(AccessCount("api/open"), 2u);  // only the first start's query and verification
  (void)before;
}

TEST_F(RealNameBootTest, PendingVerificationIsAskedAgainAtTheNextStart) {
  LogCapture log;
  options_.pendingQueries = 1;
  Boot();
  ASSERT_TRUE(FormOpen());
  Submit("王五", IdCard("19850505", "000"));  // held for review
  ASSERT_TRUE(RunUntil(InMain));
  EXPECT_EQ(IdAuthentic::Instance()->idInfo->status, 2);

  Restart();
  ASSERT_TRUE(RunUntil(InMain));
  EXPECT_EQ(AccessCount("queryRealName"), 2u);  // first start (nothing stored) and this one
  ASSERT_TRUE(IdAuthentic::Instance()->idInfo);
  EXPECT_EQ(IdAuthentic::Instance()->idInfo->status, 1);  // the answer replaced the pending one
  EXPECT_TRUE(log.ExpectError("id:connect"));
}

TEST_F(RealNameBootTest, ThreeFailedSubmissionsEndTheGame) {
  LogCapture log;
  Boot();
  ASSERT_TRUE(FormOpen());
  for (int attempt = 1; attempt <= 3; ++attempt) {
    SCOPED_TRACE(attempt);
    Submit("赵六", "110101199001011230");  // wrong check character
    ASSERT_TRUE(RunUntil([] { return Visible("start/TipsObj"); }));
    EXPECT_FALSE(Visible("start/IdPanel"));
    EXPECT_EQ(Page()->checkIDCount(), attempt);
    if (attempt < 3) {
      EXPECT_EQ(PanelText(), Localized("IdAuthentic_fail"));
      ClickOk();
      EXPECT_FALSE(Visible("start/TipsObj"));
      EXPECT_TRUE(Visible("start/IdPanel"));
    } else {
      EXPECT_EQ(PanelText(), Localized("IdAuthentic_failMax"));
      ClickOk();
      EXPECT_TRUE(native_->quitRequested());
    }
  }
  EXPECT_FALSE(IdAuthentic::Instance()->idInfo);
  EXPECT_EQ(eng::Settings().GetString(IdAuthentic::IdKey), "");
}

TEST_F(RealNameBootTest, FormTextThatWouldChangeTheRequestNeverLeaves) {
  LogCapture log;
  Boot();
  ASSERT_TRUE(FormOpen());
  Submit("张三&app_id=1", IdCard("19900101", "123"));
  for (int i = 0; i < 30; ++i) eng::Scene::Current()->Step(1.f / 60.f);
  // Said on the form, which stays open; no attempt is used.
  EXPECT_EQ(Find("start/IdPanel/Panel/Warn")->GetComponent<eng::Text>()->text, Localized("IdAuthentic_nameBad"));
  EXPECT_TRUE(Visible("start/IdPanel"));
  EXPECT_FALSE(Visible("start/TipsObj"));
  EXPECT_EQ(Page()->checkIDCount(), 0);
  EXPECT_EQ(AccessCount("realNameAuth"), 0u);
}

TEST_F(BootTest, LoginFailureIsRetriedWithOk) {
  LogCapture log;
  log.AllowErrors();
  options_.faults["connect"] = standins::Fault{standins::Fault::Kind::Refuse, 0, 1};
  Boot();
  ASSERT_TRUE(RunUntil([] { return Visible("start/TipsObj"); }));
  EXPECT_EQ(PanelText(), Localized("connect_fail"));
  EXPECT_FALSE(RunUntil(InMain, 120));
  ClickOk();
  EXPECT_FALSE(Visible("start/TipsObj"));
  ASSERT_TRUE(RunUntil(InMain));
  EXPECT_EQ(AccessCount("/game/connect"), 2u);
}

// A refusal ends the game, after a panel that says why.
TEST_F(BootTest, RiskRefusalIsToldThenEndsTheGame) {
  LogCapture log;
  options_.riskRefuse = {{"device_id", "bad-device"}};
  Boot({{"deviceId", "bad-device"}});
  ASSERT_TRUE(RunUntil([] { return Visible("start/TipsObj"); }));
  EXPECT_TRUE(log.ExpectErrorContaining("riskErr:"));
  EXPECT_TRUE(log.ExpectError("id:connect"));
  EXPECT_EQ(PanelText(), Localized("risk_refused"));
  EXPECT_FALSE(native_->quitRequested());
  ClickOk();
  EXPECT_TRUE(native_->quitRequested());
  EXPECT_FALSE(RunUntil(InMain, 200));
}

// A risk check that cannot be made is no verdict: the player is asked to retry, and OK asks again.
TEST_F(BootTest, ARiskCheckThatCannotBeMadeIsAskedAgain) {
  using Kind = standins::Fault::Kind;
  struct Case {
    const char* name;
    standins::Fault fault;
  };
  const Case cases[] = {
      {"time-out", {Kind::Timeout, 1500, 1}},         {"answer lost", {Kind::Lost, 0, 1}},
      {"unreadable answer", {Kind::Malformed, 0, 1}}, {"empty answer", {Kind::Empty, 0, 1}},
      {"server error", {Kind::Status, 500, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (services_) services_->Stop();
    services_.reset();
    SceneLoader::CloseAll();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
    eng::Deploy::Set("RiskTimeout", 1);
    options_.faults["riskControl"] = c.fault;
    LogCapture log;
    log.AllowErrors();
    Restart();
    ASSERT_TRUE(RunUntil([] { return Visible("start/TipsObj"); }));
    EXPECT_EQ(PanelText(), Localized("connect_fail"));
    EXPECT_TRUE(log.HasContaining("riskErr:1001"));
    EXPECT_FALSE(RunUntil(InMain, 120));
    EXPECT_FALSE(native_->quitRequested());
    ClickOk();
    EXPECT_FALSE(Visible("start/TipsObj"));
    ASSERT_TRUE(RunUntil(InMain));
    EXPECT_FALSE(native_->quitRequested());
  }
}

// A damaged store whose rebuild holds no player: the player reads that the progress could not be
// read and where the damaged file is kept before a new player starts.
TEST_F(BootTest, ADamagedStoreThatLostThePlayerIsToldBeforeANewOneStarts) {
  TempDir data;
  const std::string path = data.File("settings.db");
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(path));
  {
    LogCapture log;
    Boot();
    ASSERT_TRUE(RunUntil(InMain));
    EXPECT_TRUE(log.ExpectError("id:connect"));
  }
  const std::string guid = Guid();
  SceneLoader::CloseAll();
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));  // closes the file
  {
    // The table's only leaf page, where every entry lives, is gone.
    std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(4096);
    f << std::string(4096, '\0');
  }
  LogCapture log;
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(path));
  EXPECT_TRUE(log.ExpectErrorContaining("stored settings: " + path + " is damaged"));
  const std::string copy = eng::Settings().damagedCopy();
  ASSERT_FALSE(copy.empty());
  ASSERT_TRUE(std::filesystem::exists(copy));
  Restart();
  ASSERT_TRUE(RunUntil([] { return Visible("start/TipsObj"); }));
  EXPECT_EQ(PanelText(), LocalizationManager::LookupFormat("save_damaged", copy));
  EXPECT_NE(PanelText().find(copy), std::string::npos);
  EXPECT_FALSE(RunUntil(InMain, 120));
  ClickOk();
  ASSERT_TRUE(RunUntil(InMain));
  EXPECT_NE(Guid(), guid);
  EXPECT_TRUE(log.ExpectError("id:connect"));

  // The next start has a sound store and says nothing.
  Restart();
  ASSERT_TRUE(RunUntil(InMain));
  EXPECT_TRUE(log.ExpectError("id:connect"));
}

// A stored record that cannot be played (no identity, or not a record at all) is kept as a backup and
// a new player starts, after a panel that says so and where the old record is kept.
TEST_F(BootTest, AStoredRecordThatCannotBeReadIsToldBeforeANewPlayerStarts) {
  const Cryption save(kSaveKey);
  const std::string cases[] = {
      save.ConductEncryption("{}"), save.ConductEncryption(R"({"Id":"123456789","PlayerLevel":9})"),
      save.ConductEncryption(R"({"GUID":"0123456789abcdef0123456789abcdef","Id":""})"), "not a saved record"};
  for (const std::string& stored : cases) {
    SCOPED_TRACE(stored);
    SceneLoader::CloseAll();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));
    eng::Settings().SetString(DataManager::PlayerKey, stored);
    LogCapture log;
    Restart();
    ASSERT_TRUE(RunUntil([] { return Visible("start/TipsObj"); }));
    EXPECT_TRUE(log.ExpectErrorContaining("get error while load playerdata : "));
    const auto backups = DataManager::BackupKeys();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(eng::Settings().GetString(backups[0]), stored);
    EXPECT_EQ(PanelText(), LocalizationManager::LookupFormat("save_unreadable", backups[0]));
    EXPECT_FALSE(RunUntil(InMain, 120));
    EXPECT_EQ(AccessCount("/game/connect"), 0u) << "no login before the OK";
    ClickOk();
    ASSERT_TRUE(RunUntil(InMain));
    EXPECT_FALSE(Guid().empty());
    EXPECT_TRUE(log.ExpectError("id:connect"));
    std::lock_guard<std::mutex> lock(accessMutex_);
    access_.clear();
  }
}

TEST_F(BootTest, RewardedVideoIsReportedAndCountedByTheServer) {
  LogCapture log;
  Boot();
  ASSERT_TRUE(RunUntil(InMain));
  PlayerData& p = *DataManager::Instance()->PlayerData();
  const int32_t coins = p.AdCoin;
  int rewarded = 0;
  SDKManager::Instance()->PlayVideoAd(AdType::Normal, [&] { ++rewarded; });
  // The desktop SDK covers the scene while the "video" plays.
  ASSERT_TRUE(RunUntil([] { return SceneLoader::Loaded()->FindByPath("DesktopVideoOverlay") != nullptr; }, 10));
  ASSERT_TRUE(RunUntil([&] { return rewarded == 1; }));
  EXPECT_EQ(p.AdCoin, coins + 1);
  ASSERT_TRUE(RunUntil([&] { return AccessCount("POST /game/addadcount 200") == 1; }));
  const auto row = services_->store().FindPlayer(Guid());
  ASSERT_TRUE(row);
  EXPECT_EQ(row->adCount, 1);
  EXPECT_EQ(row->adCoin, 1);
  EXPECT_EQ(SceneLoader::Loaded()->FindByPath("DesktopVideoOverlay"), nullptr);
  EXPECT_TRUE(log.ExpectError("id:connect"));
  EXPECT_TRUE(log.ExpectError("id:addadcount"));
}

// The ways a version check fails: the service's answers, and a document served in its place (see
// VersionFailureTest) whose secret does not decrypt.
struct VersionFailure {
  const char* name;
  std::optional<standins::Fault> fault;
  const char* error;  // part of the error line it leaves
};
const VersionFailure kVersionFailures[] = {
    {"refused (503)", standins::Fault{standins::Fault::Kind::Refuse, 0, -1}, "responseCode:503"},
    {"server error (500)", standins::Fault{standins::Fault::Kind::Status, 500, -1}, "responseCode:500"},
    {"malformed", standins::Fault{standins::Fault::Kind::Malformed, 0, -1}, "version document unreadable"},
    {"empty", standins::Fault{standins::Fault::Kind::Empty, 0, -1}, "empty body"},
    {"time-out", standins::Fault{standins::Fault::Kind::Timeout, 4000, -1}, "isNetworkError:True"},
    {"secret does not decrypt", std::nullopt, "the real-name service secret does not decrypt"},
};

// Without the version document the start still needs the real-name service secret: the risk check
// is signed with it, and an unsigned one would be refused.
class VersionFailureTest : public BootTest {
 protected:
  void SetUp() override {
    BootTest::SetUp();
    eng::Deploy::Set("DownloadTimeout", 1);
    document_.SetHandler([this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard<std::mutex> lock(documentMutex_);
      res.set_content(documentText_, "application/json");
    });
  }
  void TearDown() override {
    eng::Deploy::Set("DownloadTimeout", 5);
    BootTest::TearDown();
  }
  // A version document in the service's form, with the given encrypted secret.
  void ServeDocument(const std::string& encryptedSecret) {
    std::lock_guard<std::mutex> lock(documentMutex_);
    documentText_ = nlohmann::json{{"Version", 0},
                                   {"UpdateType", 1},
                                   {"UpdateURL", ""},
                                   {"Audit", 0},
                                   {"CheckIds", 0},
                                   {"AppSecret", encryptedSecret},
                                   {"regionNames", nlohmann::json::array()}}
                        .dump();
  }
  // The profile that makes the version check fail as the case says.
  nlohmann::json Failing(const VersionFailure& f) {
    if (f.fault) {
      services_->SetFault("version", *f.fault);
      return nlohmann::json::object();
    }
    ServeDocument("not the secret");
    return {{"versionUrl", document_.Base() + "/version.json"}};
  }
  void Heal() {
    services_->ClearFaults();
    ServeDocument(standins::WireCipher(kNetworkKey).Encrypt(kSecret));
  }

  services_test::ScriptServer document_;
  std::mutex documentMutex_;
  std::string documentText_;
};

TEST_F(VersionFailureTest, TheLastGoodSecretSignsWhenTheVersionCheckFails) {
  {
    LogCapture log;
    Boot();
    ASSERT_TRUE(RunUntil(InMain));
    log.ExpectError("id:connect");
    // Kept for later starts, encrypted with the save cipher.
    const std::string kept = eng::Settings().GetString(IdAuthentic::SecretKey);
    EXPECT_EQ(kept.find(kSecret), std::string::npos);
    EXPECT_EQ(Cryption(kSaveKey).ConductDecrypt(kept), kSecret);
  }
  for (const VersionFailure& f : kVersionFailures) {
    SCOPED_TRACE(f.name);
    LogCapture log;
    log.AllowErrors();
    const size_t risks = AccessCount("POST /api/open/riskControl 200");
    Restart(Failing(f));
    ASSERT_TRUE(RunUntil(InMain));
    EXPECT_TRUE(log.HasContaining(f.error));
    EXPECT_EQ(AccessCount("POST /api/open/riskControl 200"), risks + 1);  // signed and accepted
    EXPECT_EQ(IdAuthentic::Instance()->AppSecret(), kSecret);
    EXPECT_FALSE(native_->quitRequested());
    EXPECT_FALSE(log.HasContaining(kSecret));
    services_->ClearFaults();
  }
}

TEST_F(VersionFailureTest, WithoutAKeptSecretTheFailedVersionCheckIsRetried) {
  for (const VersionFailure& f : kVersionFailures) {
    SCOPED_TRACE(f.name);
    LogCapture log;
    log.AllowErrors();
    StartServices();
    SceneLoader::CloseAll();
    eng::InstallSettings(std::make_unique<eng::SettingsStore>(":memory:"));  // a device never started
    const size_t risks = AccessCount("riskControl");
    Restart(Failing(f));
    ASSERT_TRUE(RunUntil([] { return Visible("start/TipsObj"); }));
    EXPECT_EQ(PanelText(), Localized("connect_fail"));
    EXPECT_TRUE(log.HasContaining(f.error));
    EXPECT_FALSE(RunUntil(InMain, 60));
    EXPECT_FALSE(native_->quitRequested());
    EXPECT_EQ(AccessCount("riskControl"), risks);  // nothing went out unsigned
    // OK asks again; the service is back.
    Heal();
    ClickOk();
    EXPECT_FALSE(Visible("start/TipsObj"));
    ASSERT_TRUE(RunUntil(InMain));
    EXPECT_EQ(IdAuthentic::Instance()->AppSecret(), kSecret);  // from the document asked for again
  }
}

// A document that names an update of a kind this build does not know goes on with the tables it has.
TEST_F(BootTest, UnknownUpdateTypeContinues) {
  LogCapture log;
  options_.version = 9;
  options_.updateType = 3;
  Boot();
  ASSERT_TRUE(RunUntil(InMain));
  EXPECT_TRUE(log.ExpectError("unknown update type 3"));
  EXPECT_TRUE(log.ExpectError("id:connect"));
  EXPECT_TRUE(log.Has("更新失败，直接进入游戏"));
}

TEST_F(RealNameBootTest, FailedRegionLookupKeepsTheGate) {
  LogCapture log;
  log.AllowErrors();
  options_.faults["ip"] = standins::Fault{standins::Fault::Kind::Refuse, 0, -1};
  Boot();
  ASSERT_TRUE(FormOpen());
}

TEST_F(RealNameBootTest, RegionNotListedSkipsTheGate) {
  LogCapture log;
  options_.ipRegion = "Hubei";
  Boot();
  ASSERT_TRUE(RunUntil(InMain));
  EXPECT_EQ(AccessCount("/api/open/queryRealName"), 0u);
  EXPECT_FALSE(SDKManager::Instance()->isCheckID());
  EXPECT_TRUE(log.ExpectError("id:connect"));
}

// A new player on the real main scene: the one who passed the real-name check starts with the
// tutorial; where the check does not apply, the tutorial is over before it began.
TEST_F(RealNameBootTest, AVerifiedNewPlayerStartsWithTheTutorial) {
  LogCapture log;
  SceneLoader::Register(SceneLoader::MAIN, [](eng::Scene& scene) { MainScene::Build(scene); });
  Boot();
  ASSERT_TRUE(FormOpen());
  Submit("张三", IdCard("19900101", "123"));
  ASSERT_TRUE(RunUntil([] { return SceneLoader::Loaded()->name() == SceneLoader::MAIN && Visible("UI/Guide/Step1"); }));
  EXPECT_TRUE(GuideManager::Showing());
  EXPECT_EQ(native_->CountOf("guide"), 1);
  EXPECT_TRUE(DataManager::Instance()->PlayerData()->InGuide);
  log.ExpectError("id:connect");
}

// A new player's first minutes on the real-name form are not time away from a farm: the farm opens
// with no offline income waiting (it would pop up over the tutorial's first screens).
TEST_F(RealNameBootTest, TheMinutesOnTheRealNameFormAreNoOfflineTime) {
  LogCapture log;
  SceneLoader::Register(SceneLoader::MAIN, [](eng::Scene& scene) { MainScene::Build(scene); });
  Boot();
  ASSERT_TRUE(FormOpen());
  eng::Clock::SetNow(eng::Clock::Now() + std::chrono::seconds(70));  // the player reads, then types
  Submit("张三", IdCard("19900101", "123"));
  ASSERT_TRUE(RunUntil([] { return SceneLoader::Loaded()->name() == SceneLoader::MAIN && MainPage::Instance(); }));
  EXPECT_EQ(DataManager::Instance()->PlayerData()->OfflineTime, 0);
  log.ExpectError("id:connect");
}

TEST_F(BootTest, ANewPlayerWithoutTheRealNameCheckHasNoTutorial) {
  LogCapture log;
  SceneLoader::Register(SceneLoader::MAIN, [](eng::Scene& scene) { MainScene::Build(scene); });
  Boot();
  ASSERT_TRUE(RunUntil([] { return SceneLoader::Loaded()->name() == SceneLoader::MAIN && MainPage::Instance(); }));
  RunUntil([] { return false; }, 10);  // the page and the guide start
  EXPECT_FALSE(GuideManager::Showing());
  EXPECT_FALSE(Visible("UI/Guide"));
  EXPECT_EQ(native_->CountOf("guide"), 0);
  EXPECT_FALSE(DataManager::Instance()->PlayerData()->InGuide);
  log.ExpectError("id:connect");
}

// Two starts of the game on one device with the real main scene: the first one's risk check reports a
// new player, the main page then marks the player as known, and the second start reports a returning
// one. Each time the service refuses the other check type, so a wrong one ends the game.
TEST_F(BootTest, TheSecondStartOfAPlayerIsRiskCheckedAsReturning) {
  LogCapture log;
  TempDir device;
  eng::InstallSettings(std::make_unique<eng::SettingsStore>(device.File("settings.db")));
  SceneLoader::Register(SceneLoader::MAIN, [](eng::Scene& scene) { MainScene::Build(scene); });
  const auto inMainPage = [] {
    return SceneLoader::Loaded() && SceneLoader::Loaded()->name() == SceneLoader::MAIN && MainPage::Instance();
  };
  struct Start {
    const char* sent;
    const char* refused;
  };
  std::string guid;
  for (const Start& s : {Start{"1", "2"}, Start{"2", "1"}}) {
    SCOPED_TRACE(s.sent);
    if (services_) services_->Stop();
    services_.reset();
    options_.riskRefuse = {{"check_type", s.refused}};
    const size_t risks = AccessCount("POST /api/open/riskControl 200");
    Restart();
    ASSERT_TRUE(RunUntil([&] { return inMainPage() || native_->quitRequested(); }));
    EXPECT_FALSE(native_->quitRequested());
    EXPECT_FALSE(log.HasContaining("riskErr"));
    ASSERT_TRUE(inMainPage());
    RunUntil([] { return false; }, 10);  // the page starts
    EXPECT_FALSE(DataManager::Instance()->PlayerData()->IsNewPlayer);
    if (guid.empty()) guid = Guid();
    EXPECT_EQ(Guid(), guid);  // the same player both times
    EXPECT_EQ(AccessCount("POST /api/open/riskControl 200"), risks + 1);
    EXPECT_EQ(native_->CountOf("gameEntrance"), 1);
    log.ExpectError("id:connect");
  }
}

}  // namespace
