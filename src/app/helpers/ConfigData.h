// Values fixed at build time: item and level ids, board and screen sizes, board animation timings,
// folder names, date formats and short texts. Server, web and mail addresses are not compiled in: they
// are read from the fixed settings file (FixedSettings), with only their paths and suffixes fixed here.
#pragma once

#include <string>

#include "engine/Math.h"
#include "engine/tween/Ease.h"

namespace lexora {

// Everything here is static, so no instance is needed. The constexpr members can serve as case
// labels or array sizes where they are integers, while the address getters build a new string on
// each call; keep the result in a std::string before taking c_str() of it for later use.
class ConfigData {
public:
    // Item ids.
    static constexpr int HINT_ID1 = 10002;
    static constexpr int SHUFFLE_ID = 10003;
    static constexpr int VICTORY_POINT = 10006;
    static constexpr int HINT_ID2 = 10011;
    static constexpr int BEE_ID = 10013;
    static constexpr int FRAME_GOLD_ID = 10015;
    static constexpr int TILE_HEART_ID = 19001;
    static constexpr int TILE_UNDO_ID = 19002;
    static constexpr int TILE_MAGNETITE_ID = 19003;
    static constexpr int TILE_SHUFFLE_ID = 19004;
    static constexpr int TILE_FLIPHINT_ID = 19006;
    static constexpr int TILE_TIMEFREEZE_ID = 19007;
    static constexpr int TILE_FLIPSHOWBLOCK_ID = 19008;
    static constexpr int TILE_RESTORE_ID = 19009;
    static constexpr int TILE_MAGNETNEW_ID = 19010;
    static constexpr int TILE_HINTNEW_ID = 19011;
    static constexpr int TILE3D_MAGNET = 19020;
    static constexpr int TILE3D_REVERT = 19021;
    static constexpr int TILE3D_SHUFFLE = 19022;
    static constexpr int TILE3D_FROZEN = 19023;
    static constexpr int BLOCK_SHUFFLE = 19024;
    static constexpr int BLOCK_ROTATE = 19025;
    static constexpr int BLOCK_BOMB = 19026;
    static constexpr int JAM3D_SHUFFLE = 19027;
    static constexpr int JAM3D_REPLACE = 19028;
    static constexpr int JAM3D_REVERT = 19029;
    static constexpr int Acorn_Mini_Game_Tile = 19030;
    // Has the same number as Acorn_Mini_Game_Tile, so an id alone cannot tell the two apart and
    // one switch cannot have a case for both.
    static constexpr int StoneID = 19030;
    static constexpr int Acorn_Mini_Game_Jam = 19031;
    static constexpr int CardPack1 = 19032;
    static constexpr int CardPack2 = 19033;
    static constexpr int CardPack3 = 19034;
    static constexpr int CardPack4 = 19035;
    static constexpr int SCREW_EXTRA_SLOT = 19036;
    static constexpr int SCREW_HAMMER = 19037;
    static constexpr int SCREW_EXTRA_BOX = 19038;
    static constexpr int TIME_LIMIT_PROP_ID_START = 20000;
    // Lies 2 above TIME_LIMIT_PROP_ID_START, just as HINT_ID1 (10002) lies 2 above 10000.
    static constexpr int TIME_LIMIT_HINT_ID1 = 20002;
    static constexpr int MEDAL_START_ID = 1;

    // Level ids.
    static constexpr int NORAML_GAME_START_ID = 40000;
    // The three start ids keep the kinds of level apart: counting up from 40000 leaves 60001 ids
    // before this one is reached, so a level's kind can be told by comparing its id with the
    // starts, highest first.
    static constexpr int DAILY_GAME_START_ID = 100001;
    static constexpr int ENDLESS_LEVEL_START_ID = 9000001;
    // Lies 14 above NORAML_GAME_START_ID and is written out, so it does not move when that start
    // changes.
    static constexpr int FIREBASE_SYNC_PROMPT = 40014;

