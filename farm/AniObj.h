#pragma once
// One animal of a farm. It walks its farm's road to the trough, eats, walks back and waits; at the end
// of every wait its farm makes one goods item. It carries three tap targets (its body, which makes it
// excited for a while, a gold bubble and a red-packet bubble), a star mark, and the arrival animation
// of a hatched animal. Its skeletons follow the crazy mode and its own excitement in playback speed.
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "farm/BonekitPlay.h"

class Farm;

enum class AniState { None = 0, Born = 1, GoEat = 2, Eating = 3, GoBack = 4, Wait = 5 };

// The references an animal template provides (the scene's factory fills them).
struct AniObjRefs {
  eng::Node* starObj = nullptr;
  eng::Node* shadow = nullptr;
  eng::Button* btnExcited = nullptr;
  eng::Button* btnGold = nullptr;
  eng::Button* btnRed = nullptr;
  BonekitPlay* aniW = nullptr;
  BonekitPlay* aniR = nullptr;
  BonekitPlay* lubuW = nullptr;
  BonekitPlay* lubuR = nullptr;
};

class AniObj : public eng::Component, public AniObjRefs {
 public:
  static constexpr float aniTimeScale = 1.5f;

  // The template references (a missing one raises MissingRefError) and the farm that owns the animal.
  AniObj(const AniObjRefs& refs, Farm& farm);

  int index = 0;
  eng::Node* start = nullptr;
  eng::Node* end = nullptr;
  float baseSpeed = 0.0f;
  float speedMul = 1.0f;
  float excitedTime = 0.0f;
  float zorder = 0.0f;
  eng::Vec2 bornPos{};
  bool isInited = false;
  bool initCheck = false;
  float lastTimeScale = 1.0f;

  // start and end: the farm's road (its references, checked there).
  void init(bool star, float speed, eng::Node& start, eng::Node& end, int farmType);
  void initRes(int type);
  void randomStart();
  void ChangeState(AniState s);
  void MoveToEat();
  void resetSpeed();
  void StarFromEgg();
  void BornFromEgg(eng::Node& pos, eng::Node& feidie);
  // Puts an animal restored from the save somewhere on its walk and sends it on from there: share is
  // the part of the loop (to the trough and back, 0 to 1) already behind it.
  void StartOnWalk(float share);
  void changeStar(bool star);
  bool isStar() const { return starObj->activeSelf(); }
  void changeGold(bool show);
  void changeRed(bool show);
  bool showReward() const;
  void changeSiblingIndex(int i) { node().SetSiblingIndex(i); }
  float excitedMul() const;
  float crazyMul() const;

  void clickGold();
  void clickRed();
  void clickExcited();

  void Update(float dt) override;

  AniState state() const { return _state; }
  // The speed of the current walk (baseSpeed times the factor drawn at its start).
  float speed() const { return _speed; }
  Farm& farm() const { return _parent; }

 private:
  eng::Routine Arrival();
  void WalkLook(bool toTrough);
  void checkTimeScale();
  void checkTimeScale(float crazy);
  Farm& _parent;
  AniState _state = AniState::None;
  // The wait of Eating (then GoBack) or Wait (then GoEat): seconds left, and what follows it.
  static constexpr float kWaitEpsilon = 1e-6f;
  float _waitLeft = 0.0f;
  AniState _waitThen = AniState::None;
  float _speed = 0.0f;
  bool _arrivalDone = false;
  eng::Vec3 _scale{1, 1, 1};  // the template's own scale, which an arrival grows back to
};
