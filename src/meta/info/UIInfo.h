// The older info page "UIInfo", kept beside "UIInfoNew" (no flow of the game opens it): the player's head
// and name (which lead to the profile page), a row of two medal cells (the favourite or an empty cell,
// then the newest medal) with a "show more" button, the medal points and the best championship score as
// counting numbers, and the entrances the features put on its template (InfoEntranceBase: the crown
// season banner, the butterfly banner and the portrait entry). After it opened, the first tutorial due
// among the portrait entry's and the butterfly banner's is queued over it, else the season banner runs
// its unlock tutorial and the season completion.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/records/MedalOwned.h"
#include "engine/DateTime.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "meta/info/InfoApi.h"
#include "ui/framework/pages/PageBase.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace lexora {

// One medal cell of the row, made on a copy of the cell template.
class UIInfoCell {
public:
    // An empty cell (no medal): only its empty part shows; its button opens the badge case.
    static UIInfoCell Empty(engine::GameObject* ui);
    // A medal's cell; the favourite mark as given.
    static UIInfoCell Of(engine::GameObject* ui, const MedalOwned& medal, bool isShowFav);

    // Shows the cell; the "New" mark while now is less than 24 hours after the first pick time.
    void Show(const engine::DateTime& now);

    engine::Handle<engine::GameObject> ui;
    int achiveId = 0;
    std::string extral;
    int count = 0;
    std::vector<std::string> pickTime;
    bool isShowEmpty = true;
    bool isShowFav = false;
};

namespace infopage {

// The row's cells: the favourite when it is owned (all its records leave the list), else an empty cell;
// then the newest remaining medal. Medals are ordered by their first pick time, newest first (a record
// without one counts as oldest); none: no cell.
struct MedalRow {
    std::optional<MedalOwned> favourite;  // none: an empty first cell
    std::optional<MedalOwned> newest;
    bool none = false;
};
MedalRow ChooseMedals(std::vector<MedalOwned> owned, int favourId);

// The counter's next number one frame later: by the frame time times the whole difference, truncated,
// but by at least 1 toward the target, never past it.
int64_t CounterStep(int64_t current, int64_t target, float deltaTime);

}  // namespace infopage

class UIInfo : public PageBase {
public:
    static constexpr const char* kPageName = "UIInfo";
    static constexpr const char* kFavourKey = "FavourAchiveId";

    ~UIInfo() override;
    void OnAwake() override;
    void OnBeginOpen(bool pIsBack) override;
    void OnOpened(bool pIsBack) override;
    void OnCoverPageRemove(const std::string& pPageName) override;
    void OnClosed() override;
    void OnDestroy() override;

    // The medal row rebuilt (also on E_RefreshInfoList).
    void RefreshMedals();
    const std::vector<UIInfoCell>& Cells() const { return allCellList; }
    // The entrances on the template, in the order their tutorials are asked.
    std::vector<InfoEntranceBase*> Entrances() const;
    nlohmann::ordered_json DriverState() const;

private:
    void ShowHeader();
    void Listen(bool on);
    void OnRefreshName();
    void OnRefreshHead();
    // Counts the label from its number to the target, then pulses it.
    engine::Routine CountTo(engine::Text* label, int64_t target);
    engine::Routine Tutorial();
    void DestroyCells();

    engine::Handle<engine::GameObject> madel_cell, noObj, showMoreBtn, headIcon, UName, medalAvatar, scrollRect, cellRoot,
        portraitEntry, butterflyBanner, tourSeason;
    engine::Handle<engine::Text> LevelNum, TourScore;
    std::vector<UIInfoCell> allCellList;
    bool listening_ = false;
    int tutorials_ = 0;
};

}  // namespace lexora
