// The view component of every medal template ("UI/Medal/" + the medal item's Icon): it puts the ring of
// the badge level that a medal count reaches on the template's child "Bg". UILoginMedal, on the login
// medal's template, also shows a number (login days) in its label "Text".
//
// Template and ring names come from downloadable tables: only plain names (letters, digits, "_", "-")
// are loaded, so a row can never point outside the medal folders.
#pragma once

#include <string>

#include "app/resources/ResourcesManager.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace lexora {

class UIMedal : public engine::Component, public IAssetManageLabel {
public:
    static constexpr const char* MedalTemplateRootPath = "UI/Medal/";
    // The rings are pictures of the packaged art.
    static constexpr const char* MedalLevelIconRootPath = "Art/Medal/HD_Badge_Bg/";

    // An instance of the medal's template under the parent with its widget set up for the count; none
    // when the id has no item row or its template is missing.
    static UIMedal* CreateMedal(int id, int count, engine::GameObject* parent, AssetOwner pManageLabel = AssetOwner());
    // A name that may be put behind a folder path: not empty, letters, digits, "_" and "-" only.
    static bool IsPlainName(const std::string& name);

    void Init(int id, int count);
    // Loads the ring again only when the count changes.
    void Refresh(int count);
    // The level's glow colour (white without a level or for a colour that does not read).
    engine::Color GetBgEffectColor();
    virtual void SetText(const std::string& str);

    AssetOwner ManageLabel() const override { return manageLabel_; }
    void SetManageLabel(AssetOwner owner) override { manageLabel_ = std::move(owner); }
    engine::Image* bgImg() const { return bgImg_; }
    int count() const { return count_; }
    // How many rings this widget loaded (a count that does not change loads none).
    int ringLoads() const { return ringLoads_; }

protected:
    void SetBackground();

    int count_ = 0;
    engine::Image* bgImg_ = nullptr;
    AssetOwner manageLabel_;
    int ringLoads_ = 0;
    bool loggedNoLevel_ = false;
};

class UILoginMedal : public UIMedal {
public:
    void Awake() override;
    void SetText(const std::string& str) override;
    engine::Text* text = nullptr;
};

}  // namespace lexora