    // Chapter map.
    static constexpr int LEVEL_COUNT_PER_CHAPTER = 10;
    // With LEVEL_COUNT_PER_CHAPTER this makes 10 * 5 = 50 levels in a group; changing either
    // number shifts which group a level falls into.
    static constexpr int CHAPTER_COUNT_PER_GROUP = 5;
    static constexpr int CHAPTER_MAX_H = 1410;
    static constexpr int CHAPTER_MIN_H = 160;

    // Reference screen and board.
    static constexpr float ORIGINAL_SCENE_WIDTH_I_Old = 720.0f;
    // The old 720 x 1280 reference has the same 9:16 shape as 1080 x 1920 below, so a length
    // converts between them by the factor 1.5 in both directions.
    static constexpr float ORIGINAL_SCENE_HEIGHT_I_Old = 1280.0f;
    // These sizes are integers: 1080 / 1920 is 0 in integer division, so convert one side to float
    // before taking a ratio.
    static constexpr int ORIGINAL_SCREEN_WIDTH_I = 1080;
    static constexpr int ORIGINAL_SCREEN_HEIGHT_I = 1920;
    static constexpr int ORIGINAL_CELL_WIDTH_I = 98;
    static constexpr int ORIGINAL_CELL_HEIGHT_I = 92;
    // At full size 13 cells of width 98 take 1274 units, more than the 1080 of the reference
    // screen, while 10 cells take 980 and fit.
    static constexpr int MAX_ROW_CELL_COUNT_I = 13;
    static constexpr int MAX_COLUMN_CELL_COUNT_I = 10;

    // Tile map.
    static constexpr int TILE_MAP_HEIGHT = 2560;
    static constexpr int TILE_ITEM_COUNT_EACH_SECTION = 10;
    static constexpr float TILE_VIEWPORT_WIDTH = 1000.0f;
    static constexpr float TILE_VIEWPORT_HEIGHT = 1500.0f;

    // Events.
    static constexpr int BINGO_SPIN_MAX_MAGNIFICATION = 10;
    static constexpr int BUTTERFLY_MERGE_CONSUME = 2;
    static constexpr float MINING_MINLAYOUT_WIDTH = 712.0f;
    static constexpr float MINING_MINLAYOUT_HEIGHT = 717.0f;
    // The stage 4 layout is 110 wider and 107 higher than the minimum layout above (822 against
    // 712, 824 against 717).
    static constexpr float MINING_STAGE4_LAYOUT_WIDTH = 822.0f;
    static constexpr float MINING_STAGE4_LAYOUT_HEIGHT = 824.0f;
    static constexpr float MINING_ACTIONPANEL_BOUNDARY = 1000.0f;

    // Screen margins.
    static constexpr float BANNER_AD_HEIGHT = 150.0f;
    static constexpr float IPHONE_TOP_HEIGHT = 110.0f;
    static constexpr float IPHONE_BOTTOM_HEIGHT = 102.0f;
    // The sum of IPHONE_BOTTOM_HEIGHT and BANNER_AD_HEIGHT, 102 + 150 = 252. It is written as a
    // number, so it has to be changed together with either of them.
    static constexpr float IPHONE_BOTTOM_BANNER_HEIGHT = 252.0f;

    // Minutes away after which resuming reloads the game scene.
    static constexpr int OFF_LINE_TIME = 5;

