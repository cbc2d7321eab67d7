/*
 * Shows one short message at a time: a routine holds the text and its plate still, then moves both
 * up while they fade. The Show overloads all end in the one taking a position and a colour, which
 * stores its arguments and starts that routine. ShowTips sets _showing, by which Show knows that a
 * running tip must be cut first.
 */
#include "ui/TipsView.h"

#include "engine/core/Time.h"
#include "foundation/LocalizationManager.h"

namespace {
constexpr const char* kRoutine = "ShowTips";

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

eng::Color WithAlpha(eng::Color c, float a) {
  c.a = a;
  return c;
}
}  // namespace

void TipsView::Awake() {
  TipsText->node().SetActive(false);
  Bg->node().SetActive(false);
  _previousSink = Tips::SetSink([](const std::string& text) { TipsView::Instance()->Show(text); });
  _sinkInstalled = true;
}

void TipsView::OnDisable() {
  if (!_showing) return;
  _showing = false;
  // With _showing now false, the next Show will not reset the alpha itself, so a half-faded colour
  // would otherwise carry over into it.
  TipsText->color.a = 1;
  TipsText->node().SetActive(false);
  Bg->node().SetActive(false);
}

void TipsView::OnDestroy() {
  StopRoutine(kRoutine);
  // Without the flag, destroying a view whose Awake never ran would replace the port's current
  // sink with an empty one.
  if (_sinkInstalled) Tips::SetSink(std::move(_previousSink));
  _sinkInstalled = false;
}

void TipsView::Show(const std::string& tips) { Show(tips, {0, 0, 0}, TipsText->color); }

void TipsView::ShowByKey(const std::string& key, const std::vector<FormatValue>& pars) {
  Show(LocalizationManager::LookupFormat(key, pars));
}

void TipsView::Show(const std::string& tips, eng::Vec3 localPosition) {
  Show(tips, localPosition, eng::Color::Black());
}

void TipsView::Show(const std::string& tips, eng::Vec3 localPosition, eng::Color color) {
  if (_showing) {
    Bg->node().SetActive(false);
    TipsText->node().SetActive(false);
    StopRoutine(kRoutine);
    // The colour passed in is normally the text's current, partly faded one.
    color.a = 1;
  }
  TipsText->text = tips;
  _localPosition = localPosition;
  TipsText->color = color;
  StartRoutine(ShowTips(), kRoutine);
}

void TipsView::Place(eng::Vec3 p) {
  TipsText->node().localPosition = p;
  Bg->node().localPosition = p;
}

eng::Routine TipsView::ShowTips() {
  _showing = true;
  Place(_localPosition);
  TipsText->node().SetActive(true);
  Bg->node().SetActive(true);
  Bg->color = eng::Color::White();
  co_await eng::Seconds(HoldSeconds);

  const double start = eng::Time::time();
  const eng::Color textColor = TipsText->color;
  const eng::Color bgColor = Bg->color;
  // A hair of slack: frame times summed in floats land just short of ShowTime.
  for (double elapsed = 0; elapsed + 1e-6 < ShowTime; elapsed = eng::Time::time() - start) {
    // With ShowTime 2 and 0.5 s elapsed, t is 0.25: alpha 0.75, 30 units up. A ShowTime of 0 skips
    // the loop, so nothing divides by zero.
    const float t = static_cast<float>(elapsed / ShowTime);
    const float alpha = Lerp(1, 0, t);
    Place({_localPosition.x, Lerp(_localPosition.y, _localPosition.y + _distance, t), _localPosition.z});
    TipsText->color = WithAlpha(textColor, alpha);
    Bg->color = WithAlpha(bgColor, alpha);
    co_await eng::NextFrame();
  }
  TipsText->color = WithAlpha(textColor, 1);
  TipsText->node().SetActive(false);
  Bg->node().SetActive(false);
  Place({0, 0, 0});
  _showing = false;
}
