#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>

namespace eng {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  for (auto& c : components_) {
    if (!c->destroyed_) {
      c->destroyed_ = true;
      c->OnDestroy();
    }
  }
  children_.clear();
  components_.clear();
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  return children_.back().get();
}

std::unique_ptr<Node> Node::DetachChild(Node* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& p) { return p.get() == child; });
  if (it == children_.end()) return nullptr;
  auto owned = std::move(*it);
  children_.erase(it);
  owned->parent_ = nullptr;
  return owned;
}

void Node::SetParent(Node* newParent) {
  if (!parent_ || parent_ == newParent || !newParent) return;
  auto owned = parent_->DetachChild(this);
  newParent->AddChild(std::move(owned));
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& s = parent_->children_;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i].get() == this) return static_cast<int>(i);
  return 0;
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  const int from = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(s.size()) - 1);
  if (from == index) return;
  auto owned = std::move(s[from]);
  s.erase(s.begin() + from);
  s.insert(s.begin() + index, std::move(owned));
}

void Node::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

Node* Node::Find(const std::string& path) const {
  const Node* cur = this;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Node* next = nullptr;
    for (const auto& ch : cur->children_)
      if (ch->name_ == part) {
        next = ch.get();
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Node*>(cur);
}

bool Node::ActiveInHierarchy() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->active_) return false;
  return true;
}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  const bool was = ActiveInHierarchy();
  active_ = active;
  NotifyActiveChanged(was);
}

void Node::NotifyActiveChanged(bool wasActive) {
  const bool now = ActiveInHierarchy();
  if (now == wasActive) return;
  for (auto& c : components_) {
    if (c->destroyed_) continue;
    if (now) {
      c->OnEnable();
    } else {
      c->OnDisable();
    }
  }
  for (auto& ch : children_) {
    if (ch->active_) ch->NotifyActiveChanged(wasActive);
  }
}

Vec3 Node::WorldPosition() const {
  if (!parent_) return localPosition;
  const Vec3 ps = parent_->WorldScale();
  const Vec3 pp = parent_->WorldPosition();
  float rot = 0;
  for (const Node* n = parent_; n; n = n->parent_) rot += n->localRotation;
  const float r = rot * 3.14159265358979f / 180.f;
  const float x = localPosition.x * ps.x, y = localPosition.y * ps.y;
  return {pp.x + x * std::cos(r) - y * std::sin(r), pp.y + x * std::sin(r) + y * std::cos(r),
          pp.z + localPosition.z * ps.z};
}

void Node::SetWorldPosition(Vec3 p) {
  if (!parent_) {
    localPosition = p;
    return;
  }
  const Vec3 ps = parent_->WorldScale();
  const Vec3 pp = parent_->WorldPosition();
  float rot = 0;
  for (const Node* n = parent_; n; n = n->parent_) rot += n->localRotation;
  const float r = -rot * 3.14159265358979f / 180.f;
  const float dx = p.x - pp.x, dy = p.y - pp.y;
  const float x = dx * std::cos(r) - dy * std::sin(r), y = dx * std::sin(r) + dy * std::cos(r);
  localPosition = {ps.x != 0 ? x / ps.x : 0, ps.y != 0 ? y / ps.y : 0, ps.z != 0 ? (p.z - pp.z) / ps.z : 0};
}

Vec3 Node::WorldScale() const {
  Vec3 s = localScale;
  for (const Node* n = parent_; n; n = n->parent_) s = {s.x * n->localScale.x, s.y * n->localScale.y, s.z * n->localScale.z};
  return s;
}

void Node::Attach(std::unique_ptr<Component> c) {
  c->node_ = this;
  components_.push_back(std::move(c));
  components_.back()->Awake();
}

}  // namespace eng
