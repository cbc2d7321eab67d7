#pragma once
// The start scene's controller: a progress bar and a state machine through the platform login, the
// audit decision, the version check (with an optional table update), the region check, the real-name
// gate, the game-server login and the risk check; when the bar is full it loads the main scene.
// Failures that must stop the game show the message panel with one OK button that ends the game
// through the platform SDK; a service that cannot be reached shows it with an OK that asks again.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "foundation/JsonRecord.h"
#include "services/IDInfo.h"

namespace eng {
class Button;
class Image;
class Node;
class Text;
}  // namespace eng
class IdPage;
struct TableJson;

// The start scene's widgets that the boot drives.
struct StartPageWidgets {
  eng::Image* ProgressSlider = nullptr;
  eng::Node* TipsObj = nullptr;
  eng::Text* Tips = nullptr;
  eng::Button* SureTipBtn = nullptr;
  IdPage* idPanel = nullptr;
  eng::Button* BtnAge = nullptr;
  eng::Button* BtnCloseAge = nullptr;
  eng::Node* AgeObj = nullptr;
};

// The version document (StartPage::VersionJson). It is declared outside the class because the class
// holds one in a std::optional: clang judges a nested record with member defaults not default-
// constructible until the enclosing class is complete, and the JSON reader then refuses it.
struct StartPageVersionJson {
  int32_t Version = 0;
  int32_t UpdateType = 0;
  std::string UpdateURL;
  int32_t Audit = 0;
  int32_t CheckIds = 0;
  std::string AppSecret;
  std::vector<std::string> regionNames;
};

class StartPage : public eng::Component, public StartPageWidgets {
 public:
  enum class State : int32_t {
    Start = 0,
    Wait = 1,
    CheckVersion = 2,
    UpdateTbl = 3,
    UpdatePackage = 4,
    CheckIP = 5,
    CheckID = 6,
    Connect = 7,
    RiskControl = 8,
    EnterGame = 9,
  };
  enum class EUpdateType : int32_t { Config = 1, Package = 2 };

  using VersionJson = StartPageVersionJson;

  struct IPInfo {
    std::string status;
    std::string country;
    std::string query;
    std::string regionName;
    bool IsInChina() const { return status == "success" && country == "China"; }
    bool needCheckID(const std::vector<std::string>* regions) const;
  };

  // The widgets the scene built (given at creation, so that the buttons are connected then).
  using Widgets = StartPageWidgets;
  StartPage() = default;
  explicit StartPage(const Widgets& w) : StartPageWidgets(w) {}

  static constexpr float kBarWidth = 587.0f;
  static constexpr float kBarHeight = 24.0f;

  void Awake() override;
  void Start() override;
  void Update(float deltaTime) override;
  void OnDestroy() override;

  void OnClickStartBtn();
  void OnClickSureTipBtn();
  void OnClickAgeBtn();
  void OnClickCloseAgeBtn();
  void RefreshUpdateState();

  void SetProgress(float progress) { _progress = progress; }
  // Stores "InAudit_MOXA", sets the bridge's flag, reloads the tables and the localisation.
  void SetInAudit(bool inAudit);
  // The real-name form's submit.
  void sendCheckID(const std::string& checkName, const std::string& checkId);
  void checkIDs(const std::optional<IDInfo>& msg, bool isQuery = false);
  void showCheckFail();
  void connectBack(bool success);

  // Opens an http or https address with the system, through the platform bridge. Anything else is
  // refused and logged before it reaches the platform.
  static bool OpenURL(const std::string& url);
  static bool IsSafeUrl(const std::string& url);

  // The downloaded version document, and a downloaded table-update package (encrypted with the shared
  // cipher). Both throw when the text is not one.
  static VersionJson ReadVersion(const std::string& text);
  static TableJson ReadTablePackage(const std::string& text);

  // Read by tests and the scene.
  State state() const { return _state; }
  float currentProgress() const { return _currentPro; }
  float progress() const { return _progress; }
  bool needCheckID() const { return _needCheckID; }
  int32_t checkIDCount() const { return _checkIDCount; }
  bool mainLoaded() const { return _loaded; }
  const std::optional<VersionJson>& version() const { return _version; }

 private:
  void HandleState();
  void AdvanceBar();
  void ShowTips(const std::string& key, std::function<void()> action);
  void ShowTipsText(const std::string& text, std::function<void()> action);
  void HideTips();
  void OpenIdPanel();
  void ReopenIdPanel();  // after a failed check: what was typed stays
  void HideIdPanel();
  void Quit();
  void GoTo(State s) { _state = s; }

  void CheckVersion();
  void OnVersion(const std::string& text);
  void OnVersionFailed();
  void RetryVersion();
  void UpdateTbl();
  void OnTables(const std::string& text);
  void UpdatePackage();
  void CheckIP();
  void OnIP(const std::string& text);
  // Loads the player record, then goes on (after a panel when the stored record could not be read).
  void LoadPlayer(std::function<void()> then);
  void CheckID();
  void AskID();
  void Connect();
  void Login();
  void Risk();
  void RiskFailed(int32_t code);
  std::string PlayerGuid() const;

  // The code of a risk check that could not be made (time-out, no or unreadable answer); any other
  // code is the service's refusal.
  static constexpr int32_t kRiskUnanswered = 1001;

  State _state = State::Start;
  std::optional<VersionJson> _version;
  std::string _versionUrl;  // where the version document came from: its UpdateURL may be relative to it
  float _currentPro = 0.0f;
  float _progress = 0.0f;
  std::function<void()> _tipsSureAction;
  bool _needCheckID = false;
  std::vector<std::string> _regionNames;
  int32_t _checkIDCount = 0;
  bool _loaded = false;
};
JSON_RECORD(StartPageVersionJson, Version, UpdateType, UpdateURL, Audit, CheckIds, AppSecret, regionNames)
JSON_RECORD(StartPage::IPInfo, status, country, query, regionName)
