/*
 * Drives the account deletion page as a small state machine over uiDataClearCheckData.type: two
 * confirmations with a countdown, the deletion itself, then success or failure. SetStep changes
 * the step and InitUI redraws the whole page for it, so a step never depends on what the last one
 * left visible. The buttons move between steps according to the current type, and the deletion's
 * callback chooses the result step. One AccountDeletion object is kept across retries until the
 * page is opened again.
 */
#include "meta/profile/UIDataClearCheck.h"

#include "app/core/Log.h"
#include "app/helpers/LocalLanguage.h"
#include "app/startup/TestSceneChange.h"
#include "engine/GameObject.h"
#include "engine/StringFormat.h"
#include "engine/Time.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace lexora {

namespace {

std::string Text(int id) { return LocalLanguage::Instance()->Item(id); }

const char* const kSure = "Panel/Buttons/ButtonSure";
const char* const kCancel = "Panel/Buttons/ButtonCancel";

}  // namespace

void UIDataClearCheck::Restart() {
    // The restart is prepared before the empty scene is loaded.
    AccountDeletion::PrepareRestart();
    TestSceneChange::LoadEmpty();
}

engine::GameObject* UIDataClearCheck::Node(const std::string& path) const { return gameObject()->FindChild(path); }

void UIDataClearCheck::SetLabel(const std::string& path, const std::string& text) {
    engine::GameObject* go = Node(path);
    // A missing node or one without a Text is passed over silently.
    if (auto* label = go ? go->GetComponent<engine::Text>() : nullptr) label->SetText(text);
}

void UIDataClearCheck::OnAwake() {
    // The result messages and button texts are read here and kept, so those of the result steps
    // need no language lookup after the deletion has run.
    successMsg = Text(70459);
    successBtnText = Text(70460);
    failedMsg = Text(70461);
    failedBtnText1 = Text(70462);
    failedBtnText2 = Text(70454);
    auto bind = [this](const char* path, void (UIDataClearCheck::*handler)()) {
        engine::GameObject* go = Node(path);
        if (auto* button = go ? go->GetComponent<engine::Button>() : nullptr) {
            button->onClick.AddListener(this, [this, handler] { (this->*handler)(); });
        }
    };
    bind(kSure, &UIDataClearCheck::OnBtnSureClicked);
    // Cancel closes the page in the steps that show it.
    bind(kCancel, &UIDataClearCheck::OnBtnCancelClicked);
}

void UIDataClearCheck::OnBeginOpen(bool) {
    auto data = pageParam.Share<UIDataClearCheckData>();
    // Opening without a parameter falls back to the default step. The error text and deletion
    // object of an earlier opening are dropped, so LocalDeletionBegun starts afresh.
    uiDataClearCheckData = data ? *data : UIDataClearCheckData{};
    ErrorMsg.clear();
    deletion_.reset();
    InitUI();
}

void UIDataClearCheck::SetStep(DataClearCheckType type) {
    uiDataClearCheckData = UIDataClearCheckData{type};
    InitUI();
}

// Locks the sure button and starts the count that Update runs down. The label without its number
// is kept in sureText_, so Update can rebuild it each second and restore it plain at the end.
void UIDataClearCheck::StartCountDown(int buttonText) {
    countDownTime = kCountDown;
    showSeconds = static_cast<int>(kCountDown);
    sureText_ = Text(buttonText);
    SetLabel(std::string(kSure) + "/Text", sureText_ + engine::StringFormat::Format("({0})", showSeconds));
    if (auto* sure = Node(kSure) ? Node(kSure)->GetComponent<engine::Button>() : nullptr) sure->SetInteractable(false);
    finished = false;
}

void UIDataClearCheck::InitUI() {
    SetLabel("Panel/Title/Text", Text(70451));
    // Earlier steps may have hidden these nodes, so all are shown first and each case below hides
    // what it does not want.
    for (const char* path : {kSure, kCancel, "Panel/Title", "Panel/Content"}) {
        if (engine::GameObject* go = Node(path)) go->SetActive(true);
    }
    if (engine::GameObject* loading = Node("Panel/Loading")) loading->SetActive(false);
    auto* sure = Node(kSure) ? Node(kSure)->GetComponent<engine::Button>() : nullptr;
    if (sure) sure->SetInteractable(true);
    // Each step starts with an unlocked button and no count. StartCountDown reverses both in the
    // two check steps, so it has to come after these lines.
    finished = true;
    const std::string cancelLabel = std::string(kCancel) + "/Text";
    const std::string sureLabel = std::string(kSure) + "/Text";
    switch (uiDataClearCheckData.type) {
        case DataClearCheckType::check1:
            SetLabel("Panel/Content", Text(70452));
            StartCountDown(70453);
            SetLabel(cancelLabel, Text(70454));
            break;
        case DataClearCheckType::check2:
            SetLabel("Panel/Content", Text(70455));
            StartCountDown(70456);
            SetLabel(cancelLabel, Text(70457));
            break;
        case DataClearCheckType::doDataClear:
            SetLabel("Panel/Content", Text(70458));
            if (engine::GameObject* loading = Node("Panel/Loading")) loading->SetActive(true);
            Node(kSure)->SetActive(false);
            Node(kCancel)->SetActive(false);
            // Must stay last in this case: if the callback came before Run returned, it would
            // redraw the page for the result step, and any later line here would overwrite that.
            StartDeletion();
            break;
        case DataClearCheckType::clearFail:
            SetLabel("Panel/Content", engine::StringFormat::Format(failedMsg, ErrorMsg));
            SetLabel(sureLabel, failedBtnText1);
            SetLabel(cancelLabel, failedBtnText2);
            // After the local deletion began there is no game left to return to: only the retry.
            if (deletion_ && deletion_->LocalDeletionBegun()) Node(kCancel)->SetActive(false);
            break;
        case DataClearCheckType::clearSuccess:
            SetLabel("Panel/Content", successMsg);
            SetLabel(sureLabel, successBtnText);
            Node(kCancel)->SetActive(false);
            break;
        default:
            Log::Error("DataClearCheckType WRONG");
            break;
    }
}

