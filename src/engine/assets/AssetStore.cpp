/*
 * Turns a store path and an asset type into a shared asset. A request looks at the referenced
 * assets first, then at assets that are still alive, then at the files of the bundle roots (newest
 * root first) and last at the application's packaged assets; a sprite without a file of its own is
 * sought in the atlas named by its parent path. Loaders registered per type turn file bytes into
 * assets. Three things keep an asset alive on the store's side: counted references, a size-limited
 * list of recently used pictures, and the atlases kept for good. Asynchronous requests wait in a
 * queue that a system drains at the start of a later frame.
 */
#include "engine/assets/AssetStore.h"

#include <unzip.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/FileRead.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace engine {

// Loaders of the types whose classes live elsewhere in the engine.
std::shared_ptr<Asset> LoadTemplateAsset(const AssetSource& source, std::string* error);
std::shared_ptr<Asset> LoadMaterialAsset(const AssetSource& source, std::string* error);
std::shared_ptr<Asset> LoadControllerAsset(const AssetSource& source, std::string* error);

namespace fs = std::filesystem;

// Gives the name that missing-asset messages show; a value outside the listed cases falls through
// to "Asset".
const char* AssetTypeName(AssetType type) {
    switch (type) {
        case AssetType::Template: return "Template";
        case AssetType::Sprite: return "Sprite";
        case AssetType::SpriteAtlas: return "SpriteAtlas";
        case AssetType::Texture: return "Texture";
        case AssetType::Text: return "TextAsset";
        case AssetType::Data: return "DataAsset";
        case AssetType::AudioClip: return "AudioClip";
        case AssetType::Material: return "Material";
        case AssetType::AnimatorController: return "AnimatorController";
    }
    return "Asset";
}

namespace {

// Holds references of an instance until it is destroyed. The references go when the destroy hook runs,
// or at the latest when the component's memory is freed (an instance that was never active gets no
// destroy hook).
class AssetReleaseOnDestroy final : public Component {
public:
    // Handles whose references this component gives back; one holder serves an instance however
    // many handles are tied to it.
    std::vector<AssetHandle> handles;
    ~AssetReleaseOnDestroy() override { ReleaseAll(); }
    void OnDestroy() override { ReleaseAll(); }
    void ReleaseAll() {
        // Find is used instead of Get because the engine or the store may already be gone when the
        // component dies.
        if (AssetStore* store = AssetStore::Find()) {
            for (auto& h : handles) store->Release(h);
        }
        // Clearing makes a second call harmless: the destructor runs ReleaseAll again after
        // OnDestroy has done so.
        handles.clear();
    }
};

// Has no behaviour of its own; it gives Runner() a component to return.
class AssetRunner final : public Component {};

// Accepts only forward-slash relative paths without "." or ".." segments. Whole segments are
// compared, so "UI/a..b" passes while "UI/../b" does not. An empty path is refused.
bool SafeRelative(const std::string& p) {
    if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
    std::stringstream ss(p);
    std::string part;
    while (std::getline(ss, part, '/')) {
        if (part == ".." || part == ".") return false;
    }
    return true;
}

// "Assets/Bundles/UI/X" -> "Bundles/UI/X"; other paths stay relative to the root as they are.
std::string RootRelative(const std::string& path) {
    // Seven is the length of "Assets/".
    if (path.rfind("Assets/", 0) == 0) return path.substr(7);
    return path;
}

// Entries after the second are ignored; a shorter array, a non-array or a non-number gives the
// fallback. Callers pass a JSON null for an absent key, which takes the same route.
Vec2 ReadVec2(const nlohmann::json& j, Vec2 fallback) {
    if (!j.is_array() || j.size() < 2 || !j[0].is_number() || !j[1].is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>()};
}

// Anything but an array of at least four entries gives a default Vec4, which is how a description
// without a border is read.
Vec4 ReadVec4(const nlohmann::json& j) {
    if (!j.is_array() || j.size() < 4) return {};
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
}

// Builds a sprite from a JSON object, which callers must have checked to be one. The rectangle
// comes from "rect" if present, else from "size", else from the whole texture, else it is 100 by
// 100. With a 64x32 texture and neither key, the result is (0, 0, 64, 32).
std::shared_ptr<Asset> SpriteFromDescription(const nlohmann::json& d, std::shared_ptr<Texture2D> texture) {
    Vec2 size = ReadVec2(d.value("size", nlohmann::json()), {100, 100});
    Rect rect(0, 0, size.x, size.y);
    if (d.contains("rect") && d["rect"].is_array() && d["rect"].size() >= 4) {
        Vec4 r = ReadVec4(d["rect"]);
        rect = Rect(r.x, r.y, r.z, r.w);
    } else if (texture && texture->HasPixels() && !d.contains("size")) {
        // The size of a deferred picture is known before decoding, so this does not force its
        // pixels to be decoded.
        rect = Rect(0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    }
    // An empty texture stands in, so the sprite still has a size and draws as a placeholder.
    if (!texture) texture = std::make_shared<Texture2D>();
    return Sprite::Create(texture, rect, ReadVec2(d.value("pivot", nlohmann::json()), {0.5f, 0.5f}),
                          d.value("pixelsPerUnit", 100.0f), ReadVec4(d.value("border", nlohmann::json())));
}

// A texture of PNG or JPEG bytes, decoded when its pixels are first used (see Texture2D); empty, with the
// error set, when they are not a picture.
std::shared_ptr<Texture2D> DecodeTexture(std::string bytes, std::string* error) {
    auto t = std::make_shared<Texture2D>();
    // The bytes are moved in because the texture keeps them until its first use.
    if (t->LoadImageDeferred(std::move(bytes))) return t;
    *error = "not a picture";
    return nullptr;
}

// The reason in brackets appears only when a loader or lookup gave one; a plain "no such file"
// leaves the error empty.
void LogMissing(AssetType type, const std::string& path, const std::string& error) {
    Debug::LogError("AssetStore: no " + std::string(AssetTypeName(type)) + " at '" + path + "'" +
                    (error.empty() ? "" : " (" + error + ")"));
}

// Reads four bytes, lowest first; the caller makes sure that at + 4 lies within the string. Each
// char goes through uint8_t because a signed char of 0x80 or more would otherwise spread its sign
// into the higher bytes. The bytes 44 AC 00 00 give 0xAC44, which is 44100.
uint32_t Le32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) | (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}

// Same byte order and same duty on the caller as Le32, for two bytes.
uint16_t Le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// The low half comes first, so eight bytes must be available from the given position.
uint64_t Le64(const std::string& b, size_t at) {
    return static_cast<uint64_t>(Le32(b, at)) | (static_cast<uint64_t>(Le32(b, at + 4)) << 32);
}

}  // namespace

