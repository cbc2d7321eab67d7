#pragma once
// Runs the current scene (Scene::Current(), so a scene load switches what runs) at the target frame
// rate (eng::Time) in one of three modes:
//   Headless    no window and no renderer;
//   Screenshot  the dummy video driver and the software renderer; the last frame is written as PNG;
//   Window      a real window (OpenGL ES 2 on a GPU, else the software renderer; see RendererChoice).
// Mouse and touch events become PointerEvents in design units (only the first finger counts: one
// pointer at a time), typed text goes to the focused input field, and the run ends on the window's
// close, RequestQuit(), or after --quit-after seconds.
//
// The game steps at the target rate in every case; drawing follows what can be seen: every frame
// while the window has the focus, at most 30 frames a second while it has not, and none while it is
// minimised or hidden. The first frame of each scene is logged (drawn, or stepped when headless)
// with the time since the process started.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/render/PageTextInput.h"
#include "engine/render/Window.h"

namespace eng {

class Scene;
class SceneInput;

struct RunOptions {
  RenderMode mode = RenderMode::Window;
  int width = 450, height = 800;
  std::optional<double> quitAfter;  // seconds of running time
  std::string screenshotPath;       // Screenshot mode: where the last frame goes
  bool fast = false;                // step fixed frames without waiting (headless and screenshot runs),
                                    // except while an HTTP request is in flight: then frames are paced
  std::string title;                // the window's title bar; the program names it
  std::function<bool()> quitWhen;   // checked after every frame: true ends the run (e.g. the game asked to quit)
  std::function<void(int)> onEnd;   // called with the exit code once the run has ended
  bool browserLoop = false;         // in a browser page: the page's loop calls each frame and Run()
                                    // returns at once (the Runner must then stay alive)

  // Reads and removes the runner's own arguments from argv:
  //   --headless | --screenshot PATH | --window, --size WxH, --quit-after SECONDS, --fast
  // Others are left in place (argc updated). Throws std::invalid_argument for a bad value.
  static RunOptions FromArgs(int& argc, char** argv);
};

class Runner {
 public:
  explicit Runner(RunOptions options);
  ~Runner();
  Runner(const Runner&) = delete;
  Runner& operator=(const Runner&) = delete;

  // Runs until quit; returns 0, or 1 when it could not start or a screenshot could not be written.
  // With browserLoop it returns 0 once the page's loop is set up and onEnd reports the end.
  int Run();
  void RequestQuit() { quit_ = true; }
  Window* window() const { return window_.get(); }
  int64_t framesRun() const { return frames_; }
  int64_t framesDrawn() const { return drawn_; }

 private:
  using Clock = std::chrono::steady_clock;
  // The loop's state between frames, so a browser's loop can call one frame at a time.
  struct Loop {
    Clock::time_point opening, start, last, frameDue, frameStart;
    bool paced = true;
    float dt = 0;
    double ranFor = 0;  // seconds of running time (real when paced, stepped when fast)
    int rc = 0;
  };

  bool Begin();             // opens the window; false when the run cannot start
  bool Frame();             // one frame; false once the run has ended
  void WaitForNextFrame();  // the blocking loop's pacing
  int End();
  static void BrowserFrame(void* self);
  void PollEvents(Scene& scene);
  void Queue(Scene& scene, PointerEvent::Type type, Vec2 design);
  void OnWindowEvent(const SDL_WindowEvent& e);
  void NoteFirstFrame(const Scene& scene, const char* how);

  RunOptions options_;
  Loop loop_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SceneInput> input_;
  Scene* inputScene_ = nullptr;
  bool quit_ = false;
  bool textInputOn_ = false;
  PageTextInput pageText_;  // a page's own input over the focused field
  bool mouseDown_ = false;
  std::optional<int64_t> finger_;
  int64_t frames_ = 0;
  int64_t drawn_ = 0;
  bool focused_ = true;   // the window has the keyboard focus
  bool seen_ = true;      // neither minimised nor hidden
  double lastDraw_ = -1;  // running time of the last drawn frame
  const Scene* firstFrameOf_ = nullptr;
};

}  // namespace eng
