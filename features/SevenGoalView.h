#pragma once
// The seven-day screen ("ui_sevengoal", stacked layer): a tab per event day with a red point while a
// goal of that day can be collected, the goals of the shown day (collectable first), the time left in
// the event, and the seven-day withdrawal panel with the event-wide progress. The draw button claims
// the withdrawal through the WeChat service under the item's own number; the claim is marked taken
// only once the server paid.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Text.h"
#include "features/SevenDraw.h"
#include "ui/UIBase.h"

class DayItem;
class PlayerData;
class SevenGoalItem;

// Build one day tab under the tab strip / one goal row under the row container (the templates).
using DayItemFactory = std::function<DayItem*(eng::Node& content)>;
using SevenGoalItemFactory = std::function<SevenGoalItem*(eng::Node& content)>;

struct SevenGoalViewRefs {
  eng::Button* CloseBtn = nullptr;
  eng::Button* DrawBtn = nullptr;
  eng::Text* CountDownTxt = nullptr;
  eng::ScrollView* DayScroll = nullptr;  // horizontal, over DayContent
  eng::Node* DayContent = nullptr;
  DayItemFactory DayTemplate;
  eng::ScrollView* GoalScroll = nullptr;  // vertical, over GoalContent
  eng::Node* GoalContent = nullptr;
  SevenGoalItemFactory GoalTemplate;
  eng::Node* DrawPanel = nullptr;   // the withdrawal panel (normal layout)
  eng::Node* AuditPanel = nullptr;  // shown in its place in audit mode
  eng::ProgressBar* DrawProgress = nullptr;
  eng::Text* DrawProgressTxt = nullptr;
  eng::Text* DrawAmountTxt = nullptr;
  float DayWidth = 130;   // tab pitch in the strip
  float RowHeight = 140;  // goal row pitch
};

class SevenGoalView : public UIBase, public SevenGoalViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_sevengoal";
  static void Show();

  static constexpr int32_t Days = 7;
  static constexpr float ScrollBackSeconds = 0.5f;
  // From day 5 on the strip shows its right end: it is placed this far left of its start.
  static constexpr float LateDaysOffset = 270;

  explicit SevenGoalView(SevenGoalViewRefs refs);

  void Awake() override;
  void OnEnter(const UIArgs& obj) override;
  // The event's countdown runs down with the frame time.
  void Update(float dt) override;

  void InitData();
  void ShowTaskByDay(int32_t day);
  void RefreshRedPoints();
  void GotoDraw();
  void OnClickBack();
  void resetContent();

  int32_t ShownDay() const { return _day; }
  const SevenDraw& Draw() const { return _draw; }
  const std::vector<DayItem*>& DayItems() const { return _days; }
  const std::vector<SevenGoalItem*>& Goals() const { return _goals; }

 private:
  void ClearGoals();
  void LayOutGoals();
  void ShowDrawPanel();

  PlayerData* _player = nullptr;
  std::vector<DayItem*> _days;
  std::vector<SevenGoalItem*> _goals;
  SevenDraw _draw;
  float _countDown = 0;
  int32_t _day = 0;
};