void UIDataClearCheck::Update() {
    if (finished) return;
    // Unscaled time keeps the count going when the game's time scale is slowed or set to 0.
    countDownTime -= engine::Time::UnscaledDeltaTime();
    // Ends at 1 instead of 0, so the label never shows (0). From 3 seconds the label goes (3),
    // (2), (1) and the button unlocks after about 2 seconds.
    if (countDownTime <= 1) {
        finished = true;
        if (auto* sure = Node(kSure) ? Node(kSure)->GetComponent<engine::Button>() : nullptr) sure->SetInteractable(true);
        SetLabel(std::string(kSure) + "/Text", sureText_);
        return;
    }
    const int seconds = static_cast<int>(countDownTime);
    // The label is rewritten only when the whole second changes: 2.9 and 2.4 both give 2.
    if (seconds == showSeconds) return;
    showSeconds = seconds;
    SetLabel(std::string(kSure) + "/Text", sureText_ + engine::StringFormat::Format("({0})", showSeconds));
}

void UIDataClearCheck::StartDeletion() {
    // A retry goes on with the same object, so LocalDeletionBegun still knows about an earlier
    // attempt.
    if (!deletion_) deletion_ = std::make_unique<AccountDeletion>(AccountDeletion::GameServices());
    // The page may be gone when the result arrives, so the callback holds a handle and does
    // nothing once it is empty.
    engine::Handle<UIDataClearCheck> self(this);
    deletion_->Run([self](bool success, const std::string& message) {
        UIDataClearCheck* page = self.Get();
        if (!page) return;
        // Has to be set before SetStep, because InitUI formats it into the failure text.
        page->ErrorMsg = message;
        page->SetStep(success ? DataClearCheckType::clearSuccess : DataClearCheckType::clearFail);
    });
}

void UIDataClearCheck::OnBtnSureClicked() {
    switch (uiDataClearCheckData.type) {
        case DataClearCheckType::check1:
            // The step itself also requires the count to be over, and does not rely on the
            // disabled button alone.
            if (finished) SetStep(DataClearCheckType::check2);
            break;
        case DataClearCheckType::check2:
            if (finished) SetStep(DataClearCheckType::doDataClear);
            break;
        case DataClearCheckType::clearFail:
            SetStep(DataClearCheckType::doDataClear);
            break;
        case DataClearCheckType::clearSuccess:
            Restart();
            break;
        default:
            Log::Error("DataClearCheckType WRONG");
            break;
    }
}

void UIDataClearCheck::OnBtnCancelClicked() {
    switch (uiDataClearCheckData.type) {
        case DataClearCheckType::check1:
        case DataClearCheckType::check2:
            Close();
            break;
        case DataClearCheckType::clearFail:
            // The same condition hides the button in InitUI; testing it here too keeps the page
            // open if the handler is still called.
            if (deletion_ && deletion_->LocalDeletionBegun()) return;
            Close();
            break;
        default:
            Log::Error("DataClearCheckType WRONG");
            break;
    }
}

std::string UIDataClearCheck::SureLabel() const {
    engine::GameObject* go = Node(std::string(kSure) + "/Text");
    auto* label = go ? go->GetComponent<engine::Text>() : nullptr;
    return label ? label->text() : "";
}

std::string UIDataClearCheck::Description() const {
    engine::GameObject* go = Node("Panel/Content");
    auto* label = go ? go->GetComponent<engine::Text>() : nullptr;
    return label ? label->text() : "";
}

bool UIDataClearCheck::SureClickable() const {
    auto* sure = Node(kSure) ? Node(kSure)->GetComponent<engine::Button>() : nullptr;
    // ActiveSelf covers the button's own node only; a hidden parent does not count.
    return sure && sure->interactable() && Node(kSure)->ActiveSelf();
}

bool UIDataClearCheck::SureShown() const { return Node(kSure) && Node(kSure)->ActiveSelf(); }
bool UIDataClearCheck::CancelShown() const { return Node(kCancel) && Node(kCancel)->ActiveSelf(); }

}  // namespace lexora
