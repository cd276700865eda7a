/*
 * Drives the season pages: a sliding track of crowns, a banner with slider and points, a scrolling
 * list of seasons, and the info page's banner. TournamentSeasonManager holds the season data; the
 * widgets here read it and keep only what they are showing. The track reports its position to the
 * show component, which moves the slider, while a crown crossing the middle raises an event that
 * updates the points text and ticks the phone. Picking a season in the list calls Open on the show
 * component with that season's record. Long animations are routines that hold a handle to their
 * owner and check it after waits, since a page can go away in between.
 */
#include "meta/competition/SeasonPages.h"

#include <algorithm>
#include <cmath>

#include "app/audio/AudioManager.h"
#include "app/core/EventDispatcher.h"
#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/UPlayerPrefs.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Handheld.h"
#include "engine/Time.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "home/HomeApi.h"
#include "meta/competition/SeasonConfigs.h"
#include "meta/competition/TournamentSeasonManager.h"
#include "ui/framework/pages/PageManager.h"
#include "ui/framework/widgets/AnimatedSlider.h"
#include "ui/framework/widgets/PageParts.h"
#include "ui/framework/widgets/SnapScroller.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "ui/framework/widgets/UIFlyObject.h"

namespace lexora {

namespace {

TournamentSeasonManager& Seasons() { return *TournamentSeasonManager::Instance(); }

// A missing object or one without a Text is ignored, so a FindChild result can be passed straight
// in.
void SetLabel(engine::GameObject* go, const std::string& text) {
    engine::Text* label = go ? go->GetComponent<engine::Text>() : nullptr;
    if (label) label->SetText(text);
}

// A configured picture name goes into a path only when it is a plain name.
bool PlainName(const std::string& name) {
    // Only ASCII letters, digits and the underscore pass, so a slash or a dot cannot lead the path
    // out of the picture folder: "Star_01" passes, "../Star" does not.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Returns null for an empty name without a log, and for a refused name with one. Callers set the
// sprite only when the result is not null, so the previous picture stays in both cases. The owner
// tags the loaded asset for a later ReleaseAssets.
std::shared_ptr<engine::Sprite> SeasonPicture(const std::string& name, const std::string& owner) {
    if (!PlainName(name)) {
        if (!name.empty()) Log::Error("Season picture name refused: " + engine::Debug::Escape(name));
        return nullptr;
    }
    return ResourcesManager::Instance()->Load<engine::Sprite>(std::string(UICrownShowComponent::kBgFolder) + name, AssetOwner(owner));
}

std::string DateRange(const SeasonConfig& row) {
    return TournamentSeasonManager::FormatTimeStr(TournamentSeasonManager::ParseSeasonTime(row.StartTime),
                                                  TournamentSeasonManager::ParseSeasonTime(row.EndTime));
}

// The comparison is "at least", so a level above the highest configured one also counts as the
// top.
bool IsTop(int level) { return level >= Seasons().GetMaxCrownLevel(); }

// The button at the path closes the page.
void CloseOnTap(PageBase* page, const char* path) {
    // The listener holds a handle rather than the raw page, so a tap that arrives after the page
    // is gone does nothing.
    engine::Handle<PageBase> self(page);
    if (auto* button = UGUIUtility::FindComponent<engine::Button>(page->gameObject(), path)) {
        button->onClick.AddListener(page, [self] {
            if (self) self->Close();
        });
    }
}

}  // namespace

// --- Crown cell ---------------------------------------------------------------------------------------------

void UICrownCell::OnUpdateContent(const CrownConfig& row, int seasonId) {
    // The level is taken over before the early return, but the crown art is rebuilt only when the
    // season changes or the crown is missing. The level is not part of that test, so a cell has to
    // keep its level as long as its season stays the same.
    index_ = row.CrownLevel;
    if (seasonShown_ == seasonId && crown_) return;
    seasonShown_ = seasonId;
    if (crown_) engine::Destroy(crown_.Get());
    crown_ = Seasons().GetCrownIcon(seasonId, row.CrownLevel, gameObject());
    if (crown_) crown_->SetName("Crown");
}

// Positions are relative to the track's window, with 0.5 in the middle. The previous position is
// kept because crossing the middle can only be seen from two positions in a row.
void UICrownCell::UpdatePosition(float position) {
    last_ = current_;
    current_ = position;
    // The "scroll" look frozen at the position: full size in the middle, smaller and fainter aside.
    const float away = std::min(std::fabs(position - 0.5f) * 1.2f, 0.6f);
    // At 0.5 the scale is 1; at 0.75 the distance 0.25 times 1.2 gives 0.3, so the scale is 0.7;
    // from a distance of 0.5 on, the limit of 0.6 holds it at 0.4.
    gameObject()->SetLocalScale(engine::Vec3(1 - away, 1 - away, 1));
    // A negative last_ means there is no earlier position to compare with, as after the reset in
    // OnEnable, so such an update only scales the cell and announces nothing.
    if (last_ >= 0 && champpages::ShouldAnnounce(last_, current_, index_, lastAnnounced)) {
        EventDispatcher::TriggerEvent<EventKey::E_TournamentSeasonCrownCellEnter>(static_cast<int32_t>(index_));
    }
}

// Applies the stored position again when the cell is switched back on. Setting current_ to -1
// first makes UpdatePosition see no earlier position, so showing a cell does not raise the crown
// event. A stored position below 0, which a cell far enough before the selected one gets, is
// treated as none.
void UICrownCell::OnEnable() {
    if (current_ >= 0) {
        const float at = current_;
        current_ = -1;
        UpdatePosition(at);
    }
}

// --- Crown track --------------------------------------------------------------------------------------------

void UICrownScrollView::Awake() {
    // The callbacks are stored in the scroller, so they hold a handle to the track instead of the
    // raw pointer. This hook is how scrolling reaches the cells: ScrollTo itself places nothing.
    if (SnapScroller* scroller = Scroller()) {
        engine::Handle<UICrownScrollView> self(this);
        scroller->onPositionChanged = [self](float position) {
            if (self) self->UpdatePosition(position);
        };
        // The scroller's step and the spacing used in UpdatePosition must be the same, or the
        // cells would not move at the finger's pace.
        scroller->itemSize = kCellSpacing;
        scroller->onDragChanged = [self](bool dragging) {
            if (!self) return;
            self->isDrag_ = dragging;
            self->UpdateHighlight();
        };
    }
}

SnapScroller* UICrownScrollView::Scroller() const { return gameObject()->GetComponent<SnapScroller>(); }

// Without a scroller the track reports index 0 and position 0, which is also what a track resting
// on the first crown reports.
int UICrownScrollView::SelectedIndex() const { return Scroller() ? Scroller()->SelectedIndex() : 0; }
float UICrownScrollView::Position() const { return Scroller() ? Scroller()->Position() : 0; }

// Fills the track with the crown rows whose level is in the given list, in the configuration's
// order rather than the list's. The cells are pooled: missing ones are copied from the template,
// surplus ones are hidden and kept for the next call.
void UICrownScrollView::UpdateData(const std::vector<int>& levels, int seasonId) {
    engine::GameObject* root = gameObject()->FindChild("Cells");
    engine::GameObject* templ = gameObject()->FindChild("Cell");
    if (!root || !templ) return;
    templ->SetActive(false);
    std::vector<std::shared_ptr<CrownConfig>> rows;
    for (const auto& row : Seasons().CrownConfigs()) {
        if (std::find(levels.begin(), levels.end(), row->CrownLevel) != levels.end()) rows.push_back(row);
    }
    while (cells_.size() < rows.size()) {
        engine::GameObject* go = engine::Instantiate(templ, root);
        if (!go) return;
        go->SetActive(true);
        go->SetName("Cell" + std::to_string(cells_.size()));
        // The entry is added even when the copy carries no UICrownCell. The pool must grow on each
        // turn for the loop to end, and the loops over cells_ skip empty entries.
        cells_.emplace_back(go->GetComponent<UICrownCell>());
    }
    for (size_t i = 0; i < cells_.size(); ++i) {
        if (!cells_[i]) continue;
        cells_[i]->gameObject()->SetActive(i < rows.size());
        if (i < rows.size()) cells_[i]->OnUpdateContent(*rows[i], seasonId);
    }
    if (SnapScroller* scroller = Scroller()) scroller->SetTotalCount(static_cast<int>(rows.size()));
    // Placing comes last because it skips inactive cells and uses the level that OnUpdateContent
    // has just stored.
    UpdatePosition(Position());
}

// Places the cells itself after the jump, so they stand right in the same frame without relying on
// the scroller's callback.
void UICrownScrollView::JumpTo(int index) {
    if (SnapScroller* scroller = Scroller()) scroller->JumpTo(index);
    UpdatePosition(Position());
}

void UICrownScrollView::ScrollTo(int index, float duration) {
    if (SnapScroller* scroller = Scroller()) scroller->ScrollTo(index, duration);
}

// Lays out the active cells around the given track position and passes it on to the show
// component. At position 2 the crown of level 3 has the offset 1: it stands one kCellSpacing to
// the side and gets the window position 0.5 + kCellStep, while level 2 sits at 0 with 0.5. The
// call is also counted, which is how Update learns that the track is moving.
void UICrownScrollView::UpdatePosition(float position) {
    ++updates_;
    for (auto& cell : cells_) {
        if (!cell || !cell->gameObject()->ActiveSelf()) continue;
        const float offset = static_cast<float>(cell->Index()) - position;
        cell->gameObject()->SetLocalPosition(engine::Vec3(offset * kCellSpacing, 0, 0));
        cell->UpdatePosition(0.5f + offset * kCellStep);
    }
    if (context_.owner) context_.owner->OnUpdatePosition(position);
}

// The highlight shines on a resting track, not while a finger drags it, and not on level 0.
void UICrownScrollView::UpdateHighlight() {
    if (engine::GameObject* particle = gameObject()->FindChild("Highlight")) {
        if (auto* animator = particle->GetComponent<engine::Animator>()) {
            const bool on = !isDrag_ && isStopMoving_ && SelectedIndex() != 0;
            animator->SetBool("on", on);
            animator->SetBool("off", !on);
        }
    }
}

// The track rests when no UpdatePosition has come since the previous Update. The counter is read
// and then cleared here, so one frame without movement is enough.
void UICrownScrollView::Update() {
    isStopMoving_ = updates_ == 0;
    updates_ = 0;
    UpdateHighlight();
    // Resting away from the season's level, the track goes back to it after a while.
    // A finger holding the track still keeps it where it is.
    if (isStopMoving_ && !isDrag_ && !Lock && SeasonData) {
        // The countdown runs only while the track rests, no finger holds it, it is not locked and
        // a season is set. As soon as one of these fails, the full delay starts again.
        delay_ -= engine::Time::DeltaTime();
        if (delay_ <= 0) {
            // The selected index is compared directly with a crown level, which relies on the rows
            // starting at level 0 and rising by one. The same constant serves as the waiting time
            // and as the length of the scroll back.
            if (SelectedIndex() != SeasonData->CrownLevel) ScrollTo(SeasonData->CrownLevel, kAutoScrollDelay);
            delay_ = kAutoScrollDelay;
        }
    } else {
        delay_ = kAutoScrollDelay;
    }
}

// --- Crown show component -----------------------------------------------------------------------------------

void UICrownShowComponent::Awake() {
    // Parts are looked up by path and any of them may be missing, so the other methods test their
    // handles before use. The fly template and the fading picture stay hidden until an animation
    // needs them.
    engine::GameObject* root = gameObject();
    banner_ = UGUIUtility::FindComponent<engine::Image>(root, "Banner/Bg");
    change_ = UGUIUtility::FindComponent<engine::Image>(root, "Banner/Bg/Change");
    slider_ = UGUIUtility::FindComponent<AnimatedSlider>(root, "Slider");
    seasonText_ = UGUIUtility::FindComponent<engine::Text>(root, "SeasonText");
    dateText_ = UGUIUtility::FindComponent<engine::Text>(root, "DateText");
    stateText_ = UGUIUtility::FindComponent<engine::Text>(root, "InProgress/Text");
    stateImage_ = UGUIUtility::FindComponent<engine::Image>(root, "InProgress/Image");
    pointText_ = UGUIUtility::FindComponent<engine::Text>(root, "CrownPointText");
    scroll_ = UGUIUtility::FindComponent<UICrownScrollView>(root, "CrownScroll");
    flyTemplate_ = root->FindChild("FlyCrown");
    SetShown(flyTemplate_.Get(), false);
    if (change_) change_->gameObject()->SetActive(false);
    showSeason_ = Seasons().CurSeasonData();
    if (UICrownScrollView* scroll = scroll_.Get()) {
        scroll->SeasonData = showSeason_;
        // The season and the owner must be set before UpdateData: it ends in UpdatePosition, which
        // reports the first position to this component through the context.
        scroll->SetContext({scroll, this});
        std::vector<int> levels;
        for (const auto& row : Seasons().CrownConfigs()) levels.push_back(row->CrownLevel);
        scroll->UpdateData(levels, showSeason_ ? showSeason_->SeasonId : 0);
    }
}

void UICrownShowComponent::OnEnable() { Listen(true); }
void UICrownShowComponent::OnDisable() { Listen(false); }
void UICrownShowComponent::OnDestroy() { Listen(false); }

void UICrownShowComponent::Listen(bool on) {
    // The flag keeps adding and removing in pairs. OnDisable and OnDestroy both switch listening
    // off, and the second call then does nothing.
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        EventDispatcher::AddEventListener(EventKey::E_TournamentSeasonCrownCellEnter, this, &UICrownShowComponent::OnCrownCellEnterMiddlePosition);
    } else {
        EventDispatcher::RemoveEventListener(EventKey::E_TournamentSeasonCrownCellEnter, this, &UICrownShowComponent::OnCrownCellEnterMiddlePosition);
    }
}

// States outside 0 to 2 are pulled into the range, so a negative one looks like "coming soon" and
// a larger one like "ended".
engine::Color UICrownShowComponent::GetColor(int state) const {
    switch (std::clamp(state, 0, 2)) {
        case 0:
            return comingSoonColor;
        case 1:
            return inProgressColor;
        default:
            return endedColor;
    }
}

// Stores the points at which the level begins and the next one begins. Open, OnUpdatePosition and
// OpenOnTourRewarded measure the slider between these two values, so this has to run before the
// slider is set for another season.
void UICrownShowComponent::Thresholds(int level) {
    Seasons().GetCrownPointOfNeighbouringLevel(level, CurLvlNeedPoint, NextLvlNeedPoint);
    // The top level has no next threshold: the slider (hidden there) counts as full.
    if (IsTop(level)) NextLvlNeedPoint = CurLvlNeedPoint;
}

// A value below the level's start shows as 0. The total is at least 1 because the top level, whose
// two thresholds are equal, would give 0.
void UICrownShowComponent::SetSlider(int value, int total) {
    if (AnimatedSlider* slider = slider_.Get()) slider->SetProgress(std::max(value, 0), std::max(total, 1));
}

void UICrownShowComponent::ShowSlider(bool shown) { SetShown(slider_ ? slider_->gameObject() : nullptr, shown); }

void UICrownShowComponent::ShowPoints(int points) {
    if (engine::Text* text = pointText_.Get()) text->SetText(std::to_string(points));
}

// Shows a season with animation. A call during the banner's half-second fade is dropped whole, so
// a quick second tap on the list changes nothing until the fade has ended.
void UICrownShowComponent::Open(const TournamentSeasonData& data) {
    if (isFading_) return;
    Thresholds(data.CrownLevel);
    const bool top = IsTop(data.CrownLevel);
    ShowSlider(!top);
    if (!top) {
        if (AnimatedSlider* slider = slider_.Get()) {
            // The slider counts from the start of the level, not from 0. With thresholds of 100
            // and 250, a season holding 160 points shows 60 of 150.
            StartRoutine(slider->SetProgressWithAni(data.CrownPoint - CurLvlNeedPoint, NextLvlNeedPoint - CurLvlNeedPoint, 0, true));
        }
    }
    ShowText(data);
    std::shared_ptr<SeasonConfig> row = Seasons().GetSeasonConfig(data.SeasonId);
    ShowBg(data.SeasonId, row ? row->Background : "", true);
    // This must come before ScrollTo, because the positions and crown events it causes are
    // answered from showSeason_. With the old value the slider and points would follow the
    // previous season.
    showSeason_ = data;
    if (UICrownScrollView* scroll = scroll_.Get()) {
        scroll->SeasonData = data;
        scroll->ScrollTo(data.CrownLevel, kStepTime);
    }
}

// A season without a configuration row gets an empty name and date, while its state and points are
// still shown from the record.
void UICrownShowComponent::ShowText(const TournamentSeasonData& data) {
    const int state = std::clamp(data.SeasonState, 0, 2);
    std::shared_ptr<SeasonConfig> row = Seasons().GetSeasonConfig(data.SeasonId);
    if (engine::Text* text = seasonText_.Get()) text->SetText(row ? LocalLanguage::Instance()->Item(row->SeasonName) : "");
    if (engine::Text* text = dateText_.Get()) text->SetText(row ? DateRange(*row) : "");
    if (engine::Text* text = stateText_.Get()) text->SetText(LocalLanguage::Instance()->Item(champpages::SeasonStateText(state)));
    ShowPoints(data.CrownPoint);
    if (engine::Image* image = stateImage_.Get()) image->SetColor(GetColor(state));
}

void UICrownShowComponent::ShowBg(int seasonId, const std::string& bg, bool animate) {
    engine::Image* banner = banner_.Get();
    if (!banner) return;
    // The fade needs a different season shown before, so the first banner after creation appears
    // at once. The old sprite is copied to the overlay before the new one is set below; the other
    // order would fade the new picture over itself.
    if (seasonId != shownSeasonId_ && shownSeasonId_ > 0 && animate && change_) {
        // The old picture fades out over the new one.
        change_->SetSprite(banner->sprite());
        change_->SetColor(engine::Color::White());
        change_->gameObject()->SetActive(true);
        // Open refuses calls while this is set, so it is cleared in the tween's completion. The
        // handle covers a component destroyed before the tween ends.
        isFading_ = true;
        engine::Handle<UICrownShowComponent> self(this);
        engine::Tweens::Fade(change_.Get(), 0, 0.5f).OnComplete([self] {
            if (!self) return;
            self->isFading_ = false;
            if (self->change_) self->change_->gameObject()->SetActive(false);
        });
    }
    // When the picture is missing or refused the banner keeps the old one, yet the season counts
    // as shown, so calling again for the same season starts no fade.
    if (auto sprite = SeasonPicture(bg, "UICrownShowComponent")) banner->SetSprite(sprite);
    shownSeasonId_ = seasonId;
}

// Updates the points text for the crown that reached the middle. For a season at level 3 with 120
// points, level 2 hides the text by scaling it to 0, level 3 shows 120 and level 5 shows the
// points level 5 needs. During the gain animation the text belongs to the counting tween, so the
// event is ignored.
void UICrownShowComponent::OnCrownCellEnterMiddlePosition(int32_t index) {
    if (isUpgradeAniRunning_ || !showSeason_) return;
    engine::Text* text = pointText_.Get();
    if (!text) return;
    if (index < showSeason_->CrownLevel) {
        text->gameObject()->SetLocalScale(engine::Vec3(0, 0, 1));
        return;
    }
    text->SetText(std::to_string(index == showSeason_->CrownLevel ? showSeason_->CrownPoint : Seasons().GetCrownPoint(index)));
    text->gameObject()->SetLocalScale(engine::Vec3(1, 1, 1));
}

// While the track moves, the slider shows a percentage of 100 worked out from the track position
// and the season's points. A locked track leaves the slider alone because the gain animation is
// filling it.
void UICrownShowComponent::OnUpdatePosition(float position) {
    UICrownScrollView* scroll = scroll_.Get();
    if ((scroll && scroll->Lock) || !showSeason_) return;
    SetSlider(champpages::CrownSliderPercent(showSeason_->CrownPoint, CurLvlNeedPoint, NextLvlNeedPoint, position, showSeason_->CrownLevel),
              100);
}

// Shows the season at once and then, if crown points were gained, goes back to the state before
// the gain and plays the way up to the current one. The season is taken by value because the
// routine reads it again after its waits, when a caller's object could be gone.
engine::Routine UICrownShowComponent::OpenOnTourRewarded(TournamentSeasonData season) {
    engine::Handle<UICrownShowComponent> self(this);
    TournamentSeasonManager& seasons = Seasons();
    const int maxLevel = seasons.GetMaxCrownLevel();
    // The current season at once, without animation.
    Thresholds(season.CrownLevel);
    // Text, banner, track and slider are set to their final state first, so the early end below
    // leaves a complete picture when there is nothing to animate.
    ShowText(season);
    std::shared_ptr<SeasonConfig> row = seasons.GetSeasonConfig(season.SeasonId);
    ShowBg(season.SeasonId, row ? row->Background : "", false);
    showSeason_ = season;
    UICrownScrollView* scroll = scroll_.Get();
    if (scroll) {
        scroll->SeasonData = season;
        scroll->JumpTo(season.CrownLevel);
    }
    ShowSlider(season.CrownLevel < maxLevel);
    SetSlider(season.CrownPoint - CurLvlNeedPoint, NextLvlNeedPoint - CurLvlNeedPoint);
    // A local copy, because the routine still needs the gain after several waits.
    const CrownUpgradeData cache = seasons.CrownUpgradeDataCache();
    // Only a running or ended season with a positive gain is animated; anything else keeps the
    // plain view set above.
    const bool paying = season.SeasonState == static_cast<int>(SeasonState::Running) || season.SeasonState == static_cast<int>(SeasonState::End);
    if (!paying || cache.rewardedCrownPoint <= 0) co_return;

    // Both flags go up before the track jumps back. The lock stops the track from driving the
    // slider and from returning to the season's level by itself, and the second flag stops crown
    // events from replacing the points text.
    if (scroll) scroll->Lock = true;
    isUpgradeAniRunning_ = true;
    // Works back to the state before the gain. A season at level 4 with 130 points, a level
    // difference of 2 and a gain of 50 was at level 2 with 80 points. If level 2 starts at 60 and
    // level 3 at 100, the slider begins at 20 of 40.
    const int oldLevel = std::max(season.CrownLevel - cache.levelDiff, 0);
    int oldCur = 0, oldNext = 0;
    seasons.GetCrownPointOfNeighbouringLevel(oldLevel, oldCur, oldNext);
    if (oldLevel >= maxLevel) oldNext = oldCur;
    const int before = season.CrownPoint - cache.rewardedCrownPoint;
    SetSlider(before - oldCur, oldNext - oldCur);
    if (scroll) scroll->JumpTo(oldLevel);
    ShowSlider(oldLevel < maxLevel);
    ShowPoints(before);

    // The crown points fly in.
    if (engine::GameObject* templ = flyTemplate_.Get()) {
        engine::GameObject* fly = engine::Instantiate(templ, gameObject());
        // The flag is shared with the callback, so it still exists if the points land after the
        // wait has given up or the routine has ended.
        auto landed = std::make_shared<bool>(false);
        if (UIFlyObject* flying = fly ? fly->GetComponent<UIFlyObject>() : nullptr) {
            fly->SetActive(true);
            flying->DoFly(pointText_ ? pointText_->gameObject() : nullptr, [landed] { *landed = true; });
            float waited = 0;
            // The wait ends after about three seconds even if the landing is never reported, so
            // the rest of the animation cannot hang on it.
            while (!*landed && waited < 3) {
                co_await engine::NextFrame();
                waited += engine::Time::DeltaTime();
            }
            if (!self) co_return;
            AudioManager::Instance()->PlaySound(AudioName::victory_point);
        } else if (fly) {
            // A copy that cannot fly would stay under the component for no use.
            engine::Destroy(fly);
        }
    }

    int newCur = 0, newNext = 0;
    seasons.GetCrownPointOfNeighbouringLevel(season.CrownLevel, newCur, newNext);
    const float countTime = champpages::CrownGainCountTime(season.CrownPoint, season.CrownLevel, maxLevel, cache.levelDiff, oldLevel >= maxLevel,
                                                           sliderTime, newCur);
    if (engine::Text* text = pointText_.Get()) {
        const int target = season.CrownPoint;
        // The count is not waited for: the number rises while the slider steps below run. The
        // value is rounded so that the text shows whole points.
        engine::Tweens::To([before] { return static_cast<float>(before); },
                           [self](float v) {
                               if (self && self->pointText_) self->pointText_->SetText(std::to_string(static_cast<int>(std::lround(v))));
                           },
                           static_cast<float>(target), countTime);
        (void)text;
    }

    // Splits the gain into one slider run after another, starting at the old level. The list is a
    // member so that DriverState can report the steps after the routine has ended.
    lastGain_ = champpages::CrownGainSteps(season.CrownPoint, oldLevel, maxLevel, [&seasons](int level) { return seasons.GetCrownPoint(level); });
    for (const champpages::CrownGainStep& step : lastGain_) {
        if (AnimatedSlider* slider = slider_.Get()) {
            slider->animTime = sliderTime;
            co_await slider->SetProgressWithAni(step.value, std::max(step.total, 1), 0, true);
        }
        if (!self) co_return;
        AudioManager::Instance()->PlaySound(AudioName::power_up);
        // A step that does not fill the slider is where the points run out, so the gain ends
        // there.
        if (!step.filled) break;
        // At this step the slider disappears and the track moves on to the next crown, with no
        // further run after it.
        if (step.hideSlider) {
            ShowSlider(false);
            if (scroll) scroll->ScrollTo(step.level + 1, kStepTime);
            break;
        }
        // The next level starts with an empty slider. The wait lets the track arrive at the new
        // crown before the slider fills again.
        SetSlider(0, 1);
        if (scroll) scroll->ScrollTo(step.level + 1, kStepTime);
        co_await engine::WaitSeconds(kStepTime);
        if (!self) co_return;
    }

    // Puts the track exactly on the final level while it is still locked, whatever a scroll in
    // progress has reached.
    if (scroll) scroll->JumpTo(season.CrownLevel);
    HomeApi::Current().SetCrownFlight(cache.levelDiff > 0);
    // From here on the gain counts as shown and the next opening takes the early end above. A
    // routine that stopped earlier because its component was gone has not come this far and leaves
    // the gain cached.
    seasons.ClearCrownUpgradeData();
    if (scroll) scroll->Lock = false;
    isUpgradeAniRunning_ = false;
    co_await engine::WaitSeconds(0.2f);
}

// Missing parts are reported as 0, false or an empty text, so the state can be read before a
// season has been shown.
nlohmann::ordered_json UICrownShowComponent::DriverState() const {
    nlohmann::ordered_json state;
    state["season"] = showSeason_ ? showSeason_->SeasonId : 0;
    state["level"] = showSeason_ ? showSeason_->CrownLevel : 0;
    state["sliderShown"] = slider_ && slider_->gameObject()->ActiveSelf();
    state["slider"] = slider_ ? slider_->CurrentTarget() : 0;
    state["sliderTotal"] = slider_ ? slider_->TotalValue() : 0;
    state["track"] = scroll_ ? scroll_->SelectedIndex() : 0;
    state["upgrading"] = isUpgradeAniRunning_;
    int stepsUp = 0;
    for (const auto& step : lastGain_) stepsUp += step.moveUp ? 1 : 0;
    state["stepsUp"] = stepsUp;
    state["stateText"] = stateText_ ? stateText_->text() : "";
    return state;
}

// --- The season list ----------------------------------------------------------------------------------------

void SeasonList::Find(engine::GameObject* root) {
    // Both season pages use this helper, so their layouts must have these objects at the same
    // paths.
    list_ = root->FindChild("ScrollView/Viewport/SeasonList");
    scrollArea_ = root->FindChild("ScrollView");
    template_ = root->FindChild("Season");
    SetShown(template_.Get(), false);
    crownShow_ = UGUIUtility::FindComponent<UICrownShowComponent>(root, "CrownShow");
}

// Shows the current season in the crown component and fills the list in one of two ways. With
// allRows, each configured season has a cell and those with a status of 0 or less are hidden;
// without it, such seasons get no cell. Cells are reused from one opening to the next.
void SeasonList::Fill(bool allRows, const std::string& pictureOwner, const std::function<void(int)>& onPick) {
    TournamentSeasonManager& seasons = Seasons();
    const std::optional<TournamentSeasonData>& cur = seasons.CurSeasonData();
    if (UICrownShowComponent* show = crownShow_.Get()) {
        show->gameObject()->SetActive(true);
        if (cur) show->Open(*cur);
    }
    engine::GameObject* list = list_.Get();
    engine::GameObject* templ = template_.Get();
    if (!list || !templ) return;
    size_t used = 0;
    // Cleared first, so that JumpToCurSeason finds no stale cell when the current season is not in
    // the list.
    curCell_ = nullptr;
    for (const auto& row : seasons.GetSeasonConfigs()) {
        if (!allRows && row->Status <= 0) continue;
        const TournamentSeasonData record = seasons.GetSeasonLocalRecord(row->Id);
        bool made = false;
        // A slot is filled again when its object has been destroyed, and the copy goes into the
        // same slot to keep the cells in season order.
        if (used >= cells_.size() || !cells_[used]) {
            engine::GameObject* copy = engine::Instantiate(templ, list);
            if (!copy) break;
            made = true;
            if (used < cells_.size()) {
                cells_[used] = copy;
            } else {
                cells_.emplace_back(copy);
            }
        }
        engine::GameObject* cell = cells_[used].Get();
        ++used;
        cell->SetActive(!allRows || row->Status > 0);
        cell->SetName("Season" + std::to_string(row->Id));
        // With all rows, a cell stands for the same season at each opening, so its picture is
        // loaded once. In the filtered list a changed status can move the seasons to other cells,
        // so the picture is set each time.
        if (made || !allRows) {
            if (auto* image = cell->GetComponent<engine::Image>()) {
                if (auto sprite = SeasonPicture(row->BackgroundIcon, pictureOwner)) image->SetSprite(sprite);
            }
        }
        const bool isCurrent = cur && cur->SeasonId == row->Id;
        // The current season stays selectable even while its stored record still says that it is
        // coming.
        const bool locked = record.SeasonState == static_cast<int>(SeasonState::CommingSoon) && !isCurrent;
        SetShown(cell->FindChild("Mask"), locked);
        if (auto* button = cell->GetComponent<engine::Button>()) {
            // Cells are filled again at later openings. Without this, a tap would also run the
            // callbacks of earlier openings, with the season the cell had then.
            button->onClick.RemoveAllListeners();
            button->SetInteractable(!locked);
            const int id = row->Id;
            button->onClick.AddListener(cell, [onPick, id] {
                if (onPick) onPick(id);
            });
        }
        const int state = std::clamp(record.SeasonState, 0, 2);
        SetLabel(cell->FindChild("SeasonText"), LocalLanguage::Instance()->Item(row->SeasonName));
        SetLabel(cell->FindChild("DateText"), DateRange(*row));
        SetLabel(cell->FindChild("InProgress/Text"), LocalLanguage::Instance()->Item(champpages::SeasonStateText(state)));
        if (auto* image = UGUIUtility::FindComponent<engine::Image>(cell, "InProgress/Image"); image && crownShow_) {
            image->SetColor(crownShow_->GetColor(state));
        }
        // The old crown has to go immediately. With a delayed destroy the child count would not
        // fall and the loop would never end.
        if (engine::GameObject* crown = cell->FindChild("Crown")) {
            while (crown->ChildCount() > 0) engine::DestroyImmediate(crown->GetChild(0));
            engine::GameObject* icon = seasons.GetCrownIcon(row->Id, record.CrownLevel, crown);
            if (icon && record.CrownLevel > 0) {
                if (auto* animator = icon->GetComponent<engine::Animator>()) animator->SetTrigger("on");
            }
        }
        if (isCurrent) curCell_ = cell;
    }
    // A shorter list than last time leaves cells over. With all rows there is nothing to hide
    // here, since the loop sets the visibility by status.
    if (!allRows) {
        for (size_t i = used; i < cells_.size(); ++i) SetShown(cells_[i].Get(), false);
    }
    // Starts the tick for passing crowns. The flag in Listen makes repeated fills harmless, and
    // the pages switch it off in OnClosed.
    Listen(true);
}

void SeasonList::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    if (on) {
        EventDispatcher::AddEventListener(EventKey::E_TournamentSeasonCrownCellEnter, this, &SeasonList::OnCrownCellEnter);
    } else {
        EventDispatcher::RemoveEventListener(EventKey::E_TournamentSeasonCrownCellEnter, this, &SeasonList::OnCrownCellEnter);
    }
}

