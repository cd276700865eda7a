// The asset store: packaged and downloaded assets by bundle path, with reference counts.
//
// Paths are full store paths: "Assets/Bundles/" + the bundle-relative path without extension
// ("Assets/Bundles/UI/Game/Cell"); BundlePath() builds one. A path maps to a file under a bundle root:
// "Assets/Bundles/UI/Game/Cell" is "<root>/Bundles/UI/Game/Cell" plus the extension of its type:
//   Template            .prefab.json              (see Template.h for the format)
//   Sprite              .png .jpg .sprite.json    (or a sprite of an atlas: "Atlas/Tips/Close" is the
//                                                  sprite "Close" of the atlas "Atlas/Tips"; a picture
//                                                  with a .sprite.json beside it takes its border,
//                                                  pivot and pixelsPerUnit from there)
//   SpriteAtlas         .atlas.json, or a folder of .png/.jpg/.sprite.json files
//   Texture             .png .jpg
//   Text                .txt .json .bytes .csv .xml .lua
//   Data                .asset.json               (any JSON value)
//   AudioClip           .wav .ogg .mp3 .clip.json ({"length": seconds} stands in for a sound file;
//                                                  WAV and Ogg Vorbis clips know their length)
//   Material            .mat.json                 ({"shader", "floats", "colors", "vectors", "keywords"})
//   AnimatorController  .controller.json          (see anim/Animator.h)
// Roots are searched newest first: downloaded bundles (a folder, or a .zip archive holding "Bundles/...")
// added with AddBundleRoot, then the packaged assets folder. Paths with ".." segments or absolute paths
// are refused.
//
// Acquisitions (Load, LoadAsync) hold one reference each until released (Release by path or handle, or
// ReleaseOnDestroy of an instance); the store keeps an asset cached while it has references or while
// anything uses it. Decoded pictures (textures, sprites and atlases read from picture files) also stay
// after their last user lets go, up to a limit in bytes of pixels, the least recently used leaving
// first, so that a page opened again does not decode its pictures again. A PNG picture is decoded when
// its pixels are first used (its first draw, see Texture2D::LoadImageDeferred); the limit counts it
// at its decoded size from its load. A missing
// asset yields an empty handle and one error line, never an exception. Dependencies of templates
// (sprites, materials, controllers named by components) are loaded without references and are shared
// while anything uses them.
//
// An asynchronous load completes in the input phase of a later frame (never inside the call), then its
// callbacks run on the main thread.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/assets/Asset.h"

