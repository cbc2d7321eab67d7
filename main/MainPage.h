#pragma once
// The heads-up display laid over the farm scene: gold with its star bonus, red-packet money, the
// player level with its experience bar and the double-profit countdown; the doors to every feature
// screen; and the three timed boosts of the main screen: crazy mode (a speed multiplier that animals
// and vehicles read, offered by a popup on a cool-down), the flying red packet that wanders over the
// farms, and the offline-income check at start. It also hosts the pools of floating numbers and flying
// rewards, with the point rewards fly to.
//
// Its own popups are opened by their typed openers; the feature screens through the openers the scene
// hands in (FeatureOpeners).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "farm/FarmHud.h"
#include "farm/FlyNumPool.h"
#include "farm/FlyRewardPool.h"
#include "foundation/SingletonBehaviour.h"
#include "main/FeatureOpeners.h"

// What the scene gives the page. Every reference must be set; the constructor names a missing one.
struct MainPageRefs {
  eng::Button* btnLv = nullptr;  // the level panel; its own image turns grey until the level is ready
  eng::Node* lvIcon = nullptr;   // shown while the level can be raised
  eng::Text* txtLv = nullptr;
  eng::Text* txtExp = nullptr;
  eng::Image* progExp = nullptr;  // the bar's fill, built at its full 518 x 32; it keeps its left end
  eng::Button* btnDouble = nullptr;
  eng::Text* txtDoubleTime = nullptr;
  eng::Button* btnConfig = nullptr;
  eng::Button* btnDraw = nullptr;
  eng::Node* DrawObj = nullptr;
  eng::Text* txtDraw = nullptr;
  eng::Button* btnSign = nullptr;
  eng::Button* btnTask = nullptr;
  eng::Button* btnDaily = nullptr;
  eng::Button* btnSeven = nullptr;
  eng::Button* btnCrazy = nullptr;
  eng::Button* btnRoulette = nullptr;
  eng::Button* btnFlyRed = nullptr;
  // Positions of the flying red packet under the packet's own parent: entry 0 is where it appears,
  // the others are where it wanders (at least two of them).
  std::vector<eng::Node*> flyPoses;
  eng::Text* txtGold = nullptr;
  eng::Text* txtAddPer = nullptr;
  eng::Node* goldObj = nullptr;
  FlyRewardPool::Factory FlyRewardObj;
  eng::Node* FlyEndPoint = nullptr;      // the red-packet wallet: money flies here
  eng::Node* FlyGoldEndPoint = nullptr;  // the gold counter's icon: gold flies here
  FlyNumPool::Factory flyNumObj;
  eng::Node* flyNumContent = nullptr;
  eng::Node* mifeng = nullptr;  // the bee that crosses the top of the farms now and then
  FeatureOpeners open;          // the feature screens behind the dock and withdraw buttons
};

class MainPage : public SingletonBehaviour<MainPage>, public MainPageRefs, public FarmHud {
 public:
  // "ExcitedSpeedMul" as the save store copied it at the last load of the player record.
  static inline float& ExcitedSpeedMul = DataManager::ExcitedSpeedMul;

  // Width and height of the experience bar at full experience.
  static constexpr float ExpBarWidth = 518.0f;
  static constexpr float ExpBarHeight = 32.0f;
  // Speeds in design units per second.
  static constexpr float FlyRedSpeed = 200.0f;
  static constexpr float MiFengSpeed = 20.0f;
  static constexpr float MiFengPause = 30.0f;  // seconds between two crossings of the bee

  // Throws std::logic_error naming the first reference the scene left out.
  explicit MainPage(MainPageRefs refs);

  float crazyCDTime = 0.0f;
  float crazyLeftTime = 0.0f;
  float crazyMul = 1.0f;
  float flyredTime = 0.0f;
  int flyTar = 0;
  float miFengWidth = 0.0f;
  float miFengTime = 0.0f;

  // Button handlers.
  void clickSign();
  void clickTask();
  void clickDaily();
  void clickSeven();
  void clickConfig();
  void clickDraw();
  void clickFlyRed();
  void clickDouble();
  void clickCrazy();
  void clickRoulette();
  // Raises the level when the experience is there (and a next level exists), then offers its reward.
  void clickLevel();
  // The seven-day button: once the event is over only a tip says so.
  void ClickSevenGoal();

  // Crazy mode, called by its popup.
  void enterCrazyMod(int mul);
  void resetCrazyTime();
  // The crazy multiplier while crazy mode runs, else 1.
  float crazyMulSpeed() const override { return crazyLeftTime > 0 ? crazyMul : 1.0f; }

  // Hides the flying red packet (its popup closed).
  void resetFlyRed();
  // Restarts the double-profit countdown on btnDouble (after a grant).
  void RestartDoubleProfit();
  // Grants a reward by its ERewardType code: gold or red-packet money; other codes grant nothing.
  void AddReward(int32_t type, double num);

  // Whether the player's level is the last one the level table has (it cannot be raised).
  static bool IsTopLevel(int32_t level);

  FlyNum* generateFlyNum(FlyType type, double num, eng::Vec3 pos, eng::Node* pa = nullptr) override;
  FlyNum* checkFlyNum(eng::Node* pa = nullptr);
  void recoverFlyNum(FlyNum* obj);
  FlyReward* GenerateFlyRed(eng::Vec3 start, ERewardType type, std::function<void()> onFinished = {}) override;
  const eng::Node& moneyEndPoint() const override { return *FlyEndPoint; }
  FlyReward* CheckFlyRed() const;
  FlyNumPool* flyNums() const { return _flyNums.get(); }
  FlyRewardPool* flyRewards() const { return _flyRewards.get(); }

  // Registers the buttons' click report, wires them and marks the player as no longer new.
  void Awake() override;
  void Start() override;
  void Update(float dt) override;

 private:
  void Init();
  void CheckOfflineIncome();
  // Rebuilds the display texts that changed since the last frame.
  void freshTexts();
  void freshLevel();
  void UpdateCrazy(float dt);
  void UpdateFlyRed(float dt);
  void UpdateMiFeng(float dt);
  void TryOpenCrazy();
  int DrawFlyTarget() const;
  eng::Routine UpdateDoubleProfitTxt();

  std::unique_ptr<FlyNumPool> _flyNums;
  std::unique_ptr<FlyRewardPool> _flyRewards;
  eng::Image* _lvImage = nullptr;  // btnLv's own image
  float _expBarLeft = 0.0f;        // left end of the experience bar in its parent
  bool _inited = false;            // Init has run: the display follows the player record
  bool _crazyDue = false;          // the cool-down ran out and the popup has not opened yet
  bool _offlineDue = false;        // the offline income is still to be checked
  // What the display shows now (to skip rebuilding unchanged texts).
  double _gold = -1, _money = -1, _exp = -1;
  float _needExp = -1, _addPer = -1;
  int _lv = -1;
  bool _topLevel = false;
};
