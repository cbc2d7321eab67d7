#include "features/SevenDayRedPoint.h"

#include "data/PlayerData.h"
#include "foundation/RefCheck.h"

SevenDayRedPoint::SevenDayRedPoint(eng::Node* redPoint) : RedPoint(redPoint) {
  RefCheck::All("SevenDayRedPoint", {{"RedPoint", RedPoint}});
}

void SevenDayRedPoint::Update(float dt) {
  _wait -= dt;
  if (_wait > 0) return;
  _wait = CheckSeconds;
  Fresh();
}

void SevenDayRedPoint::Fresh() {
  PlayerData* player = PlayerData::Current();
  bool show = false;
  if (player) {
    // Days still to come cannot be opened yet; an event that is over shows nothing.
    const int32_t today = player->SevenGoalDatas.NowDay();
    for (int32_t day = 1; day <= today && !show; ++day) show = player->ShowSevenDayRedPoint(day);
  }
  RedPoint->SetActive(show);
}