// Returns seconds, 0 when the length cannot be told, or -1 when the bytes are not Ogg Vorbis. It
// reads only the first and last page headers and decodes no audio. A last granule position of
// 96000 at a rate of 48000 gives 2 seconds.
float OggVorbisLength(const std::string& b) {
    // The first page carries the identification header: "\x01vorbis", version, channels, sample rate.
    if (b.size() < 58 || b.compare(0, 4, "OggS") != 0) return -1;
    // Byte 26 of a page header is the number of entries in the segment table; the table starts at
    // byte 27 and the packet follows it.
    size_t segments = static_cast<uint8_t>(b[26]);
    size_t packet = 27 + segments;
    if (packet + 16 > b.size() || b[packet] != 1 || b.compare(packet + 1, 6, "vorbis") != 0) return -1;
    // The rate sits 12 bytes into the packet: 1 type byte, 6 of "vorbis", 4 of version and 1 of
    // channel count.
    uint32_t rate = Le32(b, packet + 12);
    if (rate == 0) return -1;
    // The last page's granule position is the number of samples of the stream.
    size_t last = b.rfind("OggS");
    while (last != std::string::npos && last > 0 && last + 14 > b.size()) last = b.rfind("OggS", last - 1);
    // The granule position takes bytes 6 to 13 of a page, hence the 14 bytes needed. The loop
    // above steps back past a match too near the end to hold them.
    if (last == std::string::npos || last + 14 > b.size()) return -1;
    uint64_t granule = Le64(b, last + 6);
    if (granule == ~uint64_t{0}) return 0;  // a page that ends no packet: length unknown
    // The division is done in double because a float cannot hold large sample counts exactly.
    return static_cast<float>(static_cast<double>(granule) / rate);
}

// One place files are read from, either a folder or a zip archive, behind the same two calls.
// Paths given to it are relative to the root, with forward slashes.
struct AssetStore::Root {
    std::string location;
    bool archive = false;
    // Null for a folder. The root owns the handle and closes it on destruction, so a Root must not
    // be copied; the store holds its roots by unique_ptr.
    unzFile zip = nullptr;
    std::set<std::string> entries;  // archive: every file name
    ~Root() {
        if (zip) unzClose(zip);
    }
    // Reads a whole file into bytes and returns false when it is absent or cannot be read in full.
    // For an archive this moves the zip handle's current file, so although the method is const,
    // two reads of one root must not overlap.
    bool Read(const std::string& rel, std::string* bytes) const {
        if (!archive) {
            return ReadWholeFile((fs::path(location) / rel).string(), bytes);
        }
        // The set answers misses without searching the archive, which matters because one load may
        // try several extensions in every root.
        if (!entries.count(rel)) return false;
        // The last argument asks for case-sensitive names, in line with the set.
        if (unzLocateFile(zip, rel.c_str(), 1) != UNZ_OK) return false;
        unz_file_info64 info;
        if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
        if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
        bytes->resize(static_cast<size_t>(info.uncompressed_size));
        int got = bytes->empty() ? 0 : unzReadCurrentFile(zip, bytes->data(), static_cast<unsigned>(bytes->size()));
        unzCloseCurrentFile(zip);
        // A short read or a negative error code differs from the expected size and counts as a
        // failure.
        return got == static_cast<int>(bytes->size());
    }
    // Appends the names of the files directly inside the folder, without their path. An existing
    // but empty folder on disk returns true; in an archive a folder exists only through its
    // entries, so one with no direct files returns false.
    bool Folder(const std::string& rel, std::vector<std::string>* files) const {
        if (!archive) {
            std::error_code ec;
            fs::path dir = fs::path(location) / rel;
            if (!fs::is_directory(dir, ec)) return false;
            for (auto& e : fs::directory_iterator(dir, ec)) {
                if (e.is_regular_file(ec)) files->push_back(e.path().filename().string());
            }
            return true;
        }
        std::string prefix = rel + "/";
        bool any = false;
        for (auto& e : entries) {
            // A further slash after the prefix means a subfolder: for "Bundles/UI",
            // "Bundles/UI/Cell.png" is listed and "Bundles/UI/Game/Cell.png" is not.
            if (e.rfind(prefix, 0) == 0 && e.find('/', prefix.size()) == std::string::npos) {
                files->push_back(e.substr(prefix.size()));
                any = true;
            }
        }
        return any;
    }
};

