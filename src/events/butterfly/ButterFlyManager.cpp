/*
 * Reads and writes the butterfly flags in the current DataManager, builds resource paths and names
 * from the butterfly configuration, and notes the active scene's numbers at a level start. Without
 * a DataManager, flag reads give false, id reads give -1 and writes do nothing, so callers need no
 * check of their own.
 */
#include "events/butterfly/ButterFlyManager.h"

#include <vector>

#include "app/helpers/IConfigDatabase.h"
#include "data/archive/DataManager.h"
#include "events/butterfly/ButterflySceneManager.h"

namespace lexora {

namespace {

DataManager* Data() { return DataManager::CurrentInstance(); }

bool GetBool(const char* key) {
    DataManager* d = Data();
    return d ? d->GetBool(key, false) : false;
}

void SetBool(const char* key, bool value) {
    if (DataManager* d = Data()) d->SetBool(key, value);
}

// -1 is both the default handed to the lookup and the answer without a DataManager, so callers
// cannot tell the two apart.
int GetInt(const char* key) {
    DataManager* d = Data();
    return d ? d->GetInt(key, -1) : -1;
}

// The "_"-part of a name at index; "" when it has fewer parts.
std::string Part(const std::string& name, size_t index) {
    // Each round moves start past one more underscore. For "a_b_c" and index 1, start becomes 2
    // and end is 3, which gives "b"; index 2 finds no further underscore and takes the rest, "c".
    size_t start = 0;
    for (size_t i = 0; i < index; ++i) {
        const size_t cut = name.find('_', start);
        if (cut == std::string::npos) return "";
        start = cut + 1;
    }
    const size_t end = name.find('_', start);
    return name.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

}  // namespace

bool ButterFlyManager::IsNeedClearCocoon() const { return GetBool(kIsNeedClearCocoon); }
void ButterFlyManager::SetIsNeedClearCocoon(bool value) { SetBool(kIsNeedClearCocoon, value); }
bool ButterFlyManager::GuideButterflyStart() const { return GetBool(kGuideButterflyStart); }
void ButterFlyManager::SetGuideButterflyStart(bool value) { SetBool(kGuideButterflyStart, value); }
bool ButterFlyManager::GuideButteflyCombo2() const { return GetBool(kGuideButteflyCombo2); }
int ButterFlyManager::ButterflyActiveId() const { return GetInt(kButterflyActiveId); }
void ButterFlyManager::SetButterflyActiveId(int value) {
    if (DataManager* d = Data()) d->SetInt(kButterflyActiveId, value);
}
int ButterFlyManager::ButterflySceneId() const { return GetInt(kButterflySceneId); }
int ButterFlyManager::ButterflyConfigId() const { return GetInt(kButterflyConfigId); }
bool ButterFlyManager::IsGuideButterflyEntryDone() const { return GetBool(kIsGuideButterflyEntryDone); }
bool ButterFlyManager::IsGuideButterflyDone() const { return GetBool(kIsGuideButterflyDone); }
void ButterFlyManager::SetIsGuideButterflyEntryDone(bool value) { SetBool(kIsGuideButterflyEntryDone, value); }
void ButterFlyManager::SetIsGuideButterflyDone(bool value) { SetBool(kIsGuideButterflyDone, value); }
void ButterFlyManager::SetGuideButteflyLevelTips(bool value) { SetBool(kGuideButteflyLevelTips, value); }
bool ButterFlyManager::GuideButteflyLevelTips() const { return GetBool(kGuideButteflyLevelTips); }
// The key goes to the table as given, without a check against the constants of this class, so a
// misspelt key simply becomes a separate flag.
void ButterFlyManager::SetGuideFlag(const char* key, bool value) { SetBool(key, value); }
bool ButterFlyManager::GuideFlag(const char* key) const { return GetBool(key); }

// The folder is taken from the level 1 picture's name whatever the level, so a kind's pictures
// share one folder. If butterfly2D1 is "x_y_red_1", level 2 gives butterflyResPath, then "red/",
// then butterfly2D2. An unknown type gives an empty string.
std::string ButterFlyManager::GetButterflyLevelPath2D(int type, int level) const {
    const ButterflyConfig* kind = ButterflySceneManager::Instance()->GetButterflyConfig(type);
    if (!kind) return "";
    const std::string& pic = level == 3 ? kind->butterfly2D3 : level == 2 ? kind->butterfly2D2 : kind->butterfly2D1;
    return butterflyResPath + Part(kind->butterfly2D1, 2) + "/" + pic;
}

// Works like the 2D path, but the folder is the second part of the level 1 model's name: "x_red_1"
// gives "red".
std::string ButterFlyManager::GetButterflyLevelPath3D(int type, int level) const {
    const ButterflyConfig* kind = ButterflySceneManager::Instance()->GetButterflyConfig(type);
    if (!kind) return "";
    const std::string& model = level == 3 ? kind->butterfly3D3 : level == 2 ? kind->butterfly3D2 : kind->butterfly3D1;
    return butterflyRes3dPath + Part(kind->butterfly3D1, 1) + "/" + model;
}

// An unknown type and a name without a text both give an empty string.
std::string ButterFlyManager::GetButterflyName(int type) const {
    const ButterflyConfig* kind = ButterflySceneManager::Instance()->GetButterflyConfig(type);
    return kind ? ConfigDatabase::Current().LanguageText(kind->butterflyName).value_or("") : "";
}

void ButterFlyManager::TakeLevelStartSnapshot() {
    ButterflySceneManager* scenes = ButterflySceneManager::Instance();
    // Without an active scene the three numbers keep their values from the previous snapshot; the
    // tutorial flags below are handled either way.
    if (ButterflyScene* scene = scenes->GetActiveScene()) {
        butterflyEntryEgg = scene->LocalData.Egg;
        butterflyEntryHatchCount = scene->LocalData.HatchCount;
        butterflyRedPointCount = scenes->GetHatchableCount();
    }
    // Once the tutorial is done, returning here keeps a new level start from setting it back.
    if (IsGuideButterflyDone()) return;
    SetBool(kGuideButterflyEntry, true);
    SetBool(kIsGuideButterflyEntryDone, false);
    SetBool(kIsGuideButterflyDone, false);
    OpenGuideButterflyEntry = false;
    SetBool(kGuideButteflyCombo1, false);
}

// Compares the given ids with the stored ones and writes just what differs. With scene 3 and
// period 7 stored, (3, 8) writes the period alone, (4, 8) writes both ids and sets the
// kSucceedShowTime value to 0, and (3, 7) writes nothing. That value therefore carries over
// between periods of one scene. Without a DataManager the object still holds its ids, but nothing
// is stored.
ButterflyupgradeMax::ButterflyupgradeMax(int sceneid, int periodid) : sceneId(sceneid), periodId(periodid) {
    DataManager* data = DataManager::CurrentInstance();
    if (!data) return;
    if (sceneid != ButterFlyManager::Instance()->ButterflySceneId()) {
        data->SetInt(ButterFlyManager::kButterflySceneId, sceneid);
        data->SetInt(ButterFlyManager::kButterflyConfigId, periodid);
        data->SetInt(kSucceedShowTime, 0);
    } else if (periodid != ButterFlyManager::Instance()->ButterflyConfigId()) {
        data->SetInt(ButterFlyManager::kButterflyConfigId, periodid);
    }
}

}  // namespace lexora
