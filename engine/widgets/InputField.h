#pragma once
// A one-line text entry. A click focuses it; while focused, typed text (UTF-8, from the platform's
// text input) is appended, Backspace removes the last character and Submit ends the edit.
// The shown text lives in textComponent; the placeholder node is shown while the text is empty.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace eng {

class Node;
class Text;

class InputField : public Component {
 public:
  enum class ContentType { Standard, IntegerNumber, Alphanumeric };
  using Listener = std::function<void(const std::string&)>;

  bool interactable = true;
  int characterLimit = 0;  // in characters (code points); 0 = no limit
  ContentType contentType = ContentType::Standard;
  Text* textComponent = nullptr;
  Node* placeholder = nullptr;

  const std::string& text() const { return text_; }
  // Replaces the text (filtered and cut to the limit like typed text); notifies value listeners.
  void SetText(const std::string& text);
  bool focused() const { return focused_; }
  void Focus();
  void Blur();  // ends the edit: end-edit listeners hear the text

  // Typed input while focused. Invalid UTF-8, control characters and characters the content type
  // refuses are dropped; what exceeds the limit is cut.
  void Insert(const std::string& utf8);
  void Backspace();
  void Submit() { Blur(); }

  void AddValueChangedListener(Listener l);
  void AddEndEditListener(Listener l);

  void Awake() override { Refresh(); }
  void OnDisable() override {
    if (focused_) Blur();
  }

  // Number of code points of valid UTF-8 text.
  static size_t CodePoints(const std::string& utf8);

 private:
  std::string Filter(const std::string& utf8, size_t room) const;
  void Changed();
  void Refresh();

  std::string text_;
  bool focused_ = false;
  std::vector<Listener> valueListeners_;
  std::vector<Listener> endEditListeners_;
};

}  // namespace eng