namespace engine {

class GameObject;
class Component;
class Template;
class Material;
class AnimatorController;

enum class AssetType { Template, Sprite, SpriteAtlas, Texture, Text, Data, AudioClip, Material, AnimatorController };
const char* AssetTypeName(AssetType type);

template <class T>
struct AssetTypeOf;
template <>
struct AssetTypeOf<Template> {
    static constexpr AssetType value = AssetType::Template;
};
template <>
struct AssetTypeOf<Sprite> {
    static constexpr AssetType value = AssetType::Sprite;
};
template <>
struct AssetTypeOf<SpriteAtlas> {
    static constexpr AssetType value = AssetType::SpriteAtlas;
};
template <>
struct AssetTypeOf<Texture2D> {
    static constexpr AssetType value = AssetType::Texture;
};
template <>
struct AssetTypeOf<TextAsset> {
    static constexpr AssetType value = AssetType::Text;
};
template <>
struct AssetTypeOf<DataAsset> {
    static constexpr AssetType value = AssetType::Data;
};
template <>
struct AssetTypeOf<AudioClip> {
    static constexpr AssetType value = AssetType::AudioClip;
};
template <>
struct AssetTypeOf<Material> {
    static constexpr AssetType value = AssetType::Material;
};
template <>
struct AssetTypeOf<AnimatorController> {
    static constexpr AssetType value = AssetType::AnimatorController;
};

// Thrown by Initialize when the bundle manifest cannot be read.
class AssetStoreException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One acquisition: loading until done, then the asset (or nothing when it was missing).
class AssetRequest {
public:
    const std::string& Path() const { return path_; }
    AssetType Type() const { return type_; }
    bool IsDone() const { return done_; }
    bool IsLoading() const { return !done_; }
    bool Succeeded() const { return done_ && asset_ != nullptr; }
    const std::shared_ptr<Asset>& Result() const { return asset_; }
    template <class T>
    std::shared_ptr<T> As() const {
        return std::dynamic_pointer_cast<T>(asset_);
    }
    // Whether this acquisition still holds its reference.
    bool HoldsReference() const { return counted_ && !released_; }

private:
    friend class AssetStore;
    std::string path_;
    AssetType type_ = AssetType::Template;
    bool done_ = false;
    bool counted_ = false;
    bool released_ = false;
    std::shared_ptr<Asset> asset_;
    std::vector<std::function<void(const std::shared_ptr<AssetRequest>&)>> callbacks_;
};
using AssetHandle = std::shared_ptr<AssetRequest>;

// Reads an asset of one type from a file's bytes.
struct AssetSource {
    std::string path;       // store path
    std::string file;       // file name found (for messages and extensions)
    std::string extension;  // ".png", ".prefab.json", ...
    std::string bytes;
};
using AssetLoader = std::function<std::shared_ptr<Asset>(const AssetSource& source, std::string* error)>;

// The length in seconds of an Ogg Vorbis stream (its last page's sample position over its rate); -1
// when the bytes are not Ogg Vorbis.
float OggVorbisLength(const std::string& bytes);

class AssetStore {
public:
    AssetStore();
    ~AssetStore();
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;

    static AssetStore& Get();
    static AssetStore* Find();
    // "Assets/Bundles/" + relative (a path that already starts with "Assets/" is returned as it is).
    static std::string BundlePath(const std::string& relative);

    // Reads the manifest "<assets>/Bundles/manifest.json" ({"atlases": ["Atlas/HeadIcon", ...]}) and
    // loads the sprite atlases it lists. Throws AssetStoreException when the manifest is missing or not
    // valid JSON. May run again (after a scene reload): the cache stays.
    void Initialize();
    bool Initialized() const { return initialized_; }
    // True once every atlas the manifest lists is loaded.
    bool AllSpriteAtlasesLoaded() const;

    // A downloaded bundle: a folder or a .zip archive, searched before the packaged assets.
    bool AddBundleRoot(const std::string& folderOrArchive);
    void RemoveBundleRoot(const std::string& folderOrArchive);

