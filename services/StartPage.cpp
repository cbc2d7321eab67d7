/*
 * Runs the start screen as a state machine, from the version check through table update, region,
 * real-name, login and risk checks to the main scene. Update calls HandleState every frame until
 * loading begins; a working step parks the state in Wait and starts its work, and its answer or a
 * tapped message names the next state. A failed table or region request falls through to a later
 * step, while a failed login or unanswered risk check asks the player to retry. AdvanceBar moves
 * the bar towards the target the steps set and loads the scene once it is full.
 */
#include "services/StartPage.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/core/Node.h"
#include "common/Deploy.h"
#include "common/Log.h"
#include "engine/io/PageEvent.h"
#include "engine/io/SettingsStore.h"
#include "engine/io/Url.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "foundation/AES.h"
#include "foundation/AuditMode.h"
#include "foundation/LocalizationManager.h"
#include "foundation/TableJson.h"
#include "foundation/TableManager.h"
#include "services/IdAuthentic.h"
#include "services/IdPage.h"
#include "services/NetWork.h"
#include "services/RiskControl.h"
#include "services/SDKManager.h"
#include "ui/AudioManager.h"
#include "ui/SceneLoader.h"

namespace {}  // namespace

// ---- safe address opening -------------------------------------------------------------------------

bool StartPage::IsSafeUrl(const std::string& url) {
  std::string lower;
  for (char c : url.substr(0, 8)) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  const bool http = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
  if (!http) return false;
  const size_t hostStart = lower.rfind("https://", 0) == 0 ? 8 : 7;
  if (url.size() <= hostStart) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;  // no spaces or controls (or argument tricks)
  return true;
}

bool StartPage::OpenURL(const std::string& url) {
  if (!IsSafeUrl(url)) {
    eng::Log::Error("update address refused (only http and https are opened)");
    return false;
  }
  return SDKManager::Instance()->OpenURL(url);
}

bool StartPage::IPInfo::needCheckID(const std::vector<std::string>* regions) const {
  if (!regions || regions->empty()) return false;
  return std::find(regions->begin(), regions->end(), regionName) != regions->end();
}

// ---- engine hooks ---------------------------------------------------------------------------------

void StartPage::Awake() {
  if (SureTipBtn) SureTipBtn->AddListener([this] { OnClickSureTipBtn(); });
  if (BtnAge) BtnAge->AddListener([this] { OnClickAgeBtn(); });
  if (BtnCloseAge) BtnCloseAge->AddListener([this] { OnClickCloseAgeBtn(); });
}

void StartPage::OnDestroy() {
  // The listeners capture this page, so they must not outlive it.
  if (SureTipBtn) SureTipBtn->RemoveAllListeners();
  if (BtnAge) BtnAge->RemoveAllListeners();
  if (BtnCloseAge) BtnCloseAge->RemoveAllListeners();
}

void StartPage::Start() {
  SDKManager* sdk = SDKManager::Instance();
  sdk->ClickLogin();
  // The audit flag is settled before TableManager::Init, the order SetInAudit keeps too when it
  // loads the tables again.
  if (sdk->BeCheckAudit()) sdk->CheckAuditTime();
  TableManager::Init();
  _progress = 0.0f;
  // HandleState does nothing in this state, so on both message paths below the boot stands still
  // until the player confirms.
  _state = State::Start;
  AudioManager::Instance()->PlayLogin();
  if (!eng::Settings().ok()) {
    // Nothing of this session could be kept: the player hears it before playing, then the game goes
    // on with the settings in memory.
    ShowTipsText(LocalizationManager::LookupFormat("save_unavailable", eng::Settings().path()), [this] {
      HideTips();
      OnClickStartBtn();
    });
    return;
  }
  if (const std::string& copy = eng::Settings().damagedCopy();
      !copy.empty() && !eng::Settings().HasKey(DataManager::PlayerKey)) {
    // The store was damaged and its rebuild holds no player: a new one starts, but not before the
    // player has read that the old progress is kept, and where, for support to recover.
    ShowTipsText(LocalizationManager::LookupFormat("save_damaged", copy), [this] {
      HideTips();
      OnClickStartBtn();
    });
    return;
  }
  OnClickStartBtn();
}

