/*
 * Turns a reward record into one look of a reused view. ShowProp, ShowBadge and ShowTheme each
 * reset the view, store their record, activate the object and then call the method for the look.
 * The looks take no parameters, and those that need the record find it in the members, so it must
 * be stored after the reset and before the look runs. ShowProp passes medals and themes on to the
 * other two. Counts go through SetCount, which also turns the count's background on, so a look
 * that does not call it shows no background.
 */
#include "word/ui/UIProp.h"

#include "app/core/Log.h"
#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/helpers/ThemeCatalog.h"
#include "meta/achievements/AchievementsApi.h"
#include "meta/profile/ProfileApi.h"
#include "app/items/ItemGrantTable.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/framework/widgets/GameRewardParam.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "ui/framework/widgets/UIGifPlayer.h"
#include "ui/framework/widgets/PageParts.h"

namespace lexora {

namespace {

constexpr int kHoursText = 70217;
constexpr int kMinutesText = 70218;
constexpr int kChipName = 70277;
constexpr int kMedalPointsName = 70194;
constexpr int kFreeSpinsName = 70289;
constexpr int kNickNameEffectCount = 70557;
constexpr const char* kMissingItemRow = "DataManager.Instance.SelectById<PropConfig>() return null, PropID: ";

std::string Text(int id) { return LocalLanguage::Instance()->Item(id); }

void SetText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// --- Showing ------------------------------------------------------------------------------------------

void UIProp::ShowProp(const PropLocalData& pPropLocalData) {
    Reset();
    // Only the id and the count are taken over from the given record.
    mPropData = PropLocalData(pPropLocalData.Id, pPropLocalData.Count);
    gameObject()->SetActive(true);
    const int id = pPropLocalData.Id;
    curPropId = id;
    // These ids are settled before the item type is asked for, so the type cannot redirect them.
    switch (id) {
        case CROWN_POINT_ID:
        case VICTORY_POINT_ID: SetVictoryPoints(); return;
        case REMOVE_AD_ID: SetRemoveADProp(); return;
        case WHEEL_FREE_TIME_ID: SetWheelFreeTime(); return;
        case ADD_LEVEL_ID: SetLevelAdd(); return;
        case BADGE_POINT_ID: SetBadgePoint(); return;
        case ADD_MASTER_LEVEL_ID: SetMasterLevelAdd(); return;
        default: break;
    }
    switch (CommonMethod::GetItemType(id)) {
        // ShowBadge resets the view again, which drops the record and the id stored above: for a
        // medal only badgeInfo() is filled and curPropId ends as 0. A theme with a row goes the
        // same way through ShowTheme.
        case ItemType::Medal: ShowBadge(GameRewardParam::NewMedal(id, pPropLocalData.Count)); return;
        case ItemType::HeadFrame:
        case ItemType::HeadFrameChip: SetHeadFrame(); return;
        case ItemType::HeadIcon:
        case ItemType::HeadIconChip: SetHeadIcon(); return;
        case ItemType::Theme:
            if (const ThemeConfig* row = ThemeCatalog::Current().GetThemeConfigByID(id)) {
                ShowTheme(ThemeInfo(*row));
            } else {
                // Without a row no second reset happens: the view stays active but blank, with the
                // record and curPropId still set.
                Log::Error("NO CONFIG: ThemeConfig," + std::to_string(id));
            }
            return;
        case ItemType::Festival_NickName_Effect: SetNickNameEffect(); return;
        default: SetNormalProp(); return;
    }
}

void UIProp::ShowBadge(const MedalOwned& pBadgeInfo) {
    Reset();
    mBadgeInfo = pBadgeInfo;
    gameObject()->SetActive(true);
    SetBadge();
}

void UIProp::ShowTheme(const ThemeInfo& pThemeInfo) {
    Reset();
    mThemeInfo = pThemeInfo;
    gameObject()->SetActive(true);
    SetTheme();
}

// Hides only the background. The count's text stays, and the next SetCount turns the background on
// again.
void UIProp::HideCountBg() { SetShown(propCountBg, false); }

void UIProp::Reset() {
    // Icons are instanced anew for each show, so without this clearing a reused view would pile
    // the new icon onto the last one.
    UGUIUtility::ClearChild(propIconRoot.Get());
    for (auto* go : {&timeLimitIcon, &fragmentIcon, &headIconRoot, &badgePointRoot, &removeADPropRoot, &addLevelRoot,
                     &addMasterLevelRoot, &victoryPointsRoot, &wheelFreeTimeRoot, &badgeGemstone}) {
        SetShown(*go, false);
    }
    SetShown(themeImage, false);
    SetShown(badgeIcon, false);
    for (auto* text : {&propName, &countProgress, &themeName, &badgeExtralCount, &badgeGemstoneText}) SetText(*text, "");
    SetText(propCount, "");
    SetShown(propCountBg, false);
    // With the records gone, a look called before the next show finds nothing to read and sets no
    // count.
    mPropData.reset();
    mThemeInfo.reset();
    mBadgeInfo.reset();
    curPropId = 0;
}

// --- Counts -------------------------------------------------------------------------------------------

void UIProp::SetCount(int Count, const std::string& name) {
    // With an empty format a count of 5 shows as "5"; a format such as "x{0}" turns it into "x5".
    SetCount(propCountFormat.empty() ? std::to_string(Count) : CommonMethod::GetText(propCountFormat, Count, name));
}

void UIProp::SetCount(const std::string& text) {
    SetText(propCount, text);
    SetShown(propCountBg, true);
}

void UIProp::SetTimeLimitPropTime(int minutes) {
    std::string text;
    // 90 minutes gives the hours text with 1 followed by the minutes text with 30; 60 gives only
    // the hours part, and 45 only the minutes part.
    if (minutes >= 60) text += CommonMethod::GetText(Text(kHoursText), minutes / 60);
    if (minutes % 60 >= 1) text += CommonMethod::GetText(Text(kMinutesText), minutes % 60);
    SetCount(text);
}

void UIProp::SetProgress(int have, int need) {
    if (countProgress) countProgress->SetText(CommonMethod::GetText("({0}/{1})", have, need));
}

// --- Looks --------------------------------------------------------------------------------------------

void UIProp::AddIcon(const std::string& path) {
    if (propIconRoot) ResourcesManager::Instance()->Instantiate(path, propIconRoot.Get(), true);
}

void UIProp::SetNormalProp() {
    if (!mPropData) return;
    const int id = mPropData->Id;
    bool timeLimited = CommonMethod::IsTimeLimitProp(id);
    // A time-limited id lies 10000 above its base item, and the base item's row supplies the name.
    // The id 80001 is therefore first looked up as 70001.
    auto row = DataManager::Instance()->GetItemConfigById(timeLimited ? id - 10000 : id);
    if (timeLimited && !row) {
        // Ids above the time-limited range's start that have no base item (the festival token 80001) are
        // plain items with their own row: show them with their count, not as a duration of nothing.
        row = DataManager::Instance()->GetItemConfigById(id);
        timeLimited = false;
    }
    if (!row) {
        Log::Error(kMissingItemRow + std::to_string(id));
        return;
    }
    // The icon path uses the full id even when the row came from the base item, so a time-limited
    // prop needs an icon template under its own id.
    AddIcon("UI/Prop/" + std::to_string(id));
    SetShown(timeLimitIcon, timeLimited);
    const std::string name = Text(row->NameId);
    SetText(propName, name);
    if (timeLimited) {
        SetTimeLimitPropTime(mPropData->Count);
    } else {
        SetCount(mPropData->Count, name);
    }
}

void UIProp::SetNickNameEffect() {
    if (!mPropData) return;
    const int id = mPropData->Id;
    auto row = DataManager::Instance()->GetItemConfigById(id);
    if (!row) {
        Log::Error(kMissingItemRow + std::to_string(id));
        return;
    }
    AddIcon("UI/NickNameEffect/" + std::to_string(id));
    SetText(propName, Text(row->NameId));
    SetCount(Text(kNickNameEffectCount));
}

void UIProp::SetHeadFrame() {
    if (!mPropData) return;
    // FrameOfChip gives 0 for an id that is not a chip, which lets one method serve both cases: a
    // chip is drawn with the picture of the frame it belongs to, plus the fragment icon and the
    // progress.
    const int chipFrame = ItemGrantTable::FrameOfChip(mPropData->Id);
    const bool chip = chipFrame != 0;
    const int frameId = chip ? chipFrame : mPropData->Id;
    SetShown(fragmentIcon, chip);
    SetCount(mPropData->Count, chip ? Text(kChipName) : std::string());
    AddIcon("UI/Tournament/HeadFrame_" + std::to_string(frameId));
    if (!chip) return;
    if (const std::optional<ProfileApi::ChipProgress> chips = ProfileApi::Current().FrameChips(frameId)) {
        // The chips of this reward are added to those already held: with 3 of 10 held, a reward of
        // 2 shows (5/10).
        SetProgress(chips->have + mPropData->Count, chips->need);
    }
}

void UIProp::SetHeadIcon() {
    if (!mPropData) return;
    SetShown(headIconRoot, true);
    const int chipIcon = ItemGrantTable::HeadIconOfChip(mPropData->Id);
    const bool chip = chipIcon != 0;
    const int iconId = chip ? chipIcon : mPropData->Id;
    SetShown(fragmentIcon, chip);
    if (UIGifPlayer* player = headIcon.Get()) player->SetDymaticIcon(iconId);
    SetCount(mPropData->Count, chip ? Text(kChipName) : std::string());
    if (!chip) return;
    // When no progress is available, counting starts at 0 towards 99, so a reward of 2 shows
    // (2/99). The head frame look leaves the progress blank in the same case.
    const ProfileApi::ChipProgress held = ProfileApi::Current().HeadIconChips(iconId).value_or(ProfileApi::ChipProgress{0, 99});
    SetProgress(held.have + mPropData->Count, held.need);
}

void UIProp::SetTheme() {
    if (!mThemeInfo) return;
    if (engine::Image* image = themeImage.Get()) {
        image->gameObject()->SetActive(true);
        image->SetSprite(ThemeCatalog::Current().GetThemeIcon(mThemeInfo->themeIcon, AssetOwner(this)));
    }
    SetText(themeName, mThemeInfo->themeName);
}

void UIProp::ShowSpecial(const engine::Handle<engine::GameObject>& root, const std::string& name) {
    SetShown(root, true);
    // The special object shows even without a record; only the count is left out.
    if (mPropData) SetCount(mPropData->Count, name);
}

void UIProp::SetBadgePoint() { ShowSpecial(badgePointRoot, Text(kMedalPointsName)); }

// There is no count here, so the background stays hidden as the reset left it.
void UIProp::SetRemoveADProp() { SetShown(removeADPropRoot, true); }

void UIProp::SetLevelAdd() { ShowSpecial(addLevelRoot, "Lv"); }

void UIProp::SetMasterLevelAdd() { ShowSpecial(addMasterLevelRoot, "Lv"); }

void UIProp::SetVictoryPoints() { ShowSpecial(victoryPointsRoot, ""); }

void UIProp::SetWheelFreeTime() { ShowSpecial(wheelFreeTimeRoot, Text(kFreeSpinsName)); }

void UIProp::SetBadge() {
    if (!mBadgeInfo) return;
    if (engine::Image* icon = badgeIcon.Get()) {
        icon->gameObject()->SetActive(true);
        if (engine::GameObject* holder = icon->gameObject()->FindChild("HD_Badge_Icon")) {
            // Reset hides the badge icon but does not empty this holder, so the medal of an
            // earlier show has to be removed before the new one is created.
            UGUIUtility::ClearChild(holder);
            AchievementsApi::Current().CreateMedal(mBadgeInfo->Id, mBadgeInfo->Count, holder, mBadgeInfo->Extral);
        }
    }
    SetText(badgeExtralCount, "");
    // The gem with the number appears only from 2 upwards; for a single medal it stays hidden,
    // while the ordinary count below is set in both cases.
    if (mBadgeInfo->Count > 1) {
        SetShown(badgeGemstone, true);
        SetText(badgeGemstoneText, std::to_string(mBadgeInfo->Count));
    }
    SetCount(mBadgeInfo->Count, "");
}

}  // namespace lexora
