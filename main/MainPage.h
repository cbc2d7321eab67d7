#pragma once
// The heads-up display laid over the farm scene (first version): gold, red-packet money and the
// player level with its experience; the crazy mode's speed multiplier that animals and vehicles
// read; and the pools of floating numbers and flying rewards, with the point rewards fly to.
#include <memory>

#include "data/DataManager.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "farm/FlyNumPool.h"
#include "farm/FlyRewardPool.h"
#include "foundation/SingletonBehaviour.h"

struct MainPageParts {
  eng::Text* txtGold = nullptr;
  eng::Text* txtDraw = nullptr;   // red-packet money, in yuan
  eng::Text* txtLv = nullptr;
  eng::Text* txtExp = nullptr;
  eng::Image* progExp = nullptr;  // experience bar fill
  eng::Text* txtAddPer = nullptr;
  eng::Node* FlyEndPoint = nullptr;
  eng::Node* flyNumContent = nullptr;
  FlyNumPool::Factory flyNumObj;
  FlyRewardPool::Factory FlyRewardObj;
  eng::Button* btnFlyRed = nullptr;     // the flying red packet (none in this first version's scene)
  eng::Text* txtDoubleTime = nullptr;   // the double-profit countdown (none in this first version's scene)
};

class MainPage : public SingletonBehaviour<MainPage>, public MainPageParts {
 public:
  // "ExcitedSpeedMul" as the save store copied it at the last load of the player record.
  static inline float& ExcitedSpeedMul = DataManager::ExcitedSpeedMul;

  explicit MainPage(MainPageParts parts);

  float crazyCDTime = 0.0f;
  float crazyLeftTime = 0.0f;
  float crazyMul = 1.0f;

  // The crazy multiplier while crazy mode runs, else 1.
  float crazyMulSpeed() const { return crazyLeftTime > 0 ? crazyMul : 1.0f; }
  void enterCrazyMod(int mul);
  void resetCrazyTime();

  FlyNum* generateFlyNum(FlyType type, double num, eng::Vec3 pos, eng::Node* pa = nullptr);
  FlyNum* checkFlyNum(eng::Node* pa = nullptr);
  void recoverFlyNum(FlyNum* obj);
  FlyReward* GenerateFlyRed(eng::Vec3 start, ERewardType type, std::function<void()> onFinished = {});
  FlyReward* CheckFlyRed() const;
  FlyNumPool* flyNums() const { return _flyNums.get(); }
  FlyRewardPool* flyRewards() const { return _flyRewards.get(); }

  // Hides the flying red packet (its popup was taken).
  void resetFlyRed();
  // Ends the running double-profit countdown text, if any, and starts it again from the record.
  void RestartDoubleProfit();
  // Grants a reward by its type code: 2 gold, 1 money; any other code grants nothing (logged).
  void AddReward(int32_t type, double num);
  // At start: offers the offline income of the whole minutes away (at least "MinOfflineTime",
  // at most "MaxOfflineTime"), and clears the record's offline time in every case.
  void CheckOfflineIncome();

  void Start() override;
  void Update(float dt) override;
  // Rebuilds the display texts that changed since the last frame.
  void freshTexts();

 private:
  eng::Routine UpdateDoubleProfitTxt();

  std::unique_ptr<FlyNumPool> _flyNums;
  std::unique_ptr<FlyRewardPool> _flyRewards;
  double _gold = -1, _money = -1, _exp = -1;
  float _needExp = -1, _addPer = -1;
  int _lv = -1;
};