void StartPage::OnClickStartBtn() {
  SDKManager* sdk = SDKManager::Instance();
  if (sdk->BeCheckUpdate()) {
    // _version is filled in OnVersion when the document is newer, so a repeated start goes back to
    // that update instead of asking again. Without update checks, the version and region steps are
    // both skipped.
    if (!_version) {
      GoTo(State::CheckVersion);
    } else {
      RefreshUpdateState();
    }
    return;
  }
  GoTo(_needCheckID ? State::CheckID : State::Connect);
}

void StartPage::RefreshUpdateState() {
  if (!_version) return;
  if (_version->UpdateType == static_cast<int32_t>(EUpdateType::Config)) GoTo(State::UpdateTbl);
  if (_version->UpdateType == static_cast<int32_t>(EUpdateType::Package)) GoTo(State::UpdatePackage);
}

void StartPage::Update(float) {
  if (_loaded) return;
  HandleState();
  AdvanceBar();
}

// Wait is set before a step starts, so the step runs once and not on every frame. The order
// matters: CheckIP in audit mode names Connect at once, and setting Wait afterwards would
// overwrite that and stall the boot.
void StartPage::HandleState() {
  switch (_state) {
    case State::Start:
    case State::Wait:
      return;
    case State::CheckVersion:
      // This is the bar's target, not its position: a retry sets it back to 0.3, but AdvanceBar
      // only adds, so the bar does not run backwards.
      _progress = 0.3f;
      GoTo(State::Wait);
      CheckVersion();
      return;
    case State::UpdateTbl:
      _progress = 0.6f;
      GoTo(State::Wait);
      UpdateTbl();
      return;
    case State::UpdatePackage:
      GoTo(State::Wait);
      UpdatePackage();
      return;
    case State::CheckIP:
      _progress = 0.7f;
      GoTo(State::Wait);
      CheckIP();
      return;
    case State::CheckID:
      GoTo(State::Wait);
      CheckID();
      return;
    case State::Connect:
      _progress = 0.8f;
      GoTo(State::Wait);
      Connect();
      return;
    case State::RiskControl:
      _progress = 0.9f;
      GoTo(State::Wait);
      Risk();
      return;
    case State::EnterGame:
      _progress = 1.0f;
      GoTo(State::Wait);
      // No further state is named: the page stays in Wait while the bar fills, and AdvanceBar ends
      // it.
      SDKManager::Instance()->setIsCheckID(_needCheckID);
      return;
  }
}

void StartPage::AdvanceBar() {
  if (_currentPro >= 1.0f) {
    _loaded = true;
    SceneLoader::Instance()->Load();
    return;
  }
  if (_currentPro < _progress) {
    // The step is per frame, not per second, so a full bar takes about 100 frames however fast the
    // answers come. Before EnterGame the highest target is 0.9, which a step overshoots by less
    // than 0.01, so the scene cannot load early.
    _currentPro += 0.01f;
    if (ProgressSlider) ProgressSlider->node().size = {kBarWidth * _currentPro, kBarHeight};
  }
}

// ---- message panel, age notice, form ------------------------------------------------------------

void StartPage::ShowTips(const std::string& key, std::function<void()> action) {
  ShowTipsText(LocalizationManager::Lookup(key), std::move(action));
  eng::PageEvent("tips", key);
}

void StartPage::ShowTipsText(const std::string& text, std::function<void()> action) {
  if (Tips) Tips->text = text;
  _tipsSureAction = std::move(action);
  if (TipsObj) TipsObj->SetActive(true);
}

// The stored action is kept. Actions that go on with the boot call this first, since the step they
// start may open the panel again and a later hide would close that new message.
void StartPage::HideTips() {
  if (TipsObj) TipsObj->SetActive(false);
}

// The panel does not close by itself: retry actions hide it, while the quit and package messages
// stay up and can be tapped again.
void StartPage::OnClickSureTipBtn() {
  if (!_tipsSureAction) return;
  std::function<void()> action = _tipsSureAction;  // the action may set the next one
  action();
}

void StartPage::OnClickAgeBtn() {
  if (AgeObj) AgeObj->SetActive(true);
}

void StartPage::OnClickCloseAgeBtn() {
  if (AgeObj) AgeObj->SetActive(false);
}

