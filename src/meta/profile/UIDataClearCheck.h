// The account-deletion page ("UIDataClearCheck"): two confirmations, each with its Sure button locked by
// a countdown of 5 seconds, then the deletion (AccountDeletion) behind a busy indicator, then the outcome:
// a failure with its reason and a full retry, or the success whose only button restarts the game as a
// first install. Once the local deletion has begun, a failure offers only the retry (the databases are
// closed, there is no game to go back to).
#pragma once

#include <memory>
#include <string>

#include "meta/profile/AccountDeletion.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class GameObject;
}

namespace lexora {

enum class DataClearCheckType { check1 = 0, check2 = 1, doDataClear = 2, clearFail = 3, clearSuccess = 4 };

// The page argument and current step.
struct UIDataClearCheckData {
    DataClearCheckType type = DataClearCheckType::check1;
};

class UIDataClearCheck : public PageBase {
public:
    static constexpr const char* kPageName = "UIDataClearCheck";
    static constexpr float kCountDown = 6;

    // The game restarts after the deletion: a full reload on wiped stores, as a first install.
    static void Restart();

    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void Update() override;

    void OnBtnSureClicked();
    void OnBtnCancelClicked();

    // The state, for the driver and the tests.
    DataClearCheckType Step() const { return uiDataClearCheckData.type; }
    std::string SureLabel() const;
    std::string Description() const;
    bool SureClickable() const;
    bool CancelShown() const;
    bool SureShown() const;
    const std::string& ErrorText() const { return ErrorMsg; }

    UIDataClearCheckData uiDataClearCheckData;
    float countDownTime = kCountDown;
    int showSeconds = 6;
    bool finished = false;
    std::string ErrorMsg;

private:
    void SetStep(DataClearCheckType type);
    void InitUI();
    void StartCountDown(int buttonText);
    void StartDeletion();
    engine::GameObject* Node(const std::string& path) const;
    void SetLabel(const std::string& path, const std::string& text);

    std::string successMsg, successBtnText, failedMsg, failedBtnText1, failedBtnText2;
    std::string sureText_;  // the Sure label's text before its countdown
    std::unique_ptr<AccountDeletion> deletion_;
};

}  // namespace lexora
