#include "services/IdPage.h"

#include "engine/core/Node.h"
#include "common/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "engine/widgets/Text.h"
#include "foundation/LocalizationManager.h"
#include "services/IdAuthentic.h"
#include "services/StartPage.h"

namespace {
std::string Trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// An identity-card number as printed: 17 digits, then a digit or X (the check character).
bool IsCardShaped(const std::string& number) {
  if (number.size() != 18) return false;
  for (size_t i = 0; i < 17; ++i)
    if (!IsDigit(number[i])) return false;
  return IsDigit(number[17]) || number[17] == 'X' || number[17] == 'x';
}
}  // namespace

void IdPage::Awake() {
  if (btnSure) btnSure->AddListener([this] { clickSure(); });
}

void IdPage::OnDestroy() {
  if (btnSure) btnSure->RemoveAllListeners();
}

bool IdPage::IsFormSafe(const std::string& value) {
  // The bytes are read as unsigned because a signed char would make those from 0x80 up, as in a
  // UTF-8 Chinese name, negative and so below 0x20.
  for (unsigned char c : value)
    if (c == '&' || c == '=' || c < 0x20 || c == 0x7f) return false;
  return true;
}

std::string IdPage::Problem(const std::string& name, const std::string& number) {
  if (name.empty()) return "IdAuthentic_nameEmpty";
  if (number.empty()) return "IdAuthentic_idEmpty";
  if (!IsFormSafe(name)) return "IdAuthentic_nameBad";
  if (!IsFormSafe(number) || !IsCardShaped(number)) return "IdAuthentic_idBad";
  return {};
}

void IdPage::onOpen(StartPage* page) {
  eng::Log::Info("IDPage show");
  startPage = page;
  if (txtName) txtName->SetText("");
  if (txtId) txtId->SetText("");
  Warn("");
}

void IdPage::Reopen() {
  node().SetActive(true);
  Warn("");
}

void IdPage::Warn(const std::string& key) {
  if (!txtWarn) return;
  txtWarn->text = key.empty() ? std::string() : LocalizationManager::Lookup(key);
  txtWarn->node().SetActive(!key.empty());
}

void IdPage::clickSure() {
  const std::string name = txtName ? Trimmed(txtName->text()) : std::string();
  const std::string number = txtId ? Trimmed(txtId->text()) : std::string();
  // A submission the service could only refuse is answered here and costs no attempt.
  const std::string problem = Problem(name, number);
  Warn(problem);
  if (!problem.empty()) {
    eng::Log::Info("identity input refused: " + problem);
    return;
  }
  StartPage* page = startPage;
  IdAuthentic::Instance()->sendCheckID(
      name, number,
      [page](const IDInfo& info) {
        if (page) page->checkIDs(info, true);
      },
      [page](int32_t code) {
        eng::Log::Info("errorCode:" + std::to_string(code));
        if (page) page->showCheckFail();
      });
}

void IdPage::OpenTip() {
  if (tipObj) tipObj->SetActive(true);
}

void IdPage::CloseTip() {
  if (tipObj) tipObj->SetActive(false);
}