// The crown's index is not used: any crown reaching the middle gives the same short vibration and
// sound.
void SeasonList::OnCrownCellEnter(int32_t) {
    engine::Handheld::Vibrate();
    AudioManager::Instance()->PlaySound(AudioName::tick);
}

// Scrolls the list to the current season's cell, so Fill must have run before. It does nothing
// without such a cell. The heights come from the live layout, with the list's parent taken as the
// visible window.
void SeasonList::JumpToCurSeason() {
    engine::GameObject* cell = curCell_.Get();
    engine::GameObject* list = list_.Get();
    auto* scroll = scrollArea_ ? scrollArea_->GetComponent<engine::ScrollRect>() : nullptr;
    if (!cell || !list || !scroll) return;
    auto* cellRect = cell->GetComponent<engine::RectTransform>();
    auto* listRect = list->GetComponent<engine::RectTransform>();
    auto* viewRect = list->Parent() ? list->Parent()->GetComponent<engine::RectTransform>() : nullptr;
    if (!cellRect || !listRect || !viewRect) return;
    scroll->SetVerticalNormalizedPosition(
        champpages::SeasonListPos(cell->LocalPosition().y, cellRect->Height(), listRect->Height(), viewRect->Height()));
}

nlohmann::ordered_json SeasonList::DriverState() const {
    nlohmann::ordered_json state;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    // Hidden cells are left out, so the rows match what the player sees rather than the size of
    // the pool.
    for (const auto& cell : cells_) {
        if (!cell || !cell->ActiveSelf()) continue;
        const engine::Text* stateText = UGUIUtility::FindComponent<engine::Text>(cell.Get(), "InProgress/Text");
        const engine::GameObject* mask = cell->FindChild("Mask");
        const auto* button = cell->GetComponent<engine::Button>();
        rows.push_back({{"name", cell->Name()},
                        {"state", stateText ? stateText->text() : ""},
                        {"locked", mask && mask->ActiveSelf()},
                        {"selectable", button && button->interactable()}});
    }
    state["seasons"] = rows;
    state["current"] = curCell_ ? curCell_->Name() : "";
    if (crownShow_) state["crown"] = crownShow_->DriverState();
    return state;
}

