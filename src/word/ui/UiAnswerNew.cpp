/*
 * Lays out a list of answers as lines of letter holes and keeps track of the items that show them.
 * InitAnswers sorts the answers by length, GetAdaptData shrinks the holes until the lines fit the
 * room and evens out the last two, and CreateLayout builds one line object per entry of the line
 * map, with a pooled item per answer. From then on answerItemsMap leads from an answer to its item
 * for lookup, reveal and the completion check. Reset must come before the next InitAnswers,
 * because answers and lines are added to what is already there.
 */
#include "word/ui/UiAnswerNew.h"

#include <algorithm>
#include <cmath>

#include "app/core/Log.h"
#include "app/resources/ObjectGroupManager.h"
#include "app/resources/ResourcesManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "ui/framework/messages/UIWindowTips.h"
#include "ui/framework/pages/PageManager.h"
#include "app/helpers/WordText.h"
#include "word/ui/TextBgAdapter.h"

namespace lexora {

namespace {

constexpr float kScaleStep = 0.05f;
constexpr float kSmallestScale = 0.000001f;
constexpr int kMostPasses = 99;

// Counts UTF-16 units rather than bytes, so a letter that takes two bytes in UTF-8 still gets one
// hole.
int Letters(const std::string& answer) { return wordtext::U16Length(answer); }

int Letters(const std::vector<std::string>& line) {
    int n = 0;
    for (const std::string& a : line) n += Letters(a);
    return n;
}

// Letters plus the gaps between the answers, in hole sizes.
float Units(const std::vector<std::string>& line, float gap) {
    // Answers of 3 and 4 letters with a gap of 0.5 give 7 + 0.5 = 7.5. The size is made signed
    // before 1 is taken off, so an empty line cannot wrap round to a huge number.
    return static_cast<float>(Letters(line)) + gap * static_cast<float>(static_cast<int>(line.size()) - 1);
}

// One pass at the layout's scale; false when the lines need more height than the room has.
bool LayoutPass(const std::vector<std::string>& answers, const AnswerListRoom& room, AnswerListLayout& out) {
    const float w = out.HoleSize();
    out.verticalSpace = w * 0.5f;
    // A refused pass leaves the lines it had placed so far, so each pass starts from an empty map.
    out.lineMap.clear();
    int line = 0;
    float x = 2 * room.paddingLeft;
    bool firstInLine = true;
    for (const std::string& answer : answers) {
        const float n = static_cast<float>(Letters(answer));
        x += w * n;
        // With holes of 100, a gap of 0.5 and an inset of 20, answers of 3 and 4 letters reach 40
        // + 300 = 340 and then 340 + 400 + 50 = 790. In a room 700 wide the second answer opens a
        // new line, and x restarts at 420.
        if (!firstInLine) x += w * room.elemGap2elem;
        if (x > room.contentW) {
            // This is the height with the new line included: line counts from 0, so there will be
            // line + 2 lines and line + 1 spaces between them. Opening the second line with holes
            // of 100 needs 200 + 50 plus the paddings. The check runs only when a line is added,
            // so a list that stays on its first line is never refused.
            const float needed = w * static_cast<float>(line + 2) + room.paddingUp + room.paddingDown +
                                 out.verticalSpace * static_cast<float>(line + 1);
            if (needed > room.contentH) return false;
            ++line;
            out.lineMap[line].push_back(answer);
            // The new line is measured from one inset, and its next answer adds no gap.
            x = w * n + room.paddingLeft;
            firstInLine = true;
        } else {
            out.lineMap[line].push_back(answer);
            firstInLine = false;
        }
    }
    return true;
}

// Evens out the last two lines by moving answers from the longer one to the shorter one while that
// brings them closer and the receiving line still fits the width.
void BalanceLastLines(const AnswerListRoom& room, AnswerListLayout& layout) {
    if (layout.lineMap.size() < 2) return;
    // The map is ordered by line number, so its last two entries are the two lowest lines.
    auto last = std::prev(layout.lineMap.end());
    auto before = std::prev(last);
    std::vector<std::string>& L = last->second;
    std::vector<std::string>& P = before->second;
    const float gap = room.elemGap2elem;
    const float w = layout.HoleSize();
    const bool fromLast = Units(L, gap) > Units(P, gap);
    std::vector<std::string>& source = fromLast ? L : P;
    const std::vector<std::string>& target = fromLast ? P : L;
    float d = std::abs(Units(L, gap) - Units(P, gap));
    float a = static_cast<float>(Letters(source));
    float b = static_cast<float>(Letters(target));
    // The width of the receiving line, with both insets and its present gaps, grows with each
    // answer considered, so a move that would overflow the room is turned down.
    float T = 2 * room.paddingLeft + w * static_cast<float>(Letters(target)) +
              gap * w * static_cast<float>(static_cast<int>(target.size()) - 1);
    size_t counted = 0;
    while (counted < source.size()) {
        // Answers are taken from the edge where the two lines meet: the front of the last line or
        // the end of the one before. This keeps the reading order, and with it the order by
        // length.
        const std::string& next = fromLast ? source[counted] : source[source.size() - 1 - counted];
        const float n = static_cast<float>(Letters(next));
        a -= gap + n;
        b += gap + n;
        const float moved = std::abs(a - b);
        // Take lines of 4, 4, 4 and 5 letters, the 5 alone on the last line, with a gap of 0.5.
        // The difference starts at 13 - 5 = 8. Moving one 4 gives 7.5 against 9.5, a difference of
        // 2, and is accepted; a second would give 3 against 14 and stops the loop. The result is
        // 4, 4 above 4, 5.
        if (moved > d) break;
        T += w * gap + w * n;
        if (T > room.contentW) break;
        ++counted;
        d = moved;
    }
    if (counted == 0) return;
    const auto k = static_cast<std::ptrdiff_t>(counted);
    // Whole runs are moved in one go, joined to the end of the upper line or the front of the
    // lower one, so the answers keep their order.
    if (fromLast) {
        P.insert(P.end(), L.begin(), L.begin() + k);
        L.erase(L.begin(), L.begin() + k);
    } else {
        L.insert(L.begin(), P.end() - k, P.end());
        P.erase(P.end() - k, P.end());
    }
}

}  // namespace

AnswerListLayout UiAnswerNew::GetAdaptData(const std::vector<std::string>& answerList, const AnswerListRoom& room,
                                           float elemWidth) {
    AnswerListLayout layout;
    layout.elemWidth = elemWidth;
    layout.elemScale = 1;
    for (int pass = 0; pass < kMostPasses; ++pass) {
        if (LayoutPass(answerList, room, layout)) break;
        // The passes run at 1, 0.95, 0.9 and so on. The scale is close to zero after about 20
        // refusals, so the smallest scale ends the loop well before kMostPasses does.
        layout.elemScale -= kScaleStep;
        if (layout.elemScale < kSmallestScale) break;
    }
    if (layout.lineMap.size() == 1 && answerList.size() > 1) {
        // Answers that fit one line are shown on two, the first half on top.
        const size_t top = (answerList.size() + 1) / 2;
        // The upper line gets the odd answer: 5 answers split into 3 and 2.
        layout.lineMap.clear();
        layout.lineMap[0].assign(answerList.begin(), answerList.begin() + static_cast<std::ptrdiff_t>(top));
        layout.lineMap[1].assign(answerList.begin() + static_cast<std::ptrdiff_t>(top), answerList.end());
        layout.elemWidth = kElemWidth;
        layout.verticalSpace = 32;
    } else if (layout.lineMap.size() == 1) {
        layout.elemWidth = kElemWidth;
        layout.verticalSpace = 32;
    }
    // This also runs on the two lines made by the split above, so the halves may still shift by
    // length.
    BalanceLastLines(room, layout);
    return layout;
}

void UiAnswerNew::InitAnswers(const std::vector<std::string>& answers) {
    elemScale = 1;
    if (auto* rect = engine::RectTransform::Of(gameObject())) {
        contentW = rect->Width();
        contentH = rect->Height();
    }
    answerList.insert(answerList.end(), answers.begin(), answers.end());
    // Shorter answers come first, and answers of equal length keep the order they were given in.
    std::stable_sort(answerList.begin(), answerList.end(),
                     [](const std::string& x, const std::string& y) { return Letters(x) < Letters(y); });
    layout = GetAdaptData(answerList, {contentW, contentH, paddingLeft, paddingUp, paddingDown, elemGap2elem}, elemWidth);
    elemScale = layout.elemScale;
    // The layout may have chosen another hole width than the one passed in, so the members take
    // over its values before CreateLayout computes sizes from them.
    elemWidth = layout.elemWidth;
    verticalSpace = layout.verticalSpace;
    CreateLayout();
}

void UiAnswerNew::CreateLayout() {
    engine::GameObject* list = gameObject();
    if (auto* group = list->GetComponent<engine::VerticalLayoutGroup>()) group->spacing = verticalSpace;
    const float w = elemWidth * elemScale;
    for (const auto& [index, answers] : layout.lineMap) {
        engine::GameObject* line = ResourcesManager::Instance()->Instantiate(kLineTemplate, list, true);
        if (!line) {
            Log::Error("UiAnswerNew: no line template '" + std::string(kLineTemplate) + "'; the answer list stays empty");
            return;
        }
        line->SetLocalScale(engine::Vec3::One());
        line->SetLocalPosition(engine::Vec3::Zero());
        if (auto* group = line->GetComponent<engine::HorizontalLayoutGroup>()) group->spacing = w * elemGap2elem;
        // A line is as high as its holes from the start: the list stacks its lines by their heights, and
        // the template's height would run the lines past the list's rectangle.
        if (auto* rect = engine::RectTransform::Of(line)) rect->SetSizeDelta({rect->SizeDelta().x, w});
        // The line is recorded before it is filled, so Reset can still remove it when the loop
        // below ends early.
        lineGroups.emplace_back(line);
        for (const std::string& answer : answers) {
            engine::GameObject* go = ObjectGroupManager::Instance()->ObtainAnswerItemPrefab();
            TextBgAdapter* item = go ? go->GetComponent<TextBgAdapter>() : nullptr;
            if (!item) {
                Log::Error("UiAnswerNew: no answer item for '" + answer + "'");
                // An answer without an item never enters the map, so the lookup does not find it
                // and the completion check does not wait for it.
                continue;
            }
            item->Reset();
            item->_showLetterIndex = 0;
            // A pooled item may carry the placement of its last use, so position, rotation and
            // scale are set afresh under the new line.
            go->SetParent(line, false);
            go->SetLocalPosition(engine::Vec3::Zero());
            go->SetLocalRotation(engine::Quat());
            go->SetLocalScale(engine::Vec3::One());
            item->ShowHoleState(answer, static_cast<int>(w), w * elemGap2elem);
            // A repeated answer ends the build here, with a tip for the player and no holes for
            // the answers after it. The map keeps the first item; the extra one already hangs
            // under the line, where Reset finds it.
            if (answerItemsMap.Contains(answer)) {
                Log::Error("Error: Repeated Answer => " + answer);
                WindowTipsParams tips{{"title", std::string("Error")},
                                      {"content", std::string("Repeated Answer!")},
                                      {"btnText", std::string("Ok")},
                                      {"iconStr", std::string("HD_Texture_Tips")},
                                      {"tipsFrom", std::string()},
                                      {"callBack", WindowTipsCallback()}};
                PageManager::Instance()->AddOpenTask("UIWindowTips", std::move(tips), "", -1);
                return;
            }
            answerItemsMap.TryAdd(answer, engine::Handle<TextBgAdapter>(item));
        }
    }
    RebuildLayout();
}

void UiAnswerNew::RebuildLayout() {
    if (auto* rect = engine::RectTransform::Of(gameObject())) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void UiAnswerNew::Reset() {
    // InitAnswers passes this member on to the layout, so a width left from the last list would
    // otherwise carry over into the next one.
    elemWidth = kElemWidth;
    verticalSpace = 2;
    for (auto& [answer, item] : answerItemsMap) {
        if (TextBgAdapter* adapter = item.Get()) {
            adapter->HideWhiteFrame();
            ObjectGroupManager::Instance()->ReleaseAnswerItemPrefab(adapter->gameObject());
        }
    }
    // Lines are destroyed only after their items have been handed back, so that borrowed items do
    // not go down with them.
    for (auto& line : lineGroups) {
        if (engine::GameObject* go = line.Get()) {
            // Items the map does not hold (a repeated answer's) go back to the pool too.
            for (engine::GameObject* child : go->Children()) ObjectGroupManager::Instance()->ReleaseAnswerItemPrefab(child);
            engine::Destroy(go);
        }
    }
    lineGroups.clear();
    answerItemsMap.Clear();
    answerList.clear();
    layout = AnswerListLayout();
    RebuildLayout();
}

TextBgAdapter* UiAnswerNew::GetAnswerItem(const std::string& answer) const {
    const auto* item = answerItemsMap.Find(answer);
    // Null means either an unknown answer or an item that no longer exists.
    return item ? item->Get() : nullptr;
}

void UiAnswerNew::ShowAllAnswer(bool isAni) {
    for (auto& [answer, item] : answerItemsMap) {
        if (TextBgAdapter* adapter = item.Get()) adapter->ShowAnswer(isAni);
    }
}

bool UiAnswerNew::AllAnswersFound() const {
    for (const auto& [answer, item] : answerItemsMap) {
        const TextBgAdapter* adapter = item.Get();
        // An item that no longer exists does not hold up completion, and an empty map counts as
        // all found.
        if (adapter && !adapter->AnswerFound()) return false;
    }
    return true;
}

}  // namespace lexora
