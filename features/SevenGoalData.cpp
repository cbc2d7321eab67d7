/*
 * Keeps the seven-day event inside the player record: its goals, the event-wide score and the
 * state of each withdrawal. CheckTask brings the goals in line with the table, AddTaskProgress
 * counts game events towards them, and Collect turns a due goal into score and reward. A goal's
 * Status goes from 0 (counting) to 1 (due) to 2 (collected). Once NowDay finds the seven days over
 * it sets IsEnd, which stops further counting. Counting alone does not save; WatchedVideo,
 * WithDrawn and Collect do.
 */
#include "features/SevenGoalData.h"

#include "data/PlayerData.h"
#include "engine/io/Clock.h"
#include "common/Log.h"
#include "foundation/TableManager.h"
#include "foundation/tables/SevenGoalTbl.h"
#include "foundation/tables/SevenGoalWithDrawItemTbl.h"
#include "main/RewardPayer.h"

namespace {

constexpr int32_t kEventDays = 7;

// Midnight of the start date. A record without a readable date (written before the event existed,
// or damaged) starts its event today rather than failing the load of the whole player record.
int64_t StartTicks(std::string& startTime) {
  if (const auto t = eng::Clock::ParseDate(startTime)) return *t;
  eng::Log::Error("seven-day start date unreadable: \"" + startTime + "\"");
  startTime = eng::Clock::FormatDate(eng::Clock::NowLocalTicks());
  return *eng::Clock::ParseDate(startTime);
}

}  // namespace

void SevenGoalData::Init() {
  CurrentProgress = 0;
  IsEnd = false;
  WithDraws.clear();
  StartTime = eng::Clock::FormatDate(eng::Clock::NowLocalTicks());
  LastDay = 1;
  CheckTask();
  if (const auto* items = TableManager::GetTable<SevenGoalWithDrawItemTbl>())
    for (const auto& item : items->list) WithDraws.emplace_back(item.id, 0);
  // Needs the goals CheckTask has just added, since progress is counted only on goals already in
  // the list.
  AddTaskProgress(SevenGoalType::MaxLevel, 1);
}

// Whole days since the start's midnight, plus one: 30 hours in is day 2, and 7 full days give 8,
// which ends the event. Answers 0 when the clock stands before the start and -1 once it is over,
// so a loop from day 1 to the result does nothing in either case. It also updates LastDay and
// IsEnd, without saving them.
int32_t SevenGoalData::NowDay() {
  const int64_t start = StartTicks(StartTime);
  const int64_t elapsed = eng::Clock::NowLocalTicks() - start;
  if (elapsed < 0) return 0;
  const int64_t d = elapsed / eng::Clock::kTicksPerDay + 1;
  if (d < 8) {
    if (LastDay != d) LastDay = static_cast<int32_t>(d);
    return static_cast<int32_t>(d);
  }
  IsEnd = true;
  return -1;
}

int64_t SevenGoalData::CountDownTime() const {
  // StartTicks may rewrite the text it is given, so this const method hands it a copy.
  std::string start = StartTime;
  const int64_t end = StartTicks(start) + kEventDays * eng::Clock::kTicksPerDay;
  // Noon on day 7 gives 43200 seconds; after the end the result is negative.
  return (end - eng::Clock::NowLocalTicks()) / eng::Clock::kTicksPerSecond;
}

void SevenGoalData::CheckTask() {
  if (IsEnd) return;
  const auto* tbl = TableManager::GetTable<SevenGoalTbl>();
  if (!tbl) return;
  for (const SevenGoalConfig& record : tbl->list) {
    SevenGoalItemData* goal = GetByDayType(record.type, record.day);
    if (!goal) {
      GetOrAddGoal(record);
      continue;
    }
    goal->MaxProgress = record.maxProgress;
    switch (goal->Status) {
      case 1:
        // A target raised in the table takes a due goal back: 5 of 5 becomes 5 of 8 and counts on.
        if (goal->CurrentProgress < goal->MaxProgress) goal->Status = 0;
        break;
      case 2:
        // A collected goal is never reopened; its progress follows the new target so that it still
        // reads as full.
        goal->CurrentProgress = goal->MaxProgress;
        break;
      case 0:
        // The opposite case, a target lowered to or below what has been counted, makes the goal
        // due at once.
        if (goal->CurrentProgress >= goal->MaxProgress) goal->Status = 1;
        break;
      default:
        break;
    }
  }
  // Goes backwards, so an erase shifts only goals that have already been checked.
  for (size_t i = Goals.size(); i-- > 0;)
    if (!tbl->GetSevenGoalItemByDayType(Goals[i].Day, Goals[i].Type))
      Goals.erase(Goals.begin() + static_cast<ptrdiff_t>(i));
}

