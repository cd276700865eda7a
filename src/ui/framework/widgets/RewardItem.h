// The full view of a reward (an item id and a count): an icon chosen by the item's kind, the count,
// and a grey, a claimed and a star state. A script component on the root of a reward-item template.
//
// Icons are instanced templates placed under the holder `icon`, whose own image is the base image;
// "UI/Prop/<id>", "UI/Prop/<id>_Limit", "UI/Medal/<icon>" and "UI/NickNameEffect/<id>" are looked up
// through the resource manager, head frames in the atlas "Atlas/HeadIcon". Where the art is missing
// the engine draws its placeholder; the state (kind, count text, grey, claimed) is kept all the same.
#pragma once

#include <memory>
#include <string>

#include "data/archive/ArchiveRecords.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/assets/BoundFields.h"
#include "engine/render/Material.h"
#include "engine/ui/Text.h"

namespace lexora {

class RewardItem : public engine::Component {
public:
    // The icon holder: its own image is the base image, instanced icons are its children.
    engine::Handle<engine::GameObject> icon;
    // The count text; its parent object shows and hides with the count.
    engine::Handle<engine::Text> count;
    // Shine effect, hidden when the item is created.
    engine::Handle<engine::GameObject> shineEffect;
    // The item shown; id 0 and count 0 until the first SetDataWithScale.
    PropLocalData PropData;

    static constexpr const char* kRichCountFormat = "<size=15>x</size><size=30>{0}</size>";
    static constexpr const char* kGrayShader = "UISprites/DefaultGray";
    static constexpr const char* kGrayKeyword = "DefGray";
    static constexpr int kNickNameEffectTextId = 70557;

    void Awake() override;

    void SetData(int propId, int propCount, bool isControlFontSize = false);
    void SetData(const PropLocalData& propLocal, bool isControlFontSize = false);
    // Shows the item: count, icon by kind (icons scaled by scale), and renames the object to the id.
    void SetDataWithScale(const PropLocalData& propLocal, float scale, bool isControlFontSize,
                          bool isShowLimitHintWithLimitIcon);
    // 0 hides the count's parent object; any other count shows it with the (rich or given) format.
    void SetCount(int num, bool isControlFontSize, const std::string& format);
    // Base image off, the holder's children destroyed at once, the instance placed in the holder.
    void SetIcon(engine::GameObject* iconObj, float m_scale);
    // Scales the icon shown to fill its holder, keeping its proportions, whatever size its template has
    // (lists whose cells are sized for the icon).
    void FitIconToHolder();
    // The base image's sprite; children and the base image's on/off state stay.
    void SetIcon(std::shared_ptr<engine::Sprite> sprite);
    void SetHeadIcon(int headIconId);
    void ShowEffect();
    void EnableGray();
    void DisableGray();
    void SetGetState(bool pState);
    void ShowStar();
    engine::GameObject* GetIconObj() const { return icon.Get(); }

    bool IsGray() const { return m_isGray; }
    bool IsGet() const { return mIsGet; }
    // Made on first use and kept for the item's life.
    const std::shared_ptr<engine::Material>& GrayMat();

private:
    void IconFromTemplate(const std::string& path, float scale);
    void SetFirstChildMaterial(bool gray);

    bool m_isGray = false;
    std::shared_ptr<engine::Material> m_grayMat;
    bool mIsGet = false;

    LEXORA_FIELDS(RewardItem, icon, count, shineEffect);
};

}  // namespace lexora
