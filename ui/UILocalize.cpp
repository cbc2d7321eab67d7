#include "ui/UILocalize.h"

#include "engine/core/Node.h"
#include "engine/widgets/Text.h"
#include "foundation/LocalizationManager.h"

void UILocalize::Start() {
  auto* text = node().GetComponent<eng::Text>();
  if (!text) return;
  const LocalizationManager* loc = LocalizationManager::Instance();
  text->text = loc ? loc->GetString(LanguageKey) : LanguageKey;
}
