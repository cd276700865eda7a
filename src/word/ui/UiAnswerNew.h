// The answer list of the play page: every answer of the level as a row of letter holes, laid out in
// lines that fit the list's rectangle (the holes shrink in steps of 0.05 when the lines do not fit its
// height), with the answer-to-item map through which the page reveals answers, letters, bee coins and
// the white frame.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/records/OrderedMap.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/assets/BoundFields.h"

namespace lexora {

class TextBgAdapter;

// The room of the list and its insets, in the list's units.
struct AnswerListRoom {
    float contentW = 0;
    float contentH = 0;
    float paddingLeft = 0;
    float paddingUp = 0;
    float paddingDown = 0;
    // Gap between two answers of a line, in hole sizes.
    float elemGap2elem = 0;
};

// The outcome of the layout: the hole scale and size, the spacing of the lines and the answers of each
// line (line index from 0 to its answers, in order).
struct AnswerListLayout {
    float elemScale = 1;
    float elemWidth = 64;
    float verticalSpace = 2;
    std::map<int, std::vector<std::string>> lineMap;
    // The hole size the items are built with.
    float HoleSize() const { return elemWidth * elemScale; }
};

class UiAnswerNew : public engine::Component {
public:
    static constexpr float kElemWidth = 64;
    static constexpr const char* kLineTemplate = "UI/UIAnswer/AnswersLineGroup";

    // The lines of the answers (shortest first) in the room, holes of elemWidth at scale 1 to start:
    // the layout passes, the single-line rule and the balancing of the last two lines.
    static AnswerListLayout GetAdaptData(const std::vector<std::string>& answerList, const AnswerListRoom& room,
                                         float elemWidth = kElemWidth);

    // Lays the level's answers out and builds their items.
    void InitAnswers(const std::vector<std::string>& answers);
    // Empties the list for the next level.
    void Reset();
    // The answer's item, or null when the answer is not in the list.
    TextBgAdapter* GetAnswerItem(const std::string& answer) const;
    const OrderedMap<std::string, engine::Handle<TextBgAdapter>>& TextBgAdapters() const { return answerItemsMap; }
    void ShowAllAnswer(bool isAni);
    // Every item shows its whole answer (true for an empty list).
    bool AllAnswersFound() const;
    const AnswerListLayout& Layout() const { return layout; }
    const std::vector<std::string>& AnswerList() const { return answerList; }

    // Set on the template.
    float paddingLeft = 0;
    float paddingUp = 0;
    float paddingDown = 0;
    float elemGap2elem = 0.5f;

    float elemWidth = kElemWidth;
    float verticalSpace = 2;
    float contentW = 0;
    float contentH = 0;
    float elemScale = 1;

private:
    void CreateLayout();
    void RebuildLayout();

    AnswerListLayout layout;
    OrderedMap<std::string, engine::Handle<TextBgAdapter>> answerItemsMap;
    std::vector<std::string> answerList;
    std::vector<engine::Handle<engine::GameObject>> lineGroups;

    LEXORA_FIELDS(UiAnswerNew, paddingLeft, paddingUp, paddingDown, elemGap2elem);
};

}  // namespace lexora