    // Synchronous acquisition; an empty result (and an error line unless logMissing is false) when the
    // asset is missing.
    AssetHandle Load(const std::string& path, AssetType type, bool logMissing = true);
    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        return Load(path, AssetTypeOf<T>::value)->template As<T>();
    }
    // Asynchronous acquisition, done on a later frame; the callback (optional) runs then.
    AssetHandle LoadAsync(const std::string& path, AssetType type,
                          std::function<void(const AssetHandle&)> completed = {});
    // The asset without taking a reference (components' sprites, materials, controllers). A missing one
    // is reported once and not looked for again until the bundle roots change.
    std::shared_ptr<Asset> LoadDependency(const std::string& path, AssetType type);
    template <class T>
    std::shared_ptr<T> LoadDependency(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadDependency(path, AssetTypeOf<T>::value));
    }
    bool Exists(const std::string& path, AssetType type) const;
    // The bytes of a file of the packaged assets folder alone, downloaded bundles never searched, by its
    // store path with extension ("Assets/Bundles/Pebblix/LuaScripts/Main.lua.txt"); false when it is
    // missing or the path leaves the folder.
    static bool ReadPackaged(const std::string& path, std::string* bytes);

    // Drops one reference of the path (of the type first acquired under it); no effect when none is held.
    void Release(const std::string& path);
    // Drops the handle's reference (once).
    void Release(const AssetHandle& handle);
    // Drops the handle's reference when the instance is destroyed (at once when it is already gone).
    void ReleaseOnDestroy(GameObject* instance, AssetHandle handle);
    int ReferenceCount(const std::string& path, AssetType type) const;

    // The limit of the decoded pictures kept without users (bytes of pixels, four a pixel); 0 keeps only
    // what is in use. Lowering it lets the least recently used go at once.
    static constexpr size_t kDefaultTextureCacheBytes = size_t{64} << 20;
    void SetTextureCacheLimit(size_t bytes);
    size_t TextureCacheLimit() const { return keptLimit_; }
    // Bytes of pixels the decoded-picture cache keeps now.
    size_t TextureCacheBytes() const { return keptBytes_; }
    // Number of assets held with references.
    size_t HeldCount() const { return held_.size(); }

    // The engine asks for an unloaded sprite atlas by tag ("HeadIcon" for "Assets/Bundles/Atlas/HeadIcon")
    // when a sprite of it is needed; a subscriber answers through deliver. Without subscribers the
    // store loads the atlas itself.
    using AtlasRequested =
        std::function<void(const std::string& tag, const std::function<void(std::shared_ptr<SpriteAtlas>)>& deliver)>;
    int SubscribeAtlasRequested(AtlasRequested handler);
    void UnsubscribeAtlasRequested(int token);

    // A persistent hidden host for routines of asset work (kept across scene loads).
    Component* Runner();

    void RegisterLoader(AssetType type, std::vector<std::string> extensions, AssetLoader loader);
    // Completes due asynchronous loads (the frame loop does this in its input phase).
    void ProcessAsync();

private:
    struct Key {
        std::string path;
        AssetType type;
        bool operator<(const Key& o) const { return path != o.path ? path < o.path : type < o.type; }
    };
    struct Held {
        std::shared_ptr<Asset> asset;
        int refs = 0;
        uint64_t order = 0;
    };
    struct Root;
    struct Kept {
        Key key;
        std::shared_ptr<Asset> asset;
        size_t bytes = 0;
    };
    // Keeps a picture just decoded in the cache (most recently used first), then trims to the limit.
    void Keep(const Key& key, const std::shared_ptr<Asset>& asset);
    // Marks a kept picture as just used.
    void Touch(const Key& key);
    void TrimKept();
    void ClearKept();
    std::shared_ptr<Asset> Resolve(const std::string& path, AssetType type, std::string* error);
    std::shared_ptr<Asset> ReadFromRoots(const std::string& path, AssetType type, std::string* error);
    std::shared_ptr<Asset> AtlasSprite(const std::string& path, std::string* error);
    std::shared_ptr<SpriteAtlas> FolderAtlas(const std::string& relative);
    std::shared_ptr<Asset> WithSpriteSettings(std::shared_ptr<Asset> asset, const std::string& relative) const;
    bool ReadFile(const std::string& relative, std::string* bytes, std::string* where) const;
    bool FolderExists(const std::string& relative, std::vector<std::string>* files) const;
    void Complete(const AssetHandle& request);

    bool initialized_ = false;
    std::vector<std::string> manifestAtlases_;
    std::vector<std::shared_ptr<Asset>> keptAtlases_;
    std::vector<std::unique_ptr<Root>> roots_;
    std::map<Key, Held> held_;
    std::map<Key, std::weak_ptr<Asset>> cache_;
    std::list<Kept> kept_;
    std::map<Key, std::list<Kept>::iterator> keptIndex_;
    size_t keptBytes_ = 0;
    size_t keptLimit_ = kDefaultTextureCacheBytes;
    std::set<Key> reportedMissing_;
    std::map<AssetType, std::pair<std::vector<std::string>, AssetLoader>> loaders_;
    std::vector<std::pair<AssetHandle, int64_t>> pendingAsync_;
    std::vector<std::pair<int, AtlasRequested>> atlasHandlers_;
    int nextToken_ = 1;
    uint64_t nextOrder_ = 1;
    Handle<Component> runner_;
    int systemId_ = 0;
};

}  // namespace engine
