#pragma once
// Typing in a web page. A canvas gets no text from an input method (composed Chinese text) and a phone
// shows no keyboard for it, so while a field wants text the page lays its own hidden <input> over the
// field (web/ime.js) and queues what is typed there; the runner takes the queue once a frame, before
// the pointer events, like the window's own key events.
//
// The queue is plain text with two control characters, which InputField never takes as text:
// kBackspace deletes a character and kSubmit ends the edit. Natively nothing is laid over the window
// (SDL's text input serves), but the same calls run, so tests drive them.
#include <functional>
#include <optional>
#include <string>

#include "engine/widgets/InputField.h"

namespace eng {

class SceneInput;

class PageTextInput {
 public:
  static constexpr char kBackspace = '\b';
  static constexpr char kSubmit = '\n';

  // Where the page's input goes: the focused field's box in window coordinates (y down, the page's
  // CSS pixels of the canvas), and what kind of keyboard it asks for.
  struct Place {
    float x = 0, y = 0, width = 0, height = 0;
    InputField::ContentType kind = InputField::ContentType::Standard;
    bool operator==(const Place&) const = default;
  };
  // Told when the page's input must move (a place) or go away (nothing); the browser build's default
  // tells web/ime.js.
  using Sink = std::function<void(const std::optional<Place>&)>;

  PageTextInput();
  PageTextInput(const PageTextInput&) = delete;
  PageTextInput& operator=(const PageTextInput&) = delete;
  explicit PageTextInput(Sink sink) : sink_(std::move(sink)) {}

  // The focused field of the scene, laid through the letterbox of a window of the given size.
  static std::optional<Place> PlaceOf(SceneInput& input, int windowWidth, int windowHeight);
  // Once a frame, after it is drawn: shows, moves or hides the page's input (told only on a change).
  void Follow(SceneInput* input, int windowWidth, int windowHeight);
  // Applies queued typing to the scene's focused field.
  static void Apply(SceneInput& input, const std::string& queued);
  // Takes what the page queued since the last frame and applies it (the browser build; natively
  // there is no queue).
  static void TakeQueued(SceneInput& input);

 private:
  Sink sink_;
  std::optional<Place> shown_;
  int windowWidth_ = 0, windowHeight_ = 0;  // of the place shown
};

}  // namespace eng