// Registers the built-in loaders and the per-frame system. The order of the extensions matters,
// since ReadFromRoots takes the first one that has a file. Sprite atlases have no loader here
// because ReadFromRoots builds them itself.
AssetStore::AssetStore() {
    RegisterLoader(AssetType::Template, {".prefab.json"}, LoadTemplateAsset);
    RegisterLoader(AssetType::Material, {".mat.json"}, LoadMaterialAsset);
    RegisterLoader(AssetType::AnimatorController, {".controller.json"}, LoadControllerAsset);
    RegisterLoader(AssetType::Texture, {".png", ".jpg", ".jpeg"}, [](const AssetSource& s, std::string* error) {
        return std::shared_ptr<Asset>(DecodeTexture(s.bytes, error));
    });
    // Pictures come before ".sprite.json" on purpose: beside a picture that file only holds
    // settings, which WithSpriteSettings applies later. It describes a sprite by itself only when
    // no picture is found.
    RegisterLoader(AssetType::Sprite, {".png", ".jpg", ".jpeg", ".sprite.json"}, [](const AssetSource& s, std::string* error) {
        if (s.extension == ".sprite.json") {
            auto d = nlohmann::json::parse(s.bytes, nullptr, false);
            if (d.is_discarded() || !d.is_object()) {
                *error = "not valid JSON";
                return std::shared_ptr<Asset>();
            }
            return SpriteFromDescription(d, nullptr);
        }
        auto t = DecodeTexture(s.bytes, error);
        if (!t) return std::shared_ptr<Asset>();
        // The texture takes the sprite's path here because Resolve sets a path only on the asset
        // it returns, not on the texture inside.
        t->SetPath(s.path);
        return std::shared_ptr<Asset>(Sprite::Create(t, Rect(0, 0, static_cast<float>(t->Width()), static_cast<float>(t->Height()))));
    });
    RegisterLoader(AssetType::Text, {".txt", ".json", ".bytes", ".csv", ".xml", ".lua"},
                   [](const AssetSource& s, std::string*) { return std::shared_ptr<Asset>(std::make_shared<TextAsset>(s.bytes)); });
    RegisterLoader(AssetType::Data, {".asset.json"}, [](const AssetSource& s, std::string* error) {
        auto d = nlohmann::json::parse(s.bytes, nullptr, false);
        if (d.is_discarded()) {
            *error = "not valid JSON";
            return std::shared_ptr<Asset>();
        }
        return std::shared_ptr<Asset>(std::make_shared<DataAsset>(std::move(d)));
    });
    RegisterLoader(AssetType::AudioClip, {".wav", ".ogg", ".mp3", ".clip.json"}, [](const AssetSource& s, std::string* error) {
        auto clip = std::make_shared<AudioClip>();
        if (s.extension == ".clip.json") {
            auto d = nlohmann::json::parse(s.bytes, nullptr, false);
            // The value() default is a JSON null, so a missing "length" fails the number test in
            // the same way as one of the wrong kind.
            if (d.is_discarded() || !d.is_object() || !d.value("length", nlohmann::json()).is_number()) {
                *error = "a clip description needs a \"length\" in seconds";
                return std::shared_ptr<Asset>();
            }
            clip->SetLength(d["length"].get<float>());
            return std::shared_ptr<Asset>(clip);
        }
        // For a clip in an archive, ReadFile reports "archive:entry", which is normally no file on
        // disk, so File() stays empty.
        if (fs::exists(s.file)) clip->SetFile(s.file);
        if (s.extension == ".ogg") {
            float seconds = OggVorbisLength(s.bytes);
            if (seconds < 0) {
                *error = "not an Ogg Vorbis file";
                return std::shared_ptr<Asset>();
            }
            clip->SetLength(seconds);
        }
        if (s.extension == ".wav") {
            const std::string& b = s.bytes;
            if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
                *error = "not a WAV file";
                return std::shared_ptr<Asset>();
            }
            // Stays zero until a "fmt " chunk is read; a "data" chunk met before that is passed
            // over and the length remains 0.
            uint32_t byteRate = 0;
            for (size_t at = 12; at + 8 <= b.size();) {
                std::string id = b.substr(at, 4);
                uint32_t size = Le32(b, at + 4);
                // Offsets count from the chunk's start: 8 bytes of id and size, then format tag at
                // 8, channels at 10, sample rate at 12 and bytes per second at 16.
                if (id == "fmt " && at + 8 + 16 <= b.size()) {
                    clip->SetFormat(static_cast<int>(Le32(b, at + 12)), Le16(b, at + 10));
                    byteRate = Le32(b, at + 16);
                } else if (id == "data" && byteRate > 0) {
                    // The stated size is cut to the bytes present, so a truncated file gets the
                    // length of what it holds. At 176400 bytes per second, 352800 bytes give 2
                    // seconds.
                    uint32_t available = static_cast<uint32_t>(std::min<size_t>(size, b.size() - at - 8));
                    clip->SetLength(static_cast<float>(available) / static_cast<float>(byteRate));
                }
                // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14 bytes
                // in the file.
                at += 8 + size + (size & 1);
            }
        }
        return std::shared_ptr<Asset>(clip);
    });
    // The system captures this store, so the id is kept for the destructor to remove it.
    systemId_ = Engine::Current().AddSystem(FramePhase::EarlyUpdate, [this] { ProcessAsync(); });
}

