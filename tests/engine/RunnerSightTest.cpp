// A window left open draws what can be seen: every frame with the focus, at most 30 a second
// without it, none while minimised; the game steps at its rate throughout.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Runner.h"
#include "tests/support/LogCapture.h"

namespace {

// Sends window events at given frames and notes how many frames were drawn by then.
struct WindowScript : eng::Component {
  struct Step {
    int frame;
    std::vector<Uint8> events;
    int64_t drawnAt = -1;
  };
  std::vector<Step> steps;
  const eng::Runner* runner = nullptr;
  int frame = 0;
  void Update(float) override {
    ++frame;
    for (Step& s : steps) {
      if (s.frame != frame) continue;
      s.drawnAt = runner->framesDrawn();
      for (Uint8 what : s.events) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
      }
    }
  }
};

TEST(RunnerSight, DrawsEveryFrameFocusedHalfUnfocusedNoneMinimisedAndStepsThroughout) {
  testing_support::LogCapture log;
  eng::Time::Reset();
  eng::Scene scene("window");
  scene.MakeCurrent();
  auto* script = scene.CreateRoot("script")->AddComponent<WindowScript>();
  script->steps = {{10, {SDL_WINDOWEVENT_FOCUS_LOST}},
                   {70, {SDL_WINDOWEVENT_MINIMIZED}},
                   {100, {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED}},
                   {130, {}}};
  eng::RunOptions o;
  o.mode = eng::RenderMode::Window;  // a real window, on the dummy video driver in tests
  o.quitWhen = [script] { return script->frame >= 130; };
  eng::Runner runner(o);
  script->runner = &runner;
  ASSERT_EQ(runner.Run(), 0);
  const auto& s = script->steps;
  EXPECT_EQ(runner.framesRun(), 130);
  EXPECT_GE(s[0].drawnAt, 8);                  // focused: each frame
  EXPECT_LE(s[1].drawnAt - s[0].drawnAt, 31);  // a second without the focus
  EXPECT_GE(s[1].drawnAt - s[0].drawnAt, 25);
  EXPECT_LE(s[2].drawnAt - s[1].drawnAt, 1);   // minimised: nothing (the event's own frame at most)
  EXPECT_GE(s[3].drawnAt - s[2].drawnAt, 28);  // back and focused: every frame again
  EXPECT_EQ(log.Infos().front().rfind("renderer: ", 0), 0u);
  bool noted = false;
  for (const auto& line : log.Infos()) noted |= line.rfind("first frame of scene window drawn", 0) == 0;
  EXPECT_TRUE(noted);
  eng::Scene::SetCurrent(nullptr);
}

}  // namespace
