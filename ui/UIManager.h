#pragma once
// The screen manager of the main scene. Two independent layers of screens, all of which exist from
// the start (hidden) and are shown and hidden by object name:
//   stacked layer  at most one visible full screen, with a history: closing a screen brings back the
//                  one it covered, with the arguments it was first opened with;
//   top layer      at most one visible popup, without history.
// At its creation it calls every screen's Init, registers the screens by name, and makes every button
// under its own object play the click sound. Every button under a screen or list item reports its
// clicks to the platform (UIEvent) with the window's and the button's names, "(Clone)" removed.
//
// Add the component after the screens exist (it is given them at construction, as the scene's
// set-up). Screen names must be unique within each layer.
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Node.h"
#include "foundation/SingletonBehaviour.h"
#include "ui/UIArgs.h"
#include "ui/UIBase.h"

class UIManager : public SingletonBehaviour<UIManager> {
 public:
  // One history entry: the screen name and the arguments it was opened with.
  struct UICache {
    std::string _uiName;
    UIArgs _objs;
  };

  UIManager(std::vector<UIBase*> allUI, std::vector<UIBase*> topUI)
      : AllUI(std::move(allUI)), TopUI(std::move(topUI)) {}

  std::vector<UIBase*> AllUI;  // stacked-layer screens
  std::vector<UIBase*> TopUI;  // top-layer screens

  void Awake() override;

  // Stacked layer.
  void ShowUI(const std::string& uiName, UIArgs parms = {});
  void CloseUI(std::function<void()> onFinished = {});
  void ReturnHome();
  // Top layer.
  void ShowTopUi(const std::string& uiName, UIArgs parms = {});
  void CloseTopUI();

  // Registers the click report for every button under root (root included), with window viewName.
  static void AddEventButton(eng::Node* root, const std::string& viewName);
  // Visits root and its descendants, a node before its children, children in order.
  static void Traverse(eng::Node* root, const std::function<void(eng::Node*)>& action);
  // name with every "(Clone)" removed.
  static std::string StripClone(std::string name);

  UIBase* CurrentUI() const { return _currentUI; }
  UIBase* CurrentTopUI() const { return _currTopUI; }
  bool ShowingUI() const { return !_showingUI.empty(); }
  bool ShowingTopUi() const { return _currTopUI != nullptr; }
  bool Inited() const { return _inited; }
  const std::vector<UICache>& History() const { return _showingUI; }
  UIBase* FindUI(const std::string& uiName) const;
  UIBase* FindTopUI(const std::string& uiName) const;

 private:
  static void CloseFeedAd();

  bool _inited = false;
  UIBase* _currentUI = nullptr;
  UIBase* _currTopUI = nullptr;
  std::unordered_map<std::string, UIBase*> _uiDictionary;
  std::unordered_map<std::string, UIBase*> _topUiDic;
  std::vector<UICache> _showingUI;  // back() is the top of the history
};
