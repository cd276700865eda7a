/*
 * Turns an item id and count into a visible reward: the SetData overloads lead to
 * SetDataWithScale, which looks up the config row and kind, writes the count, picks the icon
 * source by kind and renames the object. Most template icons pass through IconFromTemplate into
 * SetIcon, which makes the instance a child of the holder. Fitting and greying work on the
 * holder's first child, so they have to follow the call that places the icon.
 */
#include "ui/framework/widgets/RewardItem.h"

#include <algorithm>

#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "app/items/ItemType.h"
#include "app/resources/ResourcesManager.h"
#include "data/archive/DataManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/widgets/UGUIUtility.h"
#include "ui/framework/widgets/UIGifPlayer.h"

namespace lexora {

void RewardItem::Awake() {
    if (shineEffect) shineEffect->SetActive(false);
}

void RewardItem::SetData(int propId, int propCount, bool isControlFontSize) {
    SetDataWithScale(PropLocalData(propId, propCount), 0.23f, isControlFontSize, false);
}

void RewardItem::SetData(const PropLocalData& propLocal, bool isControlFontSize) {
    SetDataWithScale(propLocal, 0.23f, isControlFontSize, false);
}

void RewardItem::IconFromTemplate(const std::string& path, float scale) {
    // Instantiated without a parent; SetIcon attaches it to the holder and sets its local position
    // and scale.
    SetIcon(ResourcesManager::Instance()->Instantiate(path, nullptr, true), scale);
}

void RewardItem::SetDataWithScale(const PropLocalData& propLocal, float scale, bool isControlFontSize,
                                  bool isShowLimitHintWithLimitIcon) {
    std::shared_ptr<ItemConfig> row = DataManager::Instance()->GetItemConfigById(propLocal.Id);
    const ItemType kind = CommonMethod::GetItemType(propLocal.Id);
    PropData = PropLocalData(propLocal.Id, propLocal.Count);
    // The "MIN" format reaches the label only without isControlFontSize, since the rich format
    // replaces whatever is passed: 30 of LimitHint1 reads "30MIN", 30 of another kind "X30".
    SetCount(propLocal.Count, isControlFontSize, kind == ItemType::LimitHint1 ? "{0}MIN" : "X{0}");
    const std::string id = std::to_string(propLocal.Id);
    // An id without a config row gives an empty icon name instead of a null access; kinds whose
    // path is built from the id are not affected.
    const std::string rowIcon = row ? row->Icon : std::string();
    switch (kind) {
        case ItemType::LimitHint1:
            IconFromTemplate(isShowLimitHintWithLimitIcon ? "UI/Prop/" + id + "_Limit" : "UI/Prop/" + id, scale);
            break;
        case ItemType::Medal:
            IconFromTemplate("UI/Medal/" + rowIcon, scale);
            break;
        case ItemType::HeadFrame:
            // The base image keeps the sprite's name, so a missing sprite draws as a placeholder.
            if (icon) {
                if (auto* base = icon->GetComponent<engine::Image>()) base->LoadSprite("Atlas/HeadIcon/" + rowIcon);
            }
            break;
        case ItemType::HeadIcon:
            SetHeadIcon(propLocal.Id);
            break;
        case ItemType::WininPoint:
            IconFromTemplate("UI/Prop/10006", scale);
            break;
        case ItemType::Festival_NickName_Effect:
            IconFromTemplate("UI/NickNameEffect/" + id, scale);
            // Has to come after SetCount above, because it replaces the number with the localized
            // text. With a count of 0 the label's parent is already hidden, so the text is set but
            // not seen.
            if (count) count->SetText(LocalLanguage::Instance()->Item(kNickNameEffectTextId));
            break;
        case ItemType::HeadFrameChip:
        case ItemType::HeadIconChip:
        case ItemType::Theme:
        case ItemType::CupPoint:
        case ItemType::TopScore:
        case ItemType::MedalPoint:
        case ItemType::None:
            break;
        default: {
            const int value = static_cast<int>(kind);
            // Other kinds from 1 to 45, except 22, share the "UI/Prop/<id>" template; anything
            // else leaves the icon as it was while the count and name still change.
            if (value == 22 || value < 1 || value > 45) break;
            IconFromTemplate("UI/Prop/" + id, scale);
            break;
        }
    }
    gameObject()->SetName(id);
}

void RewardItem::SetCount(int num, bool isControlFontSize, const std::string& format) {
    if (!count) return;
    // The parent is switched rather than the label, so whatever else sits under it hides along
    // with the number.
    engine::GameObject* holder = count->gameObject()->Parent();
    if (num == 0) {
        if (holder) holder->SetActive(false);
        return;
    }
    if (holder) holder->SetActive(true);
    count->SetText(CommonMethod::GetText(isControlFontSize ? std::string(kRichCountFormat) : format, num));
}

void RewardItem::SetIcon(engine::GameObject* iconObj, float m_scale) {
    if (!icon) return;
    if (auto* base = icon->GetComponent<engine::Image>()) base->SetEnabled(false);
    // Old icons are cleared before the new one is attached, so that GetChild(0) finds the new icon
    // in FitIconToHolder and SetFirstChildMaterial. This also runs for a null iconObj, which
    // leaves the holder empty and its base image off.
    UGUIUtility::ClearChild(icon.Get());
    if (!iconObj) return;
    iconObj->SetParent(icon.Get(), false);
    iconObj->SetLocalPosition({});
    iconObj->SetLocalScale({m_scale, m_scale, m_scale});
}

void RewardItem::FitIconToHolder() {
    if (!icon || icon->ChildCount() == 0) return;
    const engine::RectTransform* holder = engine::RectTransform::Of(icon.Get());
    engine::GameObject* shown = icon->GetChild(0);
    const engine::RectTransform* rect = engine::RectTransform::Of(shown);
    if (!holder || !rect || rect->Width() <= 0 || rect->Height() <= 0) return;
    // The smaller ratio keeps the whole icon inside: a 200x100 icon in a 100x80 holder gives
    // min(0.5, 0.8) = 0.5. It replaces the scale SetIcon applied, so call this after the icon is
    // set.
    const float s = std::min(holder->Width() / rect->Width(), holder->Height() / rect->Height());
    if (s > 0) shown->SetLocalScale({s, s, 1});
}

void RewardItem::SetIcon(std::shared_ptr<engine::Sprite> sprite) {
    if (!icon) return;
    if (auto* base = icon->GetComponent<engine::Image>()) base->SetSprite(std::move(sprite));
}

void RewardItem::SetHeadIcon(int headIconId) {
    if (!icon) return;
    if (auto* player = icon->GetComponent<UIGifPlayer>()) player->SetDymaticIcon(headIconId);
}

void RewardItem::ShowEffect() {
    if (shineEffect) shineEffect->SetActive(true);
}

const std::shared_ptr<engine::Material>& RewardItem::GrayMat() {
    // Each item makes its own material, so switching the keyword for one reward does not grey the
    // others.
    if (!m_grayMat) m_grayMat = std::make_shared<engine::Material>(engine::Shader::Find(kGrayShader));
    return m_grayMat;
}

void RewardItem::SetFirstChildMaterial(bool gray) {
    // Without an icon child nothing changes, not even m_isGray, so IsGray keeps its earlier
    // answer.
    if (!icon || icon->ChildCount() == 0) return;
    // The material is assigned when ungreying too; the keyword alone decides between the grey and
    // the normal look.
    if (auto* image = icon->GetChild(0)->GetComponent<engine::Image>()) image->SetMaterial(GrayMat());
    if (gray) {
        GrayMat()->EnableKeyword(kGrayKeyword);
    } else {
        GrayMat()->DisableKeyword(kGrayKeyword);
    }
    m_isGray = gray;
}

void RewardItem::EnableGray() { SetFirstChildMaterial(true); }

void RewardItem::DisableGray() { SetFirstChildMaterial(false); }

void RewardItem::SetGetState(bool pState) {
    // Stored before the lookup, so IsGet is right even for a template without a "Get" child.
    mIsGet = pState;
    if (engine::GameObject* get = gameObject()->FindChild("Get")) get->SetActive(pState);
}

void RewardItem::ShowStar() {
    if (engine::GameObject* star = gameObject()->FindChild("Star")) star->SetActive(true);
}

}  // namespace lexora
