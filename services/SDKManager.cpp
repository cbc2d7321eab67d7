/*
 * Carries calls from the game to the native platform and routes its named text answers back to the
 * callbacks waiting for them. A request fills a callback slot and then calls the native method;
 * the answer comes later through OnNativeMessage, which picks the handler by name. Video,
 * full-screen and login answers empty their slot before running the callback, while the draw-token
 * handler stays registered. Awake has to run before answers can arrive. A finished video is also
 * counted, reported and followed by a new cool-down.
 */
#include "services/SDKManager.h"

#include <charconv>
#include <cmath>
#include <exception>

#include "data/DataManager.h"
#include "data/PlayerData.h"
#include "engine/io/Clock.h"
#include "common/Deploy.h"
#include "common/Log.h"
#include "engine/io/Native.h"
#include "engine/io/SettingsStore.h"
#include "foundation/AuditMode.h"
#include "foundation/Config.h"
#include "foundation/Cryption.h"
#include "foundation/Tips.h"
#include "foundation/Utils.h"
#include "services/NetWork.h"
#include "ui/Mask.h"

namespace {

eng::Native& native() { return eng::Native::Current(); }

// The mask belongs to the main scene's shell: a scene without one (the start scene) shows none.
void ShowMask(bool show) {
  if (!Mask::Running()) return;
  show ? Mask::Instance()->ShowMask() : Mask::Instance()->HideMask();
}

}  // namespace