AssetStore::~AssetStore() {
    // The engine may already be gone when the store is destroyed, and its systems with it.
    if (Engine::HasCurrent()) Engine::Current().RemoveSystem(systemId_);
}

// Needs a current engine; code that may run during shutdown should use Find, which returns nullptr
// when there is no engine.
AssetStore& AssetStore::Get() { return Engine::Current().GetService<AssetStore>(); }
AssetStore* AssetStore::Find() { return Engine::HasCurrent() ? Engine::Current().FindService<AssetStore>() : nullptr; }

// Turns "UI/Icons" into "Assets/Bundles/UI/Icons"; a path already starting with "Assets/" is
// returned unchanged.
std::string AssetStore::BundlePath(const std::string& relative) {
    if (relative.rfind("Assets/", 0) == 0) return relative;
    return "Assets/Bundles/" + relative;
}

// Replaces the type's earlier loader together with its extensions. The list gives the order in
// which files are looked for.
void AssetStore::RegisterLoader(AssetType type, std::vector<std::string> extensions, AssetLoader loader) {
    loaders_[type] = {std::move(extensions), std::move(loader)};
}

// --- Roots ----------------------------------------------------------------------------------------------

bool AssetStore::AddBundleRoot(const std::string& location) {
    auto root = std::make_unique<Root>();
    root->location = location;
    std::error_code ec;
    if (fs::is_directory(location, ec)) {
        root->archive = false;
    } else if (fs::is_regular_file(location, ec)) {
        root->archive = true;
        root->zip = unzOpen64(location.c_str());
        if (!root->zip) {
            Debug::LogError("AssetStore: cannot open the bundle archive " + location);
            return false;
        }
        if (unzGoToFirstFile(root->zip) == UNZ_OK) {
            do {
                char name[1024];
                unz_file_info64 info;
                if (unzGetCurrentFileInfo64(root->zip, &info, name, sizeof(name), nullptr, 0, nullptr, 0) == UNZ_OK) {
                    root->entries.insert(name);
                }
            } while (unzGoToNextFile(root->zip) == UNZ_OK);
        }
    } else {
        Debug::LogError("AssetStore: no bundle at " + location);
        return false;
    }
    // An older root of the same location goes only after the new one has opened, so a failure
    // above leaves the roots as they were. Adding a location again therefore moves it to the
    // front.
    RemoveBundleRoot(location);
    roots_.insert(roots_.begin(), std::move(root));
    // A dependency that was missing may be in the new bundle, so LoadDependency may look for it
    // again.
    reportedMissing_.clear();
    // The new bundle comes first: a picture kept from an older root may be one it replaces.
    ClearKept();
    return true;
}

void AssetStore::RemoveBundleRoot(const std::string& location) {
    const size_t before = roots_.size();
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [&](auto& r) { return r->location == location; }),
                 roots_.end());
    // The pictures kept may have come from that bundle.
    if (roots_.size() != before) ClearKept();
}

// --- Decoded pictures kept -------------------------------------------------------------------------------

namespace {

// Bytes of the pixels the asset decoded, each texture counted once.
size_t DecodedBytes(const Asset& asset) {
    std::set<const Texture2D*> seen;
    size_t bytes = 0;
    auto add = [&](const Texture2D* t) {
        // Four bytes per pixel. A deferred picture counts at its decoded size although it is not
        // decoded yet: 1024x1024 counts as 4194304 bytes. The limit thus already allows for
        // pictures being drawn later.
        if (t && t->HasPixels() && seen.insert(t).second) bytes += static_cast<size_t>(t->Width()) * static_cast<size_t>(t->Height()) * 4;
    };
    if (auto* texture = dynamic_cast<const Texture2D*>(&asset)) add(texture);
    if (auto* sprite = dynamic_cast<const Sprite*>(&asset)) add(sprite->Texture().get());
    if (auto* atlas = dynamic_cast<const SpriteAtlas*>(&asset)) {
        for (const std::string& name : atlas->SpriteNames()) {
            if (auto sprite = atlas->GetSprite(name)) add(sprite->Texture().get());
        }
    }
    return bytes;
}

}  // namespace

// Takes effect at once; a limit of 0 empties the list and keeps new pictures out of it.
void AssetStore::SetTextureCacheLimit(size_t bytes) {
    keptLimit_ = bytes;
    TrimKept();
}

