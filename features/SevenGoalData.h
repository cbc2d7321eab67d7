#pragma once
// The seven-day event: it starts on the day the player record is created, each day has its own
// goals, and it is over for good from the eighth calendar day.
#include <cstdint>
#include <string>
#include <vector>

#include "features/SevenGoalType.h"
#include "features/WithDrawData.h"
#include "foundation/JsonRecord.h"

class PlayerData;
struct SevenGoalConfig;

struct SevenGoalItemData {
  int32_t Day = 0;              // event day 1..7
  int32_t Type = 0;             // SevenGoalType
  int32_t CurrentProgress = 0;  // not capped
  int32_t MaxProgress = 0;      // copied from the table at every start
  int32_t Status = 0;           // 0 in progress, 1 reached, 2 collected
  int32_t index = 0;            // farm type of a FarmLock goal
};
JSON_RECORD(SevenGoalItemData, Day, Type, CurrentProgress, MaxProgress, Status, index)

struct SevenGoalData {
  bool IsEnd = false;
  std::string StartTime;  // "yyyy-MM-dd", local date of creation
  int32_t LastDay = 0;
  int32_t CurrentProgress = 0;  // sum of the scores of collected goals
  std::vector<SevenGoalItemData> Goals;
  std::vector<WithDrawInfo> WithDraws;

  // Starts a new event today (new player records only).
  void Init();
  // Current event day 1..7, or -1 (and IsEnd set) from the eighth calendar day on; 0 before the
  // start date (a clock set back), when the event has not started.
  int32_t NowDay();
  // Goals are collected only while the event runs: from its start date to the end of day 7.
  bool Running() { return NowDay() >= 1; }
  // Seconds from now until midnight of the start date plus seven days (negative once passed).
  int64_t CountDownTime() const;
  // Brings the goals in line with the goal table (every start, while the event runs).
  void CheckTask();
  // Counts progress for every goal of that type: MaxLevel and Sign goals of every day, other types
  // only on days up to today.
  void AddTaskProgress(int32_t taskType, int32_t progress);
  // FarmLock progress for the goals whose index is the farm type, on any day.
  void AddTaskProgress(int32_t taskType, int32_t progress, int32_t index);

  SevenGoalItemData* GetByDayType(int32_t type, int32_t day);
  const SevenGoalItemData* GetByDayType(int32_t type, int32_t day) const;
  // CurrentProgress of the goal of that type and day; 0 when there is none.
  int32_t GetTaskProgress(int32_t taskType, int32_t day) const;
  WithDrawInfo* GetWithDrawInfo(int32_t id);
  // The goal of a table record, created as the table sync creates it when the record has none.
  SevenGoalItemData& GetOrAddGoal(const SevenGoalConfig& record);
  // The withdrawal line of an item, created unclaimed when the record has none.
  WithDrawInfo& GetOrAddWithDrawInfo(int32_t id);

  // The server paid the withdrawal of item `id`: it is taken for good, and the record is saved.
  void WithDrawn(int32_t id);
  // A rewarded video of an Ad goal has ended: it counts, and the record is saved.
  void WatchedVideo();
  // What collecting a goal's reward came to.
  enum class Collected { Paid, NotDue, EventOver };
  // Collects the reward of a goal of the player's event (when its reward popup closes): the goal's
  // score joins the event's progress, the goal is marked collected and its reward paid (gold, or
  // money reported), and the record is saved. A goal not reached, or collected already, pays
  // nothing (NotDue); neither does any goal once the event is over (EventOver).
  static Collected Collect(PlayerData& player, const SevenGoalConfig& record);

 private:
  static void Count(SevenGoalItemData& goal, int32_t progress);
};
JSON_RECORD(SevenGoalData, IsEnd, StartTime, LastDay, CurrentProgress, Goals, WithDraws)
