#include "ui/UIManager.h"

#include <utility>

#include "common/Log.h"
#include "engine/io/PageEvent.h"
#include "engine/widgets/Button.h"
#include "services/SDKManager.h"
#include "ui/AudioManager.h"

namespace {

void Register(const std::vector<UIBase*>& screens, std::unordered_map<std::string, UIBase*>& into, const char* layer) {
  for (UIBase* ui : screens) {
    if (!ui) continue;
    ui->Init();
    const std::string& name = ui->node().name();
    if (!into.emplace(name, ui).second)
      eng::Log::Error(std::string("screen name ") + name + " is registered twice in the " + layer + " layer");
  }
}

}  // namespace

void UIManager::Awake() {
  Register(AllUI, _uiDictionary, "stacked");
  Register(TopUI, _topUiDic, "top");
  Traverse(&node(), [](eng::Node* n) {
    if (auto* button = n->GetComponent<eng::Button>()) {
      button->AddListener([] { AudioManager::Instance()->Click(); });
    }
  });
  _inited = true;
}

void UIManager::Traverse(eng::Node* root, const std::function<void(eng::Node*)>& action) {
  if (!root) return;
  action(root);
  // By index: an action may add children (they are visited too).
  for (size_t i = 0; i < root->children().size(); ++i) Traverse(root->children()[i].get(), action);
}

std::string UIManager::StripClone(std::string name) {
  static const std::string suffix = "(Clone)";
  for (size_t at = name.find(suffix); at != std::string::npos; at = name.find(suffix, at))
    name.erase(at, suffix.size());
  return name;
}

void UIManager::AddEventButton(eng::Node* root, const std::string& viewName) {
  const std::string window = StripClone(viewName);
  Traverse(root, [&window](eng::Node* n) {
    auto* button = n->GetComponent<eng::Button>();
    if (!button) return;
    // The listener lives on the button, so its node outlives it; the name is read at each click.
    button->AddListener([window, n] { SDKManager::Instance()->UIEvent(window, StripClone(n->name())); });
  });
}

void UIManager::CloseFeedAd() { SDKManager::Instance()->CloseFeedAd(); }

UIBase* UIManager::FindUI(const std::string& uiName) const {
  auto it = _uiDictionary.find(uiName);
  return it == _uiDictionary.end() ? nullptr : it->second;
}

UIBase* UIManager::FindTopUI(const std::string& uiName) const {
  auto it = _topUiDic.find(uiName);
  return it == _topUiDic.end() ? nullptr : it->second;
}

void UIManager::LogUnregistered(const char* layer, const std::string& uiName) {
  if (_unregisteredLogged.insert(std::string(layer) + '/' + uiName).second)
    eng::Log::Info(std::string("screen is not registered in the ") + layer + " layer: " + uiName);
}

void UIManager::ShowUI(const std::string& uiName, UIArgs parms) {
  if (_currentUI) {
    if (_currentUI->node().name() == uiName) return;  // a double tap never stacks a screen twice
    CloseFeedAd();
    // Covered, not closed: no OnClose, and its history entry stays; unless it is closing already.
    _currentUI->node().SetActive(false);
    if (_currentUI == _closingUI) _showingUI.pop_back();
    _currentUI = nullptr;
  }
  // The uncovered screen, shown again before a close brought it back: one entry, not two.
  if (!_showingUI.empty() && _showingUI.back()._uiName == uiName) _showingUI.pop_back();
  UIBase* ui = FindUI(uiName);
  if (!ui) {
    LogUnregistered("stacked", uiName);
    return;
  }
  _currentUI = ui;
  _showingUI.push_back(UICache{uiName, parms});
  ui->node().SetAsFirstSibling();
  ui->node().SetActive(true);
  ui->OnEnter(parms);
  ui->OnAfterShow();
  eng::PageEvent("screen", uiName);
}

void UIManager::CloseUI(std::function<void()> onFinished) {
  if (UIBase* ui = _currentUI) {
    UIBase* const outer = std::exchange(_closingUI, ui);
    ui->OnClose();
    _closingUI = outer;
    // Otherwise OnClose opened a screen in its place (which hid this one, closed its feed ad and
    // dropped its entry) or went home: the close is done.
    if (_currentUI == ui) {
      CloseFeedAd();
      ui->node().SetActive(false);
      _currentUI = nullptr;
      if (!_showingUI.empty()) _showingUI.pop_back();
    }
    ui->node().SetAsLastSibling();
  }
  if (onFinished) onFinished();
  // A screen opened by OnClose or onFinished stays on top; the covered one keeps its entry below it.
  if (_currentUI) return;
  if (!_showingUI.empty()) {
    UICache back = std::move(_showingUI.back());
    _showingUI.pop_back();
    ShowUI(back._uiName, std::move(back._objs));
  }
}

void UIManager::ReturnHome() {
  while (!_showingUI.empty()) {
    const std::string name = _showingUI.back()._uiName;
    _showingUI.pop_back();
    if (UIBase* ui = FindUI(name)) {
      ui->node().SetActive(false);
      ui->node().SetAsLastSibling();
    }
  }
  _currentUI = nullptr;
}

void UIManager::ShowTopUi(const std::string& uiName, UIArgs parms) {
  ++_replacingTop;
  while (_currTopUI && _currTopUI->node().name() != uiName) CloseTopUI();
  --_replacingTop;
  if (_currTopUI) {  // on show already (perhaps opened by the close of the one it replaced)
    _waitingTop.push_back(UICache{uiName, std::move(parms)});
    return;
  }
  UIBase* ui = FindTopUI(uiName);
  if (!ui) {
    LogUnregistered("top", uiName);
    return;
  }
  _currTopUI = ui;
  ui->node().SetActive(true);
  ui->OnEnter(parms);
  eng::PageEvent("popup", uiName);
}

void UIManager::CloseTopUI() {
  UIBase* ui = _currTopUI;
  if (!ui) return;
  CloseFeedAd();
  _currTopUI = nullptr;  // closing: a popup that OnClose opens is the visible one
  ui->OnClose();
  if (_currTopUI != ui) ui->node().SetActive(false);
  // A replacement shows first; what waits comes after it.
  if (_currTopUI || _replacingTop > 0 || _waitingTop.empty()) return;
  UICache next = std::move(_waitingTop.front());
  _waitingTop.pop_front();
  ShowTopUi(next._uiName, std::move(next._objs));
}
