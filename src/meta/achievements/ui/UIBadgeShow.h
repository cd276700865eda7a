// The badge detail pop-up "UIBadgeShow": one badge large with the ring and glow of its badge level, its
// name, the date it was last obtained, its description and a gem with its copy count; the favourite
// button makes it the player's favourite ("FavourAchiveId" in the archive) and reports "BadgeFavorite".
// It opens from a badge case (isAuto false) or by itself for a badge just obtained (isAuto true).
#pragma once

#include "meta/achievements/ui/BadgeDetail.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace lexora {

class UIMedal;

class UIBadgeShow : public PageBase {
public:
    static constexpr const char* kPageName = "UIBadgeShow";
    static constexpr const char* kFavouriteKey = "FavourAchiveId";
    static constexpr int selectedTextId = 70198;
    static constexpr int noSelectedTextId = 70197;

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnFavoriteBtnClicked();
    void OnPageCloseBtnClicked();
    void SetEffectColor();

    const UIBadeDetailData* data() const { return pageParam.As<UIBadeDetailData>(); }
    int machiveId = 0;

private:
    void ShowFavourite(bool favourite);

    engine::Text* DetailName = nullptr;
    engine::GameObject* DetailIcon = nullptr;
    engine::Text* DetailTime = nullptr;
    engine::Text* DetailDes = nullptr;
    engine::Button* detailOKBtn = nullptr;
    engine::Text* extralCount = nullptr;
    engine::Button* favoriteBtn = nullptr;
    engine::GameObject* gemstone = nullptr;
    engine::Text* gemstoneText = nullptr;
    engine::Text* favourText = nullptr;
    engine::GameObject* favourFlagGO = nullptr;
    UIMedal* uIMedal = nullptr;
};

}  // namespace lexora