// Opens the hint page once, the first time a season page shows while the seasons are unlocked.
void OpenSeasonHelpOnce() {
    // UIInfoSeasonBanner reads the same stored flag. Once it is set here, the banner no longer
    // plays its unlocking animation.
    if (Seasons().GetUnlockState() && UPlayerPrefs::GetInt(TournamentSeasonManager::GuideTourSeasonKey, 0) == 0) {
        UPlayerPrefs::SetInt(TournamentSeasonManager::GuideTourSeasonKey, 1);
        PageManager::Instance()->OpenUI("UITourSeasonHelpTips");
    }
}

// --- The season tab ----------------------------------------------------------------------------------------

void TournamentSeasonPage::OnAwake() { list_.Find(gameObject()); }

void TournamentSeasonPage::OnBeginOpen(bool pIsBack) {
    InfoPageBase::OnBeginOpen(pIsBack);
    engine::Handle<TournamentSeasonPage> self(this);
    // This tab lists only seasons with a positive status. The callback holds a handle because the
    // cells keep it after this call.
    list_.Fill(false, "TournamentSeasonPage", [self](int id) {
        if (self) self->SwitchSeason(id);
    });
    ShowCups(Seasons().CrownCupTotal());
}

void TournamentSeasonPage::OnOpened(bool pIsBack) {
    InfoPageBase::OnOpened(pIsBack);
    OpenSeasonHelpOnce();
    JumpToCurSeason();
    // The routine starts only when a completed season is waiting; otherwise the count set in
    // OnBeginOpen stands.
    if (Seasons().GetPendingCompleteSeasonData()) StartRoutine(CompleteSeasons());
}

