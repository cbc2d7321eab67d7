/*
 * Turns pointer events into clicks, drags and text focus on a tree of nodes. A press records the
 * widget and the scroll view found from the hit node upwards. Later moves may turn the press into
 * a drag, and the release either ends that drag or works the widget if the same one is still under
 * the pointer. The recorded widgets are not owned, so they are looked up again in the roots passed
 * with each call before they are used.
 */
#include "engine/widgets/PointerDispatcher.h"

#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/widgets/Affine.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/InputBlocker.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Toggle.h"

namespace eng {
namespace {

// What a kind of component is to the pointer, worked out once per dynamic type: a failed
// dynamic_cast walks the class names, and the hit test asks about every component of the tree.
enum Role : uint8_t { kGraphic = 1, kWidget = 2, kBlocker = 4, kClipper = 8 };

// Looks first at the role stored on the component (0xFF means not worked out yet), then in a
// per-thread map by dynamic type, and only then casts. Roles are bits and can combine: a
// ScrollView is kWidget and kClipper, 2 + 8 = 10. The four bits reach 15 at most, so no result can
// be mistaken for 0xFF.
uint8_t RoleOf(const Component& c) {
  if (c.pointerRole() != 0xFF) return c.pointerRole();
  thread_local std::unordered_map<const std::type_info*, uint8_t> roles;
  const std::type_info* type = &typeid(c);
  if (const auto it = roles.find(type); it != roles.end()) {
    c.SetPointerRole(it->second);
    return it->second;
  }
  uint8_t r = 0;
  if (dynamic_cast<const Graphic*>(&c)) r |= kGraphic;
  if (dynamic_cast<const Button*>(&c) || dynamic_cast<const Toggle*>(&c) || dynamic_cast<const InputField*>(&c) ||
      dynamic_cast<const ScrollView*>(&c))
    r |= kWidget;
  if (dynamic_cast<const InputBlocker*>(&c)) r |= kBlocker;
  if (dynamic_cast<const RectMask*>(&c) || dynamic_cast<const ScrollView*>(&c)) r |= kClipper;
  roles.emplace(type, r);
  c.SetPointerRole(r);
  return r;
}

// The last node in drawing order that catches the point wins: the walk goes backwards through the
// drawing order (children last to first, then the node itself) and stops at the first catcher.
bool Walk(const Node& n, const Affine& parent, const Box* clip, Vec2 p, Node*& hit) {
  // Returning here skips the whole subtree, so an inactive node takes its descendants out of the
  // hit test too.
  if (!n.activeSelf() || n.componentsInSubtree() == 0 || n.pointerTransparent()) return false;
  bool catches = false;
  uint8_t roles = 0;
  for (const auto& c : n.components()) {
    const uint8_t r = RoleOf(*c);
    roles |= r;
    // The role says it is a Graphic.
    if ((r & kGraphic) && static_cast<const Graphic*>(c.get())->raycastTarget) catches = true;
    if (r & kWidget) catches = true;
  }
  const auto& children = n.children();
  // Leaves before the transform is computed. A blocker must go on, because it catches the point
  // without any rectangle.
  if (children.empty() && !catches && !(roles & kBlocker)) return false;  // a look with nothing under it
  const Affine w = parent * Affine::Local(n);
  Box childClip;
  const Box* cc = clip;
  if ((roles & kClipper) && (n.GetComponent<RectMask>() || n.GetComponent<ScrollView>())) {  // as the renderer clips
    // The narrowed clip applies to the children only; the node itself is tested below against the
    // clip from above. childClip has to outlive the loop over the children, since cc points to it.
    childClip = w.BoundsOf(n.size);
    if (clip) childClip = childClip.Intersect(*clip);
    cc = &childClip;
  }
  for (size_t i = children.size(); i-- > 0;)
    if (Walk(*children[i], w, cc, p, hit)) return true;
  // A blocker ignores both the point and the clip, but its children were asked first, so a widget
  // inside it still gets the hit.
  if (((roles & kBlocker) && n.GetComponent<InputBlocker>()) ||
      ((!clip || clip->Contains(p)) && catches && w.RectContains(n.size, p))) {
    hit = const_cast<Node*>(&n);
    return true;
  }
  return false;
}

// A root may itself have a parent. Walk multiplies in the node's own transform, so the start value
// must stop at the parent.
Affine ParentWorld(const Node& n) { return n.parent() ? Affine::World(*n.parent()) : Affine{}; }

// The nearest widget decides: a disabled one ends the search with nullptr instead of passing the
// press to an ancestor. ScrollViews are not considered here; ScrollOf finds them.
Component* WidgetOf(Node* hit) {
  for (Node* n = hit; n; n = n->parent()) {
    if (auto* b = n->GetComponent<Button>()) return b->interactable ? b : nullptr;
    if (auto* t = n->GetComponent<Toggle>()) return t->interactable ? t : nullptr;
    if (auto* f = n->GetComponent<InputField>()) return f->interactable ? f : nullptr;
  }
  return nullptr;
}

ScrollView* ScrollOf(Node* hit) {
  for (Node* n = hit; n; n = n->parent())
    if (auto* s = n->GetComponent<ScrollView>()) return s;
  return nullptr;
}

// Compares addresses and does not dereference c, so c may point to a component that no longer
// exists.
bool InTree(const Node& n, const Component* c) {
  for (const auto& comp : n.components())
    if (comp.get() == c) return true;
  for (const auto& ch : n.children())
    if (InTree(*ch, c)) return true;
  return false;
}

// A widget kept between events may have been destroyed since: only use it while it is still in the
// tree and active.
bool Alive(const std::vector<Node*>& roots, const Component* c) {
  // c->node() is reached only after the address was found in the tree; asking earlier could read a
  // destroyed component.
  if (!c) return false;
  for (const Node* r : roots)
    if (r && InTree(*r, c)) return c->node().ActiveInHierarchy();
  return false;
}

}  // namespace

Node* PointerDispatcher::HitTest(const std::vector<Node*>& roots, Vec2 p) {
  Node* hit = nullptr;
  for (size_t i = roots.size(); i-- > 0;)
    if (roots[i] && Walk(*roots[i], ParentWorld(*roots[i]), nullptr, p, hit)) break;
  return hit;
}

Component* PointerDispatcher::WidgetAt(const std::vector<Node*>& roots, Vec2 p) { return WidgetOf(HitTest(roots, p)); }

void PointerDispatcher::Dispatch(const std::vector<Node*>& roots, const PointerEvent& e) {
  switch (e.type) {
    case PointerEvent::Type::Down: {
      Node* hit = HitTest(roots, e.position);
      pressed_ = true;
      dragging_ = false;
      downPos_ = e.position;
      // Both targets are kept, because only later movement tells whether the press is a click or a
      // drag.
      pressTarget_ = WidgetOf(hit);
      dragTarget_ = ScrollOf(hit);
      // A press anywhere but on the focused field ends its edit.
      if (focused_ && focused_ != pressTarget_) {
        InputField* f = focused_;
        // Cleared before Blur, whose end-edit listeners then already find no focused field here.
        focused_ = nullptr;
        if (Alive(roots, f)) f->Blur();
      }
      break;
    }
    case PointerEvent::Type::Move: {
      if (!pressed_) break;
      if (!dragging_ && dragTarget_) {
        const Vec2 d = e.position - downPos_;
        // The distance must exceed the threshold: with 10, a move of (6, 8) is exactly 10 and
        // still counts as a click. This cheap test comes before the tree search in Alive.
        if (std::hypot(d.x, d.y) > dragThreshold && Alive(roots, dragTarget_) && dragTarget_->scrollingEnabled) {
          dragging_ = true;
          pressTarget_ = nullptr;
          // The drag starts at the press position and the Drag below gets the current one in the
          // same event, so the distance spent on the threshold is not lost.
          dragTarget_->BeginDrag(downPos_);
        }
      }
      if (dragging_) {
        if (Alive(roots, dragTarget_)) {
          dragTarget_->Drag(e.position);
        } else {
          // The view is gone. pressTarget_ was cleared when the drag began, so the coming release
          // does nothing.
          dragging_ = false;
          dragTarget_ = nullptr;
        }
      }
      break;
    }
    case PointerEvent::Type::Up:
      Release(roots, e.position);
      break;
  }
}

void PointerDispatcher::Release(const std::vector<Node*>& roots, Vec2 p) {
  if (!pressed_) return;
  pressed_ = false;
  if (dragging_) {
    if (Alive(roots, dragTarget_)) {
      // Passes on the release position first, as it may differ from that of the last move.
      dragTarget_->Drag(p);
      dragTarget_->EndDrag();
    }
    dragging_ = false;
    dragTarget_ = nullptr;
    return;
  }
  Component* target = pressTarget_;
  // The press is cleared before the widget's code runs, so a listener that sends further events
  // meets no half-finished click.
  pressTarget_ = nullptr;
  dragTarget_ = nullptr;
  // Matching a fresh hit test also shows that the target is still in the tree, active and
  // interactable; until then only its address is used.
  if (!target || WidgetAt(roots, p) != target) return;
  lastClicked_ = &target->node();
  if (auto* b = dynamic_cast<Button*>(target)) {
    b->Invoke();
  } else if (auto* t = dynamic_cast<Toggle*>(target)) {
    t->SetIsOn(!t->isOn());
  } else if (auto* f = dynamic_cast<InputField*>(target)) {
    f->Focus();
    // Follows the field's own state after Focus, in case the field did not keep the focus.
    focused_ = f->focused() ? f : nullptr;
  }
}

InputField* PointerDispatcher::Focused(const std::vector<Node*>& roots) {
  // A field can lose focus by itself, for instance when it is disabled, so the stored pointer is
  // corrected on the next query. Alive must come before focused().
  if (focused_ && (!Alive(roots, focused_) || !focused_->focused())) focused_ = nullptr;
  return focused_;
}

void PointerDispatcher::TypeText(const std::vector<Node*>& roots, const std::string& utf8) {
  if (auto* f = Focused(roots)) f->Insert(utf8);
}
void PointerDispatcher::Backspace(const std::vector<Node*>& roots) {
  if (auto* f = Focused(roots)) f->Backspace();
}
void PointerDispatcher::Submit(const std::vector<Node*>& roots) {
  if (auto* f = Focused(roots)) {
    focused_ = nullptr;
    f->Submit();
  }
}

}  // namespace eng
