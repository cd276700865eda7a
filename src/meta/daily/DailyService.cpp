/*
 * Answers the daily interface by passing each question to the one DailyManager, so no daily state
 * lives in the service. Two answers do more than forward: the play date is empty when none is set,
 * and the day cell is built from the manager's play date and today's date.
 */
#include "meta/daily/DailyService.h"

#include "app/resources/ResourcesManager.h"
#include "engine/GameObject.h"
#include "meta/daily/DailyManager.h"
#include "meta/daily/UIDailyCalendar.h"

namespace lexora {

namespace {
// Dereferences the singleton without a check, so the manager must exist before a question is
// asked.
DailyManager& Manager() { return *DailyManager::Instance(); }
}  // namespace

void DailyService::RefreshUnlockInfo() { Manager().RefreshUnlockInfo(); }
bool DailyService::Unlocked() { return Manager().Unlocked(); }
void DailyService::CorrectCurrentPlayDate() { Manager().CorrectCurrentPlayDate(); }
bool DailyService::TodayLevelCompleted() { return Manager().TodayLevelCompleted(); }
bool DailyService::CurrentLevelCompleted() { return Manager().CurrentLevelCompleted(); }
void DailyService::Play(const std::string& date) { Manager().Play(date); }

// The text form tells whether a play date exists; an empty string becomes nullopt, so callers need
// not recognise a placeholder date.
std::optional<engine::DateTime> DailyService::PlayDate() {
    if (Manager().CurrentPlayDateString().empty()) return std::nullopt;
    return Manager().CurrentPlayDate();
}

std::string DailyService::CurrentPlayDateString() { return Manager().CurrentPlayDateString(); }
bool DailyService::IsPlayTodayLevel() { return Manager().IsPlayTodayLevel(); }

// A day view already under the cell is reused, so repeated calls do not stack up copies. If the
// template cannot be instantiated or lacks the component, the cell stays as it is.
void DailyService::ShowDayCell(engine::GameObject* cell) {
    if (!cell) return;
    auto* day = cell->GetComponentInChildren<UIDailyCalendarDay>(true);
    if (!day) {
        engine::GameObject* made = ResourcesManager::Instance()->Instantiate(UIDailyCalendarDay::kTemplate, cell, true);
        day = made ? made->GetComponent<UIDailyCalendarDay>() : nullptr;
    }
    // Passing false fills the view without selecting the day, so no calendar page is told of a
    // selection.
    if (day) day->SetData(UIDailyCalendarDayData(Manager().CurrentPlayDate(), DailyManager::TodayDate()), false);
}

void DailyService::DailyLevelFinished() { Manager().FinishDailyLevel(); }
std::string DailyService::CompletedLevelIdsText() { return Manager().GetCompleteLevelIDs(); }
int DailyService::GetRemoteDailyThemeCount() { return Manager().GetRemoteDailyThemeCount(); }
int DailyService::CompletedLevelCount() { return Manager().CompletedLevelCount(); }

}  // namespace lexora