void StartPage::OpenIdPanel() {
  if (!idPanel) {
    eng::Log::Error("the real-name form is missing");
    return;
  }
  idPanel->node().SetActive(true);
  idPanel->onOpen(this);
}

void StartPage::ReopenIdPanel() {
  if (!idPanel) {
    eng::Log::Error("the real-name form is missing");
    return;
  }
  idPanel->Reopen();
}

void StartPage::HideIdPanel() {
  if (idPanel) idPanel->node().SetActive(false);
}

void StartPage::Quit() { SDKManager::Instance()->GameQuit(); }

// ---- version check and table update --------------------------------------------------------------

StartPage::VersionJson StartPage::ReadVersion(const std::string& text) {
  return nlohmann::json::parse(text).get<VersionJson>();
}

TableJson StartPage::ReadTablePackage(const std::string& text) {
  return nlohmann::json::parse(AES::Decrypt(text)).get<TableJson>();
}

void StartPage::CheckVersion() {
  eng::Log::Info("检查Version");
  // Kept because OnVersion resolves a relative UpdateURL against it.
  _versionUrl = SDKManager::Instance()->GetVersionURL();
  StartRoutine(NetWork::Request(
                   _versionUrl, [this](const std::string& text) { OnVersion(text); }, [this] { OnVersionFailed(); }),
               "CheckVersion");
}

void StartPage::OnVersionFailed() {
  // The game goes on with the tables it has, but the real-name and risk requests need the service
  // secret: the last good one stands in; without any, a signed request would only be refused, so the
  // player is asked to retry instead.
  IdAuthentic* id = IdAuthentic::Instance();
  if (!id->LoadAppSecret()) {
    RetryVersion();
    return;
  }
  eng::Log::Info("更新失败，直接进入游戏");
  GoTo(State::CheckIP);
}

void StartPage::RetryVersion() {
  ShowTips("connect_fail", [this] {
    HideTips();
    GoTo(State::CheckVersion);
  });
}

void StartPage::OnVersion(const std::string& text) {
  VersionJson doc;
  try {
    doc = ReadVersion(text);
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("version document unreadable: ") + e.what());
    OnVersionFailed();
    return;
  }
  // A secret that does not decrypt makes the document as good as none, unless a stored one stands in.
  if (IdAuthentic* id = IdAuthentic::Instance(); !id->setAppSecret(doc.AppSecret) && !id->LoadAppSecret()) {
    RetryVersion();
    return;
  }
  const int32_t stored = DataManager::Instance()->Version();
  _needCheckID = doc.CheckIds == 1;
  _regionNames = doc.regionNames;
  eng::Log::Info(std::string("needCheckID:") + (_needCheckID ? "True" : "False"));
  // Only a higher number updates: stored 5 with document 6 does, while 6 with 6 or 7 with 6 goes
  // straight to the region check.
  if (stored < doc.Version) {
    // A package served beside the version document may be named relative to it (a page and its
    // services on one origin).
    doc.UpdateURL = eng::ResolveUrl(_versionUrl, doc.UpdateURL);
    // Stored after the address is resolved, because UpdateTbl and UpdatePackage read it from here.
    _version = doc;
    if (doc.UpdateType == static_cast<int32_t>(EUpdateType::Config)) {
      GoTo(State::UpdateTbl);
    } else if (doc.UpdateType == static_cast<int32_t>(EUpdateType::Package)) {
      GoTo(State::UpdatePackage);
    } else {
      // An update of a kind this build does not know: go on with the tables it has rather than
      // waiting for ever.
      eng::Log::Error("unknown update type " + std::to_string(doc.UpdateType));
      eng::Log::Info("更新失败，直接进入游戏");
      GoTo(State::CheckIP);
    }
  } else {
    eng::Log::Info("最新版本，进入游戏");
    GoTo(State::CheckIP);
  }
  // Runs after the next state is named but before a later Update starts it, so CheckIP already
  // sees the new audit value. The failure paths return earlier and keep the value decided at the
  // start.
  SetInAudit(doc.Audit == 1);
}

