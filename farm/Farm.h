#pragma once
// One pen of the farm column, the controller of one farm record. Locked, it shows the unlock level,
// the activation price and the activation countdown (with a rewarded-video shortcut); open, it shows
// its animals, the income rate, the egg that hatches new animals, the level-up or star-up button and
// the star marks. It runs the farm's timers (egg, gold and red bubbles, activation, button hint),
// plays the hatching and star sequences, turns finished animal cycles into goods on the belt and pays
// bubble taps. Every change of the record goes through the save store, which saves at once.
#include <functional>
#include <vector>

#include "data/FarmData.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/Text.h"
#include "farm/AniObj.h"
#include "farm/BonekitPlay.h"

struct FarmConfig;
class FarmScene;
class FarmHud;

// The references a farm template provides (the scene's factory fills them).
struct FarmRefs {
  eng::Image* farmImg1 = nullptr;
  eng::Image* farmImg2 = nullptr;
  eng::Image* houseImg = nullptr;
  eng::Node* activeObj = nullptr;
  eng::Node* lockObj = nullptr;
  eng::Text* txtType = nullptr;
  std::vector<eng::Image*> stars;
  eng::Text* aniNum = nullptr;
  eng::Text* inCome = nullptr;
  eng::Button* btnUp = nullptr;
  eng::Text* txtUp = nullptr;
  eng::Node* maxObj = nullptr;
  eng::Node* restIcon = nullptr;
  eng::Node* upAni = nullptr;
  eng::Button* btnEgg = nullptr;
  eng::Node* imgGantan = nullptr;
  eng::ProgressBar* eggProg = nullptr;
  eng::Text* eggProgTxt = nullptr;
  eng::Node* eggPos = nullptr;
  eng::Node* aniBornPos = nullptr;
  BonekitPlay* eggBonekit = nullptr;
  eng::Node* feiDiePos = nullptr;
  BonekitPlay* starBonekit = nullptr;
  eng::Node* starIcon = nullptr;
  eng::Node* chuanSong = nullptr;
  eng::Node* StartPos = nullptr;
  eng::Node* End = nullptr;
  eng::Node* AniContent = nullptr;
  // Copies the animal template under the given parent, for the given farm.
  std::function<AniObj*(eng::Node& parent, Farm& farm)> aniObj;
  eng::Image* aniIcon = nullptr;
  eng::Node* aniStarObj = nullptr;
  eng::Node* btnObj = nullptr;
  eng::Text* txtLockType = nullptr;
  eng::Text* txtCon = nullptr;
  eng::Text* txtFarm = nullptr;
  eng::Button* btnActive = nullptr;
  eng::Button* btnAdActive = nullptr;
  eng::Text* txtActCost = nullptr;
  eng::Text* txtActiveTime = nullptr;
  eng::Node* mask = nullptr;
};

class Farm : public eng::Component, public FarmRefs {
 public:
  // The template references (a missing one raises MissingRefError) and the scene that shows the farm.
  Farm(FarmRefs refs, FarmScene& scene);

  int32_t Type = 0;
  std::vector<AniObj*> anis;
  float roadWidth = 0.0f;
  float aniSpeedMul = 1.0f;
  float EggTime = 0.0f;
  float leftTime = 0.0f;
  bool isInit = true;
  float goldTime = 0.0f;
  float redTime = 0.0f;
  int32_t goldCount = 0;
  int32_t redCount = 0;
  float upBtnTime = 5.0f;
  bool needSort = false;

  void Awake() override;
  void Start() override;
  void Update(float dt) override;

  void setData(FarmData* data);
  // The shown record (the player record's own), fetched again after every change.
  FarmData* data() const { return _data; }
  void clickActive();
  void clickAdActive();
  int checkLockInfo();
  void clickEgg();
  void guide1();
  void clickUp();
  void freshFarmUp();
  void freshFarmStar();
  void addGoldValue(bool isStar, eng::Node* pos);
  void addRedValue(eng::Node* pos);
  void addBeltObj(bool isStar);

  void freshLock();
  void freshActive();
  void freshEggProg();
  void checkEggProg();
  void realFarmActive();
  AniObj* checkAnimal(bool isStar, int index);
  void AddAnimal(bool isStar, int index);
  // Whether a hatching or star sequence is running (the farm's own mask is shown).
  bool bringing() const { return mask->activeSelf(); }
  // Offers one bubble (gold or red) on a free animal, as the timers do.
  void offerBubble(bool red);
  // The display over the farms (nullptr: none).
  FarmHud* hud() const;

 private:
  FarmScene& _scene;
  FarmData* _data = nullptr;
  const FarmConfig* levelRow() const;
  FarmData* refetch();
  AniObj* animalByIndex(int index) const;
  void showAnimalWalking(AniObj* ani);
  void tintFloor(eng::Color c);
  void freshUpHint();
  eng::Routine HatchSequence(AniObj* ani);
  eng::Routine StarSequence(AniObj* ani);
  eng::Routine StarShow(AniObj* ani);
  void TeleporterToScene();
  void TeleporterLeaves();
};