// Gives the store a strong pointer to a picture just loaded, at the front of the list, so that it
// outlives its last user for a while. The list, its index and keptBytes_ must change together.
void AssetStore::Keep(const Key& key, const std::shared_ptr<Asset>& asset) {
    if (key.type != AssetType::Texture && key.type != AssetType::Sprite && key.type != AssetType::SpriteAtlas) return;
    if (keptIndex_.count(key)) {
        Touch(key);
        return;
    }
    const size_t bytes = DecodedBytes(*asset);
    // Something larger than the whole limit would push every other entry out and then itself, so
    // it is not entered at all.
    if (bytes == 0 || bytes > keptLimit_) return;
    kept_.push_front({key, asset, bytes});
    keptIndex_[key] = kept_.begin();
    keptBytes_ += bytes;
    TrimKept();
}

void AssetStore::Touch(const Key& key) {
    auto it = keptIndex_.find(key);
    // Splicing moves the node without invalidating iterators, so the index needs no update.
    if (it != keptIndex_.end() && it->second != kept_.begin()) kept_.splice(kept_.begin(), kept_, it->second);
}

void AssetStore::TrimKept() {
    // The back of the list is the entry unused for longest. Dropping it frees the pixels only if
    // nobody else still holds the asset.
    while (keptBytes_ > keptLimit_ && !kept_.empty()) {
        keptBytes_ -= kept_.back().bytes;
        keptIndex_.erase(kept_.back().key);
        kept_.pop_back();
    }
}

void AssetStore::ClearKept() {
    kept_.clear();
    keptIndex_.clear();
    keptBytes_ = 0;
}

// The first root that has the file wins, and the packaged assets come last. On success, where
// names the source for messages and loaders; without a current engine only the bundle roots are
// searched.
bool AssetStore::ReadFile(const std::string& rel, std::string* bytes, std::string* where) const {
    for (auto& r : roots_) {
        if (r->Read(rel, bytes)) {
            *where = r->archive ? r->location + ":" + rel : (fs::path(r->location) / rel).string();
            return true;
        }
    }
    Root packaged;
    packaged.location = Engine::HasCurrent() ? Application::AssetsPath() : std::string();
    if (!packaged.location.empty() && packaged.Read(rel, bytes)) {
        *where = (fs::path(packaged.location) / rel).string();
        return true;
    }
    return false;
}

// Passes over the bundle roots, so it gives the packaged file even when a bundle replaces it.
bool AssetStore::ReadPackaged(const std::string& path, std::string* bytes) {
    const std::string rel = RootRelative(path);
    if (!SafeRelative(rel) || !Engine::HasCurrent()) return false;
    Root packaged;
    packaged.location = Application::AssetsPath();
    return !packaged.location.empty() && packaged.Read(rel, bytes);
}

bool AssetStore::FolderExists(const std::string& rel, std::vector<std::string>* files) const {
    for (auto& r : roots_) {
        // The first root with the folder ends the search; listings of several roots are not
        // merged.
        if (r->Folder(rel, files)) return true;
    }
    Root packaged;
    packaged.location = Engine::HasCurrent() ? Application::AssetsPath() : std::string();
    return !packaged.location.empty() && packaged.Folder(rel, files);
}

// --- Loading --------------------------------------------------------------------------------------------

std::shared_ptr<Asset> AssetStore::ReadFromRoots(const std::string& path, AssetType type, std::string* error) {
    std::string rel = RootRelative(path);
    auto it = loaders_.find(type);
    // An atlas is either a ".atlas.json" description or, failing that, a folder of pictures.
    if (type == AssetType::SpriteAtlas) {
        std::string bytes, where;
        if (ReadFile(rel + ".atlas.json", &bytes, &where)) {
            auto d = nlohmann::json::parse(bytes, nullptr, false);
            if (d.is_discarded() || !d.is_object()) {
                *error = "'" + where + "' is not valid JSON";
                return nullptr;
            }
            std::shared_ptr<Texture2D> texture;
            if (d.contains("texture") && d["texture"].is_string()) {
                // The texture's name is relative to the atlas's own folder: "Icons.png" in the
                // atlas "Bundles/UI/Icons" is read from "Bundles/UI/Icons.png".
                std::string texRel = (fs::path(rel).parent_path() / d["texture"].get<std::string>()).string();
                std::string texBytes, texWhere;
                texture = std::make_shared<Texture2D>();
                // On failure the empty texture stays in use, so the atlas still offers its sprites
                // by name and size.
                if (!SafeRelative(texRel) || !ReadFile(texRel, &texBytes, &texWhere) ||
                    !texture->LoadImageDeferred(std::move(texBytes))) {
                    Debug::LogWarning("AssetStore: atlas '" + path + "' has no readable texture '" +
                                      d["texture"].get<std::string>() + "'; its sprites draw as placeholders");
                }
            }
            auto atlas = std::make_shared<SpriteAtlas>();
            for (auto& s : d.value("sprites", nlohmann::json::array())) {
                if (!s.is_object() || !s.value("name", nlohmann::json()).is_string()) continue;
                auto sprite = std::static_pointer_cast<Sprite>(SpriteFromDescription(s, texture));
                sprite->SetPath(path + "/" + s["name"].get<std::string>());
                atlas->Add(s["name"].get<std::string>(), sprite);
            }
            return atlas;
        }
        if (auto folder = FolderAtlas(rel)) return folder;
        return nullptr;
    }
    if (it == loaders_.end()) return nullptr;
    // Extensions are the outer loop and roots the inner one: a ".png" in an old root is taken
    // before a ".jpg" in a newer one.
    for (const std::string& ext : it->second.first) {
        AssetSource src;
        std::string where;
        if (!ReadFile(rel + ext, &src.bytes, &where)) continue;
        src.path = path;
        src.file = where;
        src.extension = ext;
        auto asset = it->second.second(src, error);
        // A file that exists but cannot be loaded ends the search. The error set here also stops
        // Resolve from trying an atlas, so the broken file is reported.
        if (!asset) {
            *error = "'" + where + "': " + *error;
            return nullptr;
        }
        if (type == AssetType::Sprite && ext != ".sprite.json") asset = WithSpriteSettings(std::move(asset), rel);
        return asset;
    }
    return nullptr;
}

