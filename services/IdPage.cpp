/*
 * Takes the name and number typed into the form, checks them and submits them to the real-name
 * service. onOpen has to run before a submission, since it stores the StartPage that clickSure
 * reports to through checkIDs or showCheckFail.
 */
#include "services/IdPage.h"

#include "engine/core/Node.h"
#include "engine/io/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/InputField.h"
#include "services/IdAuthentic.h"
#include "services/StartPage.h"

namespace {
std::string Trimmed(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  // Text made only of whitespace becomes empty, which clickSure treats like a blank field.
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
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

void IdPage::onOpen(StartPage* page) {
  eng::Log::Info("IDPage show");
  startPage = page;
  if (txtName) txtName->SetText("");
  if (txtId) txtId->SetText("");
}

void IdPage::clickSure() {
  const std::string name = txtName ? Trimmed(txtName->text()) : std::string();
  const std::string number = txtId ? Trimmed(txtId->text()) : std::string();
  // A blank field ends the click without a request and without counting as a failed check.
  if (name.empty() || number.empty()) return;
  // The handlers capture this copy instead of the form, so they do not depend on the form still
  // existing; the page must still exist when they run.
  StartPage* page = startPage;
  if (!IsFormSafe(name) || !IsFormSafe(number)) {
    // Such text is no identity; it counts as a failed submission instead of reaching the service.
    eng::Log::Error("identity input refused: form separators or control characters");
    if (page) page->showCheckFail();
    return;
  }
  IdAuthentic* id = IdAuthentic::Instance();
  if (!id) {
    eng::Log::Info("errorCode:1001");
    if (page) page->showCheckFail();
    return;
  }
  id->sendCheckID(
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
