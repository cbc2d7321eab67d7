/*
 * Runs a scene frame by frame. Step takes in queued input, native and HTTP results, gathers the
 * components that need frame calls into a snapshot, starts and updates them, advances routines and
 * tweens, and only then removes the nodes that Destroy marked. Callbacks may hide, move or destroy
 * nodes at every stage, so the loops walk by index, hold shared pointers to tasks and tweens, and
 * ask again whether a component is live before calling it. The tree epoch, shared with Node, tells
 * when that question needs a full walk up the ancestors.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/DestroyWatch.h"
#include "engine/core/Guarded.h"
#include "engine/core/InputRecorder.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/io/Http.h"
#include "common/Log.h"
#include "engine/io/Native.h"

namespace eng {

namespace {
// The first scene built takes this place, each Step claims it for the scene being stepped, and a
// scene that dies while current leaves it null.
Scene* g_current = nullptr;

// Parameters by value: the frame outlives the call that made it.
Routine DelayRoutine(float seconds, std::function<void()> action) {
  co_await Seconds(seconds);
  if (action) action();
}

// An exception_ptr cannot be inspected directly, so it is rethrown here just to reach its text.
std::string ErrorText(const std::exception_ptr& e) {
  try {
    std::rethrow_exception(e);
  } catch (const std::exception& ex) {
    return ex.what();
  } catch (...) {
    return "unknown error";
  }
}
}  // namespace

Scene::Scene(std::string name) : name_(std::move(name)), token_(std::make_shared<Scene*>(this)) {
  if (!g_current) g_current = this;
}

// Setting dying_ first makes StartRoutineFor and AddTween refuse new work, so handlers and
// destructors that run during teardown cannot refill the lists being emptied.
Scene::~Scene() {
  dying_ = true;
  token_.reset();  // components that ran routines here no longer reach this scene
  // Routines go first: their frames may point at nodes, and no routine may resume during teardown.
  for (size_t i = 0; i < routines_.size(); ++i) {
    auto t = routines_[i];
    if (!t->running()) continue;
    t->state = detail::RoutineTask::State::Stopped;
    if (!t->resuming) t->DestroyFrame();
  }
  // Each root leaves the list before it is destroyed, so code run by its teardown never finds a
  // half-destroyed node among the roots.
  while (!roots_.empty()) {
    auto root = std::move(roots_.back());
    roots_.pop_back();
    root.reset();
  }
  routines_.clear();
  tweens_.clear();
  if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }
void Scene::SetCurrent(Scene* scene) { g_current = scene; }

// The scene link is set before RefreshEnabled, so components enabled by it can already find their
// scene. The raw pointer is taken first because those callbacks may add roots and reallocate the
// list; the node itself does not move.
Node* Scene::AddRoot(std::unique_ptr<Node> root) {
  if (!root) return nullptr;
  root->parent_ = nullptr;
  ++detail::TreeEpoch();
  root->scene_ = this;
  roots_.push_back(std::move(root));
  Node* added = roots_.back().get();
  added->RefreshEnabled();
  return added;
}

std::unique_ptr<Node> Scene::DetachRoot(Node* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == root; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  owned->scene_ = nullptr;
  return owned;
}

// Only the first root with a matching name is searched: with two roots named "A", "A/b" fails if
// the first has no "b", even when the second has one.
Node* Scene::FindByPath(const std::string& path) const {
  if (path.empty()) return nullptr;
  const size_t slash = path.find('/');
  const std::string first = path.substr(0, slash);
  for (const auto& r : roots_) {
    if (r->name() != first) continue;
    if (slash == std::string::npos) return r.get();
    return r->Find(path.substr(slash + 1));
  }
  return nullptr;
}

// The mark keeps a node from being queued twice. pending_ and pendingLife_ grow together, so index
// i in both means the same node.
void Scene::Destroy(Node* node) {
  if (!node || node->pendingDestroy_) return;
  node->pendingDestroy_ = true;
  node->ChangedForWalk();
  ++detail::TreeEpoch();
  pending_.push_back(node);
  pendingLife_.push_back(node->Lifetime());
}

// The owner depends on where the node hangs: its parent, or the scene when it is a root. With
// neither, the mark is taken back so that the node can be marked again later.
void Scene::Remove(Node* node) {
  if (Node* parent = node->parent_) {
    parent->Remove(node).reset();
  } else if (Scene* owner = node->scene_) {
    owner->DetachRoot(node).reset();
  } else {
    node->pendingDestroy_ = false;
    Log::Error("Node " + node->name() + " cannot be destroyed: nothing owns it");
  }
}

void Scene::FlushDestroyed() {
  // Index walk: OnDestroy handlers may mark more nodes; they go in this same pass.
  for (size_t i = 0; i < pending_.size(); ++i) {
    if (pendingLife_[i].expired()) continue;  // already gone with a marked ancestor, or dropped
    Remove(pending_[i]);
  }
  pending_.clear();
  pendingLife_.clear();
}

// IsDead has to come first, since the other tests read through the pointer. One inactive or marked
// ancestor is enough to make the component not live.
bool Scene::Live(const Component* c) const {
  if (detail::DestroyWatch::IsDead(c) || c->destroyed_) return false;
  for (const Node* n = c->node_; n; n = n->parent_)
    if (!n->active_ || n->pendingDestroy_) return false;
  return true;
}

// A cheap test while the tree is unchanged. If the snapshot was taken at epoch 7 and a Start marks
// a node, the epoch becomes 8 and the rest of the frame's checks go through Live.
bool Scene::StillLive(const Component* c) const {
  if (snapshotEpoch_ != detail::TreeEpoch()) return Live(c);
  // Every snapshot component was enabled when taken; hiding it or an ancestor since has disabled it.
  return !detail::DestroyWatch::IsDead(c) && !c->destroyed_ && c->enabled_;
}

void Scene::CollectOwn(Node* node) {
  if (Component* c = node->framedFirst_) {
    snapshot_.push_back(c);
    unstarted_ += !c->started_;
    for (Component* more : node->framedMore_) {
      snapshot_.push_back(more);
      unstarted_ += !more->started_;
    }
  }
}

// Parents enter the snapshot before their children, so they are also started and updated first. A
// node's own view gets the clip handed down to it; its own clipping rectangle narrows only what
// its children receive.
void Scene::Collect(Node* node, const Affine& parentWorld, const Box& clip) {
  Node::ViewInfo& v = node->view_;
  v.world = parentWorld * Affine::Local(*node);
  v.clip = clip;
  v.frame = Time::frameCount();
  CollectOwn(node);
  const Box inner = node->clipsChildren() ? clip.Intersect(v.world.BoundsOf(node->size)) : clip;
  // The gate is tested against the clip the children would get, so a box inside the view but cut
  // away by this node's own clipping also closes it.
  v.asleep = node->sightGate_ && !v.world.BoundsOf(*node->sightGate_).Overlaps(inner);
  // Since the children are not visited, their view_ keeps the world, clip and frame number of the
  // last frame that did reach them.
  if (v.asleep) {  // the children's own components, without their view pass (or a visit)
    const std::vector<Component*>& own = node->GatedComponents();
    snapshot_.insert(snapshot_.end(), own.begin(), own.end());
    for (const Component* c : own) unstarted_ += !c->started_;
    return;
  }
  for (Node* ch : node->WalkChildren()) Collect(ch, v.world, inner);
}

// The order matters: input and delivered results come before the snapshot, so components they
// create or show are started this frame, and destruction comes last, so marked nodes still exist
// while routines and tweens run.
void Scene::Step(float dt) {
  if (stepping_) {
    Log::Error("Scene " + name_ + " was stepped from inside its own frame");
    return;
  }
  stepping_ = true;
  g_current = this;
  // Must outlive the Start and Update loops, which ask it about snapshot pointers whose components
  // may have been destroyed meanwhile.
  detail::DestroyWatch watch;

  if (InputRecorder::Active()) InputRecorder::OnFrame(*this, dt, pointerQueue_);
  Time::AdvanceFrame(dt);

  Native::DeliverQueued();

  Http::Poll();

  if (!pointerQueue_.empty()) {
    std::vector<PointerEvent> events;
    events.swap(pointerQueue_);  // events queued while handling these wait for the next frame
    for (const PointerEvent& e : events) {
      if (e.type == PointerEvent::Type::Down) pointerHeld_ = true;
      else if (e.type == PointerEvent::Type::Up) pointerHeld_ = false;
      if (!pointerHandler_) break;
      PointerHandler handler = pointerHandler_;  // the handler may replace itself
      detail::Guarded("Pointer handler", name_, [&] { handler(e); });
    }
  }

  snapshot_.clear();
  unstarted_ = 0;
  for (const auto& r : roots_)
    if (r->WorthWalking()) Collect(r.get(), Affine{}, view);
  // Taken after collecting and before any Start, so every later change to the tree shows up as a
  // different epoch.
  snapshotEpoch_ = detail::TreeEpoch();

  // The count only decides whether this pass is made; it is not lowered on the way. With nothing
  // new in the snapshot the loop ends at once.
  for (size_t i = 0; unstarted_ > 0 && i < snapshot_.size(); ++i) {
    Component* c = snapshot_[i];
    if (!StillLive(c) || c->started_) continue;
    // Set before the call, so a Start that throws is not tried again next frame.
    c->started_ = true;
    detail::Guarded("Start", c->node_->name(), [c] { c->Start(); });
  }
  const float gameDt = Time::deltaTime();
  for (size_t i = 0; i < snapshot_.size(); ++i) {
    Component* c = snapshot_[i];
    // A component hidden during the Start pass and shown again by a later Start is live here but
    // not started; its Update waits until it has had its Start.
    if (!StillLive(c) || !c->started_) continue;
    detail::Guarded("Update", c->node_->name(), [c, gameDt] { c->Update(gameDt); });
    if (c->updateIsDefault_ && !detail::DestroyWatch::IsDead(c)) Node::Uncount(c);
  }
  snapshot_.clear();

  RunRoutines();
  RunTweens();
  FlushDestroyed();
  stepping_ = false;
  // Actions asked for while these run are outside the frame: they run at once.
  std::vector<std::function<void()>> actions;
  actions.swap(frameEnd_);
  for (auto& action : actions) detail::Guarded("Frame end", name_, action);
}

void Scene::AtFrameEnd(std::function<void()> action) {
  if (!action) return;
  if (stepping_) frameEnd_.push_back(std::move(action));
  else detail::Guarded("Frame end", name_, action);
}

RoutineHandle Scene::StartRoutine(Routine routine, std::string name) {
  return StartRoutineFor(nullptr, std::move(routine), std::move(name));
}

// Even a delay of 0 seconds runs the action in a later frame, because a wait never ends in the
// frame it began.
RoutineHandle Scene::DelayCall(float seconds, std::function<void()> action, std::string name) {
  return StartRoutine(DelayRoutine(seconds, std::move(action)), std::move(name));
}

// Reaches only scene-level routines, those without an owner. An empty name does nothing, so it
// cannot stop all the unnamed ones by accident.
void Scene::StopRoutine(const std::string& name) {
  if (!name.empty()) StopRoutinesOf(nullptr, &name);
}

// A null owner matches scene-level routines only; those started for a component keep running.
void Scene::StopAllRoutines() { StopRoutinesOf(nullptr, nullptr); }

// Stopped and finished tasks stay listed until the next routine step, so the list's size would
// count too many.
size_t Scene::RunningRoutineCount() const {
  return static_cast<size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& t) { return t->running(); }));
}

// Release passes the coroutine frame to the task, which destroys it from then on. The task is
// listed before its first stretch runs, so the routine can be stopped by name from its own code.
RoutineHandle Scene::StartRoutineFor(Component* owner, Routine routine, std::string name) {
  if (dying_) return {};
  Routine::Handle h = routine.Release();
  if (!h) return {};
  auto t = std::make_shared<detail::RoutineTask>();
  t->handle = h;
  t->owner = owner;
  t->name = std::move(name);
  if (owner) owner->routineScene_ = token_;
  routines_.push_back(t);
  // The first stretch runs now, up to the first wait.
  t->resuming = true;
  h.resume();
  t->resuming = false;
  // A stop during the first stretch could only set the state, as the frame was still executing.
  // Now that it has suspended or ended, the frame can go.
  if (t->state == detail::RoutineTask::State::Stopped) {
    t->DestroyFrame();
  } else if (h.done()) {
    Finish(*t, owner ? owner->node_->name() : name_);
  }
  return RoutineHandle(t);
}

// A null name matches every routine of the owner.
void Scene::StopRoutinesOf(Component* owner, const std::string* name) {
  // Index walk over copies: destroying a frame runs destructors of its locals, which may start or stop
  // routines themselves.
  for (size_t i = 0; i < routines_.size(); ++i) {
    std::shared_ptr<detail::RoutineTask> t = routines_[i];
    if (!t->running() || t->owner != owner || (name && t->name != *name)) continue;
    t->state = detail::RoutineTask::State::Stopped;
    if (!t->resuming) t->DestroyFrame();
  }
}

// The error lives in the coroutine's promise, so it is copied out before the frame is destroyed.
// The state changes first, so destructors of the frame's locals already see the routine as ended.
void Scene::Finish(detail::RoutineTask& task, const std::string& where) {
  std::exception_ptr error = task.handle ? task.handle.promise().error : nullptr;
  task.state = detail::RoutineTask::State::Finished;
  task.DestroyFrame();
  if (error) Log::Error("Routine " + task.name + " of " + where + " failed: " + ErrorText(error));
}

void Scene::RunRoutines() {
  const int64_t frame = Time::frameCount();
  const float dt = Time::deltaTime(), unscaledDt = Time::unscaledDeltaTime();
  const size_t count = routines_.size();  // routines started during this step begin next frame
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::RoutineTask> t = routines_[i];
    if (!t->running()) continue;
    // A skipped routine keeps its place, and its remaining wait does not shrink.
    if (t->owner && !Live(t->owner)) continue;  // its node is marked for destruction
    // A copy, because the routine may destroy the node that holds the name.
    const std::string where = t->owner ? t->owner->node_->name() : name_;
    bool done = false;
    std::string failure;
    t->resuming = true;
    try {
      done = Routine::Advance(t->handle, frame, dt, unscaledDt);
    } catch (const std::exception& e) {  // only a waiting predicate can throw here
      failure = e.what();
    } catch (...) {
      failure = "unknown error";
    }
    t->resuming = false;
    if (!failure.empty()) {
      // The predicate threw while the coroutine was still suspended at its wait, so there is no
      // stored error for Finish to report; the task is stopped and logged here.
      t->state = detail::RoutineTask::State::Stopped;
      t->DestroyFrame();
      Log::Error("Routine " + t->name + " of " + where + " failed: " + failure);
    } else if (t->state == detail::RoutineTask::State::Stopped) {
      t->DestroyFrame();
    } else if (done) {
      Finish(*t, where);
    }
  }
  // Tasks are erased only here, after the loop, so indices stay valid while routines run.
  std::erase_if(routines_, [](const auto& t) { return !t->running(); });
}

void Scene::AddTween(std::shared_ptr<detail::TweenState> tween) {
  if (!dying_) tweens_.push_back(std::move(tween));
}

// NodeGone is asked before the pointers are compared, since a new node may have been given the
// address of a destroyed one.
void Scene::KillTweensOf(const Node* node, bool complete) {
  for (size_t i = 0; i < tweens_.size(); ++i) {
    std::shared_ptr<detail::TweenState> s = tweens_[i];
    if (s->alive && s->hasNode && !s->NodeGone() && s->node == node) s->Finish(complete);
  }
}

size_t Scene::ActiveTweenCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return s->alive && !s->NodeGone(); }));
}

void Scene::RunTweens() {
  const int64_t frame = Time::frameCount();
  const float dt = Time::deltaTime(), unscaledDt = Time::unscaledDeltaTime();
  // Tweens added by a callback during this pass get their first Tick next frame.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    std::shared_ptr<detail::TweenState> s = tweens_[i];
    if (!s->alive) continue;
    const std::string& where = (s->hasNode && !s->NodeGone()) ? s->node->name() : name_;
    // Stays true unless Tick returns normally, which is how a throw inside Guarded is noticed
    // here; the tween is then dropped instead of failing again every frame.
    bool threw = true;
    detail::Guarded("Tween", where, [&] {
      s->Tick(frame, dt, unscaledDt);
      threw = false;
    });
    if (threw) s->alive = false;
  }
  std::erase_if(tweens_, [](const auto& s) { return !s->alive || s->NodeGone(); });
}

}  // namespace eng