// A picture's settings beside it ("<name>.sprite.json": border, pivot, pixelsPerUnit), as the
// picture build writes them for nine-sliced panels and buttons.
std::shared_ptr<Asset> AssetStore::WithSpriteSettings(std::shared_ptr<Asset> asset, const std::string& rel) const {
    auto sprite = std::dynamic_pointer_cast<Sprite>(asset);
    std::string bytes, where;
    if (!sprite || !ReadFile(rel + ".sprite.json", &bytes, &where)) return asset;
    auto d = nlohmann::json::parse(bytes, nullptr, false);
    if (d.is_discarded() || !d.is_object()) {
        Debug::LogWarning("AssetStore: '" + where + "' is not valid JSON; the picture is drawn without it");
        return asset;
    }
    // A sprite cannot be changed once created, so a second one is made over the same texture; keys
    // the settings leave out keep the picture's values, apart from the border.
    auto made = Sprite::Create(sprite->Texture(), sprite->GetRect(), ReadVec2(d.value("pivot", nlohmann::json()), sprite->Pivot()),
                               d.value("pixelsPerUnit", sprite->PixelsPerUnit()), ReadVec4(d.value("border", nlohmann::json())));
    made->SetPath(sprite->Path());
    return made;
}

std::shared_ptr<SpriteAtlas> AssetStore::FolderAtlas(const std::string& rel) {
    std::vector<std::string> files;
    if (!FolderExists(rel, &files)) return nullptr;
    auto atlas = std::make_shared<SpriteAtlas>();
    // Folder listings come in no fixed order; sorting makes the build the same each time.
    std::sort(files.begin(), files.end());
    for (const std::string& f : files) {
        std::string stem;
        for (const char* ext : {".sprite.json", ".png", ".jpg", ".jpeg"}) {
            size_t n = std::strlen(ext);
            // The strict comparison leaves out a file named only ".png", whose stem would be
            // empty.
            if (f.size() > n && f.compare(f.size() - n, n, ext) == 0) {
                stem = f.substr(0, f.size() - n);
                break;
            }
        }
        // "Cell.png" and "Cell.sprite.json" share the stem "Cell"; the first one loads the sprite
        // with its settings and the second is skipped.
        if (stem.empty() || atlas->GetSprite(stem)) continue;
        std::string error;
        // ReadFromRoots is called directly because Resolve would fall back to the atlas of this
        // folder, which is the one being built.
        auto sprite = std::dynamic_pointer_cast<Sprite>(ReadFromRoots("Assets/" + rel + "/" + stem, AssetType::Sprite, &error));
        if (sprite) {
            sprite->SetPath("Assets/" + rel + "/" + stem);
            atlas->Add(stem, sprite);
        }
    }
    // A folder without a usable picture is no atlas, so the caller sees it as missing.
    return atlas->SpriteCount() ? atlas : nullptr;
}

// Splits "Assets/Bundles/UI/Icons/Star" into the atlas "Assets/Bundles/UI/Icons" and the sprite
// "Star". The atlas comes from the live cache, else from a subscribed handler, else from the
// files.
std::shared_ptr<Asset> AssetStore::AtlasSprite(const std::string& path, std::string* error) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return nullptr;
    std::string atlasPath = path.substr(0, slash), name = path.substr(slash + 1);
    std::shared_ptr<SpriteAtlas> atlas;
    Key key{atlasPath, AssetType::SpriteAtlas};
    if (auto cached = cache_[key].lock()) {
        atlas = std::static_pointer_cast<SpriteAtlas>(cached);
        Touch(key);
    }
    if (!atlas && !atlasHandlers_.empty()) {
        std::string tag = atlasPath.substr(atlasPath.rfind('/') + 1);
        // Handlers may subscribe or unsubscribe while they run, so the loop goes over a copy.
        auto handlers = atlasHandlers_;
        for (auto& [token, handler] : handlers) {
            try {
                handler(tag, [&](std::shared_ptr<SpriteAtlas> delivered) {
                    if (delivered && !atlas) atlas = std::move(delivered);
                });
            } catch (...) {
                Debug::LogException(std::current_exception(), "sprite atlas request");
            }
            // The first atlas delivered is used; later handlers are not asked.
            if (atlas) break;
        }
        if (atlas) {
            // The cache holds only a weak pointer, so a delivered atlas is also put in
            // keptAtlases_, or it could expire and be requested again.
            cache_[key] = atlas;
            keptAtlases_.push_back(atlas);
        }
    }
    // Goes no deeper than this, since Resolve falls back to AtlasSprite only for sprites.
    if (!atlas) atlas = std::dynamic_pointer_cast<SpriteAtlas>(Resolve(atlasPath, AssetType::SpriteAtlas, error));
    if (!atlas) return nullptr;
    auto sprite = atlas->GetSprite(name);
    if (!sprite) *error = "atlas '" + atlasPath + "' has no sprite '" + name + "'";
    return sprite;
}

