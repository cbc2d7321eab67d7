#include "engine/render/Runner.h"

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Http.h"
#include "common/Log.h"
#include "engine/render/PageFont.h"
#include "engine/widgets/SceneInput.h"

namespace eng {
namespace {

// Seconds since this process started (the kernel's start time, to a hundredth), or a negative value
// where that cannot be read.
double SecondsSinceProcessStart() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string f;
  for (int i = 3; i < 22 && fields >> f; ++i) {
  }
  unsigned long long startTicks = 0;
  if (!(fields >> startTicks)) return -1;
  timespec now{};
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 - static_cast<double>(startTicks) / ticks;
}

}  // namespace

RunOptions RunOptions::FromArgs(int& argc, char** argv) {
  RunOptions o;
  std::vector<char*> rest;
  if (argc > 0) rest.push_back(argv[0]);
  auto value = [&](int& i, const char* flag) -> std::string {
    if (i + 1 >= argc) throw std::invalid_argument(std::string(flag) + " needs a value");
    return argv[++i];
  };
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--headless") {
      o.mode = RenderMode::Headless;
    } else if (a == "--window") {
      o.mode = RenderMode::Window;
    } else if (a == "--screenshot") {
      o.mode = RenderMode::Screenshot;
      o.screenshotPath = value(i, "--screenshot");
    } else if (a == "--fast") {
      o.fast = true;
    } else if (a == "--quit-after") {
      const std::string v = value(i, "--quit-after");
      size_t used = 0;
      double s = 0;
      try {
        s = std::stod(v, &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != v.size() || !std::isfinite(s) || s < 0)
        throw std::invalid_argument("--quit-after needs a number of seconds, got \"" + v + "\"");
      o.quitAfter = s;
    } else if (a == "--size") {
      const std::string v = value(i, "--size");
      int w = 0, h = 0;
      char extra = 0;
      if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &extra) != 2 || w < 1 || h < 1 || w > 8192 || h > 8192)
        throw std::invalid_argument("--size needs WIDTHxHEIGHT, got \"" + v + "\"");
      o.width = w, o.height = h;
    } else {
      rest.push_back(argv[i]);
    }
  }
  for (size_t i = 0; i < rest.size(); ++i) argv[i] = rest[i];
  argc = static_cast<int>(rest.size());
  argv[argc] = nullptr;  // argv always had one more slot than the arguments left
  return o;
}

Runner::Runner(RunOptions options) : options_(std::move(options)) {}
Runner::~Runner() = default;

void Runner::Queue(Scene& scene, PointerEvent::Type type, Vec2 design) { scene.QueuePointer({type, design}); }

void Runner::OnWindowEvent(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      focused_ = true;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      focused_ = false;
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      seen_ = false;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_EXPOSED:
      seen_ = true;
      break;
    default:
      break;
  }
}

void Runner::NoteFirstFrame(const Scene& scene, const char* how) {
  if (&scene == firstFrameOf_) return;
  firstFrameOf_ = &scene;
  const double since = SecondsSinceProcessStart();
  char when[64] = "";
  if (since >= 0) std::snprintf(when, sizeof when, " %.2f s after the process started", since);
  Log::Info("first frame of scene " + scene.name() + " " + how + when);
  PageFont::FirstFrame(scene.name());
}

void Runner::PollEvents(Scene& scene) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit_ = true;
        break;
      case SDL_WINDOWEVENT:
        OnWindowEvent(e.window);
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        window_->renderer().Invalidate();  // the kept frame is gone
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        // Touches also arrive as mouse events; the finger events below handle those.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        mouseDown_ = e.type == SDL_MOUSEBUTTONDOWN;
        Queue(scene, mouseDown_ ? PointerEvent::Type::Down : PointerEvent::Type::Up,
              window_->ToDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
        Queue(scene, PointerEvent::Type::Move,
              window_->ToDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const int64_t id = e.tfinger.fingerId;
        if (e.type == SDL_FINGERDOWN) {
          if (finger_) break;  // multi-touch is off: a second finger is ignored
          finger_ = id;
        } else if (finger_ != id) {
          break;
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
        const Vec2 p = window_->ToDesign(e.tfinger.x * w, e.tfinger.y * h);
        const auto type = e.type == SDL_FINGERDOWN ? PointerEvent::Type::Down
                          : e.type == SDL_FINGERUP ? PointerEvent::Type::Up
                                                   : PointerEvent::Type::Move;
        if (type == PointerEvent::Type::Up) finger_.reset();
        Queue(scene, type, p);
        break;
      }
      case SDL_TEXTINPUT:
        if (input_) input_->TypeText(e.text.text);
        break;
      case SDL_KEYDOWN:
        if (!input_) break;
        if (e.key.keysym.sym == SDLK_BACKSPACE) input_->Backspace();
        if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input_->Submit();
        break;
      default:
        break;
    }
  }
}

bool Runner::Begin() {
  if (options_.mode == RenderMode::Screenshot && options_.screenshotPath.empty()) {
    Log::Error("screenshot run without a file name");
    return false;
  }
  // The frame timeline starts with the run: the window is opened inside the first frame's time, and
  // the frames after it make that time up (see the pacing below).
  loop_.opening = Clock::now();
  if (options_.mode != RenderMode::Headless) {
    try {
      window_ = std::make_unique<Window>(WindowOptions{options_.mode, options_.width, options_.height, options_.title});
    } catch (const std::exception& ex) {
      Log::Error(std::string("window could not be opened: ") + ex.what());
      return false;
    }
    Log::Info("renderer: " + window_->driverName());
  }
  loop_.paced = !options_.fast || options_.mode == RenderMode::Window;
  loop_.start = Clock::now();
  loop_.last = loop_.start;
  loop_.frameDue = loop_.opening;
  return true;
}

