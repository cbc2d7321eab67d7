#pragma once
// Put on a text widget that carries a fixed key: at start the widget's text becomes the localised
// text of LanguageKey (the key itself when the localisation has no such key).
#include <string>

#include "engine/core/Component.h"

class UILocalize : public eng::Component {
 public:
  explicit UILocalize(std::string languageKey = {}) : LanguageKey(std::move(languageKey)) {}

  std::string LanguageKey;

  void Start() override;
};
