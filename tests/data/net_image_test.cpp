// The picture cache: what is queued and fetched, the default picture shown until the real one arrives,
// and names that would leave the cache folder.
#include <gtest/gtest.h>

#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/helpers/FixedSettings.h"
#include "data/remote/NetImage.h"
#include "engine/GameObject.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Image.h"
#include "support/EngineFixture.h"
#include "support/LoopbackGameServer.h"

using namespace lexora;
using lexora::testing::LogCapture;
using lexora::testing::LoopbackHttpServer;
namespace fs = std::filesystem;

namespace {

// An opaque PNG of that size.
std::string Png(int width, int height) {
    // A PNG chunk is the length of its data, a four-letter type, the data and a checksum. The
    // checksum covers the type and the data but not the length, which is why both are joined in
    // body first.
    auto chunk = [](const char* type, const std::string& data) {
        std::string out;
        // PNG stores its numbers with the highest byte first, whatever the machine's own order.
        auto be = [&out](uint32_t v) {
            for (int s = 24; s >= 0; s -= 8) out += static_cast<char>((v >> s) & 0xFF);
        };
        be(static_cast<uint32_t>(data.size()));
        std::string body = std::string(type, 4) + data;
        out += body;
        be(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
        return out;
    };
    std::string header;
    for (int v : {width, height}) {
        for (int s = 24; s >= 0; s -= 8) header += static_cast<char>((v >> s) & 0xFF);
    }
    // The length is given because the literal holds zero bytes: built from the bare pointer, the
    // string would end at the first of them.
    header += std::string("\x08\x06\x00\x00\x00", 5);
    std::string raw;
    // Each row starts with its filter byte, 0 for none, followed by four bytes a pixel.
    for (int y = 0; y < height; ++y) raw += '\0' + std::string(static_cast<size_t>(width) * 4, '\x7F');
    // compressBound gives the largest size the result can have. compress then sets size to what it
    // really wrote, and packed is cut to that; otherwise the chunk would carry unused bytes.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()));
    packed.resize(size);
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", "");
}

// Puts a loopback picture server behind NetImage. The settings must name the server's address
// before a test fetches anything, so the constructor writes the file, sets the variable and only
// then reloads.
class NetImageTest : public lexora::testing::EngineTest {
protected:
    NetImageTest() {
        server.SetHandler([](const LoopbackHttpServer::Request& r) {
            const std::string prefix = "/pictures/Quenby/ChapterBg/";
            if (r.target.rfind(prefix, 0) != 0 || r.target == prefix + "missing.png") return LoopbackHttpServer::Reply{404, ""};
            // The picture's size comes from the length of its name: "i.png" has 5 characters and
            // gives 5 by 10. A test can thus tell a fetched picture from a default one by its
            // width.
            const int size = static_cast<int>(r.target.size() - prefix.size());
            return LoopbackHttpServer::Reply{200, Png(size, 2 * size), "image/png"};
        });
        const std::string settings = dir_.Str() + "/pictures.json";
        std::ofstream(settings) << R"({"PictureServerUrl": ")" + server.Url("/pictures/") + R"("})";
        setenv(FixedSettings::EnvironmentVariable, settings.c_str(), 1);
        FixedSettings::Reload();
    }
    // The variable goes first and the reload follows; the other way round, the settings would
    // still point at this test's server for the tests after it.
    ~NetImageTest() override {
        unsetenv(FixedSettings::EnvironmentVariable);
        FixedSettings::Reload();
    }
    // Nothing is put between the two parts, so localImgPath has to end in a separator.
    std::string Cache(const std::string& name) { return NetImage::Instance()->localImgPath + name; }
    void Cached(const std::string& name, const std::string& bytes) {
        std::ofstream(Cache(name), std::ios::binary) << bytes;
    }
    engine::Image* NewImage() {
        engine::GameObject* go = engine::GameObject::Create("Picture");
        return go->AddComponent<engine::Image>();
    }
    // Many rounds, because a frame may start a request that only the next round can settle, as
    // with a queue of eleven pictures.
    void Settle() {
        for (int i = 0; i < 50; ++i) {
            lexora::testing::SettleNetwork(Eng());
            Frames(1);
        }
    }
    LoopbackHttpServer server;
};

TEST_F(NetImageTest, OnlyMissingPicturesAreQueuedAndEveryQueuedOneIsFetched) {
    NetImage* images = NetImage::Instance();
    // Not a picture at all: a file of that name is enough for it to count as cached.
    Cached("a.png", "kept");
    Cached("b.png", "kept");
    images->DownloadFromNet({"a.png", "b.png"});
    EXPECT_EQ(images->netImgInfos.GetCount(), 0);
    Settle();
    EXPECT_TRUE(server.Requests().empty());

    std::vector<std::string> names;
    for (int i = 0; i < 11; ++i) names.push_back("p" + std::to_string(i) + ".png");
    images->DownloadFromNet(names);
    // Counted before any frame has run, while the whole list is still waiting.
    EXPECT_EQ(images->netImgInfos.GetCount(), 11);
    EXPECT_EQ(images->netImgInfos.GetCapacity(), 20);
    Settle();
    EXPECT_EQ(images->netImgInfos.GetCount(), 0);
    // The server has seen no request until now, so eleven means one for each name, with none
    // repeated.
    EXPECT_EQ(server.Requests().size(), 11u);
    for (const std::string& name : names) EXPECT_TRUE(fs::exists(Cache(name))) << name;

    LogCapture log;
    // The first name is allowed and fails at the server with 404; the other two are refused for
    // the name itself.
    images->DownloadFromNet({"missing.png", "../escape.png", "sub/x.png"});
    Settle();
    EXPECT_TRUE(log.Contains("Download image error.\nUrl = " + server.Url("/pictures/Quenby/ChapterBg/missing.png") + "\nError = HTTP 404"));
    EXPECT_TRUE(log.Contains("refused the picture name \"../escape.png\""));
    EXPECT_TRUE(log.Contains("refused the picture name \"sub/x.png\""));
    EXPECT_FALSE(fs::exists(fs::path(images->localImgPath).parent_path().parent_path() / "escape.png"));
}

TEST_F(NetImageTest, TheDefaultPictureStandsInUntilTheRealOneArrives) {
    NetImage* images = NetImage::Instance();
    // The two default pictures, 4 and 1 pixels wide: the last argument of LoadLocalImg picks
    // bg1.jpg when false and icon1.png when true.
    Cached("bg1.jpg", Png(4, 4));
    Cached("icon1.png", Png(1, 1));
    engine::Image* background = NewImage();
    images->LoadLocalImg(background, "chapter7.png", {2, 2, 1}, false);
    ASSERT_TRUE(background->sprite());
    EXPECT_EQ(background->sprite()->GetRect().width, 4);
    EXPECT_EQ(background->sprite()->Pivot(), engine::Vec2(0, 0));
    EXPECT_EQ(background->gameObject()->LocalScale(), engine::Vec3(2, 2, 1));
    Settle();
    // "chapter7.png" is 12 characters: the server's picture is 12 by 24.
    EXPECT_EQ(background->sprite()->GetRect().width, 12);
    EXPECT_EQ(background->sprite()->GetRect().height, 24);
    EXPECT_TRUE(fs::exists(Cache("chapter7.png")));

    engine::Image* icon = NewImage();
    images->LoadLocalImg(icon, "i.png", {1, 1, 1}, true);
    // Still the default icon; the server's picture for this name would be 5 wide.
    EXPECT_EQ(icon->sprite()->GetRect().width, 1);
    // A widget gone before its picture arrives: the picture is still cached.
    engine::DestroyImmediate(icon->gameObject());
    Settle();
    EXPECT_TRUE(fs::exists(Cache("i.png")));

    // A cached picture is shown at once, with no request.
    const size_t asked = server.Requests().size();
    engine::Image* again = NewImage();
    images->LoadLocalImg(again, "chapter7.png", {1, 1, 1}, false);
    // Read before any frame runs: a cached picture has to be set within the call.
    EXPECT_EQ(again->sprite()->GetRect().width, 12);
    Settle();
    EXPECT_EQ(server.Requests().size(), asked);
}

}  // namespace
