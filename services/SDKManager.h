#pragma once
// The bridge to the native platform SDK: every call goes to the native side by its native method
// name through eng::Native, and the native side's answers come back as named messages (one string
// argument) that the engine delivers between frames; the bridge registers itself as their receiver
// when it is created. Each asynchronous request kind keeps at most one pending callback: a new
// request replaces it, and the slot is emptied once the callback has been delivered.
//
// It also owns the ad cool-down check and the bookkeeping after every completed rewarded video
// (ad coins and counters, the "addadcount" report, the cool-down restart), and the audit flag.
#include <cstdint>
#include <functional>
#include <string>

#include "foundation/JsonRecord.h"
#include "foundation/SingletonBehaviour.h"

// Purpose of a rewarded video; the value is passed to the native side.
enum class AdType : int32_t {
  Normal = 0,
  DoubleMoney = 1,
  Roulette = 2,
  Seven = 3,
  WithDraw = 4,
  DoubleCharge = 5,
  Publicity = 6,
  ADMoney = 7,
  ADWithDrawVideoTL = 8,
  ADWithDrawVideoHB = 9,
  ADReward = 10,
  Sign = 11,
};

// Kind of video reported to the game server.
enum class SyncAdType : int32_t { Normal = 1, DailyBenifit = 2 };

// The impression record of a completed rewarded video, sent back to the game server as it came.
struct AAdInfo {
  int32_t a_networkFirmId = 0;
  std::string a_adSourceId;
  int32_t a_adSourceIndex = 0;
  std::string a_ecpm;
  int32_t a_headerBiddingAdSource = 0;
  std::string a_showId;
  int32_t a_publisherRevenue = 0;
  std::string a_currency;
  int32_t a_country = 0;
  std::string a_placementId;
  int32_t a_adFormat = 0;
  std::string a_ecpmPrecision;
  int32_t a_adNetworkType = 0;
  std::string a_networkPlacementId;
  int32_t a_ecpmLevel = 0;
  std::string a_segmentId;
  int32_t a_scenarioId = 0;
  std::string a_scenarioRewardName;
  int32_t a_scenarioRewardNumber = 0;
  std::string a_subChannel;
  int32_t a_channel = 0;
  std::string a_customRule;
};
JSON_RECORD(AAdInfo, a_networkFirmId, a_adSourceId, a_adSourceIndex, a_ecpm, a_headerBiddingAdSource, a_showId,
            a_publisherRevenue, a_currency, a_country, a_placementId, a_adFormat, a_ecpmPrecision, a_adNetworkType,
            a_networkPlacementId, a_ecpmLevel, a_segmentId, a_scenarioId, a_scenarioRewardName, a_scenarioRewardNumber,
            a_subChannel, a_channel, a_customRule)

// Body of the game-server message "addadcount".
struct AddAdCountReq {
  int32_t adType = 0;  // a SyncAdType value
  AAdInfo aAdInfo;
};
JSON_RECORD(AddAdCountReq, adType, aAdInfo)

// Called when a rewarded video completed.
using RewardVideoCallback = std::function<void()>;
// Called when a full-screen ad has finished; skip is true when the player skipped it.
using FullScreenCallback = std::function<void(bool skip)>;

class SDKManager : public SingletonBehaviour<SDKManager> {
 public:
  // Registers as the receiver of the native messages.
  void Awake() override;
  void OnDestroy() override;
  // The game leaves audit mode with its bridge (AuditMode reads false again).
  ~SDKManager() override;

  // ---- audit mode --------------------------------------------------------------------------------
  bool InAudit() const { return _inAudit; }
  // Only sets the flag, and AuditMode's copy while this is the bridge (the boot sequence's own setter
  // also stores it and reloads the tables).
  void SetInAudit(bool inAudit);
  // Audit decision at the start: the stored "InAudit_MOXA" when there is one, otherwise on while the
  // native audit date ("yyyy-MM-dd", its midnight) is still ahead. An unreadable date changes nothing.
  void CheckAuditTime();
  // Copied from the boot sequence's real-name flag when the game is entered.
  bool isCheckID() const { return _isCheckID; }
  void setIsCheckID(bool value) { _isCheckID = value; }