void TournamentSeasonPage::ShowCups(int cups) { SetLabel(gameObject()->FindChild("Cups/Text"), std::to_string(cups)); }

// Completes the waiting season and shows the cups it brought: the crown flies to the cup icon, the
// icon bounces and the number counts up. Without cups or without the icon, only the number is
// refreshed.
engine::Routine TournamentSeasonPage::CompleteSeasons() {
    engine::Handle<TournamentSeasonPage> self(this);
    TournamentSeasonManager& seasons = Seasons();
    const TournamentSeasonData* pending = seasons.GetPendingCompleteSeasonData();
    if (!pending) co_return;
    // Read before DoCompleteSeason, because the pointer leads to the manager's own record, which
    // completing the season may change.
    const int seasonId = pending->SeasonId, level = pending->CrownLevel;
    const int before = seasons.CrownCupTotal();
    // The shadow lies over all pages and not just this one, so each way out of the routine from
    // here on has to switch it off, including the one taken when the page is gone.
    PageManager::Instance()->SetTransparentShadowActive(true);
    // The season is completed before the animation, so closing the page halfway does not lose the
    // cups.
    const int cups = seasons.DoCompleteSeason();
    cupsGained_ += cups;
    engine::GameObject* target = gameObject()->FindChild("Cups/Image");
    if (cups > 0 && target) {
        // The completed season's crown flies to the cup count, shrinking to half its size.
        engine::GameObject* cell = gameObject()->FindChild("ScrollView/Viewport/SeasonList/Season" + std::to_string(seasonId));
        engine::GameObject* from = cell ? cell->FindChild("Crown") : nullptr;
        engine::GameObject* crown = seasons.GetCrownIcon(seasonId, level, gameObject());
        if (crown) {
            crown->SetName("FlyingCrown");
            // A season without a cell in the list has no starting point, so its crown starts at
            // the cup icon and only shrinks there.
            crown->SetPosition(from ? from->Position() : target->Position());
            engine::Tweens::Move(crown, target->Position(), 0.7f);
            engine::Tweens::Scale(crown, 0.5f, 0.7f);
        }
        // As long as the flight, so that the crown is removed when it arrives.
        co_await engine::WaitSeconds(0.7f);
        if (!self) {
            PageManager::Instance()->SetTransparentShadowActive(false);
            co_return;
        }
        if (crown) engine::Destroy(crown);
        engine::Tweens::Scale(target, 1.2f, 0.1f);
        co_await engine::WaitSeconds(0.1f);
        if (self) engine::Tweens::Scale(target, 1.0f, 0.1f);
        if (engine::Text* text = self ? UGUIUtility::FindComponent<engine::Text>(self->gameObject(), "Cups/Text") : nullptr) {
            engine::Handle<engine::Text> label(text);
            engine::Tweens::To([before] { return static_cast<float>(before); },
                               [label](float v) {
                                   if (label) label->SetText(std::to_string(static_cast<int>(std::lround(v))));
                               },
                               static_cast<float>(seasons.CrownCupTotal()), 0.5f);
            co_await engine::WaitSeconds(0.5f);
        }
    }
    PageManager::Instance()->SetTransparentShadowActive(false);
    // Sets the exact total last, whether or not the counting ran.
    if (self) self->ShowCups(seasons.CrownCupTotal());
}

