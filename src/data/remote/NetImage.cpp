/*
 * Keeps a folder of downloaded pictures and puts them on image widgets. Bulk requests go through
 * Queue into the shared netImgInfos, which FetchQueue empties one picture at a time; LoadLocalImg
 * serves a single widget and starts FetchOne when the cached picture cannot be shown. Both ways
 * end in Fetch, which writes the cache file and reports failure through a shared error text. Awake
 * must have run first, since it sets the paths the others build on.
 */
#include "data/remote/NetImage.h"

#include <memory>

#include "app/core/Log.h"
#include "app/helpers/FileUtils.h"
#include "app/helpers/FixedSettings.h"
#include "data/remote/NetResources.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Image.h"
#include "platform/HttpClient.h"
#include "ui/framework/widgets/BackgroundAdapter.h"

namespace lexora {

namespace {
constexpr const char* kCacheFolder = "ChapterBackground/";
}  // namespace

void NetImage::Awake() {
    MonoSingleton::Awake();
    // A second instance stops here, before it touches the paths or the queue.
    if (CurrentInstance() != this) return;
    localImgPath = engine::Application::PersistentDataPath() + "/" + kCacheFolder;
    streamingAssetsPath = engine::Application::AssetsPath() + "/StreamingAssets/";
    // No separator is added after the setting, so its value has to end in "/" itself.
    netImgPath = FixedSettings::GetString(ServerSetting) + "Quenby/ChapterBg/";
    if (!FileUtils::Exists(localImgPath)) FileUtils::CreateDirectory(localImgPath);
    std::lock_guard lock(syncObject);
    netImgInfos.Clear();
}

std::string NetImage::CacheFile(const std::string& name) const {
    auto path = NetResources::TargetPath(kCacheFolder, name);
    if (!path) Log::Error("NetImage: refused the picture name \"" + engine::Debug::Escape(name) + "\"");
    return path.value_or("");
}

void NetImage::DownloadFromNet(const std::vector<std::string>& InImgNames) { Queue(InImgNames, true); }

void NetImage::DownloadFromStreamingAssets(const std::vector<std::string>& InImgNames) { Queue(InImgNames, false); }

// Skips refused names and pictures already cached. Only the existence of the file is tested, so a
// name given twice before its file arrives is queued twice.
void NetImage::Queue(const std::vector<std::string>& names, bool fromNet) {
    bool any = false;
    {
        std::lock_guard lock(syncObject);
        for (const std::string& name : names) {
            const std::string file = CacheFile(name);
            if (file.empty() || FileUtils::Exists(file)) continue;
            netImgInfos.Enqueue({(fromNet ? netImgPath : streamingAssetsPath) + name, file, fromNet});
        }
        // Counts entries left from earlier calls too, so a routine may start although this call
        // added nothing.
        any = netImgInfos.GetCount() > 0;
    }
    // Started after the lock is released, since FetchQueue takes the same non-recursive mutex.
    if (any) StartRoutine(FetchQueue());
}

// An error text still empty at the end means success. The parameters are taken by value so that
// the coroutine owns them across its suspension.
engine::Routine NetImage::Fetch(NetImgInfo info, std::shared_ptr<std::string> error) {
    if (!info.fromNet) {
        auto bytes = FileUtils::LoadByteFileByPath(info.RemotePath);
        if (!bytes) {
            *error = "no such file";
        } else if (!FileUtils::CreateFile(info.LocalPath, *bytes, false)) {
            *error = "the cache file cannot be written";
        }
        co_return;
    }
    if (!platform::HttpClient::SecureOrLoopback(info.RemotePath)) {
        *error = "not an https address";
        co_return;
    }
    platform::HttpRequest request;
    request.url = info.RemotePath;
    // A zero or negative setting falls back to 120 seconds, as an unset one does.
    const double seconds = FixedSettings::GetDouble(NetResources::DownloadTimeoutSetting, 120);
    auto reply = std::make_shared<platform::HttpResponse>();
    engine::Routine fetch = platform::HttpClient::Fetch(std::move(request), static_cast<float>(seconds > 0 ? seconds : 120), reply);
    co_await fetch;
    if (!reply->ok) {
        *error = reply->error;
    } else if (reply->status >= 400) {
        *error = "HTTP " + std::to_string(reply->status);
    } else if (!FileUtils::CreateFile(info.LocalPath, std::vector<uint8_t>(reply->body.begin(), reply->body.end()), false)) {
        *error = "the cache file cannot be written";
    }
}

engine::Routine NetImage::FetchQueue() {
    co_await engine::EndOfFrame();
    while (true) {
        NetImgInfo info;
        {
            // The lock covers just the count and the dequeue, never a co_await, so several of
            // these routines can share the queue and each entry is taken once.
            std::lock_guard lock(syncObject);
            if (netImgInfos.GetCount() == 0) co_return;
            info = netImgInfos.Dequeue();
        }
        auto error = std::make_shared<std::string>();
        engine::Routine fetch = Fetch(info, error);
        co_await fetch;
        // A failed entry is logged and not queued again; the loop goes on with the next one.
        if (!error->empty()) Log::Error("Download image error.\nUrl = " + info.RemotePath + "\nError = " + *error);
    }
}

bool NetImage::Show(engine::Image* image, const std::string& file) {
    auto texture = std::make_shared<engine::Texture2D>();
    // On an unreadable file the widget keeps what it showed, and false lets LoadLocalImg turn to
    // the default picture.
    if (!texture->LoadFile(file)) return false;
    image->SetSprite(engine::Sprite::Create(
        texture, engine::Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())), {0, 0}));
    image->SetNativeSize();
    if (auto* adapter = image->gameObject()->GetComponent<BackgroundAdapter>()) adapter->Adapter();
    return true;
}

void NetImage::LoadLocalImg(engine::Image* InImg, const std::string& InSpriteName, engine::Vec3 InImgScale,
                            bool InIconOrSprite) {
    if (!InImg) return;
    const std::string file = CacheFile(InSpriteName);
    // A cached file that exists but cannot be loaded counts as missing: the default is shown and
    // the picture is fetched again.
    if (!file.empty() && FileUtils::Exists(file) && Show(InImg, file)) {
        InImg->gameObject()->SetLocalScale(InImgScale);
        return;
    }
    const std::string fallback = localImgPath + (InIconOrSprite ? defaultIconName : defaultSpriteName);
    if (FileUtils::Exists(fallback) && Show(InImg, fallback)) InImg->gameObject()->SetLocalScale(InImgScale);
    // A refused name gets the default picture but no download. The handle stands in for the raw
    // pointer because the widget may be destroyed during the fetch.
    if (!file.empty()) StartRoutine(FetchOne(engine::Handle<engine::Image>(InImg), InSpriteName));
}

engine::Routine NetImage::FetchOne(engine::Handle<engine::Image> image, std::string name) {
    NetImgInfo info{netImgPath + name, CacheFile(name), true};
    auto error = std::make_shared<std::string>();
    engine::Routine fetch = Fetch(info, error);
    co_await fetch;
    if (!error->empty()) {
        Log::Error("Download image error.\nUrl = " + info.RemotePath + "\nError = " + *error);
        co_return;
    }
    if (engine::Image* alive = image.Get()) Show(alive, info.LocalPath);
}

}  // namespace lexora
