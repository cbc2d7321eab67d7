#pragma once
// A frame-stepping harness for screens and scenes without a window: build nodes under a scene,
// Step(seconds) in frames of 1/60, click buttons by node path, read texts and visibility, and render
// the scene to a PNG (software renderer) when a test wants to look at it.
//
// Paths are scene paths: "rootName/child/grandchild". Clicks go through the real pointer routing
// (press and release at the node's centre, handled in the next frame), so a covered, hidden or
// non-interactable button does not react.
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/Window.h"
#include "engine/widgets/SceneInput.h"

namespace testing_support {

class Harness {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  Harness();  // a fresh scene, made current, with time reset
  ~Harness();
  Harness(const Harness&) = delete;
  Harness& operator=(const Harness&) = delete;

  eng::Scene& scene() { return *scene_; }
  eng::SceneInput& input() { return *input_; }
  eng::Node* CreateRoot(const std::string& name) { return scene_->CreateRoot(name); }
  eng::Node* AddRoot(std::unique_ptr<eng::Node> root) { return scene_->AddRoot(std::move(root)); }

  // Runs frames of 1/60 s until `seconds` have passed (rounded to the nearest frame; at least one
  // frame for any positive time).
  void Step(float seconds);
  void StepFrames(int frames);

  // The node at a path, or nullptr (no failure).
  eng::Node* Find(const std::string& path) const { return scene_->FindByPath(path); }
  // Clicks the widget at path. Fails the test when the path or its Button/Toggle/InputField does not
  // exist; returns whether the click reached it (false when hidden, covered or not interactable).
  bool Click(const std::string& path);
  // Pointer input at design positions, each handled in one following frame.
  void Tap(eng::Vec2 p);
  void Drag(eng::Vec2 from, eng::Vec2 to, int frames = 10);
  // Typed text for the focused input field.
  void Type(const std::string& utf8) { input_->TypeText(utf8); }

  // The text of the Text on the node, or of the first Text below it. Fails the test (and returns "")
  // when the path or a text is missing.
  std::string TextOf(const std::string& path) const;
  // Whether the node exists and is active in the hierarchy.
  bool IsVisible(const std::string& path) const;

  // Draws the scene once and writes <artifacts>/<name>.png; returns the file's path ("" on failure,
  // which also fails the test). Artifacts go to $FARM_ARTIFACTS, else build/artifacts of the tree.
  std::string Screenshot(const std::string& name, int width = 450, int height = 800);
  static std::string ArtifactsDir();
  // The screenshot window (created by the first Screenshot), for tests that look at render stats.
  eng::Window* window() const { return window_.get(); }

 private:
  std::unique_ptr<eng::Scene> scene_;
  std::unique_ptr<eng::SceneInput> input_;
  std::unique_ptr<eng::Window> window_;
};

}  // namespace testing_support
