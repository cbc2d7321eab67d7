#pragma once
// The real-name form of the start scene: the player types the real name and the identity-card number
// and submits. tipObj is the panel OpenTip shows and CloseTip hides (the scene decides which buttons
// open and close it). txtWarn says what is wrong with a submission the form cannot send.
#include <string>

#include "engine/core/Component.h"

namespace eng {
class Button;
class InputField;
class Node;
class Text;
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
  eng::Text* txtWarn = nullptr;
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
  // The form again after a failed check: what was typed stays, so the player corrects it.
  void Reopen();
  void clickSure();
  void OpenTip();
  void CloseTip();

  // Whether a typed value can go into the service's form as it is: no form separators ('&', '=')
  // and no control characters, which would change what the signed request says.
  static bool IsFormSafe(const std::string& value);

  // What keeps a submission from going to the service, as a text key ("" when it can go): an empty
  // field, text that is not form-safe, or a number not shaped as 17 digits and a digit or X.
  static std::string Problem(const std::string& name, const std::string& number);

 private:
  void Warn(const std::string& key);
};
