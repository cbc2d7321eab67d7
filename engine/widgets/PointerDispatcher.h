#pragma once
// Routes pointer events and typed text to widgets.
//
// Hit test: the nodes are walked in drawing order (a node before its children, siblings in order);
// the last active node under the pointer that catches it wins. A node catches the pointer when it has
// a raycast-target graphic, a Button, Toggle, InputField or ScrollView, and the point lies inside its
// rectangle and inside every RectMask or ScrollView above it; a node with an InputBlocker catches it anywhere.
// The widget that reacts is the first Button, Toggle or InputField found from the hit node upwards;
// when it is not interactable nothing reacts (a greyed button still covers what lies below it).
//
// A click is a press and a release on the same widget. A press that moves farther than
// dragThreshold inside a ScrollView (found from the hit node upwards) becomes a drag of that view and
// cancels the click.
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Node.h"

namespace eng {

class ScrollView;
class InputField;
class Component;

class PointerDispatcher {
 public:
  float dragThreshold = 10;  // design units

  // roots: the scene's root nodes in drawing order.
  void Dispatch(const std::vector<Node*>& roots, const PointerEvent& e);
  // Text typed on the keyboard goes to the focused input field, if any.
  void TypeText(const std::vector<Node*>& roots, const std::string& utf8);
  void Backspace(const std::vector<Node*>& roots);
  void Submit(const std::vector<Node*>& roots);

  // The topmost node that catches a pointer at p, or nullptr.
  static Node* HitTest(const std::vector<Node*>& roots, Vec2 p);
  // The widget (Button, Toggle or InputField component) that a pointer at p would work, or nullptr.
  static Component* WidgetAt(const std::vector<Node*>& roots, Vec2 p);

  // The focused input field (when it is still in the tree and active), for starting text input.
  InputField* Focused(const std::vector<Node*>& roots);
  // The node of the last widget a click worked (for tests and tools).
  Node* lastClicked() const { return lastClicked_; }
  void ClearLastClicked() { lastClicked_ = nullptr; }
  bool pressed() const { return pressed_; }

 private:
  void Release(const std::vector<Node*>& roots, Vec2 p);

  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 downPos_{};
  Component* pressTarget_ = nullptr;
  ScrollView* dragTarget_ = nullptr;
  InputField* focused_ = nullptr;
  Node* lastClicked_ = nullptr;
};

}  // namespace eng