    // Board animation (seconds unless marked).
    static constexpr float ANIM_TIME_F = 0.5f;
    // An in-out elastic curve swings past its start and end values, so an animated value leaves
    // its range for a moment. EASE_AMPLITUDE_F and EASE_PERIOD_F below hold the size and length of
    // such swings.
    static constexpr engine::Ease ANIM_EASE = engine::Ease::InOutElastic;
    static constexpr float COLUMN_TIME_F = 0.02f;
    static constexpr float ROW_TIME_F = 0.02f;
    static constexpr float EASE_AMPLITUDE_F = 0.2f;
    static constexpr float EASE_PERIOD_F = 1.1f;
    static constexpr float SHAKE_TIME_F = 5;
    // Only z is non-zero, so x and y take no part in the shake.
    static constexpr engine::Vec3 SHAKE_STRENGTH{0, 0, 22};
    // Longer than SHUFFLE_TIME_F by 0.1 seconds; when both start together, the wait ends after the
    // movement. Keep that order when tuning either.
    static constexpr float SHUFFLE_WAIT_TIME_F = 0.6f;
    static constexpr float SHUFFLE_TIME_F = 0.5f;
    static constexpr float JUMP_TIME_F = 0.45f;
    // The x bounds lie evenly around zero, while the y bounds start at zero, so a value picked
    // between them can go to either side in x but is not negative in y.
    static constexpr float JUMP_MIN_X_F = -180;
    static constexpr float JUMP_MAX_X_F = 180;
    static constexpr float JUMP_MIN_Y_F = 0;
    static constexpr float JUMP_MAX_Y_F = 20;
    static constexpr float JUMP_POWER_F = 240;
    // Played after JUMP_TIME_F this gives 0.45 + 0.35 = 0.8 seconds in all.
    static constexpr float DOWN_TIME_F = 0.35f;
    static constexpr engine::Vec3 SHUFFLE_ROTATE{0, 0, 70};
    // Zero where COLUMN_TIME_F is 0.02: a delay made by multiplying with a column index vanishes.
    // The row value below does the same for rows.
    static constexpr float SHUFFLE_COLUMN_T_IME_F = 0;
    static constexpr float SHUFFLE_ROW_TIME_F = 0;
    static constexpr const char* ANIM_ON_NAME_S = "On";
    static constexpr const char* ANIM_OFF_NAME_S = "Off";

    // Date formats.
    static constexpr const char* TIME_TYPE_S = "yyyy-MM-dd HH:mm:ss";
    // Equals the first ten characters of TIME_TYPE_S. Case matters in these patterns: MM is the
    // month and mm the minute. Largest unit first and fixed widths make the texts sort in time
    // order.
    static constexpr const char* TIME_TYPE_DAY_S = "yyyy-MM-dd";
    // Uses hyphens in the time too, because a colon is not allowed in file names on some systems.
    static constexpr const char* TIME_TYPE_LOG_FILE = "yyyy-MM-dd-HH-mm-ss";
    // The single M writes March as "3" and December as "12", so this prefix varies in length and
    // should not be cut at fixed positions.
    static constexpr const char* TIME_TYPE_LOG_CONTENT_TIME_PREFIX = "yyyy/M/dd HH:mm:ss.fff";
    static constexpr const char* ENDTIME_FORMAT_MM_SS = "00:00";

    // Resource paths.
    static constexpr const char* SEASON_CROWN_PATH = "UI/Seasons/{0}/Crown/{1}";
    // {0} and {1} have to be filled in before this is a usable path: 3 and 7 give
    // "UI/Seasons/3/CrownBg/7".
    static constexpr const char* SEASON_CROWN_BG_PATH = "UI/Seasons/{0}/CrownBg/{1}";
    // This path and the three after it have no placeholders; they end in a slash so that a name
    // can be appended directly.
    static constexpr const char* SEASON_COMMON_CROWN_PATH = "UI/Seasons/CommonCrown/Crown/";
    static constexpr const char* SEASON_CRWON_SMALL_ICON_PATH = "UI/Seasons/CommonCrown/CrownBg/";
    static constexpr const char* SEASON_BG_PATH_ROOT = "UI/Seasons/StarLeagueBg/";
    static constexpr const char* BUTTERFLY_ROOT = "UI/Butterfly/3D_Butterfly/";