void TournamentSeasonPage::JumpToCurSeason() { list_.JumpToCurSeason(); }

// Shows the stored record of the picked season, which need not be the current one. With
// isDebugEffect set, picks are ignored.
void TournamentSeasonPage::SwitchSeason(int id) {
    if (isDebugEffect) return;
    if (UICrownShowComponent* show = list_.CrownShow()) show->Open(Seasons().GetSeasonLocalRecord(id));
}

void TournamentSeasonPage::OnClosed() {
    if (UICrownShowComponent* show = list_.CrownShow()) show->gameObject()->SetActive(false);
    list_.Listen(false);
    // Gives back the banner pictures, which ShowBg loads under this owner name; the two strings
    // must stay the same.
    ResourcesManager::Instance()->ReleaseAssets(AssetOwner("UICrownShowComponent"));
    InfoPageBase::OnClosed();
}

nlohmann::ordered_json TournamentSeasonPage::DriverState() const {
    nlohmann::ordered_json state = list_.DriverState();
    const engine::Text* cups = UGUIUtility::FindComponent<engine::Text>(gameObject(), "Cups/Text");
    state["cups"] = cups ? cups->text() : "";
    state["cupsGained"] = cupsGained_;
    return state;
}

// --- The season page ---------------------------------------------------------------------------------------

