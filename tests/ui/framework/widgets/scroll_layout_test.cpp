// Recycling list, jump-to-index and the centred grid: positions for tables of counts and sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "ui/framework/widgets/GridLayouyGroupMid.h"
#include "ui/framework/widgets/ScrollMovePro.h"
#include "ui/framework/widgets/ScrollViewTool.h"
#include "WidgetFixture.h"

using namespace lexora;
using lexora::testing::WidgetTest;

namespace {

// Checks positions and indices of three layout helpers against numbers worked out by hand: a list
// that reuses a small pool of row objects, a tool that scrolls to an index, and a grid that
// centres its last line. Each fixture or test builds its own small scene with round sizes, so an
// expected value is a plain sum of padding and pitch. List tests move the content rectangle and
// then report the scroll by hand, and afterwards compare the pool's first and last index, object
// names and coordinates.
class ScrollMoveProTest : public WidgetTest {
protected:
    // A view 550 high over rows of pitch 100 (5.5 pitches): a pool of ceil(5.5) + 4 = 10.
    ScrollMovePro* Make(bool bottomToTop = false, float viewHeight = 550) {
        engine::GameObject* view = Node("Scroll", nullptr, {400, viewHeight});
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        engine::GameObject* contentNode = Node("Content", view);
        content = contentNode->GetComponent<engine::RectTransform>();
        // With anchors and pivot on the top edge, the content's anchored y is the distance
        // scrolled: 0 shows the first row, 250 is two and a half pitches down.
        content->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        scroll->content = content;
        // An item height of 90 and the spacing of 10 below give the pitch of 100 that the expected
        // values use.
        engine::GameObject* prefab = Node("Item", view, {400, 90});
        prefab->AddComponent<ScrollMoveItem>()->text = prefab->AddComponent<engine::Text>();
        // Wiring is finished within the batch; the tests call Init() only on the list that Make()
        // returns.
        Eng().BeginBatch();
        auto* list = view->AddComponent<ScrollMovePro>();
        list->P_FromBottomToTop = bottomToTop;
        list->P_Spacing = {0, 10};
        list->P_StartSpace = 20;
        list->P_EndSpace = 30;
        list->P_Prefab = prefab;
        list->P_ScrollRect = scroll;
        list->P_GridRect = content;
        Eng().EndBatch();
        return list;
    }
    // Reads the item index back from each pooled object's name, which the list rewrites when it
    // reuses the object. A name that is not a number makes stoi throw and fails the test.
    std::vector<int> Labels(ScrollMovePro* list) {
        std::vector<int> out;
        for (auto& item : list->Items()) out.push_back(std::stoi(item->gameObject()->Name()));
        return out;
    }
    static std::vector<int> Range(int from, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(from + i);
        return out;
    }
    engine::ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(ScrollMoveProTest, PoolSizeStartIndexAndContentHeight) {
    struct Row {
        int count, start;
        int pool, first;
        float height;
    };
    // Height is start space, rows times pitch and end space: 20 + 100 * 100 + 30 = 10050 for 100
    // items. With a start of 95 the pool of 10 would run past item 99, so it begins at 100 - 10 =
    // 90.
    std::vector<Row> rows = {
        {100, 0, 10, 0, 20 + 100 * 100 + 30},
        {100, 95, 10, 90, 20 + 100 * 100 + 30},  // a start too near the end starts the pool earlier
        {100, 40, 10, 40, 20 + 100 * 100 + 30},
        {3, 0, 3, 0, 20 + 3 * 100 + 30},         // fewer items than the pool: one object each
        {1, 0, 1, 0, 20 + 2 * 100 + 30},         // at least P_MinGroupNum rows of height
    };
    for (const Row& r : rows) {
        // Make() points scroll and content at the newest list, so the checks on content below
        // belong to this row's list.
        ScrollMovePro* list = Make();
        list->Init(r.count, {}, r.start);
        EXPECT_EQ(list->PoolSize(), r.pool) << r.count << "@" << r.start;
        EXPECT_EQ(list->GetTopIndex(), r.first);
        EXPECT_EQ(list->GetBottomIndex(), r.first + r.pool - 1);
        EXPECT_EQ(Labels(list), Range(r.first, r.pool));
        EXPECT_FLOAT_EQ(list->GridRectHeight(), r.height);
        EXPECT_FLOAT_EQ(content->Height(), r.height);
        // The scroll offset leaves out the start space: first index 40 gives 4000, not 4020.
        EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 100.0f * r.first);
        // Row centres one pitch apart, downward from the start space.
        auto& first = list->Items().front();
        // For first index 0 this is -(20 + 50) = -70, and for 90 it is -9070.
        EXPECT_FLOAT_EQ(first->gameObject()->LocalPosition().y, -(20 + 100 * (r.first + 0.5f)));
        EXPECT_EQ(first->M_Id, 0);  // Init indices are creation indices
    }
}

TEST_F(ScrollMoveProTest, BottomToTopRowsRunUpward) {
    ScrollMovePro* list = Make(true);
    list->Init(20, {}, 0);
    // The sign turns positive and the distances stay the same: the fourth row's centre is at 20 +
    // 350 = 370.
    EXPECT_FLOAT_EQ(list->Items()[3]->gameObject()->LocalPosition().y, 20 + 100 * 3.5f);
}

TEST_F(ScrollMoveProTest, ResetWithNoItemsRelabelsAndReturnsTheFirstIndex) {
    ScrollMovePro* list = Make();
    list->Init(100, {}, 30);
    // The return value is the first index from before the reset. The pool keeps its ten objects
    // and their labels 30 to 39, although the position asked for is 0.
    EXPECT_EQ(list->Reset(0, 0), 30);
    EXPECT_EQ(list->PoolSize(), 10);
    EXPECT_EQ(Labels(list), Range(30, 10));
    EXPECT_EQ(list->Reset(50, -1), 0);  // -1 keeps the position
    EXPECT_EQ(list->GetTopIndex(), 30);
}

TEST_F(ScrollMoveProTest, ScrollingMovesThePoolAndCatchesUpAfterAFastDrag) {
    ScrollMovePro* list = Make();
    list->Init(100, {}, 0);
    // Changing the position alone is not enough in this test; the list follows when the scroll
    // event is delivered, here by a direct call.
    content->SetAnchoredPosition({0, 250});  // row 2 at the top
    list->OnScrollValueChanged({});
    EXPECT_EQ(list->CurMoveIndex(), 2);
    // The visible row is already 2, but a small move shifts the pool by a single row, so the top
    // index lags behind CurMoveIndex().
    EXPECT_EQ(list->GetTopIndex(), 1);  // one row per event
    EXPECT_EQ(Labels(list), Range(1, 10));
    content->SetAnchoredPosition({0, 2050});  // a fast drag of 18 rows
    list->OnScrollValueChanged({});
    // At 2050 row 20 is at the top of the view. The pool jumps in one event to rows 18 to 27,
    // starting two rows above it, instead of stepping row by row.
    EXPECT_EQ(list->GetTopIndex(), 18);
    EXPECT_EQ(Labels(list), Range(18, 10));
    auto& first = list->Items().front();
    EXPECT_FLOAT_EQ(first->gameObject()->LocalPosition().y, -(20 + 100 * 18.5f));
    content->SetAnchoredPosition({0, 9600});  // to the end: the pool stops at the last item
    list->OnScrollValueChanged({});
    // With the last item at 99, the ten objects hold rows 90 to 99 and go no further.
    EXPECT_EQ(list->GetBottomIndex(), 99);
    content->SetAnchoredPosition({0, 0});
    list->OnScrollValueChanged({});
    EXPECT_EQ(list->GetTopIndex(), 0);
    EXPECT_EQ(Labels(list), Range(0, 10));
    // The scroll view's own event drives it too.
    content->SetAnchoredPosition({0, 350});
    // Only the event is raised, with no direct call to the list, so the expected step of one row
    // shows that the list listens to it.
    scroll->onValueChanged.Invoke({0, 0});
    EXPECT_EQ(list->GetTopIndex(), 1);
}

TEST_F(ScrollMoveProTest, DisabledAndEnabledListLaysOutAgainFromItsFirstIndex) {
    ScrollMovePro* list = Make();
    list->Init(100, {}, 40);
    // The content is moved without an event, so the list still starts at 40. Enabling it again
    // must bring the content back to 40 * 100 = 4000 rather than adopt the changed position.
    content->SetAnchoredPosition({0, 0});
    list->gameObject()->SetActive(false);
    list->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(content->AnchoredPosition().y, 4000);
    EXPECT_EQ(Labels(list), Range(40, 10));
}

class ScrollViewToolTest : public WidgetTest {};

TEST_F(ScrollViewToolTest, MovesToIndexAndStopsAtTheEnd) {
    struct Row {
        float contentHeight;
        int index;
        float expected;  // content y after the move; -1: not moved
    };
    // The view is 500 high. Index 3 lies at 10 + 3 * 110 = 340; index 50 would be 5510 and is held
    // at 1000 - 500 = 500. Content of 400 or exactly 500 has nothing to scroll and stays put.
    std::vector<Row> rows = {{1000, 3, 10 + 110 * 3}, {1000, 50, 500}, {400, 2, -1}, {500, 2, -1}};
    for (const Row& r : rows) {
        engine::GameObject* view = Node("View", nullptr, {300, 500});
        auto* sr = view->AddComponent<engine::ScrollRect>();
        engine::GameObject* contentNode = Node("Content", view, {300, r.contentHeight});
        // Starting at -1 makes "not moved" distinguishable from a move to 0.
        contentNode->SetLocalPosition({0, -1, 0});
        sr->content = contentNode->GetComponent<engine::RectTransform>();
        Eng().BeginBatch();
        auto* tool = view->AddComponent<ScrollViewTool>();
        tool->scrollRect = sr;
        tool->padding = 10;
        tool->itemSize = 100;
        tool->spacing = 10;
        Eng().EndBatch();
        tool->MoveToIndex(r.index);
        EXPECT_FLOAT_EQ(contentNode->LocalPosition().y, r.expected) << r.contentHeight << " " << r.index;
    }
}

class GridMidTest : public WidgetTest {
protected:
    GridLayouyGroupMid* Make(int children, engine::GridLayoutGroup::Corner corner = engine::GridLayoutGroup::Corner::UpperLeft) {
        engine::GameObject* node = Node("Grid", nullptr, {320, 400});
        auto* grid = node->AddComponent<GridLayouyGroupMid>();
        grid->cellSize = {100, 80};
        grid->spacing = {10, 5};
        grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 3;
        grid->startCorner = corner;
        // Cells start at 10 by 10, so the later size check shows that the grid resized them to 100
        // by 80.
        for (int i = 0; i < children; ++i) Node("Cell" + std::to_string(i), node, {10, 10});
        // Forces the layout at once, because the test reads the children's positions without
        // running a frame.
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(node->GetComponent<engine::RectTransform>());
        return grid;
    }
};

TEST_F(GridMidTest, IncompleteLastLineIsCentred) {
    struct Row {
        int n;
        engine::GridLayoutGroup::Corner corner;
        std::vector<float> columns;  // column of each child, in cell widths
    };
    using C = engine::GridLayoutGroup::Corner;
    // A last line with k of 3 cells is shifted by (3 - k) / 2 columns: one cell moves by 1, two
    // cells by 0.5, a full line not at all. From the right corner the same shift is taken off the
    // mirrored column, so 2 becomes 1.5.
    std::vector<Row> rows = {
        {7, C::UpperLeft, {0, 1, 2, 0, 1, 2, 1}},
        {6, C::UpperLeft, {0, 1, 2, 0, 1, 2}},
        {5, C::UpperLeft, {0, 1, 2, 0.5f, 1.5f}},
        {4, C::UpperLeft, {0, 1, 2, 1}},
        {2, C::UpperLeft, {0.5f, 1.5f}},  // a single short line is the last line too
        {7, C::UpperRight, {2, 1, 0, 2, 1, 0, 1}},  // mirrored: still toward the middle
        {5, C::UpperRight, {2, 1, 0, 1.5f, 0.5f}},
    };
    for (const Row& r : rows) {
        GridLayouyGroupMid* grid = Make(r.n, r.corner);
        auto children = grid->gameObject()->Children();
        ASSERT_EQ(children.size(), r.columns.size());
        for (int i = 0; i < r.n; ++i) {
            engine::Vec2 cell = grid->CellPosition(i, r.n);
            EXPECT_FLOAT_EQ(cell.x, 110 * r.columns[static_cast<size_t>(i)]) << r.n << " child " << i;
            EXPECT_FLOAT_EQ(cell.y, 85.0f * (i / 3)) << r.n << " child " << i;
            // The layout pass placed the child there (anchored at the top-left, pivot in the middle).
            auto* rect = children[static_cast<size_t>(i)]->GetComponent<engine::RectTransform>();
            // CellPosition() gives the cell's top-left corner with y counted downward. Adding half
            // a cell and flipping y gives the centre, so the cell at (55, 85) is anchored at (105,
            // -125).
            EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, cell.x + 50) << r.n << " child " << i;
            EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -cell.y - 40) << r.n << " child " << i;
            EXPECT_EQ(rect->SizeDelta(), (engine::Vec2{100, 80}));
        }
    }
}

}  // namespace