  // ---- synchronous questions -------------------------------------------------------------------
  int32_t GetAppID();
  int32_t GetSubAppID();
  std::string GetSubPackID();
  int32_t GetChannelID();
  int32_t GetAnalyticChannel();
  std::string GetDeviceID();
  std::string GetPackageName();
  std::string GetGameId();
  // The build's version number as the platform reports it.
  int32_t GetVersion();
  std::string GetVersionURL();
  std::string GetAuditTime();
  bool BeCheckUpdate();
  bool BeCheckAudit();
  bool isWAppInstalled();
  // "getAs" answered in Base64 of the network cipher; returned decrypted ("" when it does not decrypt).
  std::string GetAs();
  // The network key (no native call).
  static std::string GetCryptionKey();

  // ---- reports -----------------------------------------------------------------------------------
  void ClickLogin();
  // A new player record was created with this GUID.
  void SDKRegister(const std::string& playerId);
  void SDKLogin(const std::string& playerId);
  void GameEntrance();
  void Guide(int32_t step);
  void LevelUp(int32_t level);
  // Red-packet money earned (in the record's money unit; only non-negative amounts are reported).
  void GetRedPocket(float amount);
  // A button of a screen, list item or the main page was clicked (window and button object names).
  void UIEvent(const std::string& window, const std::string& button);
  void GameQuit();
  // Opens an address with the system (browser or store); true when the opening was started. The
  // address is not checked here. "openURL" is a call of the desktop stand-in, not of the phone SDK.
  bool OpenURL(const std::string& url);

  // ---- ads -------------------------------------------------------------------------------------
  // Refused with the "adcdtiming" tip while the save store's ad cool-down runs; otherwise masks the
  // screen, keeps the callback and asks the native side. The callback runs once the video completed
  // and was counted, reported and the cool-down restarted.
  void PlayVideoAd(AdType adType, RewardVideoCallback callback);
  void PlayVideoCallBack(const std::string& data);
  // Keeps the callback (it may be empty) until the native side answers with PlayFullScreenCallBack.
  void PlayFullScreenAd(FullScreenCallback callback = {});
  void PlayFullScreenCallBack(const std::string& msg);
  // A screen with a feed-ad slot opens: before runs at once, then the native side is asked for the
  // ad, and after runs once "FeedAdDelaySeconds" (default 2.5) of game time later, whether or not an
  // ad was shown. Screens hide their close button in before and show it again in after.
  void PlayFeedAd(std::function<void()> before = {}, std::function<void()> after = {});
  // Closes the feed ad when one was asked for; otherwise nothing (one native close per feed ad).
  void CloseFeedAd();
  bool ShowingFeedAd() const { return _showingFeedAd; }
  void PlayBannerAd();
  void CloseBannerAd();
  void PlayInteractionAd();
  void ShowRecommendationList();

  // ---- WeChat and withdrawal ------------------------------------------------------------------
  void WLogin(std::function<void(const std::string&)> handler);
  void WLoginCallBack(const std::string& code);
  void GetDrawToken();
  // Hides the mask; the token (empty when the platform has none) goes to the withdrawal flow's handler.
  void GetDrawTokenBack(const std::string& data);
  using DrawTokenHandler = std::function<void(const std::string& token)>;
  void SetDrawTokenHandler(DrawTokenHandler handler) { _drawTokenHandler = std::move(handler); }

  // Dispatches one native message by its operation name (unknown names are logged and dropped).
  void OnNativeMessage(const std::string& method, const std::string& arg);

  AdType adType() const { return _adType; }
  bool HasPendingVideo() const { return static_cast<bool>(_rewardVideoCallback); }

  // The float argument as the native side receives it: the shortest text that reads back exactly.
  static std::string FloatArg(float value);

 private:
  bool _inAudit = false;
  bool _isCheckID = false;
  AdType _adType = AdType::Normal;
  RewardVideoCallback _rewardVideoCallback;
  FullScreenCallback _fullScreenCallback;
  std::function<void(const std::string&)> _wloginCallback;
  DrawTokenHandler _drawTokenHandler;
  bool _showingFeedAd = false;
};
