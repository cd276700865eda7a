/*
 * Creates medals from item rows and dresses them for a count. CreateMedal looks up the row, checks
 * the icon name, instantiates the template and calls Init, which finds the "Bg" image and loads
 * the ring through SetBackground. The ring and the glow colour both come from the level that the
 * manager returns for count_, so Init and Refresh store the count before the ring is loaded.
 * UILoginMedal fills in the SetText that the base leaves empty.
 */
#include "meta/achievements/ui/UIMedal.h"

#include <cctype>

#include "app/core/Log.h"
#include "data/archive/DataManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/achievements/AchivimentManager.h"

namespace lexora {

bool UIMedal::IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    // The unsigned type matters: std::isalnum is undefined for negative values, which a plain char
    // can hold for bytes above 127. "Gold_2" passes, "a/b" fails at the slash.
    for (unsigned char c : name) {
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    }
    return true;
}

UIMedal* UIMedal::CreateMedal(int id, int count, engine::GameObject* parent, AssetOwner pManageLabel) {
    DataManager* data = DataManager::CurrentInstance();
    auto item = data ? data->GetItemConfigById(id) : nullptr;
    if (!item) {
        Log::Error("UIMedal CreateMedal: no item row for medal " + std::to_string(id));
        return nullptr;
    }
    if (!IsPlainName(item->Icon)) {
        Log::Error("UIMedal CreateMedal: the medal's icon is no plain name: " + item->Icon);
        return nullptr;
    }
    engine::GameObject* go = ResourcesManager::Instance()->Instantiate(MedalTemplateRootPath + item->Icon, parent, true);
    if (!go) return nullptr;
    UIMedal* medal = go->GetComponent<UIMedal>();
    // A component that the template brings along is kept, so its overrides stay in force; a plain
    // UIMedal is added when none is found.
    if (!medal) medal = go->AddComponent<UIMedal>();
    // Must precede Init, whose ring load already uses the label.
    medal->SetManageLabel(std::move(pManageLabel));
    medal->Init(id, count);
    return medal;
}

void UIMedal::Init(int, int count) {
    count_ = count;
    if (engine::GameObject* bg = gameObject()->FindChild("Bg")) bgImg_ = bg->GetComponent<engine::Image>();
    SetBackground();
}

void UIMedal::Refresh(int count) {
    // count_ starts at 0, so a Refresh(0) before Init does nothing.
    if (count == count_) return;
    count_ = count;
    SetBackground();
}

void UIMedal::SetBackground() {
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    const BadgeLevelConfig* level = m ? m->GetMedalLevelConfig(count_) : nullptr;
    // A count below every level keeps the template's own ring.
    if (!level) {
        // Logged once per widget, however often the count changes afterwards.
        if (!loggedNoLevel_) Log::Error("UIMedal: no badge level for the count " + std::to_string(count_));
        loggedNoLevel_ = true;
        return;
    }
    if (!bgImg_ || !IsPlainName(level->LevelIcon)) return;
    ++ringLoads_;
    const std::string path = MedalLevelIconRootPath + level->LevelIcon;
    if (auto sprite = ResourcesManager::Instance()->Load<engine::Sprite>(path, manageLabel_)) {
        bgImg_->SetSprite(sprite);
        bgImg_->SetSpriteName(path);
    } else {
        // When the direct load gives no sprite, the image is asked to load the same path itself;
        // ringLoads_ counts both ways as one.
        bgImg_->LoadSprite(path);
    }
}

engine::Color UIMedal::GetBgEffectColor() {
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    const BadgeLevelConfig* level = m ? m->GetMedalLevelConfig(count_) : nullptr;
    engine::Color32 c;
    if (!level || !engine::ParseHtmlColor(level->LevelColor, &c)) return engine::Color::White();
    return c.ToColor();
}

void UIMedal::SetText(const std::string&) {}

void UILoginMedal::Awake() {
    if (engine::GameObject* label = gameObject()->FindChild("Text")) text = label->GetComponent<engine::Text>();
    AchivimentManager* m = AchivimentManager::CurrentInstance();
    AchivimentEndlessTask* login = m ? m->GetAchivimentLoginTask() : nullptr;
    // Without the label or the login task the template's text stays.
    if (text && login) text->SetText(std::to_string(login->GetFirstCanRewardPosAtNow()));
}

void UILoginMedal::SetText(const std::string& str) {
    if (text) text->SetText(str);
}

}  // namespace lexora