void StartPage::UpdateTbl() {
  const std::string url = _version ? _version->UpdateURL : std::string();
  eng::Log::Info("版本低，开始更新:" + url);
  StartRoutine(NetWork::Request(
                   url, [this](const std::string& text) { OnTables(text); },
                   [this] {
                     eng::Log::Info("更新失败，直接进入游戏");
                     GoTo(State::CheckIP);
                   }),
               "UpdateTbl");
}

void StartPage::OnTables(const std::string& text) {
  TableJson package;
  try {
    package = ReadTablePackage(text);
  } catch (const std::exception& e) {
    // Nothing was applied: the tables in use stay as they are.
    eng::Log::Error(std::string("table package unreadable: ") + e.what());
    eng::Log::Info("更新失败，直接进入游戏");
    GoTo(State::CheckIP);
    return;
  }
  if (!TableManager::ApplyTableJson(package)) {
    eng::Log::Info("更新失败，直接进入游戏");
    GoTo(State::CheckIP);
    return;
  }
  // Written only once the tables are applied: if version 6 fails over a stored 5, the 5 stays and
  // the next start tries again.
  if (_version) DataManager::Instance()->SetVersion(_version->Version);
  eng::Log::Info("更新完成，进入游戏");
  GoTo(State::CheckIP);
}

void StartPage::UpdatePackage() {
  const std::string url = _version ? _version->UpdateURL : std::string();
  // The action neither hides the panel nor names a state, so the boot goes no further; another tap
  // opens the address again.
  ShowTips("start_updatepackage", [url] { OpenURL(url); });
}

void StartPage::SetInAudit(bool inAudit) {
  // Once stored, the value outranks the native audit date at the next start, since CheckAuditTime
  // looks for this key first. The flag is also set before the tables and texts are loaded again.
  eng::Settings().SetInt(DataManager::InAuditKey, inAudit ? 1 : 0);
  SDKManager::Instance()->SetInAudit(inAudit);
  TableManager::Init();
  LocalizationManager* loc = LocalizationManager::Instance();
  if (inAudit) {
    loc->SwitchAudit();
  } else {
    loc->Init();
  }
}

// ---- region ------------------------------------------------------------------------------------

void StartPage::CheckIP() {
  if (AuditMode::On()) {
    GoTo(State::Connect);
    return;
  }
  // Without a usable answer the version document's decision stands, so the real-name check may be
  // asked for with no region known.
  StartRoutine(NetWork::Request(
                   eng::Deploy::String("IpLookupUrl"), [this](const std::string& text) { OnIP(text); },
                   [this] { GoTo(_needCheckID ? State::CheckID : State::Connect); }),
               "CheckIP");
}

void StartPage::OnIP(const std::string& text) {
  eng::Log::Info(text);
  IPInfo info;
  try {
    info = nlohmann::json::parse(text).get<IPInfo>();
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("region answer unreadable: ") + e.what());
    GoTo(_needCheckID ? State::CheckID : State::Connect);
    return;
  }
  if (!info.IsInChina()) {
    eng::Log::Info("IP Not In China");
    SetInAudit(true);
    _needCheckID = false;
    GoTo(State::Connect);
  } else if (_needCheckID) {
    // The region can lift the check but not add it: with CheckIds 1, a listed region still goes to
    // CheckID, while an unlisted one or an empty list goes to Connect.
    _needCheckID = info.needCheckID(&_regionNames);
    GoTo(_needCheckID ? State::CheckID : State::Connect);
  } else {
    GoTo(State::Connect);
  }
}

// ---- real-name gate -----------------------------------------------------------------------------

void StartPage::LoadPlayer(std::function<void()> then) {
  DataManager* dm = DataManager::Instance();
  // Both CheckID and Connect come through here, because Connect is reached directly when no
  // real-name check is due, and the login needs the player's GUID.
  dm->Init();
  if (dm->lostRecordBackup().empty()) {
    then();
    return;
  }
  // The stored progress could not be read and a new player starts: the player hears it, and where
  // the old record is kept for support, before anything goes on.
  ShowTipsText(LocalizationManager::LookupFormat("save_unreadable", dm->lostRecordBackup()), [this, then] {
    HideTips();
    then();
  });
}

void StartPage::CheckID() {
  LoadPlayer([this] { AskID(); });
}

