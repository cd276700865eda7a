// lexora-content: builds the packaged databases from the readable sources under content/ and checks them.
//
//   lexora-content levels --content DIR --out DIR
//       Generates the main, daily and endless levels, their chapters, level names and endless pools
//       from DIR/levels (settings.txt, curve.csv, themes/*.txt) and the word lists, as table files
//       OUT/db/<Name>.db/<Table>.csv for the build.
//   lexora-content tiles --content DIR --out GENERATED --assets DIR
//       The tile activity's content, in parts: the level table from DIR/tiles/settings.txt, seeded, as
//       the table file GENERATED/db/Static.db/Tile_LevelConfig.csv for the build; then a layout
//       Bundles/TileGameLevelData/<id>.json for every board id the 2D level tables name (see
//       ContentTileLayouts.h), checked as it is written.
//   lexora-content calendars --content DIR --out GENERATED [--today yyyy-MM-dd]
//       The timed events' calendars: every rotation of DIR/calendars extends its table file with windows
//       for years ahead of today (see ContentCalendars.h), as GENERATED/db/<Name>.db/<Table>.csv.
//   lexora-content build --content DIR [--generated DIR] --out DIR
//       Every folder DIR/db/<Name>.db (and every generated one) becomes the database <Name>.db in the
//       output folder; a generated table replaces a content table of the same name:
//         include.txt      names of other database folders whose tables come first (one per line)
//         <Table>.csv      a table: the header row names the columns as Name:TYPE (INTEGER, REAL, TEXT);
//                          an empty INTEGER or REAL cell is 0
//         <Table>.sql      statements run as they stand
//         <Table>.wordlist every line names a word list whose plain lower-case words of 3 to 13 letters
//                          become the upper-case column Word of the table (with a unique index on it),
//                          or reads "exclude FILE": the words of FILE (relative to DIR) are left out
//       Then SQLite3Version.json lists the MD5 text of every database built.
//   lexora-content replay ANSWERS COLUMNS LAYOUT
//       Replays a level layout for the answers (comma-separated, in list order) on a board COLUMNS wide
//       and prints the trimmed grid, top row first, "." for an empty place; a malformed layout exits 1.
//   lexora-content generate ANSWERS COLUMNS [--seed N] [--free-num F] [--answer-num A] [--reverse-rate R]
//                           [--free-reverse-rate R] [--never-reverse I,J]
//       Prints a generated layout for a level row.
//   lexora-content layouts --assets DIR [--content DIR]
//       Lays out the main and daily levels of DIR/LevelConfig.db, the British levels whose spelling
//       differs and the endless levels into the packaged merged layout texts
//       DIR/Bundles/LevelMapData_<English|British|Endless>/LevelDataMerge/<N>.json (100 levels a text);
//       the levels laid by hand in the content folder's levels/fixed-levels.txt keep their layouts.
//   lexora-content block --content DIR --out DIR --assets DIR
//       Makes the block puzzle's journey levels and the tile activity's block week from DIR/block
//       (levels.txt, settings.txt) as table files OUT/db/Static.db/<Table>.csv, and writes the levels'
//       starting boards into ASSETS/Bundles/Block/Levels/<board>.txt.
//   lexora-content validate-block --assets DIR
//       The block puzzle's checks of validate alone (run by the build).
//   lexora-content jam --content DIR --out DIR --assets DIR
//       Makes the jam puzzle's maps (templates and terrains), level groups and week from DIR/jam
//       (maps.txt, settings.txt); refuses maps that break the jam rules (see ContentJam.h).
//   lexora-content tile3d --content DIR --out DIR --assets DIR
//       Makes the 3D tile game's tile templates, levels and week from DIR/tile3d; refuses a level that
//       the game's loader or the level rules refuse (see ContentTile3d.h).
//   lexora-content pebblix --content DIR --out DIR --assets DIR
//       Makes the Pebblix game's levels and week from DIR/pebblix; refuses a level that the game's rules
//       script cannot play to a win (see ContentPebblix.h).
//   lexora-content screw --content DIR --out DIR --assets DIR
//       Makes the screw puzzle's shapes, settings, layouts and week from DIR/screw; refuses a layout
//       that breaks the level rules or cannot be played to a win (see ContentScrew.h).
//   lexora-content validate --assets DIR [--content DIR] [--today yyyy-MM-dd]
//       Checks the built data set (see ContentValidate.h); with --content also the theme lists and the
//       levels laid by hand; the calendars as on the day given (today's without it). Exit 1
//       on any error.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ContentBlock.h"
#include "ContentBuild.h"
#include "ContentCalendars.h"
#include "ContentJam.h"
#include "ContentPebblix.h"
#include "ContentScrew.h"
#include "ContentTile3d.h"
#include "ContentLayouts.h"
#include "ContentLevels.h"
#include "ContentTiles.h"
#include "ContentValidate.h"
#include "engine/DateTimeFormat.h"

