/*
 * Binds two switches to the audio settings kept by AudioManager and shows the current player's
 * name and id. Entry copies the stored settings into the switches; a tap goes the other way, from
 * switch to AudioManager. Both paths end in RefreshIndicators, which reads the switches alone, so
 * they must be set before it runs.
 */
#include "ui/UserCenterView.h"

#include "data/PlayerData.h"
#include "common/Log.h"
#include "foundation/RefCheck.h"
#include "foundation/WhileAlive.h"
#include "services/SDKManager.h"
#include "ui/AudioManager.h"
#include "ui/UIManager.h"

namespace {

constexpr const char* kOwner = "UserCenterView";

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

// The references are copied into the base first, so the check below sees the members the screen
// will use.
UserCenterView::UserCenterView(const UserCenterViewRefs& refs) : UserCenterViewRefs(refs) {
  RefCheck::All(kOwner, {{"CloseBtn", CloseBtn},
                         {"Name", Name},
                         {"Id", Id},
                         {"MusicToggle", MusicToggle},
                         {"MusicOn", MusicOn},
                         {"MusicOff", MusicOff},
                         {"EffectToggle", EffectToggle},
                         {"EffectOn", EffectOn},
                         {"EffectOff", EffectOff}});
}

void UserCenterView::Awake() {
  AdView::Awake();
  CloseBtn->AddListener(WhileAlive(*this, [this] { OnClickBack(); }));
  MusicToggle->AddListener(WhileAlive(*this, [this](bool isOn) { OnMusicToggle(isOn); }));
  EffectToggle->AddListener(WhileAlive(*this, [this](bool isOn) { OnEffectToggle(isOn); }));
}

void UserCenterView::OnEnter(const UIArgs& obj) {
  AdView::OnEnter(obj);
  // Fetched again at each entry, so a player changed since the last opening is picked up; with
  // none, both labels are left empty.
  _player = PlayerData::Current();
  // Shown as stored, without notifying: the switches' handlers would store them again and start a
  // second music over the one already playing.
  const AudioManager* audio = AudioManager::Instance();
  // A stored 0 means on, for music and effects alike; any other value shows the switch as off.
  MusicToggle->SetIsOn(audio->GetSoundInfo() == 0, false);
  EffectToggle->SetIsOn(audio->GetSoundEffectInfo() == 0, false);
  Name->text = _player ? _player->NickName : std::string();
  Id->text = _player ? _player->Id : std::string();
  // Needed here because the silent SetIsOn calls above do not reach the handlers that would
  // otherwise refresh the indicators.
  RefreshIndicators();
  SDKManager::Instance()->PlayFeedAd();
}

void UserCenterView::RefreshIndicators() {
  MusicOn->SetActive(MusicToggle->isOn());
  MusicOff->SetActive(!MusicToggle->isOn());
  EffectOn->SetActive(EffectToggle->isOn());
  EffectOff->SetActive(!EffectToggle->isOn());
}

void UserCenterView::OnMusicToggle(bool isOn) {
  eng::Log::Info(std::string("点击了音乐按钮") + TrueFalse(isOn));
  AudioManager::Instance()->ChangeSoundStates(isOn);
  RefreshIndicators();
}

void UserCenterView::OnEffectToggle(bool isOn) {
  eng::Log::Info(std::string("点击了音效按钮") + TrueFalse(isOn));
  AudioManager::Instance()->ChangeSoundEffectStates(isOn);
  RefreshIndicators();
}

void UserCenterView::OnClickBack() { UIManager::Instance()->CloseUI(); }

void UserCenterView::Show() { UIManager::Instance()->ShowUI(kName); }
