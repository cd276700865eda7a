// The packaged pictures and sounds: lexora-art's pictures, sounds and the media check.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetStore.h"
#include "support/EngineFixture.h"
#include "support/Process.h"

using lexora::testing::RunProcess;
using lexora::testing::TempDir;
namespace fs = std::filesystem;

namespace media_test {
namespace {

// The tool is run as a process of its own; the tests judge it by its exit code, its two outputs
// and the files it writes.
const std::string kTool = std::string(LEXORA_BINARY_DIR) + "/tools/lexora-art";
const fs::path kAssets = LEXORA_BUILD_ASSETS;
const fs::path kAudioNames = fs::path(LEXORA_SOURCE_DIR) / "src/app/audio/AudioNames.cpp";

// Makes the missing folders and replaces a file that is already there, which lets a test change a
// template between two runs. The stream is a temporary: it is flushed and closed at the end of the
// statement, so the tool started next reads the whole text.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Binary on purpose: pictures and Ogg streams must come back byte for byte. A file that cannot be
// opened gives an empty string, not an error, so the callers' own checks have to notice it.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

const fs::path kFlatAllowList = fs::path(LEXORA_SOURCE_DIR) / "content/art/flat-colours-allowed.txt";

TEST(MediaTest, ShippedTemplatesLabelsAndClipNamesAreAllPackaged) {
    auto r = RunProcess(kTool, {"check", "--assets", kAssets.string(), "--audio-names", kAudioNames.string(), "--allow-flat",
                                kFlatAllowList.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The leading "; " pins the whole number: without it "0 pictures not drawn" would also be
    // found in "10 pictures not drawn". The count of problems below is matched the same way.
    EXPECT_NE(r.out.find("; 0 pictures not drawn, 0 flat colours"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("; 0 problems"), std::string::npos) << r.out;
    // The allow-list holds event pages only: no page of the tile activity's modes stands on a flat colour.
    const std::string allowed = Read(kFlatAllowList);
    // Looked for as plain text anywhere in the list, so one of these paths in a comment line fails
    // the test as well.
    for (const char* mode : {"UI/TileGame/", "UI/Tile3D/", "UI/Jam/", "UI/Screw/", "UI/Block/", "UI/Pebblix/"}) {
        EXPECT_EQ(allowed.find(mode), std::string::npos) << mode;
    }
    // Every clip, copied or synthesized, is a real Ogg Vorbis stream with a length.
    for (const char* clip : {"btn_click", "correct_word", "reward", "main_bgm", "game_bgm", "word_hover_8"}) {
        float seconds = engine::OggVorbisLength(Read(kAssets / "Bundles/Audio" / (std::string(clip) + ".ogg")));
        EXPECT_GT(seconds, 0.02f) << clip;
        EXPECT_LT(seconds, 60.0f) << clip;
    }
}

// One small page holds a good and a bad case of each rule. Each bad case must be named in the
// error output, the good ones must not be, and the total must agree.
TEST(MediaTest, TheCheckListsEveryMissingPictureFontSmallLabelAndSound) {
    TempDir dir;
    // The contents do not matter here: the check is satisfied when a file of that name exists, for
    // the sound below too.
    Write(dir.Path() / "Bundles/Art/Here.png", "not read by the check");
    Write(dir.Path() / "Bundles/Audio/tick.ogg", "OggS");
    // Label sizes are scaled from the 1080 wide reference by two thirds: 33 becomes 22.0 px and
    // just passes, 30 becomes 20.0 and fails. A label that may shrink is judged by its smallest
    // size: Shrinks has 40, which would pass at 26.7, but its minimum of 20 gives 13.3.
    Write(dir.Path() / "Bundles/UI/Page.prefab.json", R"({"name": "Page", "components": [{"type": "CanvasScaler", "referenceResolution": [1080, 1920]}],
        "children": [
          {"name": "Ok", "components": [{"type": "Image", "sprite": "Art/Here"}]},
          {"name": "Gone", "components": [{"type": "Image", "sprite": "Art/Gone"}]},
          {"name": "Plain", "components": [{"type": "Image", "color": "#FF0000"}]},
          {"name": "Big", "components": [{"type": "Text", "fontSize": 33}]},
          {"name": "Small", "components": [{"type": "Text", "fontSize": 30}]},
          {"name": "Shrinks", "components": [{"type": "Text", "fontSize": 40, "resizeTextForBestFit": true, "resizeTextMinSize": 20}]},
          {"name": "Face", "components": [{"type": "Text", "fontSize": 60, "font": "NoSuchFace"}]}]})");
    // "tick" is the one name with a file. "tock" and "theme" have none and must be reported, one
    // from each array; "Max" has none either but must not be taken for a clip.
    Write(dir.Path() / "names.cpp", "const char* const kAudioNames[] = {\"tick\", \"tock\", \"Max\"};\n"
                                    "const char* const kMusicNames[] = {\"theme\", \"Max\"};\n");
    auto r = RunProcess(kTool, {"check", "--assets", dir.Str(), "--audio-names", (dir.Path() / "names.cpp").string()});
    EXPECT_EQ(r.exitCode, 1);
    // Seven texts for seven faults: four from the nodes' pictures, colours and labels, one font
    // and two sounds. Keep the count checked at the end in step when a case is added.
    for (const char* expected : {"Page/Gone: no picture 'Art/Gone'", "Page/Small: a label of 20.0 px (at least 22)",
                                 "Page/Plain: a flat colour #FF0000 where a picture belongs",
                                 "Page/Shrinks: a label of 13.3 px", "Page/Face: no font 'NoSuchFace'",
                                 "no sound for the clip name 'tock'", "no sound for the clip name 'theme'"}) {
        EXPECT_NE(r.err.find(expected), std::string::npos) << expected << "\n" << r.err;
    }
    // Searched in the error output only. The quotes belong to the clip names as the tool prints
    // them.
    for (const char* fine : {"Page/Ok", "Page/Big", "'tick'", "'Max'"}) {
        EXPECT_EQ(r.err.find(fine), std::string::npos) << fine << "\n" << r.err;
    }
    EXPECT_NE(r.out.find("7 problems"), std::string::npos) << r.out;
}

// Pictures named in a view's fields count as the sprites of images do; an image without a picture is a
// flat colour on a page unless it is a touch area, a holder the page fills (white), a dark veil or a
// scroll view's mask; the allow-list excuses whole templates and only shrinks.
TEST(MediaTest, NamedPicturesAndFlatColoursOfPagesAreListedAndTheAllowListOnlyShrinks) {
    TempDir dir;
    Write(dir.Path() / "Bundles/Art/Here.png", "not read by the check");
    Write(dir.Path() / "Bundles/Audio/tick.ogg", "OggS");
    Write(dir.Path() / "names.cpp", "const char* const kAudioNames[] = {\"tick\"};\nconst char* const kMusicNames[] = {\"tick\"};\n");
    // Picture names are found in a plain field, in an array and in a nested object. "Art of the
    // game" begins like a path but is only a title and must not be looked up. Opaque and Dim are a
    // pair: both are dark, but only Dim carries an alpha value and passes as a veil. Drawn and
    // Tinted share one colour, and the sprite alone makes the difference.
    Write(dir.Path() / "Bundles/UI/Mode/Play.prefab.json", R"({"name": "Play", "components": [
          {"type": "FieldView", "cell": "Art/Here", "kinds": ["Art/Here", "Art/NoFigure"], "more": {"lock": "Atlas/Jam/NoLock"},
           "title": "Art of the game"}],
        "children": [
          {"name": "Touch", "components": [{"type": "Image", "color": "#FF000010"}]},
          {"name": "Holder", "components": [{"type": "Image", "color": "#FFFFFF"}]},
          {"name": "Dim", "components": [{"type": "Image", "color": "#1B2238E6"}]},
          {"name": "Viewport", "components": [{"type": "Image", "color": "#FFFFFF01"}, {"type": "RectMask2D"}]},
          {"name": "Masked", "components": [{"type": "Image", "color": "#E0B25A"}, {"type": "Mask"}]},
          {"name": "Drawn", "components": [{"type": "Image", "sprite": "Art/Here", "color": "#E0B25A"}]},
          {"name": "Opaque", "components": [{"type": "Image", "color": "#000000"}]},
          {"name": "Tinted", "components": [{"type": "Image", "color": "#E0B25A"}]}]})");
    // Flat like Tinted, but this template is in the allow-list written below, so it must not be
    // reported.
    Write(dir.Path() / "Bundles/UI/Event/Page.prefab.json", R"({"name": "Event", "components": [{"type": "Image", "color": "#F4A259"}]})");
    // A flat colour outside the UI folder: it is not on the allow-list and still must not be
    // reported.
    Write(dir.Path() / "Bundles/Scenes/Test.prefab.json", R"({"name": "Scene", "components": [{"type": "Image", "color": "#20263A"}]})");
    // The first line is a comment and is not counted. The second entry excuses a real flat colour;
    // the third names a template that does not exist, and such a leftover entry is a problem in
    // itself.
    Write(dir.Path() / "allowed.txt", "# temporary\nUI/Event/Page.prefab.json\nUI/Gone/Page.prefab.json\n");
    auto r = RunProcess(kTool, {"check", "--assets", dir.Str(), "--audio-names", (dir.Path() / "names.cpp").string(), "--allow-flat",
                                (dir.Path() / "allowed.txt").string()});
    EXPECT_EQ(r.exitCode, 1);
    for (const char* expected : {"Play (FieldView): no picture 'Art/NoFigure'", "Play (FieldView): no picture 'Atlas/Jam/NoLock'",
                                 "Play/Opaque: a flat colour #000000", "Play/Tinted: a flat colour #E0B25A",
                                 "UI/Gone/Page.prefab.json: allowed a flat colour in allowed.txt but draws none"}) {
        EXPECT_NE(r.err.find(expected), std::string::npos) << expected << "\n" << r.err;
    }
    // None of these may appear anywhere in the error output, so a new node or message must not
    // contain one of them by chance.
    for (const char* fine : {"'Art/Here'", "Art of the game", "Touch", "Holder", "Dim", "Viewport", "Masked", "Drawn", "Event", "Scene"}) {
        EXPECT_EQ(r.err.find(fine), std::string::npos) << fine << "\n" << r.err;
    }
    // The total adds up as 2 missing pictures, 2 flat colours and 1 leftover entry in the
    // allow-list.
    EXPECT_NE(r.out.find("2 pictures not drawn, 2 flat colours (2 templates allowed); 5 problems"), std::string::npos) << r.out;

    // Once the event page is drawn and its line goes, the check passes.
    Write(dir.Path() / "Bundles/UI/Mode/Play.prefab.json", R"({"name": "Play", "components": [{"type": "FieldView", "cell": "Art/Here"}]})");
    // The entry without a template is dropped. The one that stays still excuses the event page,
    // whose file has not changed: 1 template allowed, 0 flat colours counted.
    Write(dir.Path() / "allowed.txt", "UI/Event/Page.prefab.json\n");
    r = RunProcess(kTool, {"check", "--assets", dir.Str(), "--audio-names", (dir.Path() / "names.cpp").string(), "--allow-flat",
                           (dir.Path() / "allowed.txt").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("0 pictures not drawn, 0 flat colours (1 templates allowed); 0 problems"), std::string::npos) << r.out;
}

TEST(MediaTest, PicturesRenderWithTheirBordersAndBadDrawingsFailTheBuild) {
    TempDir dir;
    // The border travels as an attribute of the drawing and must come out as a small JSON file
    // beside the picture.
    Write(dir.Path() / "art/Common/Box.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20" data-border="8 4 8 4"><rect width="40" height="20" fill="#FFFFFF"/></svg>)");
    Write(dir.Path() / "art/Maps/Map.svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16"><rect width="16" height="16" fill="{{sea}}"/></svg>)");
    // Each line gives a picture's name and the values put in place of the {{...}} marks, so this
    // one drawing yields North.png and South.png.
    Write(dir.Path() / "art/Maps/Map.variants", "# one a line\nNorth sea=#0000FF\nSouth sea=#00FF00\n");
    fs::path out = dir.Path() / "assets";
    auto r = RunProcess(kTool, {"pictures", "--art", (dir.Path() / "art").string(), "--assets", out.string()});
    // Must stop here on failure: for a picture that was not written, Read gives an empty string
    // and the substr below would throw.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* png : {"Common/Box.png", "Maps/North.png", "Maps/South.png"}) {
        // A PNG file starts with one byte that is not text, followed by these three letters.
        EXPECT_EQ(Read(out / "Bundles/Art" / png).substr(1, 3), "PNG") << png;
    }
    EXPECT_FALSE(fs::exists(out / "Bundles/Art/Maps/Map.png"));  // a pattern only makes its variants
    // Compared whole, with the spaces and the line end, so a change in how the tool formats the
    // file shows up here.
    EXPECT_EQ(Read(out / "Bundles/Art/Common/Box.sprite.json"), "{\"border\": [8, 4, 8, 4]}\n");
    // A drawing without a border gets no such file.
    EXPECT_FALSE(fs::exists(out / "Bundles/Art/Maps/North.sprite.json"));

    // The good drawings stay in the folder. Both bad ones must be named after a single run, so the
    // tool may not stop at the first: this one is cut off in its tag, the next is well formed but
    // has no size.
    Write(dir.Path() / "art/Common/Broken.svg", "<svg width=\"10\"");
    Write(dir.Path() / "art/Common/Sizeless.svg", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect width="1" height="1"/></svg>)");
    r = RunProcess(kTool, {"pictures", "--art", (dir.Path() / "art").string(), "--assets", out.string()});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("Broken.svg"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Sizeless.svg: the picture needs a width and a height"), std::string::npos) << r.err;
}

TEST(MediaTest, SoundsAreSynthesizedOrCopiedWithTheirRealLengths) {
    TempDir dir;
    fs::path out = dir.Path() / "assets";
    // The braces make run_1, run_2 and run_3 from one line, with {i} standing for the number. The
    // gap counts from one note's start to the next: two notes of 0.2 s started 0.1 s apart last
    // 0.3 s. The rise differs between run_1 and run_3, but their length does not.
    Write(dir.Path() / "sounds.txt",
          "# effects\n"
          "beep tone notes=A4 dur=0.5\n"
          "run_{1..3} tone notes=C5,E5 rise={i} riseStep=2 dur=0.2 gap=0.1\n"
          "loop music chords=C4-E4-G4,F3-A3-C4 bpm=120 barsPerChord=1\n");
    auto r = RunProcess(kTool, {"sounds", "--list", (dir.Path() / "sounds.txt").string(), "--assets", out.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    struct Case {
        const char* clip;
        float seconds;
    };
    // A tone lasts its notes; the loop is exactly its bars (two chords of four beats at 120 a minute).
    for (const Case& c : {Case{"beep", 0.5f}, Case{"run_1", 0.3f}, Case{"run_3", 0.3f}, Case{"loop", 4.0f}}) {
        EXPECT_NEAR(engine::OggVorbisLength(Read(out / "Bundles/Audio" / (std::string(c.clip) + ".ogg"))), c.seconds, 0.01f) << c.clip;
    }
    // The range includes its last number and ends there.
    EXPECT_FALSE(fs::exists(out / "Bundles/Audio/run_4.ogg"));

    // Four lines with one fault each: a source that does not exist, a name without a kind, an
    // unknown kind and a note that cannot be read. All are expected from the same run, each with
    // its line number, so a bad line must not hide those after it.
    Write(dir.Path() / "bad.txt",
          "silent file src=/nonexistent.oga\nodd\nwho whistle notes=A4\nnone tone notes=H9\n");
    r = RunProcess(kTool, {"sounds", "--list", (dir.Path() / "bad.txt").string(), "--assets", out.string()});
    EXPECT_EQ(r.exitCode, 1);
    for (const char* expected : {"bad.txt:1: silent: cannot copy the Ogg file /nonexistent.oga", "bad.txt:2: a sound needs a name and a kind",
                                 "bad.txt:3: who: unknown kind whistle", "bad.txt:4: none: no notes"}) {
        EXPECT_NE(r.err.find(expected), std::string::npos) << expected << "\n" << r.err;
    }
}

}  // namespace
}  // namespace media_test