bool Runner::Frame() {
  if (quit_) return false;
  Scene* scene = Scene::Current();
  if (!scene) {
    Log::Error("no scene to run");
    loop_.rc = 1;
    return false;
  }
  if (scene != inputScene_) {  // a scene load: input follows the new scene
    input_ = std::make_unique<SceneInput>(*scene);
    inputScene_ = scene;
  }
  const double target = Time::TargetFrameSeconds();
  loop_.frameStart = Clock::now();
  float dt;
  if (loop_.paced) {
    // Real time since the last frame; a long stall (debugger, window drag) counts as one slow frame.
    dt = frames_ == 0
             ? static_cast<float>(target > 0 ? target : 1 / 60.0)
             : static_cast<float>(std::min(0.25, std::chrono::duration<double>(loop_.frameStart - loop_.last).count()));
    loop_.last = loop_.frameStart;
  } else {
    dt = static_cast<float>(target > 0 ? target : 1 / 60.0);
  }
  loop_.dt = dt;
  if (window_) PollEvents(*scene);
  if (input_) PageTextInput::TakeQueued(*input_);  // typed in a page's own input (none natively)
  scene->Step(dt);
  ++frames_;
  loop_.ranFor = loop_.paced ? std::chrono::duration<double>(Clock::now() - loop_.start).count() : loop_.ranFor + dt;
  if (options_.quitWhen && options_.quitWhen()) quit_ = true;
  const bool lastFrame = quit_ || (options_.quitAfter && loop_.ranFor >= *options_.quitAfter);
  if (!window_) NoteFirstFrame(*scene, "stepped");
  // A window out of sight draws nothing and one without the focus at most 30 frames a second (a
  // screenshot run draws always). The game itself has stepped all the same.
  const bool screenshot = options_.mode == RenderMode::Screenshot;
  const bool drawNow =
      screenshot || (seen_ && (focused_ || lastDraw_ < 0 || loop_.ranFor - lastDraw_ >= 1 / 30.0 - 1e-3));
  // The step may have loaded another scene: draw whichever is current now.
  if (window_ && Scene::Current() && drawNow) {
    PageFont::Follow(window_->renderer());
    window_->Draw(SceneInput::RootsOf(*Scene::Current()));
    if (lastFrame && screenshot && !window_->SavePng(options_.screenshotPath)) loop_.rc = 1;
    window_->Present();
    ++drawn_;
    lastDraw_ = loop_.ranFor;
    NoteFirstFrame(*Scene::Current(), "drawn");
  }
  if (window_ && Scene::Current()) {
    const bool wants = input_ && Scene::Current() == inputScene_ && input_->WantsText();
    if (wants != textInputOn_) {
      wants ? SDL_StartTextInput() : SDL_StopTextInput();
      textInputOn_ = wants;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
    pageText_.Follow(wants ? input_.get() : nullptr, w, h);
  }
  return !lastFrame;
}

void Runner::WaitForNextFrame() {
  // Requests run in real time: while one is out, a fast run lets each frame last as long as it
  // steps, so a time-out counted in frames cannot pass before the answer could have come.
  const auto span = [](double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
  };
  const double target = Time::TargetFrameSeconds();
  if (loop_.paced) {
    // Frames keep to one timeline (frame n starts n frame times after the first): a wake-up that
    // comes late, or a slow frame, is made up by the next ones instead of delaying all that
    // follow. After a stall of more than a quarter second the timeline starts again from now.
    loop_.frameDue += span(target > 0 ? target : 1 / 60.0);
    const auto now = Clock::now();
    if (now - loop_.frameDue > span(0.25)) loop_.frameDue = now;
    std::this_thread::sleep_until(loop_.frameDue);
  } else if (Http::InFlight() > 0) {
    std::this_thread::sleep_until(loop_.frameStart + span(loop_.dt));
  }
}

int Runner::End() {
  if (textInputOn_) SDL_StopTextInput();
  textInputOn_ = false;
  input_.reset();
  inputScene_ = nullptr;
  return loop_.rc;
}

#ifdef __EMSCRIPTEN__
void Runner::BrowserFrame(void* self) {
  auto* runner = static_cast<Runner*>(self);
  if (runner->Frame()) return;
  emscripten_cancel_main_loop();
  const int rc = runner->End();
  if (runner->options_.onEnd) runner->options_.onEnd(rc);
}
#endif

int Runner::Run() {
  if (!Begin()) {
    End();
    return 1;
  }
#ifdef __EMSCRIPTEN__
  if (options_.browserLoop) {
    // The page calls each frame (requestAnimationFrame, or FARM_WEB_FPS frames a second); this never
    // returns, so the runner and what it runs must outlive the caller's stack.
    const char* fps = std::getenv("FARM_WEB_FPS");
    emscripten_set_main_loop_arg(&Runner::BrowserFrame, this, fps ? std::atoi(fps) : 0, 1);
    return 0;
  }
#endif
  while (Frame()) WaitForNextFrame();
  const int rc = End();
  if (options_.onEnd) options_.onEnd(rc);
  return rc;
}

}  // namespace eng