    // Download folders, relative to the writable data folder.
    static constexpr const char* BusinessDBFileDicName = "iapfile/";
    static constexpr const char* ADBFileDicName = "adfile/";
    static constexpr const char* LevelFileDirName = "levelfile/";
    static constexpr const char* LevelFileBritishDirName = "levelfileBritish/";
    static constexpr const char* LevelMapDirName = "levelmap/";
    // Lies inside LevelMapDirName, so deleting that folder with its contents removes these maps as
    // well.
    static constexpr const char* LevelMapDirName_B = "levelmap/B/";
    static constexpr const char* LevelMapBritishDirName = "levelmapBritish/";
    static constexpr const char* TileGameLevelMapDirName = "TileGameLevelMap/";
    static constexpr const char* TileGame3DLevelMapDirName = "TileGame3DLevelMap/";
    static constexpr const char* CodePatchDirName = "Fix/";
    // A bare file name, to be appended to a folder: with CodePatchDirName it gives
    // "Fix/GameCode.patch".
    static constexpr const char* CodePatchName = "GameCode.patch";
    static constexpr const char* CodePatchPluginName = "PluginCode.patch";

    // Texts.
    static constexpr const char* NeedAssign = "Need Assign";
    static constexpr const char* FB_LOGIN_FAILED = "Please connect to the internet and try again.";
    static constexpr const char* CONNECTION_FAILED = "connection is not available at the moment.";
    static constexpr const char* AD_LOAD_FAILED = "Failed to load AD, please try again later.";
    // Only declared here; the text is defined in the source file. Its initialiser is a constant,
    // so it is set before any dynamic initialisation runs.
    static const char* const TERMS_OF_CCPA;

    // Server and web addresses (from the fixed settings).
    static std::string ServerFunctionUrl();
    static std::string NewServerFunctionUrl();
    // Plain joining, with no slash added and nothing escaped: the base must end in a slash and the
    // name must already be fit for an address.
    static std::string FunctionURL(const std::string& pFunctionName) { return ServerFunctionUrl() + pFunctionName; }
    static std::string NewFunctionURL(const std::string& pFunctionName) { return NewServerFunctionUrl() + pFunctionName; }
    static std::string ServerTimeURL() { return NewFunctionURL("serverTime"); }
    static std::string ConfigURL() { return NewFunctionURL("api/quorvia/initConfig"); }
    static std::string DictionaryURL();
    static std::string DictionaryURLDe();
    // Goes after the looked-up word, not after the base address. In MediaWiki, action=render asks
    // for the rendered page body without the surrounding site layout.
    static constexpr const char* DictionaryDeSuffix = "?action=render";
    static std::string DictionaryURLFr();
    static constexpr const char* DictionaryFrSuffix = "?action=render";
    static std::string WikiPediaURLFr();
    static std::string GoogleStoreURL();
    static std::string AndroidMail();
    // With an empty SupportMail this is just "mailto:", so test AndroidMail() to learn whether
    // there is an address.
    static std::string AndroidMailTo() { return "mailto:" + AndroidMail(); }
    static std::string PRIVACY_POLICY_URL_S();
    static std::string TERMS_OF_SERVICE_URL_S();
    static std::string FB_FUNPAGE_URL_S();
    static std::string FAQ_URL_S();
    // The IP-location service (answers JSON with "code" and "data"."city").
    static std::string IPLocationURL();

    // The application's product name as the platform reports it.
    static std::string GAME_NAME();
};

// One-character separators kept as C strings, not chars. Two of them cannot be joined with +; one
// side has to be a std::string.
class ConfigSeperator {
public:
    static constexpr const char* SeperatorComma = ",";
    static constexpr const char* SeperatorSemicolon = ";";
    static constexpr const char* SeperatorColon = ":";
    static constexpr const char* Underline = "_";
    static constexpr const char* Slash = "/";
    static constexpr const char* And = "&";
    static constexpr const char* Star = "*";
    static constexpr const char* ATar = "@";
    // In a regular expression this one, Star and Dot are operators, so they need escaping there;
    // plain text searches take them as they are.
    static constexpr const char* VLine = "|";
    static constexpr const char* Dot = ".";
};

}  // namespace lexora
