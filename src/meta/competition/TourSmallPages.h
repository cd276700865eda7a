// The championship's small pages: the start pop-up "UITourBegin", the information page "UITourInfo"
// (weekly or championship texts), the three one-time tutorials "UIGuideTourStart", "UIGuideTourCup" and
// "UIGuideTourChangeName" (each clears its archive flag when it opens, so it never opens again), and
// the badge championship's reward pop-up "UIMedalReward".
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Object.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace lexora {

struct UITourInfoParam {
    bool IsWeekly = false;
};

class UITourBegin : public PageBase {
public:
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnclickPlayButton();
};

class UITourInfo : public PageBase {
public:
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    bool ShowsWeekly() const { return weekly_; }

private:
    bool weekly_ = false;
};

// What the three tutorials share: the flag cleared on opening, the button, and hiding or closing with
// the page they point at.
class TourGuidePage : public PageBase {
public:
    void OnAwake() override;
    void OnOpened(bool pIsBack) override;
    void RegisterEvents() override;
    void UnregisterEvents() override;
    virtual void OnBtnClick() = 0;

protected:
    virtual const char* Flag() const = 0;
    virtual const char* Target() const = 0;

private:
    void OnPageBeginOpen(const std::string& name, PageBase* page);
    void OnPageClosed(const std::string& name, PageBase* page);
};

class UIGuideTourStart : public TourGuidePage {
public:
    void Update() override;
    void OnBtnClick() override;

protected:
    const char* Flag() const override { return "GuideTourStart"; }
    const char* Target() const override { return "UIGuideTourStart"; }
};

class UIGuideTourCup : public TourGuidePage {
public:
    void OnOpened(bool pIsBack) override;
    void OnBtnClick() override;

protected:
    const char* Flag() const override { return "GuideTourCup"; }
    const char* Target() const override { return "UIGuideTourCup"; }
};

class UIGuideTourChangeName : public TourGuidePage {
public:
    void OnBeginOpen(bool pIsBack) override;
    void OnBtnClick() override;

protected:
    const char* Flag() const override { return "GuideTourChangeName"; }
    const char* Target() const override { return "UIGuideTourChangeName"; }
};

class UIMedalReward : public PageBase {
public:
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnClaim();
    nlohmann::ordered_json DriverState() const;

private:
    engine::Handle<engine::Button> claim_;
    bool claiming_ = false;
};


}  // namespace lexora
