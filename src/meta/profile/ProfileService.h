// The profile's answers to the other folders, asked of the managers of the moment.
#pragma once

#include "meta/profile/ProfileApi.h"

namespace lexora {

// Has no fields, so one shared instance can serve every caller and be replaced without losing
// anything. RegisterProfile installs it in place of the absent answers. A new function in
// ProfileApi that has a default body there does nothing for callers until it is overridden here as
// well.
class ProfileService : public ProfileApi {
public:
    void RefreshHead(engine::GameObject* head) override;
    // The nested type of ProfileApi, not the theme catalogue's type of the same name.
    std::optional<ThemeProgress> GetThemeProgress(int level) override;
    bool HasRecommendItems() override;
    bool IsHeadIcon(int id) override;
    std::optional<ChipProgress> HeadIconChips(int headIconId) override;
    std::optional<ChipProgress> FrameChips(int frameId) override;
    void WearHeadIcon(int headIconId) override;
    void UnlockAvatars(const std::vector<int>& headIconIds, bool miniGame) override;
    void RequestNameEffects(const std::vector<std::string>& userIds) override;
    int NameEffect(const std::string& userId) override;
    void ClearNameEffect() override;
    // ProfileInfoName.cpp.
    void ShowOwnName(engine::GameObject* node) override;
    std::string OwnName() override;
    void SetPreferName(const std::string& name) override;
    // This one and the next three are defined in ProfileService.cpp.
    bool IsHeadFrameChip(int id) override;
    bool IsHeadIconChip(int id) override;
    void WearHeadFrame(int frameId) override;
    std::shared_ptr<engine::Sprite> HeadFramePicture(int frameId) override;
    // The last three are in ProfileInfoName.cpp again, and do nothing on a null node.
    void ShowPlayerHead(engine::GameObject* node, int headIconId, int frameId) override;
    void ShowOwnHead(engine::GameObject* node) override;
    void ShowPlayerName(engine::GameObject* node, const std::string& userId, const std::string& name) override;
};

}  // namespace lexora
