/*
 * Shows the header, six values and a tip for a progress choice and passes the answer on as true or
 * false. Init stores the callback and writes the header at once, so the page's object must exist
 * by then; OnBeginOpen fills the rest from the page parameter. The buttons bound in OnAwake do
 * nothing while no callback is set.
 */
#include "online/UISyncUserBaseConfirm.h"

#include <array>
#include <string>
#include <vector>

#include "app/helpers/CommonMethod.h"
#include "app/helpers/LocalLanguage.h"
#include "engine/Debug.h"
#include "online/SyncPageWidgets.h"

namespace lexora {

namespace {

// The value texts in the order of the parameter list.
constexpr std::array<const char*, 6> kValuePaths = {"Panel/Values/Level", "Panel/Values/Daily",       "Panel/Values/Coin",
                                                    "Panel/Values/Themes", "Panel/Values/BadgeNumber", "Panel/Values/TotalLogins"};

}  // namespace

void UISyncUserBaseConfirm::OnAwake() {
    engine::Handle<UISyncUserBaseConfirm> self(this);
    SyncPageWidgets::BindClick(this, "Panel/ButtonLeft", [self] {
        if (self) self->OnConfirm();
    });
    SyncPageWidgets::BindClick(this, "Panel/ButtonRight", [self] {
        if (self) self->OnChooseAgain();
    });
}

void UISyncUserBaseConfirm::Init(std::function<void(bool)> act, bool isSlectedCloud) {
    action = std::move(act);
    LocalLanguage* texts = LocalLanguage::Instance();
    // The chosen side has a text of its own, which is passed to the header text as its argument.
    const std::string chosen = texts->Item(isSlectedCloud ? kCloudChosenText : kLocalChosenText);
    if (auto* header = UGUIUtility::FindComponent<engine::Text>(gameObject(), "Panel/Title")) {
        header->SetText(CommonMethod::GetText(texts->Item(kHeaderText), chosen));
    }
}

void UISyncUserBaseConfirm::OnBeginOpen(bool) {
    const std::vector<int>* param = pageParam.As<std::vector<int>>();
    const std::vector<int> values = param ? *param : std::vector<int>();
    // A short list is only warned about: {40004, 3} shows a level number, 3 and then four zeros.
    // Entries after the sixth are ignored without a warning.
    if (values.size() < kValuePaths.size()) {
        engine::Debug::LogWarning("[SyncConfirm] expected " + std::to_string(kValuePaths.size()) + " values, got " +
                                  std::to_string(values.size()) + "; the missing ones show 0");
    }
    for (size_t i = 0; i < kValuePaths.size(); ++i) {
        int value = 0;
        // Only the first entry is a level id that needs converting. A missing one stays 0 instead
        // of going through LevelNumber.
        if (i < values.size()) value = i == 0 ? SyncPageWidgets::LevelNumber(values[i]) : values[i];
        SyncPageWidgets::Show(gameObject(), kValuePaths[i], std::to_string(value), SyncPageWidgets::kRed);
    }
    // The search text is a backslash followed by the letter n; each such pair in the language text
    // becomes a real line break.
    const std::string tip = CommonMethod::ReplaceAll(LocalLanguage::Instance()->Item(kTipText), "\\n", "\n");
    if (auto* text = UGUIUtility::FindComponent<engine::Text>(gameObject(), "Panel/Tip")) text->SetText(tip);
}

void UISyncUserBaseConfirm::OnConfirm() {
    if (action) action(true);
}

void UISyncUserBaseConfirm::OnChooseAgain() {
    if (action) action(false);
}

}  // namespace lexora
