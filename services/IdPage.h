#pragma once
// The real-name form of the start scene: the player types the real name and the identity-card number
// and submits. tipObj is the panel OpenTip shows and CloseTip hides (the scene decides which buttons
// open and close it).
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Button;
class InputField;
class Node;
}  // namespace eng
class StartPage;

// The form's widgets, built by the scene and handed over at creation.
struct IdPageWidgets {
  eng::Button* btnSure = nullptr;
  eng::Button* btnXieyi = nullptr;
  eng::Button* btnClose = nullptr;
  eng::InputField* txtName = nullptr;
  eng::InputField* txtId = nullptr;
  eng::Node* tipObj = nullptr;
};

class IdPage : public eng::Component, public IdPageWidgets {
 public:
  using Widgets = IdPageWidgets;
  IdPage() = default;
  explicit IdPage(const Widgets& w) : IdPageWidgets(w) {}

  StartPage* startPage = nullptr;

  // Connects the submit button.
  void Awake() override;
  void OnDestroy() override;

  void onOpen(StartPage* page);
  void clickSure();
  void OpenTip();
  void CloseTip();

  // Whether a typed value can go into the service's form as it is: no form separators ('&', '=')
  // and no control characters, which would change what the signed request says.
  static bool IsFormSafe(const std::string& value);
};
