#include "word/UIEndlessLevelBegin.h"

#include "app/helpers/ThemeCatalog.h"
#include "ui/framework/pages/PageManager.h"
#include "word/EndlessLevelManager.h"

namespace lexora {

void UIEndlessLevelBegin::OnBeginOpen(bool) { ShowStep(0); }

void UIEndlessLevelBegin::OnClosed() {
    PageBase::OnClosed();
    ThemeCatalog::Current().SetEndlessTheme();
}

void UIEndlessLevelBegin::ShowStep(int pIndex) {
    for (size_t i = 0; i < steps.size(); ++i) {
        if (engine::GameObject* step = steps[i].Get()) step->SetActive(static_cast<int>(i) == pIndex);
    }
}

void UIEndlessLevelBegin::BackToHomePage() {
    EndlessLevelManager::Instance()->SetNeedShowBeginPage(false);
    PageBase* full = PageManager::Instance()->GetCurrentFullPage();
    const bool overHome = full && full->PageName() == PageManager::DEFAULT_PAGE_NAME;
    // The page closes itself first, so that it is gone even when the way home fails.
    Close();
    if (!overHome) PageManager::Instance()->BackToHomeUI();
}

}  // namespace lexora
