/*
 * Sets the text once at Start; a node without a text widget is left alone.
 */
#include "ui/UILocalize.h"

#include "engine/core/Node.h"
#include "engine/widgets/Text.h"
#include "foundation/LocalizationManager.h"

void UILocalize::Start() {
  auto* text = node().GetComponent<eng::Text>();
  if (!text) return;
  text->text = LocalizationManager::Lookup(LanguageKey);
}