void UITournamentSeason::OnAwake() {
    list_.Find(gameObject());
    CloseOnTap(this, "Panel/Close");
}

void UITournamentSeason::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    engine::Handle<UITournamentSeason> self(this);
    // Seasons that are not listed get hidden cells here. Unlike the tab, this page neither
    // completes a waiting season nor shows cups.
    list_.Fill(true, "UITournamentSeason", [self](int id) {
        if (self) self->SwitchSeason(id);
    });
}

void UITournamentSeason::OnOpened(bool pIsBack) {
    PageBase::OnOpened(pIsBack);
    OpenSeasonHelpOnce();
    JumpToCurSeason();
}

void UITournamentSeason::SwitchSeason(int id) {
    if (isDebugEffect) return;
    if (UICrownShowComponent* show = list_.CrownShow()) show->Open(Seasons().GetSeasonLocalRecord(id));
}

void UITournamentSeason::OnClosed() {
    if (UICrownShowComponent* show = list_.CrownShow()) show->gameObject()->SetActive(false);
    list_.Listen(false);
    PageBase::OnClosed();
}

nlohmann::ordered_json UITournamentSeason::DriverState() const { return list_.DriverState(); }

// --- The older info page's season banner -------------------------------------------------------------------

void UIInfoSeasonBanner::Awake() {
    crownRoot_ = gameObject()->FindChild("Crown");
    SetShown(gameObject()->FindChild("FadeOut"), false);
    SetShown(gameObject()->FindChild("UnlockEffect"), false);
    if (auto* button = gameObject()->GetComponent<engine::Button>()) {
        button->onClick.AddListener(this, [] { PageManager::Instance()->OpenUI(UITournamentSeason::kPageName); });
    }
}

