// The board and a banner advert: while the adverts may show a banner the board's cells shrink to leave
// the banner its height, and without one they take the whole free height.
#include <gtest/gtest.h>

#include "BoardFixture.h"
#include "engine/Application.h"
#include "word/GameController.h"
#include "word/MapSizeConfig.h"
#include "word/ScriptedFeatures.h"

namespace lexora::testing {
namespace {

class BannerRoomTest : public BoardTest {
protected:
    // A board of ten rows of three letters: its height decides its cells' size.
    float CellScaleOfATallBoard() {
        StartBoard({"CAT", "DOG", "EMU", "OWL", "PIG", "RAT", "BEE", "ANT", "ELK", "YAK"}, {"CAT"});
        const MapSizeConfig* size = Board()->GetMapSizeConfig();
        return size ? size->CellScale : 0;
    }
    static ScreenFacts Screen(bool banner) {
        ScreenFacts facts;
        facts.width = engine::Screen::Width();
        facts.height = engine::Screen::Height();
        facts.bannerShown = banner;
        return facts;
    }
};

TEST_F(BannerRoomTest, TheBoardLeavesTheBannerItsHeightWhileTheAdvertsMayShowOne) {
    scripted::Adverts& adverts = Scripted<scripted::Adverts>();
    adverts.canShowBanner = [] { return false; };
    const float without = CellScaleOfATallBoard();
    EXPECT_FLOAT_EQ(without, MapSizeConfig::GetCellScale(3, 10, Screen(false)));
    adverts.canShowBanner = [] { return true; };
    EXPECT_TRUE(ScreenFacts::Current().bannerShown);
    const float with = CellScaleOfATallBoard();
    EXPECT_FLOAT_EQ(with, MapSizeConfig::GetCellScale(3, 10, Screen(true)));
    EXPECT_LT(with, without);
}

}  // namespace
}  // namespace lexora::testing