// The one way to an asset for all kinds of load. It counts no reference, and returns nullptr on
// failure, with an empty error when there was simply no file.
std::shared_ptr<Asset> AssetStore::Resolve(const std::string& path, AssetType type, std::string* error) {
    Key key{path, type};
    auto h = held_.find(key);
    if (h != held_.end()) {
        Touch(key);
        return h->second.asset;
    }
    // Indexing adds an empty entry for an unknown key; its lock() gives null, like that of an
    // expired one.
    if (auto cached = cache_[key].lock()) {
        Touch(key);
        return cached;
    }
    if (!SafeRelative(path)) {
        *error = "the path is not a bundle path";
        return nullptr;
    }
    auto asset = ReadFromRoots(path, type, error);
    // A sprite of an atlas shares the atlas's pixels, which the atlas's own entry keeps.
    const bool decoded = asset != nullptr;
    // An atlas is tried only when no file was found, not when one was found and failed to load.
    if (!asset && type == AssetType::Sprite && error->empty()) asset = AtlasSprite(path, error);
    if (!asset) return nullptr;
    // Sprites from an atlas usually bring a path of their own, which is kept.
    if (asset->Path().empty()) asset->SetPath(path);
    // Held weakly: without a reference, a kept entry or a user the asset is freed, and the next
    // request reads it again.
    cache_[key] = asset;
    if (decoded) Keep(key, asset);
    return asset;
}

// Answers by really loading the asset, so it costs as much as a first load and leaves the result
// in the caches. No reference is counted.
bool AssetStore::Exists(const std::string& path, AssetType type) const {
    auto* self = const_cast<AssetStore*>(this);
    std::string error;
    return self->Resolve(path, type, &error) != nullptr;
}

// The handle returned is never null and is already done. When the asset is missing it carries none
// and holds no reference, so there is nothing to release.
AssetHandle AssetStore::Load(const std::string& path, AssetType type, bool logMissing) {
    auto req = std::make_shared<AssetRequest>();
    req->path_ = path;
    req->type_ = type;
    std::string error;
    auto asset = Resolve(path, type, &error);
    req->done_ = true;
    if (!asset) {
        if (logMissing) LogMissing(type, path, error);
        return req;
    }
    Held& held = held_[{path, type}];
    held.asset = asset;
    // The order is given with the first reference and lost when the count falls to zero; Release
    // by path uses it to find the type held longest.
    if (held.refs++ == 0) held.order = nextOrder_++;
    req->asset_ = asset;
    req->counted_ = true;
    return req;
}

AssetHandle AssetStore::LoadAsync(const std::string& path, AssetType type, std::function<void(const AssetHandle&)> completed) {
    auto req = std::make_shared<AssetRequest>();
    req->path_ = path;
    req->type_ = type;
    if (completed) req->callbacks_.push_back(std::move(completed));
    // The current frame is stored so that ProcessAsync can leave the request until a later one.
    pendingAsync_.push_back({req, Engine::Current().TimeData().frameCount});
    return req;
}

void AssetStore::ProcessAsync() {
    if (pendingAsync_.empty()) return;
    int64_t frame = Engine::Current().TimeData().frameCount;
    std::vector<AssetHandle> due;
    // Requests made in this frame stay in front: one made in frame 10 has 10 >= 10 and waits, and
    // in frame 11 it is due.
    auto it = std::partition(pendingAsync_.begin(), pendingAsync_.end(), [&](auto& p) { return p.second >= frame; });
    for (auto d = it; d != pendingAsync_.end(); ++d) due.push_back(d->first);
    // Due requests leave the queue before any callback runs, because a callback may call LoadAsync
    // and change the queue.
    pendingAsync_.erase(it, pendingAsync_.end());
    for (auto& req : due) Complete(req);
}

void AssetStore::Complete(const AssetHandle& req) {
    auto done = Load(req->path_, req->type_);
    req->asset_ = done->asset_;
    // The caller's handle takes over the reference that Load counted for the temporary one, so
    // only one is to be released.
    req->counted_ = done->counted_;
    req->done_ = true;
    // The callbacks are moved out first, so the request no longer owns them while they run.
    auto callbacks = std::move(req->callbacks_);
    req->callbacks_.clear();
    for (auto& cb : callbacks) {
        try {
            cb(req);
        } catch (...) {
            Debug::LogException(std::current_exception(), "asset load callback");
        }
    }
}

