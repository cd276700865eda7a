#include "ui/framework/widgets/UICommonGiftBox.h"

#include "ui/framework/pages/PageManager.h"

namespace lexora {

void UICommonGiftBox::OnBeginOpen(bool pIsBack) {
    PageBase::OnBeginOpen(pIsBack);
    param = pageParam.Share<GameRewardParam>();
}

void UICommonGiftBox::OnCloseClick() {
    Close();
    if (param) PageManager::Instance()->OpenUI("GameReward", param);
}

}  // namespace lexora