std::string SDKManager::FloatArg(float value) {
  char buf[32];
  // to_chars ignores the locale, so 0.1f gives "0.1" and not "0,1". It writes no terminating zero,
  // so the string is cut at res.ptr; 32 bytes hold any float in this form.
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

void SDKManager::Awake() {
  if (!Running() || Instance() != this) return;  // a duplicate never takes the messages
  native().SetReceiver([this](const std::string& method, const std::string& arg) { OnNativeMessage(method, arg); });
}

// The receiver set in Awake captures this object, so it must be detached before the object goes. A
// duplicate skips this, or its removal would cut off the registered bridge's messages.
void SDKManager::OnDestroy() {
  if (Running() && Instance() == this) native().SetReceiver(nullptr);
}

// Destroying any bridge empties the instance slot, so none answers for audit mode any more.
SDKManager::~SDKManager() { AuditMode::Set(false); }

void SDKManager::OnNativeMessage(const std::string& method, const std::string& arg) {
  if (method == "PlayVideoCallBack") {
    PlayVideoCallBack(arg);
  } else if (method == "PlayFullScreenCallBack") {
    PlayFullScreenCallBack(arg);
  } else if (method == "WLoginCallBack") {
    WLoginCallBack(arg);
  } else if (method == "GetDrawTokenBack") {
    GetDrawTokenBack(arg);
  } else {
    eng::Log::Error("unknown native message: " + method);
  }
}

// ---- audit mode ----------------------------------------------------------------------------------

void SDKManager::SetInAudit(bool inAudit) {
  _inAudit = inAudit;
  if (Running() && Instance() == this) AuditMode::Set(inAudit);
}

void SDKManager::CheckAuditTime() {
  // A stored value wins in both directions: 1 turns audit on, anything else turns it off, and the
  // native date is then not asked.
  if (eng::Settings().HasKey(DataManager::InAuditKey)) {
    SetInAudit(eng::Settings().GetInt(DataManager::InAuditKey) == 1);
    return;
  }
  const std::string text = GetAuditTime();
  const std::optional<int64_t> date = eng::Clock::ParseDate(text);
  if (!date) {
    eng::Log::Error("audit date is not yyyy-MM-dd: " + text);
    return;
  }
  // The comparison is strict: audit is switched on through the day before the date, but not from
  // its local midnight on. A past date leaves the flag as it was instead of clearing it.
  if (*date > eng::Clock::NowLocalTicks()) SetInAudit(true);
}

// ---- synchronous questions -------------------------------------------------------------------------

int32_t SDKManager::GetAppID() { return native().CallInt("getAppID"); }
int32_t SDKManager::GetSubAppID() { return native().CallInt("getSubAppID"); }
std::string SDKManager::GetSubPackID() { return native().CallString("getSubPackID"); }
int32_t SDKManager::GetChannelID() { return native().CallInt("getChannelId"); }
int32_t SDKManager::GetAnalyticChannel() { return native().CallInt("getAnalyticChannelId"); }
std::string SDKManager::GetDeviceID() { return native().CallString("getDeviceUDID"); }
std::string SDKManager::GetPackageName() { return native().CallString("getPackageName"); }
std::string SDKManager::GetGameId() { return native().CallString("getGameId"); }
int32_t SDKManager::GetVersion() { return native().CallInt("getVersion"); }
std::string SDKManager::GetVersionURL() { return native().CallString("getVersionURL"); }
std::string SDKManager::GetAuditTime() { return native().CallString("auditTime"); }
bool SDKManager::BeCheckUpdate() { return native().CallBool("checkUpdate"); }
bool SDKManager::BeCheckAudit() { return native().CallBool("checkAudit"); }
bool SDKManager::isWAppInstalled() { return native().CallBool("isWAppInstalled"); }

std::string SDKManager::GetCryptionKey() { return eng::Deploy::NetworkKey(); }

std::string SDKManager::GetAs() {
  const std::string text = native().CallString("getAs");
  try {
    return Cryption(GetCryptionKey()).ConductDecrypt(text);
  } catch (const std::exception& e) {
    eng::Log::Error(std::string("getAs answer does not decrypt: ") + e.what());
    return {};
  }
}

// ---- reports -------------------------------------------------------------------------------------

void SDKManager::ClickLogin() { native().CallInt("clickLogin"); }
void SDKManager::SDKRegister(const std::string& playerId) { native().CallInt("SDKRegister", {playerId}); }
void SDKManager::SDKLogin(const std::string& playerId) { native().CallInt("SDKLogin", {playerId}); }
void SDKManager::GameEntrance() { native().CallInt("gameEntrance"); }
void SDKManager::Guide(int32_t step) { native().CallInt("guide", {std::to_string(step)}); }
void SDKManager::LevelUp(int32_t level) { native().CallInt("levelUp", {std::to_string(level)}); }
void SDKManager::GetRedPocket(float amount) { native().CallInt("getRedPocket", {FloatArg(amount)}); }
void SDKManager::UIEvent(const std::string& window, const std::string& button) {
  native().CallInt("uiEvent", {window, button});
}
void SDKManager::GameQuit() { native().CallInt("exit"); }
bool SDKManager::OpenURL(const std::string& url) { return native().CallBool("openURL", {url}); }

// ---- rewarded video ------------------------------------------------------------------------------

void SDKManager::PlayVideoAd(AdType adType, RewardVideoCallback callback) {
  const float cd = DataManager::Instance()->ADCDTimes();
  if (cd > 0.0f) {
    // Rounded up so the tip does not show 0 while the wait still runs: 4.2 shows 5 and 0.3 shows
    // 1. The callback is dropped on this path.
    Tips::ShowByKey("adcdtiming", std::max(std::ceil(cd), 1.0f));
    return;
  }
  ShowMask(true);
  // Both are set before the native call because PlayVideoCallBack reads them: the type chooses the
  // report kind, the callback gives the reward. A request made while another is pending replaces
  // both.
  _adType = adType;
  _rewardVideoCallback = std::move(callback);
  native().CallInt("playVideoAd", {std::to_string(static_cast<int32_t>(adType))});
}

void SDKManager::PlayVideoCallBack(const std::string& data) {
  // An empty answer means the video did not complete: the callback is dropped unrun, nothing is
  // counted or reported, and the cool-down is not restarted.
  if (data.empty()) {
    eng::Log::Info("reward video fail");
    ShowMask(false);
    Tips::ShowByKey("rewardadfail");
    _rewardVideoCallback = nullptr;
    return;
  }
  eng::Log::Info("reward video success");
  ShowMask(false);
  AAdInfo info;
  try {
    info = nlohmann::json::parse(data).get<AAdInfo>();
  } catch (const std::exception& e) {
    // The video was watched: it still counts and rewards; the report carries an empty record.
    eng::Log::Error(std::string("reward video record unreadable: ") + e.what());
  }
  DataManager* dm = DataManager::Instance();
  SyncAdType sync = SyncAdType::Normal;
  // The two withdrawal types are reported as DailyBenifit (2) and leave the player's ad count
  // alone. Any other type is reported as Normal (1) and adds to the count when a player is loaded.
  if (_adType == AdType::ADWithDrawVideoTL || _adType == AdType::ADWithDrawVideoHB) {
    sync = SyncAdType::DailyBenifit;
  } else if (PlayerData* player = PlayerData::Current()) {
    player->AddAdCount();
  }
  if (NetWork::Running()) {  // a session without the game server (offline test worlds) reports nothing
    NetWork* net = NetWork::Instance();
    const nlohmann::ordered_json body = AddAdCountReq{static_cast<int32_t>(sync), info};
    net->Send("addadcount", body.dump(), nullptr, nullptr);
  }
  // Restarted before the callback runs, so a callback that asks for another video meets the new
  // cool-down.
  if (PlayerData::Current()) dm->ResetADCDTime();
  if (_rewardVideoCallback) {
    // Moved out and cleared first, so HasPendingVideo reads false during the callback and a
    // request made inside it keeps its slot. The explicit nullptr is needed because a moved-from
    // std::function is left in an unspecified state.
    RewardVideoCallback callback = std::move(_rewardVideoCallback);
    _rewardVideoCallback = nullptr;
    callback();
  }
}

// ---- other ads -----------------------------------------------------------------------------------

void SDKManager::PlayFullScreenAd(FullScreenCallback callback) {
  _fullScreenCallback = std::move(callback);
  native().CallInt("playFullScreen");
}

void SDKManager::PlayFullScreenCallBack(const std::string& msg) {
  eng::Log::Info("full screen callback");
  if (!_fullScreenCallback) return;
  // Emptied before the call so that a callback asking for the next ad keeps its new slot.
  FullScreenCallback callback = std::move(_fullScreenCallback);
  _fullScreenCallback = nullptr;
  // Only the exact text "true" counts as skipped; "True", "1" or an empty answer gives false.
  callback(msg == "true");
}

void SDKManager::PlayFeedAd(std::function<void()> before, std::function<void()> after) {
  _showingFeedAd = true;
  if (before) before();
  native().CallInt("showFeedAd");
  if (!after) return;
  const float delay = Config::Get<float>("FeedAdDelaySeconds", 2.5f);
  // CloseFeedAd does not stop this routine, so after() still runs when the ad is closed early;
  // whatever it captures must live until then.
  StartRoutine(Utils::DelayInvoke(std::move(after), delay), "FeedAdDelay");
}

void SDKManager::CloseFeedAd() {
  if (!_showingFeedAd) return;
  _showingFeedAd = false;
  native().CallInt("closeFeedAd");
}

void SDKManager::PlayBannerAd() { native().CallInt("showBannerAd"); }
void SDKManager::CloseBannerAd() { native().CallInt("closeBannerAd"); }
void SDKManager::PlayInteractionAd() { native().CallInt("showInteractionAd"); }
void SDKManager::ShowRecommendationList() { native().CallInt("showRecommendationList"); }

// ---- WeChat and withdrawal ---------------------------------------------------------------------

void SDKManager::WLogin(std::function<void(const std::string&)> handler) {
  eng::Log::Info("wlogin");
  _wloginCallback = std::move(handler);
  native().CallInt("wLogin");
}

void SDKManager::WLoginCallBack(const std::string& code) {
  // Taken out before the call so the handler may start another WLogin without losing its new slot.
  // A second answer to one request finds the slot empty and is ignored.
  auto handler = std::move(_wloginCallback);
  _wloginCallback = nullptr;
  if (handler) handler(code);
}

// The answer comes as the message GetDrawTokenBack and goes to the handler given to
// SetDrawTokenHandler, which stays in place for later answers.
void SDKManager::GetDrawToken() { native().CallInt("getGuardianToken"); }

void SDKManager::GetDrawTokenBack(const std::string& data) {
  ShowMask(false);
  // An empty token is handed on too: the withdrawal flow must hear that its wait is over.
  if (_drawTokenHandler) _drawTokenHandler(data);
}