std::shared_ptr<Asset> AssetStore::LoadDependency(const std::string& path, AssetType type) {
    // A dependency found missing is not looked for again until the bundle roots change.
    if (reportedMissing_.count({path, type})) return nullptr;
    std::string error;
    auto asset = Resolve(path, type, &error);
    // Reported once per path and type. The caller gets the asset without a counted reference and
    // must keep the pointer itself.
    if (!asset && reportedMissing_.insert({path, type}).second) LogMissing(type, path, error);
    return asset;
}

// --- References -----------------------------------------------------------------------------------------

void AssetStore::Release(const std::string& path) {
    auto best = held_.end();
    // Keys with the same path stand together, and starting at Template relies on it being the
    // lowest type. If a path is held as a Texture since order 3 and as a Sprite since order 7, the
    // Texture loses a reference.
    for (auto it = held_.lower_bound({path, AssetType::Template}); it != held_.end() && it->first.path == path; ++it) {
        if (best == held_.end() || it->second.order < best->second.order) best = it;
    }
    if (best == held_.end()) return;
    if (--best->second.refs <= 0) held_.erase(best);
}

void AssetStore::Release(const AssetHandle& handle) {
    if (!handle || !handle->HoldsReference()) return;
    handle->released_ = true;
    auto it = held_.find({handle->path_, handle->type_});
    // Release by path may already have removed the entry; the handle is marked as released all the
    // same.
    if (it == held_.end()) return;
    if (--it->second.refs <= 0) held_.erase(it);
}

int AssetStore::ReferenceCount(const std::string& path, AssetType type) const {
    auto it = held_.find({path, type});
    return it == held_.end() ? 0 : it->second.refs;
}

void AssetStore::ReleaseOnDestroy(GameObject* instance, AssetHandle handle) {
    if (!handle) return;
    // No destroy hook can be expected from a missing or dead instance, so the reference is given
    // back at once.
    if (!instance || !instance->IsAlive()) {
        Release(handle);
        return;
    }
    auto* holder = instance->GetComponent<AssetReleaseOnDestroy>();
    if (!holder) holder = instance->AddComponent<AssetReleaseOnDestroy>();
    holder->handles.push_back(std::move(handle));
}

// --- Manifest, atlases, runner --------------------------------------------------------------------------

void AssetStore::Initialize() {
    std::string bytes, where;
    if (!ReadFile("Bundles/manifest.json", &bytes, &where)) {
        // Without a manifest the store cannot start, so this throws; an atlas missing from the
        // bundles is only logged.
        throw AssetStoreException("the bundle manifest Bundles/manifest.json was not found under " +
                                  (Engine::HasCurrent() ? Application::AssetsPath() : std::string("(no assets folder)")));
    }
    auto d = nlohmann::json::parse(bytes, nullptr, false);
    if (d.is_discarded() || !d.is_object()) throw AssetStoreException("the bundle manifest " + where + " is not valid JSON");
    manifestAtlases_.clear();
    for (auto& a : d.value("atlases", nlohmann::json::array())) {
        if (a.is_string()) manifestAtlases_.push_back(BundlePath(a.get<std::string>()));
    }
    for (const std::string& atlas : manifestAtlases_) {
        // The strong pointer keeps the atlas loaded for the store's lifetime, independent of the
        // picture limit.
        if (auto asset = LoadDependency(atlas, AssetType::SpriteAtlas)) keptAtlases_.push_back(asset);
    }
    initialized_ = true;
}

// True only after Initialize and while each manifest atlas is alive; an empty manifest list counts
// as loaded.
bool AssetStore::AllSpriteAtlasesLoaded() const {
    if (!initialized_) return false;
    for (const std::string& atlas : manifestAtlases_) {
        auto it = cache_.find({atlas, AssetType::SpriteAtlas});
        // Failed lookups leave empty entries in the cache, which count as expired, so finding the
        // key is not enough.
        if (it == cache_.end() || it->second.expired()) return false;
    }
    return true;
}

// The token is the only way to remove the handler again.
int AssetStore::SubscribeAtlasRequested(AtlasRequested handler) {
    int token = nextToken_++;
    atlasHandlers_.push_back({token, std::move(handler)});
    return token;
}

void AssetStore::UnsubscribeAtlasRequested(int token) {
    atlasHandlers_.erase(std::remove_if(atlasHandlers_.begin(), atlasHandlers_.end(), [&](auto& p) { return p.first == token; }),
                         atlasHandlers_.end());
}

// Creates the runner's object on first use and returns the same component while runner_ still
// yields it.
Component* AssetStore::Runner() {
    if (Component* c = runner_.Get()) return c;
    GameObject* go = GameObject::Create("AssetStoreRunner");
    DontDestroyOnLoad(go);
    Component* c = go->AddComponent<AssetRunner>();
    runner_ = c;
    return c;
}

}  // namespace engine

#include "engine/assets/ComponentRegistry.h"

namespace engine {
// Stands in this file because AssetReleaseOnDestroy is in an unnamed namespace and cannot be named
// from elsewhere.
void RegisterAssetComponents(ComponentRegistry& registry) {
    registry.Register<AssetReleaseOnDestroy>("AssetReleaseOnDestroy");
}
}  // namespace engine
