#pragma once
// The transient message ("toast"): a line of text on a background plate that shows up, holds for half
// a second, then drifts up by 120 units while it fades out over ShowTime seconds. There is no queue:
// a new tip cuts the one on screen short at once. While it exists it is where the game's Tips port
// (foundation/Tips.h) shows its messages.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/widgets/Color.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Text.h"
#include "foundation/Format.h"
#include "foundation/RefCheck.h"
#include "foundation/SingletonBehaviour.h"
#include "foundation/Tips.h"

class TipsView : public SingletonBehaviour<TipsView> {
 public:
  static constexpr float HoldSeconds = 0.5f;

  TipsView(eng::Text* tipsText, eng::Image* bg, float showTime) : TipsText(tipsText), Bg(bg), ShowTime(showTime) {
    RefCheck::All("TipsView", {{"TipsText", TipsText}, {"Bg", Bg}});
  }

  eng::Text* TipsText;
  eng::Image* Bg;
  float ShowTime;

  // Hides the text and the plate and becomes the Tips port's sink.
  void Awake() override;
  // Hiding the tips object cuts the tip short (its routine stops with it): back to idle.
  void OnDisable() override;
  // Gives the Tips port back to the sink it had before.
  void OnDestroy() override;

  // At (0, 0, 0) in the text's current colour.
  void Show(const std::string& tips);
  // The localised text of key, formatted with pars.
  void ShowByKey(const std::string& key, const std::vector<FormatValue>& pars = {});
  // At a position, in black.
  void Show(const std::string& tips, eng::Vec3 localPosition);
  void Show(const std::string& tips, eng::Vec3 localPosition, eng::Color color);

  bool showing() const { return _showing; }

 private:
  eng::Routine ShowTips();
  void Place(eng::Vec3 p);

  eng::Vec3 _localPosition{};
  bool _showing = false;
  float _distance = 120;
  bool _sinkInstalled = false;
  Tips::Sink _previousSink;
};
