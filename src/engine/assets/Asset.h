// Assets handed out by the asset store: textures, sprites, sprite atlases, text and data assets and sound
// clips (templates, materials and animator controllers have headers of their own).
//
// Assets are shared: whoever uses one keeps a std::shared_ptr to it; the store's reference counts decide
// only how long the store itself keeps it cached.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/Math.h"

struct SDL_Surface;

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    // Full store path ("Assets/Bundles/UI/Game/Cell"), or empty for assets made in code.
    const std::string& Path() const { return path_; }
    // Last segment of the path, or the name given when made in code.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    void SetPath(std::string path);

private:
    std::string path_;
    std::string name_;
};

// Pixels in memory (RGBA, 8 bits per channel). A texture may have no pixels: sprites of a picture that
// is not packaged are then drawn as placeholders.
//
// A picture loaded deferred keeps its file's bytes and is decoded when its pixels are first needed
// (Surface, GetPixel: the first draw), so that pictures a screen holds but never shows cost no decoding;
// its size is known from the start.
class Texture2D final : public Asset {
public:
    Texture2D() = default;
    // A texture of this size filled with transparent pixels.
    Texture2D(int width, int height);
    ~Texture2D() override;
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Decodes PNG or JPG bytes, replacing the pixels and size. False (pixels unchanged) when the bytes
    // are not a picture.
    bool LoadImage(const std::vector<uint8_t>& bytes);
    bool LoadFile(const std::string& file);
    // As LoadImage, but a PNG file whose chunks read whole is kept as it is and decoded at the first use
    // of its pixels; other bytes are decoded at once. Should that decoding fail after all, the texture
    // has no pixels from then on (drawn as a placeholder) and the error is logged.
    bool LoadImageDeferred(std::string bytes);
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Pixels in memory, or a picture waiting to be decoded.
    bool HasPixels() const { return surface_ != nullptr || !pending_.empty(); }
    // Whether the pixels are in memory (a deferred picture not yet used is not).
    bool Decoded() const { return surface_ != nullptr; }
    // RGBA32 surface (a deferred picture is decoded first), or nullptr.
    SDL_Surface* Surface() const {
        if (!pending_.empty()) DecodePending();
        return surface_;
    }
    // Changes whenever the pixels change (renderers re-upload).
    uint64_t Generation() const { return generation_; }
    void MarkChanged() { ++generation_; }
    Color GetPixel(int x, int y) const;

private:
    void Adopt(SDL_Surface* rgba);
    void DecodePending() const;
    SDL_Surface* surface_ = nullptr;
    // The file of a deferred picture until it is decoded.
    std::string pending_;
    int width_ = 0;
    int height_ = 0;
    uint64_t generation_ = 1;
};

// A rectangle of a texture drawn by images.
class Sprite final : public Asset {
public:
    // A sprite over the texture's rectangle (pixels, origin bottom-left) with a normalised pivot.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, Vec4 border = {});

    const std::shared_ptr<Texture2D>& Texture() const { return texture_; }
    // The sprite's full rectangle in the texture, and the packed rectangle (the same here).
    Rect GetRect() const { return rect_; }
    Rect TextureRect() const { return rect_; }
    Vec2 Pivot() const { return pivot_; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    // Nine-slice border in pixels: left, bottom, right, top.
    Vec4 Border() const { return border_; }
    // Texture coordinates of the rectangle: min u, min v, max u, max v.
    Vec4 OuterUV() const;
    bool HasPixels() const { return texture_ && texture_->HasPixels(); }

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vec2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    Vec4 border_;
};

class SpriteAtlas final : public Asset {
public:
    // The sprite of that name, or nullptr.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    size_t SpriteCount() const { return sprites_.size(); }
    std::vector<std::string> SpriteNames() const;
    void Add(const std::string& name, std::shared_ptr<Sprite> sprite) { sprites_[name] = std::move(sprite); }

private:
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;
};

// A packaged text or binary file.
class TextAsset final : public Asset {
public:
    TextAsset() = default;
    explicit TextAsset(std::string bytes) : bytes_(std::move(bytes)) {}
    const std::string& Text() const { return bytes_; }
    std::vector<uint8_t> Bytes() const { return {bytes_.begin(), bytes_.end()}; }

private:
    std::string bytes_;
};

// Structured data (a JSON value) read by game code.
class DataAsset final : public Asset {
public:
    DataAsset();
    explicit DataAsset(nlohmann::json data);
    ~DataAsset() override;
    const nlohmann::json& Data() const { return *data_; }

private:
    // Held apart so that code naming assets does not compile the JSON library.
    std::unique_ptr<nlohmann::json> data_;
};

// A sound clip: its length and, for WAV files, its samples' format. Playing is the audio layer's job.
class AudioClip final : public Asset {
public:
    float Length() const { return length_; }
    int Frequency() const { return frequency_; }
    int Channels() const { return channels_; }
    // The file the clip was read from (empty for a clip described by data only).
    const std::string& File() const { return file_; }
    void SetLength(float seconds) { length_ = seconds; }
    void SetFormat(int frequency, int channels) {
        frequency_ = frequency;
        channels_ = channels;
    }
    void SetFile(std::string file) { file_ = std::move(file); }

private:
    float length_ = 0;
    int frequency_ = 0;
    int channels_ = 0;
    std::string file_;
};

}  // namespace engine