// Progress may run past the target. Only a goal at status 0 becomes due, so further events cannot
// make a collected one due again.
void SevenGoalData::Count(SevenGoalItemData& goal, int32_t progress) {
  goal.CurrentProgress += progress;
  if (goal.CurrentProgress >= goal.MaxProgress && goal.Status == 0) goal.Status = 1;
}

// MaxLevel and Sign count for the goals of all days; other types only for days that have begun, so
// on day 3 an event counts for days 1 to 3 and not for day 4.
void SevenGoalData::AddTaskProgress(int32_t taskType, int32_t progress) {
  if (IsEnd) return;
  const bool everyDay = taskType == SevenGoalType::MaxLevel || taskType == SevenGoalType::Sign;
  const int32_t today = everyDay ? 0 : NowDay();
  if (IsEnd) return;  // NowDay may have just ended the event
  for (SevenGoalItemData& goal : Goals) {
    if (goal.Type != taskType) continue;
    if (!everyDay && goal.Day > today) continue;
    Count(goal, progress);
  }
}

// Counts only FarmLock goals with the same index, whatever their day; any other type is ignored
// here.
void SevenGoalData::AddTaskProgress(int32_t taskType, int32_t progress, int32_t index) {
  if (IsEnd || taskType != SevenGoalType::FarmLock) return;
  for (SevenGoalItemData& goal : Goals)
    if (goal.Type == taskType && goal.index == index) Count(goal, progress);
}

SevenGoalItemData* SevenGoalData::GetByDayType(int32_t type, int32_t day) {
  for (SevenGoalItemData& goal : Goals)
    if (goal.Type == type && goal.Day == day) return &goal;
  return nullptr;
}

const SevenGoalItemData* SevenGoalData::GetByDayType(int32_t type, int32_t day) const {
  return const_cast<SevenGoalData*>(this)->GetByDayType(type, day);
}

int32_t SevenGoalData::GetTaskProgress(int32_t taskType, int32_t day) const {
  const SevenGoalItemData* goal = GetByDayType(taskType, day);
  return goal ? goal->CurrentProgress : 0;
}

WithDrawInfo* SevenGoalData::GetWithDrawInfo(int32_t id) {
  for (WithDrawInfo& info : WithDraws)
    if (info.Id == id) return &info;
  return nullptr;
}

// The reference points into the Goals vector, so it must not be kept across a later add or erase.
SevenGoalItemData& SevenGoalData::GetOrAddGoal(const SevenGoalConfig& record) {
  if (SevenGoalItemData* goal = GetByDayType(record.type, record.day)) return *goal;
  SevenGoalItemData added;
  added.Day = record.day;
  added.Type = record.type;
  added.MaxProgress = record.maxProgress;
  added.index = record.index;
  Goals.push_back(added);
  return Goals.back();
}

WithDrawInfo& SevenGoalData::GetOrAddWithDrawInfo(int32_t id) {
  if (WithDrawInfo* info = GetWithDrawInfo(id)) return *info;
  WithDraws.emplace_back(id, 0);
  return WithDraws.back();
}

void SevenGoalData::WithDrawn(int32_t id) {
  // Adds the entry if it is absent, as for an item that joined the table after Init filled the
  // list.
  GetOrAddWithDrawInfo(id).Status = 2;
  PlayerData::SaveCurrent();
}

void SevenGoalData::WatchedVideo() {
  AddTaskProgress(SevenGoalType::Ad, 1);
  PlayerData::SaveCurrent();
}

SevenGoalData::Collected SevenGoalData::Collect(PlayerData& player, const SevenGoalConfig& record) {
  SevenGoalData& event = player.SevenGoalDatas;
  SevenGoalItemData* goal = event.GetByDayType(record.type, record.day);
  if (!goal || goal->Status != 1) return Collected::NotDue;  // collected once only
  if (!event.Running()) return Collected::EventOver;
  // This is the event-wide score, separate from the goal's own CurrentProgress.
  event.CurrentProgress += record.score;
  goal->Status = 2;
  // The goal table's reward types are ERewardType's codes; another code pays nothing.
  RewardPayer::Pay(player, static_cast<ERewardType>(record.rewardType), record.count);
  PlayerData::SaveCurrent();
  // Also the answer when the reward code pays nothing: the goal is used up and its score counted
  // all the same.
  return Collected::Paid;
}
