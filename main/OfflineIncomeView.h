#pragma once
// The offline-income popup "ui_offlineincome" (top layer), opened at start with the minutes away:
// the farms' gold per minute times those minutes, or twice that after a video
// ("OfflineIncomeDoubleCount" times a day). No opening animation; while the feed ad settles the
// close button is hidden.
//
// The gold is owed from the moment the popup opens (the record's offline time is already cleared):
// the close button pays it with coins that fly to the gold counter, and a popup hidden by any other
// route (replaced by another popup, its layer hidden) pays the single amount as it goes. Only
// tearing the scene down pays nothing. A watched doubling video closes the popup as the close
// button does, with gold to pay or none.
#include <cstdint>
#include <memory>

#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "ui/FeedAdGuard.h"
#include "ui/UIBase.h"

struct OfflineIncomeViewRefs {
  eng::Button* DoubleGetBtn = nullptr;
  eng::Button* CloseBtn = nullptr;
  eng::Text* OfflineTime = nullptr;
  eng::Text* GoldNum = nullptr;
  eng::Text* LeaveCount = nullptr;
};

class OfflineIncomeView : public UIBase, public OfflineIncomeViewRefs {
 public:
  // Its name in the screen manager; open it through Show, whose arguments are checked when compiled.
  static constexpr const char* kName = "ui_offlineincome";
  static void Show(int32_t minutes);

  explicit OfflineIncomeView(const OfflineIncomeViewRefs& refs);

  void Awake() override;
  // One argument: the minutes away (already capped by the main page).
  void OnEnter(const UIArgs& obj) override;
  void OnDisable() override;

  void OnClickDoubleGetBtn();
  void OnClickCloseBtn();

  int32_t time() const { return _time; }
  double gold() const { return _gold; }
  bool owed() const { return _owed; }

 private:
  void Bind();

  int32_t _time = 0;
  bool _double = false;
  double _gold = 0;
  int32_t _leaveCount = 0;
  bool _owed = false;  // the gold of this opening is not paid yet
  FeedAdGuard _feedAd;
};