// The cup count, the cup icon and the championships number lie outside the banner, so they are
// searched from the page that contains it. Without such a page the result is null and those parts
// are left out.
engine::GameObject* UIInfoSeasonBanner::PageRoot() const {
    PageBase* page = gameObject()->GetComponentInParent<PageBase>();
    return page ? page->gameObject() : nullptr;
}

engine::Text* UIInfoSeasonBanner::CupCount() const {
    engine::GameObject* root = PageRoot();
    return root ? UGUIUtility::FindComponent<engine::Text>(root, kCupCountPath) : nullptr;
}

// A season waiting for completion comes before the current one, so that its crown is on the banner
// when CompleteSeasons lets it fly. With neither, the banner stays as it is.
void UIInfoSeasonBanner::Refresh() {
    TournamentSeasonManager& seasons = Seasons();
    if (const TournamentSeasonData* pending = seasons.GetPendingCompleteSeasonData()) {
        ShowSeason(*pending);
    } else if (const auto& cur = seasons.CurSeasonData()) {
        ShowSeason(*cur);
    }
}

void UIInfoSeasonBanner::ShowSeason(const TournamentSeasonData& data) {
    TournamentSeasonManager& seasons = Seasons();
    engine::GameObject* root = gameObject();
    std::shared_ptr<SeasonConfig> row = seasons.GetSeasonConfig(data.SeasonId);
    // The picture is loaded only when the season changes, while the crown below is rebuilt each
    // time because its level may have risen or it may have been hidden after its flight.
    if (data.SeasonId != curSeasonId_) {
        if (auto* bg = UGUIUtility::FindComponent<engine::Image>(root, "Bg")) {
            if (auto sprite = SeasonPicture(row ? row->Background : "", "UIInfo")) bg->SetSprite(sprite);
        }
        curSeasonId_ = data.SeasonId;
    }
    shownSeasonId_ = data.SeasonId;
    if (engine::GameObject* crownRoot = crownRoot_.Get()) {
        if (curCrown_) engine::DestroyImmediate(curCrown_.Get());
        curCrown_ = seasons.GetCrownIcon(data.SeasonId, data.CrownLevel, crownRoot);
    }
    SetLabel(root->FindChild("SeasonText"), row ? LocalLanguage::Instance()->Item(row->SeasonName) : "");
    SetLabel(root->FindChild("DateText"), row ? DateRange(*row) : "");
    if (engine::Text* cups = CupCount()) cups->SetText(std::to_string(UPlayerPrefs::GetInt(TournamentSeasonManager::TotalCrownCountKey, 0)));
    // While the seasons are locked the banner cannot be tapped and shows the two unlock objects
    // instead of the crown, name and dates. The page's championships number follows the same
    // switch.
    const bool unlocked = seasons.GetUnlockState();
    if (auto* button = root->GetComponent<engine::Button>()) button->SetInteractable(unlocked);
    SetShown(crownRoot_.Get(), unlocked);
    if (engine::GameObject* page = PageRoot()) SetShown(page->FindChild("Panel/Number/Championships"), unlocked);
    SetShown(root->FindChild("SeasonText"), unlocked);
    SetShown(root->FindChild("DateText"), unlocked);
    SetShown(root->FindChild("Unlock1"), !unlocked);
    SetShown(root->FindChild("Unlock2"), !unlocked);
    if (auto* lock = UGUIUtility::FindComponent<engine::Text>(root, "Unlock1")) {
        lock->SetText(CommonMethod::GetText(LocalLanguage::Instance()->Item(kUnlockTextId), seasons.UnlockLevel() - 40000));
    }
    // The same condition lets AfterOpened play the unlocking, so this sets the banner's look from
    // which that animation starts.
    if (unlocked && UPlayerPrefs::GetInt(TournamentSeasonManager::GuideTourSeasonKey, 0) == 0) {
        if (auto* animator = root->GetComponent<engine::Animator>()) animator->Play("Info_Banner_Aor_a_jiesuoqian");
    }
}

// Runs once the page is open. Normally it goes straight on to CompleteSeasons; when the seasons
// are unlocked but the help page has never been opened, the unlocking effect and the guide come
// first. The flag is not set here, so this repeats until a season page has opened the help.
engine::Routine UIInfoSeasonBanner::AfterOpened(const std::string& pageName) {
    engine::Handle<UIInfoSeasonBanner> self(this);
    TournamentSeasonManager& seasons = Seasons();
    if (!seasons.GetUnlockState() || UPlayerPrefs::GetInt(TournamentSeasonManager::GuideTourSeasonKey, 0) != 0) {
        co_await CompleteSeasons(pageName);
        co_return;
    }
    // The seasons have just unlocked: the banner opens up and the season guide points at it.
    PageManager* pages = PageManager::Instance();
    pages->SetTransparentShadowActive(true);
    SetShown(gameObject()->FindChild("UnlockEffect"), true);
    co_await engine::WaitSeconds(0.7f);
    if (!self) {
        pages->SetTransparentShadowActive(false);
        co_return;
    }
    if (auto* animator = gameObject()->GetComponent<engine::Animator>()) animator->Play("Info_Banner_Aor_a_jiesuo");
    co_await engine::WaitSeconds(0.5f);
    if (!self) {
        pages->SetTransparentShadowActive(false);
        co_return;
    }
    // The guide receives the banner's position and moves its shadow hole and arrow there.
    pages->AddOpenTask("UITourSeasonGuide", UITourSeasonGuideParam{gameObject()->Position()}, pageName);
    pages->SetTransparentShadowActive(false);
    co_await CompleteSeasons(pageName);
}

