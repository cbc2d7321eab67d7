#pragma once
// The double-profit popup "ui_doubleprofit" (top layer): a video adds "DoubleProfitTime" seconds of
// doubled delivery gold, "DoubleProfitCount" times a day. No opening animation; while the feed ad
// settles the close button is hidden. Closing it may be followed by an interstitial (AdView).
#include <cstdint>
#include <memory>

#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "ui/FeedAdGuard.h"
#include "ui/AdView.h"

struct DoubleProfitViewRefs {
  eng::Button* DoubleBtn = nullptr;
  eng::Button* CloseBtn = nullptr;
  eng::Text* AddTime = nullptr;
  eng::Text* LeaveCount = nullptr;
};

class DoubleProfitView : public AdView, public DoubleProfitViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_doubleprofit";
  static void Show();

  explicit DoubleProfitView(const DoubleProfitViewRefs& refs);

  void Awake() override;
  void OnEnter(const UIArgs& obj) override;

  void OnClickDoubleBtn();
  int32_t leaveCount() const { return _leaveCount; }

 private:
  void Bind();
  void Close();

  int32_t _leaveCount = 0;
  FeedAdGuard _feedAd;
};
