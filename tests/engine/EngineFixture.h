#pragma once
// Shared set-up for the engine loop tests: a fresh clock and native channel, a current scene, a
// captured log, and a component that writes its lifecycle calls into a shared journal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/io/Native.h"
#include "tests/support/LogCapture.h"

namespace engine_test {

using Journal = std::vector<std::string>;

struct Recorder : eng::Component {
  Journal* journal;
  std::string tag;
  std::function<void(Recorder&)> onUpdate;  // extra behaviour for one test
  std::function<void(Recorder&)> onStart;
  int starts = 0, updates = 0;
  Recorder(Journal* j, std::string t) : journal(j), tag(std::move(t)) {}
  void Awake() override { journal->push_back("awake:" + tag); }
  void OnEnable() override { journal->push_back("enable:" + tag); }
  void Start() override {
    ++starts;
    journal->push_back("start:" + tag);
    if (onStart) onStart(*this);
  }
  void Update(float) override {
    ++updates;
    journal->push_back("update:" + tag);
    if (onUpdate) onUpdate(*this);
  }
  void OnDisable() override { journal->push_back("disable:" + tag); }
  void OnDestroy() override { journal->push_back("destroy:" + tag); }
};

class EngineTest : public ::testing::Test {
 protected:
  EngineTest() {
    eng::Time::Reset();
    eng::Native::Reset();
    scene.MakeCurrent();
  }
  ~EngineTest() override { eng::Native::Reset(); }

  // Adds a node with a recorder under parent (or as a root when parent is null).
  Recorder* Add(eng::Node* parent, const std::string& name) {
    eng::Node* n = parent ? parent->CreateChild(name) : scene.CreateRoot(name);
    return n->AddComponent<Recorder>(&journal, name);
  }
  void Steps(int n, float dt = 1.f / 60) {
    for (int i = 0; i < n; ++i) scene.Step(dt);
  }
  // Entries of the journal starting with a prefix ("update:"), in order.
  Journal Only(const std::string& prefix) const {
    Journal out;
    for (const auto& e : journal)
      if (e.rfind(prefix, 0) == 0) out.push_back(e);
    return out;
  }

  testing_support::LogCapture log;
  Journal journal;
  eng::Scene scene{"test"};
};

}  // namespace engine_test