// Completes a waiting season on the banner: its crown flies to the cup icon, the count rises, and
// the banner then changes to the current season. It also runs with nothing waiting, since a
// new-season prompt may still be due.
engine::Routine UIInfoSeasonBanner::CompleteSeasons(const std::string&) {
    engine::Handle<UIInfoSeasonBanner> self(this);
    TournamentSeasonManager& seasons = Seasons();
    PageManager* pages = PageManager::Instance();
    std::optional<TournamentSeasonData> waiting;
    // Copied before DoCompleteSeason, so the finished season can still be compared with the
    // current one at the end.
    if (const TournamentSeasonData* pending = seasons.GetPendingCompleteSeasonData()) waiting = *pending;
    const int before = seasons.CrownCupTotal();
    const int cups = seasons.DoCompleteSeason();
    lastCups_ = cups;
    const std::optional<TournamentSeasonData> cur = seasons.CurSeasonData();
    pages->SetTransparentShadowActive(true);
    engine::GameObject* page = PageRoot();
    engine::GameObject* cupIcon = page ? page->FindChild(kCupIconPath) : nullptr;
    if (cups > 0 && cupIcon) {
        // The season's crown flies to the cup icon, shrinking to half its size; the icon bounces.
        if (engine::GameObject* crown = curCrown_.Get()) {
            engine::Tweens::Move(crown, cupIcon->Position(), kCrownFlyTime);
            engine::Tweens::Scale(crown, 0.5f, kCrownFlyTime);
        }
        co_await engine::WaitSeconds(kCrownFlyTime);
        if (!self) {
            pages->SetTransparentShadowActive(false);
            co_return;
        }
        // The crown is the banner's own and not a copy, so it is hidden after the flight.
        // ShowSeason puts a new one in its place.
        SetShown(curCrown_.Get(), false);
        engine::Tweens::Scale(cupIcon, 1.2f, 0.1f);
        co_await engine::WaitSeconds(0.1f);
        if (!self) {
            pages->SetTransparentShadowActive(false);
            co_return;
        }
        engine::Tweens::Scale(cupIcon, 1.0f, 0.1f);
        if (engine::Text* text = CupCount()) {
            engine::Handle<engine::Text> label(text);
            engine::Tweens::To([before] { return static_cast<float>(before); },
                               [label](float v) {
                                   if (label) label->SetText(std::to_string(static_cast<int>(std::lround(v))));
                               },
                               static_cast<float>(seasons.CrownCupTotal()), 0.5f);
            co_await engine::WaitSeconds(0.5f);
            if (!self) {
                pages->SetTransparentShadowActive(false);
                co_return;
            }
            // Looked up again because the text may have gone during the wait. The exact total then
            // replaces the last counted value.
            text = CupCount();
            if (text) text->SetText(std::to_string(seasons.CrownCupTotal()));
        }
    }
    if (seasons.NewSeasonPrompt) {
        pages->AddOpenTask("UITourSeasonGuide", UITourSeasonGuideParam{gameObject()->Position()});
        // Cleared as soon as the guide is queued, so the prompt opens it once.
        seasons.NewSeasonPrompt = false;
    }
    if (waiting && cur && cur->SeasonId != waiting->SeasonId) {
        // The old season's picture fades out over the new one.
        auto* bg = UGUIUtility::FindComponent<engine::Image>(gameObject(), "Bg");
        auto* fade = UGUIUtility::FindComponent<engine::Image>(gameObject(), "FadeOut");
        if (bg && fade) {
            // The old picture must be copied before ShowSeason replaces it, and the overlay starts
            // white and opaque so that the change is not seen as a jump.
            fade->SetSprite(bg->sprite());
            fade->SetColor(engine::Color::White());
            fade->gameObject()->SetActive(true);
            engine::Tweens::Fade(fade, 0, 0.5f);
        }
        ShowSeason(*cur);
        co_await engine::WaitSeconds(0.5f);
        if (self) SetShown(gameObject()->FindChild("FadeOut"), false);
    }
    pages->SetTransparentShadowActive(false);
}

nlohmann::ordered_json UIInfoSeasonBanner::DriverState() const {
    nlohmann::ordered_json state;
    engine::GameObject* root = gameObject();
    const auto* button = root->GetComponent<engine::Button>();
    const engine::Text* season = UGUIUtility::FindComponent<engine::Text>(root, "SeasonText");
    const engine::Text* dates = UGUIUtility::FindComponent<engine::Text>(root, "DateText");
    const engine::Text* lock = UGUIUtility::FindComponent<engine::Text>(root, "Unlock1");
    const engine::Text* cups = CupCount();
    state["season"] = shownSeasonId_;
    state["unlocked"] = button && button->interactable();
    // Name, dates and lock text count only while their objects are active, so a locked banner
    // reports an empty name and dates even though the texts are filled.
    state["name"] = season && season->gameObject()->ActiveSelf() ? season->text() : "";
    state["dates"] = dates && dates->gameObject()->ActiveSelf() ? dates->text() : "";
    state["lock"] = lock && lock->gameObject()->ActiveSelf() ? lock->text() : "";
    state["cups"] = cups ? cups->text() : "";
    state["cupsEarned"] = lastCups_;
    state["crownShown"] = curCrown_ && curCrown_->ActiveInHierarchy();
    return state;
}

// --- Small pages -----------------------------------------------------------------------------------------------

void UITourSeasonHelpTips::OnAwake() {
    CloseOnTap(this, "Button");
}

void UIFlyCrown::OnBeginOpen(bool) { Log::Debug("OnBeginOpen UIFlyCrown"); }

void UITourSeasonGuide::OnAwake() {
    CloseOnTap(this, "Panel/Button");
}

void UITourSeasonGuide::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    const UITourSeasonGuideParam* param = pageParam.As<UITourSeasonGuideParam>();
    // Opened without a position, the guide keeps the hole and the arrow where the layout has them.
    if (!param) return;
    // The shadow's hole and the arrow go where the opener points, the arrow keeping its offset.
    engine::GameObject* hole = gameObject()->FindChild("Panel/Shadow");
    engine::GameObject* arrow = gameObject()->FindChild("Panel/Arrow");
    // Measured before the hole moves. With the hole at (0, 100) and the arrow at (0, 40) the
    // offset is (0, -60); if the hole ends up at (50, 200), the arrow goes to (50, 140). The
    // target is a world position, so the hole's local position is read again after the move.
    const engine::Vec3 offset = hole && arrow ? arrow->LocalPosition() - hole->LocalPosition() : engine::Vec3();
    if (hole) hole->SetPosition(param->targetPos);
    if (hole && arrow) arrow->SetLocalPosition(hole->LocalPosition() + offset);
}

void UITourNewSeasonPrompt::OnAwake() {
    CloseOnTap(this, "Panel/Button");
}

}  // namespace lexora
