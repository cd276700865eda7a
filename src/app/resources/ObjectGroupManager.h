// Named groups of template instances, one pool per group, filled by the resource manager. The group
// table is fixed and built by Init during start-up.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "app/core/Singleton.h"
#include "app/resources/ObjectPoolManager.h"

namespace lexora {

class ObjectGroup {
public:
    ObjectGroup(const std::string& name, const std::string& assetPath);
    ObjectGroup(const std::string& name, const std::string& assetPath, int capacity, float autoReleaseInterval);
    ObjectGroup(const std::string& name, const std::string& assetPath, int capacity, float autoReleaseInterval, float expireTime);

    // An idle instance of the path (the group's default path when empty), or a new one. A template that
    // cannot be loaded fails with "Target '{0}' is invalid.".
    engine::GameObject* ObtainPrefabInstance(const std::string& assetPath, bool needCache);
    // Hides and parks the instance; an object not from this group fails with
    // "Can not find target in object pool '{0}'.".
    void ReleasePrefabInstance(engine::GameObject* go);
    const std::shared_ptr<ObjectPool<PrefabInstanceObject>>& Pool() const { return m_prefabPool; }

private:
    std::string m_defaultAssetPath;
    std::shared_ptr<ObjectPool<PrefabInstanceObject>> m_prefabPool;
};

class ObjectGroupManager : public Singleton<ObjectGroupManager> {
public:
    void Init();
    // Nothing for a group name that is not in the table.
    engine::GameObject* ObtainGameObject(const std::string& groupName, const std::string& assetPath, bool needCache);
    void ReleaseGameObject(const std::string& groupName, engine::GameObject* go);
    ObjectGroup* Group(const std::string& groupName);

    engine::GameObject* ObtainAnswerLinePrefab() { return ObtainGameObject("AnswersLineGroup", "", true); }
    void ReleaseAnswerLinePrefab(engine::GameObject* go) { ReleaseGameObject("AnswersLineGroup", go); }
    engine::GameObject* ObtainAnswerItemPrefab() { return ObtainGameObject("AnswerItem", "", true); }
    void ReleaseAnswerItemPrefab(engine::GameObject* go) { ReleaseGameObject("AnswerItem", go); }
    engine::GameObject* ObtainUIPagePrefab(const std::string& uiPagePath) { return ObtainGameObject("UiPage", uiPagePath, false); }
    void ReleaseUIPagePrefab(engine::GameObject* go) { ReleaseGameObject("UiPage", go); }
    engine::GameObject* ObtainFlyCellPrefab() { return ObtainGameObject("FlyCell", "", true); }
    void ReleaseFlyCellPrefab(engine::GameObject* go) { ReleaseGameObject("FlyCell", go); }
    engine::GameObject* ObtainMapChaptersPrefab() { return ObtainGameObject("Chapters", "", true); }
    void ReleaseMapChaptersPrefab(engine::GameObject* go) { ReleaseGameObject("Chapters", go); }
    engine::GameObject* ObtainMapLevelsPrefab() { return ObtainGameObject("Levels", "", true); }
    void ReleaseMapLevelsPrefab(engine::GameObject* go) { ReleaseGameObject("Levels", go); }
    engine::GameObject* ObtainHint3ParticlePrefab() { return ObtainGameObject("Hint3Particle", "", true); }
    void ReleaseHint3ParticlePrefab(engine::GameObject* go) { ReleaseGameObject("Hint3Particle", go); }
    engine::GameObject* ObtainHint3TrailParticlePrefab() { return ObtainGameObject("Hint3TrailParticle", "", true); }
    void ReleaseHint3TrailParticlePrefab(engine::GameObject* go) { ReleaseGameObject("Hint3TrailParticle", go); }
    engine::GameObject* ObtainCollectItemPrefab() { return ObtainGameObject("CollectItem", "", true); }
    void ReleaseCollectItemPrefab(engine::GameObject* go) { ReleaseGameObject("CollectItem", go); }
    engine::GameObject* ObtainPortraitItemPrefab() { return ObtainGameObject("PortraitItem", "", true); }
    void ReleasePortraitItemPrefab(engine::GameObject* go) { ReleaseGameObject("PortraitItem", go); }
    engine::GameObject* ObtainMiningCellPrefab() { return ObtainGameObject("MiningCell", "", true); }
    void ReleaseMiningCellPrefab(engine::GameObject* go) { ReleaseGameObject("MiningCell", go); }
    engine::GameObject* ObtainMiningCellBrokenEffect() { return ObtainGameObject("MiningCellBroken", "", true); }
    void ReleaseMiningCellBrokenEffect(engine::GameObject* go) { ReleaseGameObject("MiningCellBroken", go); }
    engine::GameObject* ObtainMiningLollipopEffect() { return ObtainGameObject("Lollipop", "", true); }
    void ReleaseMiningLollipopEffect(engine::GameObject* go) { ReleaseGameObject("Lollipop", go); }

private:
    std::map<std::string, std::unique_ptr<ObjectGroup>> m_mapPrefabGroup;
};

}  // namespace lexora
