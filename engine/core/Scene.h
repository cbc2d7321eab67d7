#pragma once
// A scene: the root nodes of one screenful of game, and the frame loop that drives them.
//
// One Step(dt) runs one frame, always in this order:
//   1. Time      Time::AdvanceFrame(dt): frame count + 1, unscaled dt, game dt = dt * timeScale.
//   2. Native    messages queued by the native SDK go to their receiver (Native::DeliverQueued).
//   3. Http      the process-wide HTTP client moves its transfers on without waiting (Http::Poll),
//                so a request that finished is seen as done by this frame's updates and routines
//                (in settled mode nothing ends here: Http::Settle ends transfers between frames).
//   4. Pointer   queued pointer events go, in order, to the installed PointerHandler (with none
//                installed they are dropped).
//   5. Snapshot  the components of all nodes active in the hierarchy, depth-first in tree order
//                (a node's components in the order added, then its children in sibling order).
//                Components whose Update is the empty default are called once and then left out,
//                and subtrees with nothing left to call are not walked (each node keeps the list
//                of children worth walking, rebuilt when one of them changes). The same walk is the view
//                pass: each node it reaches records its world transform and the part of the view
//                it can show in (Node::view()), which lets off-screen work be skipped this frame.
//                A node whose sight gate is out of that part (Node::SetSightGate) has only its
//                children's own components collected, from a list it keeps beside its walk list
//                (the children themselves are not visited): nothing below it is seen, nothing
//                deeper is walked or called.
//   6. Start     for each snapshot component that never started.
//   7. Update    for each snapshot component, Update(game dt).
//   8. Routines  each running routine, in the order started, resumes if its wait is over.
//   9. Tweens    each live tween, in the order created, takes one step.
//  10. Destroy   nodes marked with Destroy(), in the order marked (with their subtrees).
//  11. Frame end actions asked for with AtFrameEnd during the frame, in the order asked.
// Rules that keep changes during a frame safe:
//   - Nodes and components added during a frame are not in the snapshot: they start next frame.
//     Routines and tweens created during a frame take their first step in the next frame.
//   - Destroy(node) only marks the node; it leaves the tree in step 10. A marked node (or one under
//     it) gets no more Start/Update calls and its routines do not resume.
//   - Each Start/Update call first checks that its component still exists, is still active in the
//     hierarchy and was not marked, so hiding or destroying something mid-frame takes effect at once.
//   - An error thrown by game code is logged and ends only that call (or that routine / tween).
// The scene being stepped is Scene::Current() during Step. A new scene becomes current when there
// is none; game code uses Current() to start scene-level routines and tweens.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Node.h"
#include "engine/core/Routine.h"

namespace eng {

namespace detail {
struct TweenState;
}

class Scene {
 public:
  explicit Scene(std::string name = "Scene");
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }

  static Scene* Current();
  static void SetCurrent(Scene* scene);
  void MakeCurrent() { SetCurrent(this); }

  // Roots, in drawing order.
  Node* AddRoot(std::unique_ptr<Node> root);
  Node* CreateRoot(std::string name) { return AddRoot(std::make_unique<Node>(std::move(name))); }
  std::unique_ptr<Node> DetachRoot(Node* root);  // hands a root back without destroying it
  const std::vector<std::unique_ptr<Node>>& roots() const { return roots_; }
  // "root/a/b": a root by name, then descendants by name (first match at each level), or nullptr.
  Node* FindByPath(const std::string& path) const;

  // Marks a node (and its subtree) for destruction at the end of the frame (step 10). Marking twice,
  // or marking something under a marked node, is harmless.
  void Destroy(Node* node);
  // Runs step 10 now (also done by Step); for set-up code outside the frame loop.
  void FlushDestroyed();

  // Input.
  void SetPointerHandler(PointerHandler handler) { pointerHandler_ = std::move(handler); }
  void QueuePointer(const PointerEvent& e) { pointerQueue_.push_back(e); }
  // Whether a press handled in step 4 has not been released yet (a tap or drag in progress): what
  // opens by itself waits for it, so the release lands where the press began.
  bool pointerHeld() const { return pointerHeld_; }

  // One frame of dt real seconds.
  void Step(float dt);
  // Whether Step is running (a frame is in progress).
  bool stepping() const { return stepping_; }
  // Runs action once the frame in progress has ended (step 11), or at once outside a frame; work
  // asked for many times within a frame can be done once there.
  void AtFrameEnd(std::function<void()> action);

  // The part of the world the screen shows (design units): the 720 x 1280 design space, which the
  // window letterboxes. The view pass measures against it.
  Box view{-360, -640, 360, 640};

  // Scene-level routines (not owned by a component; they stop only when stopped or with the scene).
  RoutineHandle StartRoutine(Routine routine, std::string name = {});
  void StopRoutine(const std::string& name);
  void StopAllRoutines();
  // Runs action once after `seconds` of game time.
  RoutineHandle DelayCall(float seconds, std::function<void()> action, std::string name = {});
  size_t RunningRoutineCount() const;
  size_t ActiveTweenCount() const;

  // Used by Component and Tween.
  RoutineHandle StartRoutineFor(Component* owner, Routine routine, std::string name);
  void StopRoutinesOf(Component* owner, const std::string* name);  // name null: all of them
  void AddTween(std::shared_ptr<detail::TweenState> tween);
  void KillTweensOf(const Node* node, bool complete);

 private:
  void Collect(Node* node, const Affine& parentWorld, const Box& clip);
  // The frame calls of one node's components (a closed sight gate's children get only these).
  void CollectOwn(Node* node);
  bool Live(const Component* c) const;
  // Live(c) for a component of this frame's snapshot: the ancestors are walked only when the tree changed.
  bool StillLive(const Component* c) const;
  void RunRoutines();
  void RunTweens();
  void Finish(detail::RoutineTask& task, const std::string& where);
  void Remove(Node* node);

  std::string name_;
  std::vector<std::unique_ptr<Node>> roots_;
  std::vector<std::shared_ptr<detail::RoutineTask>> routines_;
  std::vector<std::shared_ptr<detail::TweenState>> tweens_;
  std::vector<std::weak_ptr<void>> pendingLife_;
  std::vector<Node*> pending_;
  std::vector<PointerEvent> pointerQueue_;
  std::vector<std::function<void()>> frameEnd_;
  PointerHandler pointerHandler_;
  std::vector<Component*> snapshot_;
  size_t unstarted_ = 0;        // snapshot components that had not started when it was taken
  uint64_t snapshotEpoch_ = 0;  // detail::TreeEpoch() when snapshot_ was taken
  bool stepping_ = false;
  bool pointerHeld_ = false;
  bool dying_ = false;
  std::shared_ptr<Scene*> token_;  // components hold it weakly: their routine scene may die first
};

}  // namespace eng