namespace {

int Usage() {
    std::fputs(
        "usage: lexora-content levels --content DIR --out DIR\n"
        "       lexora-content tiles --content DIR --out GENERATED --assets DIR\n"
        "       lexora-content calendars --content DIR --out GENERATED [--today yyyy-MM-dd]\n"
        "       lexora-content build --content DIR [--generated DIR] --out DIR\n"
        "       lexora-content block --content DIR --out DIR --assets DIR\n"
        "       lexora-content validate-block --assets DIR\n"
        "       lexora-content jam --content DIR --out DIR --assets DIR\n"
        "       lexora-content pebblix --content DIR --out DIR --assets DIR\n"
        "       lexora-content screw --content DIR --out DIR --assets DIR\n"
        "       lexora-content tile3d --content DIR --out DIR --assets DIR\n"
        "       lexora-content validate --assets DIR [--content DIR] [--today yyyy-MM-dd]\n"
        "       lexora-content replay ANSWERS COLUMNS LAYOUT\n"
        "       lexora-content generate ANSWERS COLUMNS [--seed N] [options]\n"
        "       lexora-content layouts --assets DIR [--content DIR]\n",
        stderr);
    return 2;
}

std::string Option(const std::vector<std::string>& args, const std::string& name) {
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] == name) return args[i + 1];
    }
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();
    const std::string command = args[0];
    if (command == "build") {
        std::string content = Option(args, "--content");
        std::string out = Option(args, "--out");
        if (content.empty() || out.empty()) return Usage();
        return lexora::content::Build(content, Option(args, "--generated"), out) ? 0 : 1;
    }
    if (command == "validate") {
        std::string assets = Option(args, "--assets");
        if (assets.empty()) return Usage();
        std::optional<engine::DateTime> today;
        if (const std::string day = Option(args, "--today"); !day.empty()) {
            engine::DateTime parsed;
            if (!engine::DateTimeFormat::TryParseExact(day, "yyyy-MM-dd", parsed)) return Usage();
            today = parsed;
        }
        auto errors = lexora::content::Validate(assets, Option(args, "--content"), today);
        for (const auto& e : errors) std::fprintf(stderr, "lexora-content: %s\n", e.c_str());
        if (!errors.empty()) {
            std::fprintf(stderr, "lexora-content: %zu error(s)\n", errors.size());
            return 1;
        }
        std::fprintf(stderr, "lexora-content: the data set is valid\n");
        return 0;
    }
    if (command == "block") return lexora::content::BlockCommand(args);
    if (command == "jam") return lexora::content::JamCommand(args);
    if (command == "screw") return lexora::content::ScrewCommand(args);
    if (command == "pebblix") return lexora::content::PebblixCommand(args);
    if (command == "tile3d") return lexora::content::Tile3dCommand(args);
    if (command == "validate-block") {
        std::string assets = Option(args, "--assets");
        if (assets.empty()) return Usage();
        auto errors = lexora::content::ValidateBlock(assets);
        for (const auto& e : errors) std::fprintf(stderr, "lexora-content: %s\n", e.c_str());
        return errors.empty() ? 0 : 1;
    }
    if (command == "levels") return lexora::content::LevelsCommand(args);
    if (command == "calendars") return lexora::content::CalendarsCommand(args);
    if (command == "tiles") return lexora::content::TilesCommand(args);
    if (command == "replay") return lexora::content::ReplayCommand(args);
    if (command == "generate") return lexora::content::GenerateCommand(args);
    if (command == "layouts") return lexora::content::LayoutsCommand(args);
    return Usage();
}
