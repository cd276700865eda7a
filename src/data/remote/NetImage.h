// A folder of chapter background pictures and icons in the data folder ("ChapterBackground/"), filled
// from the picture server (the setting "PictureServerUrl" followed by "Quenby/ChapterBg/") or from the
// package's streaming folder, and the cached picture put on an image widget, with a default picture
// while the real one is fetched. Picture names must be plain file names (a name that would leave the
// cache folder is refused and logged) and the server must be https (or this machine).
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "app/core/MonoSingleton.h"
#include "app/resources/CircularQueue.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class Image;
}  // namespace engine

namespace lexora {

struct NetImgInfo {
    std::string RemotePath;  // the address or file to fetch
    std::string LocalPath;   // the cache file to write
    bool fromNet = true;
};

class NetImage : public MonoSingleton<NetImage> {
public:
    static constexpr const char* ServerSetting = "PictureServerUrl";

    void Awake() override;
    // Queues every name whose cache file is missing, fetched from the picture server (or the streaming
    // folder); starts a fetch routine when the queue holds any.
    void DownloadFromNet(const std::vector<std::string>& InImgNames);
    void DownloadFromStreamingAssets(const std::vector<std::string>& InImgNames);
    // Shows the cached picture on the widget (its own size, the given scale); else the default picture
    // ("icon1.png" for an icon, "bg1.jpg" for a background) from the cache while the picture is fetched
    // and then shown if the widget still exists.
    void LoadLocalImg(engine::Image* InImg, const std::string& InSpriteName, engine::Vec3 InImgScale, bool InIconOrSprite);

    std::mutex syncObject;
    std::string localImgPath;
    std::string netImgPath;
    std::string streamingAssetsPath;
    std::string defaultSpriteName = "bg1.jpg";
    std::string defaultIconName = "icon1.png";
    CircularQueue<NetImgInfo> netImgInfos{10};

private:
    void Queue(const std::vector<std::string>& names, bool fromNet);
    // The cache file of a plain name; "" (logged) for a name that is refused.
    std::string CacheFile(const std::string& name) const;
    engine::Routine FetchQueue();
    engine::Routine FetchOne(engine::Handle<engine::Image> image, std::string name);
    // Reads the source's bytes: false with the error when the request or the read failed.
    static engine::Routine Fetch(NetImgInfo info, std::shared_ptr<std::string> error);
    static bool Show(engine::Image* image, const std::string& file);
};

}  // namespace lexora