void StartPage::AskID() {
  IdAuthentic* id = IdAuthentic::Instance();
  id->LoadIDInfo();
  // A stored record can settle the matter without a request: age 17 ends the game, and age 18 with
  // a status other than 2 connects. Status 2 is queried again, and a failed query then still
  // connects, whereas without a stored record it opens the form.
  if (id->idInfo) {
    if (id->idInfo->age < 18) {
      ShowTips("IdAuthentic_age", [this] { Quit(); });
      return;
    }
    if (id->idInfo->status != 2) {
      GoTo(State::Connect);
      return;
    }
    id->sendQuery([this](const IDInfo& answer) { checkIDs(answer, false); }, [this](int32_t) { GoTo(State::Connect); });
    return;
  }
  id->sendQuery([this](const IDInfo& answer) { checkIDs(answer, false); }, [this](int32_t) { OpenIdPanel(); });
}

void StartPage::sendCheckID(const std::string& checkName, const std::string& checkId) {
  IdAuthentic* id = IdAuthentic::Instance();
  id->sendCheckID(
      checkName, checkId, [this](const IDInfo& answer) { checkIDs(answer, true); },
      [this](int32_t code) {
        eng::Log::Info("errorCode:" + std::to_string(code));
        showCheckFail();
      });
}

// isQuery is true for the answer to a submitted form and false for the answers AskID gets. With no
// result or status 0, the first counts as a failed attempt and the second opens the form. Any
// other status is stored and the age decides: 18 connects, 17 gets the message and quits.
void StartPage::checkIDs(const std::optional<IDInfo>& msg, bool isQuery) {
  if (!msg || msg->status == 0) {
    if (isQuery) {
      showCheckFail();
    } else {
      OpenIdPanel();
    }
    return;
  }
  IdAuthentic::Instance()->setIDInfo(*msg);
  HideIdPanel();
  if (msg->age >= 18) {
    GoTo(State::Connect);
  } else {
    ShowTips("IdAuthentic_age", [this] { Quit(); });
  }
}

void StartPage::showCheckFail() {
  ++_checkIDCount;
  HideIdPanel();
  // The first and second failures lead back to the form; the third leaves only quitting. Error
  // codes from sendCheckID count as attempts too.
  if (_checkIDCount < 3) {
    ShowTips("IdAuthentic_fail", [this] {
      HideTips();
      ReopenIdPanel();
    });
  } else {
    ShowTips("IdAuthentic_failMax", [this] { Quit(); });
  }
}

// ---- game server and risk -------------------------------------------------------------------------

std::string StartPage::PlayerGuid() const {
  const PlayerData* p = PlayerData::Current();
  return p ? p->GUID : std::string();
}

void StartPage::Connect() {
  LoadPlayer([this] { Login(); });
}

void StartPage::Login() {
  NetWork* net = NetWork::Instance();
  if (AuditMode::On()) net->SendAuidt();
  if (_needCheckID && !AuditMode::On()) {
    IdAuthentic::Instance()->sendLoginReport();
  }
  net->Connect(PlayerGuid(), [this](bool success) { connectBack(success); });
}

void StartPage::connectBack(bool success) {
  if (success) {
    GoTo(State::RiskControl);
    return;
  }
  ShowTips("connect_fail", [this] {
    HideTips();
    // Connects directly instead of naming State::Connect, so the player is not loaded again and
    // the audit message and login report are not sent a second time.
    NetWork::Instance()->Connect(PlayerGuid(), [this](bool ok) { connectBack(ok); });
  });
}

void StartPage::Risk() {
  RiskControl::Instance()->sendRiskControl([this](const RiskInfo&) { GoTo(State::EnterGame); },
                                           [this](int32_t code) { RiskFailed(code); });
}

void StartPage::RiskFailed(int32_t code) {
  eng::Log::Error("riskErr:" + std::to_string(code));
  if (code == kRiskUnanswered) {
    // The service could not be reached or did not answer readably: that is no verdict on the
    // player, so the check is asked again, as a failed login is.
    ShowTips("connect_fail", [this] {
      HideTips();
      GoTo(State::RiskControl);
    });
    return;
  }
  // A refusal ends the game, but not before the player has read why.
  ShowTips("risk_refused", [this] { Quit(); });
}
