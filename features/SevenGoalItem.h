#pragma once
// One goal row of the seven-day screen: icon, the goal's text with its progress, the score it adds to
// the event and its reward; then the go button (in progress), the collect button (reached) or the
// collected mark. Going depends on the goal's kind: an Ad goal plays a video that counts, a Sign goal
// opens the sign-in, a MaxLevel goal returns to the main page (levels are raised there), the others
// close the screen. Collecting opens the reward popup, which pays on closing.
#include <cstdint>
#include <string>

#include "engine/core/Node.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/ProgressBar.h"
#include "engine/widgets/Text.h"
#include "features/SevenGoalItemContent.h"
#include "ui/UIItemBase.h"

class SevenGoalView;

struct SevenGoalItemRefs {
  eng::Image* Icon = nullptr;
  eng::ProgressBar* Progress = nullptr;
  eng::Text* ProgressTxt = nullptr;  // the goal's text with its progress
  eng::Text* ScoreTxt = nullptr;
  eng::Text* MoneyTxt = nullptr;
  eng::Image* RewardIcon = nullptr;
  eng::Button* GoBtn = nullptr;  // its own image is the go button's look
  eng::Button* CollectBtn = nullptr;
  eng::Node* CollectedObj = nullptr;
};

class SevenGoalItem : public UIItemBase, public SevenGoalItemRefs {
 public:
  static constexpr const char* AdGoSprite = "ui_btn_gk";

  explicit SevenGoalItem(const SevenGoalItemRefs& refs);

  void Awake() override;

  void BindData(const SevenGoalItemContent& content, SevenGoalView* view);
  void Refresh();

  void OnGo();
  void OnCollect();

  const SevenGoalItemContent& content() const { return _content; }

 private:
  SevenGoalItemContent _content;
  SevenGoalView* _view = nullptr;
  int32_t _day = 0;
  int32_t _type = 0;
  std::string _goSprite;  // the go button's look of the template
};
