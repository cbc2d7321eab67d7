/*
 * Drives a scene frame by frame and turns test actions into queued pointer events. Click, Tap and
 * Drag queue events and then step the scene, because the events are handled in a frame; Click then
 * reads the outcome from the dispatcher. Screenshot draws the same scene into a window that is
 * created on first use and kept for later calls of the same size.
 */
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/widgets/Affine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/Toggle.h"

namespace testing_support {

Harness::Harness() {
  eng::Time::Reset();
  scene_ = std::make_unique<eng::Scene>("test");
  scene_->MakeCurrent();
  input_ = std::make_unique<eng::SceneInput>(*scene_);
}

Harness::~Harness() {
  // Teardown runs against construction order, since input_ was built on scene_.
  window_.reset();
  input_.reset();
  // Cleared only if it is still this scene, so one made current later stays current.
  if (eng::Scene::Current() == scene_.get()) eng::Scene::SetCurrent(nullptr);
  scene_.reset();
}

void Harness::Step(float seconds) {
  // Written this way so that NaN is rejected along with zero and negative times.
  if (!(seconds > 0)) return;
  // 0.1 s gives 6 frames; 0.004 s is 0.24 of a frame, which rounds to 0 and is raised to 1.
  StepFrames(std::max(1, static_cast<int>(std::lround(seconds / kFrame))));
}

void Harness::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) scene_->Step(kFrame);
}

bool Harness::Click(const std::string& path) {
  eng::Node* n = Find(path);
  if (!n) {
    ADD_FAILURE() << "Click: no node at \"" << path << "\"";
    return false;
  }
  if (!n->GetComponent<eng::Button>() && !n->GetComponent<eng::Toggle>() && !n->GetComponent<eng::InputField>()) {
    ADD_FAILURE() << "Click: \"" << path << "\" has no button, toggle or input field";
    return false;
  }
  if (!n->ActiveInHierarchy()) return false;
  const eng::Vec2 centre = eng::Affine::World(*n).Apply({0, 0});
  eng::PointerDispatcher& d = input_->dispatcher();
  // Forgets earlier clicks, so a match below can only come from the frame stepped here.
  d.ClearLastClicked();
  scene_->QueuePointer({eng::PointerEvent::Type::Down, centre});
  scene_->QueuePointer({eng::PointerEvent::Type::Up, centre});
  StepFrames(1);
  return d.lastClicked() == n;
}

void Harness::Tap(eng::Vec2 p) {
  scene_->QueuePointer({eng::PointerEvent::Type::Down, p});
  scene_->QueuePointer({eng::PointerEvent::Type::Up, p});
  StepFrames(1);
}

void Harness::Drag(eng::Vec2 from, eng::Vec2 to, int frames) {
  frames = std::max(1, frames);
  scene_->QueuePointer({eng::PointerEvent::Type::Down, from});
  StepFrames(1);
  for (int f = 1; f <= frames; ++f) {
    // With 10 frames from x = 0 to x = 100 the moves land on 10, 20 and so on up to 100; press and
    // release take a frame each, 12 in all.
    const float k = static_cast<float>(f) / frames;
    scene_->QueuePointer({eng::PointerEvent::Type::Move, from + (to - from) * k});
    StepFrames(1);
  }
  scene_->QueuePointer({eng::PointerEvent::Type::Up, to});
  StepFrames(1);
}

std::string Harness::TextOf(const std::string& path) const {
  eng::Node* n = Find(path);
  if (!n) {
    ADD_FAILURE() << "TextOf: no node at \"" << path << "\"";
    return {};
  }
  const auto* t = n->GetComponentInChildren<eng::Text>();
  if (!t) {
    ADD_FAILURE() << "TextOf: no text at or under \"" << path << "\"";
    return {};
  }
  return t->text;
}

bool Harness::IsVisible(const std::string& path) const {
  const eng::Node* n = Find(path);
  return n && n->ActiveInHierarchy();
}

std::string Harness::ArtifactsDir() {
  if (const char* env = std::getenv("FARM_ARTIFACTS"); env && *env) return env;
  return std::string(FARM_SOURCE_DIR) + "/build/artifacts";
}

std::string Harness::Screenshot(const std::string& name, int width, int height) {
  // The name becomes a file name: keep it to a safe set of characters.
  std::string safe;
  // "shop/main 1" becomes "shop_main_1". The cast matters because isalnum is undefined for
  // negative char values.
  for (char c : name)
    safe += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.') ? c : '_';
  // Avoids an empty or dot-led file name: ".x" becomes "screen.x".
  if (safe.empty() || safe[0] == '.') safe = "screen" + safe;
  if (window_) {  // a new size gets a new window: the software renderer keeps its first surface
    int w = 0, h = 0;
    SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
    if (w != width || h != height) window_.reset();
  }
  if (!window_)
    window_ = std::make_unique<eng::Window>(eng::WindowOptions{eng::RenderMode::Screenshot, width, height, "test"});
  window_->Draw(eng::SceneInput::RootsOf(*scene_));
  const std::string path = ArtifactsDir() + "/" + safe + ".png";
  const bool ok = window_->SavePng(path);
  window_->Present();
  if (!ok) {
    ADD_FAILURE() << "Screenshot: could not write " << path;
    return {};
  }
  return path;
}

}  // namespace testing_support
