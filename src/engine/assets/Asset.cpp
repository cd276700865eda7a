/*
 * Holds the data behind loaded assets: JSON documents, textures as RGBA surfaces, and sprites as
 * rectangles on textures. A texture is either decoded at once or, for a well-formed PNG, keeps its
 * file bytes in pending_ and reports its size before DecodePending produces the pixels. Adopt
 * installs every decoded surface, and generation_ rises whenever the picture is replaced, deferred
 * or given up.
 */
#include "engine/assets/Asset.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/FileRead.h"

namespace engine {

DataAsset::DataAsset() : data_(std::make_unique<nlohmann::json>()) {}

DataAsset::DataAsset(nlohmann::json data) : data_(std::make_unique<nlohmann::json>(std::move(data))) {}

DataAsset::~DataAsset() = default;

// The name is whatever follows the last slash, extension included: "Art/UI/Box.png" gives
// "Box.png". A path without a slash is its own name.
void Asset::SetPath(std::string path) {
    path_ = std::move(path);
    size_t slash = path_.rfind('/');
    name_ = slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

Texture2D::Texture2D(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    // If the surface cannot be created, the texture simply stays without one.
    if (s) {
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 0, 0));
        Adopt(s);
    }
}

Texture2D::~Texture2D() {
    if (surface_) SDL_FreeSurface(surface_);
}

// Takes ownership of the surface, which must not be null or the one already held, since that one
// is freed first. Waiting file bytes are dropped and their memory released, as the pixels now
// replace them.
void Texture2D::Adopt(SDL_Surface* rgba) {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = rgba;
    pending_.clear();
    pending_.shrink_to_fit();
    width_ = rgba->w;
    height_ = rgba->h;
    ++generation_;
}

namespace {

// RGBA32 pixels decoded from PNG or JPG bytes, or nullptr.
SDL_Surface* DecodeRgba(const void* bytes, size_t size) {
    // SDL takes the size as an int, so larger inputs are refused before the cast.
    if (size == 0 || size > static_cast<size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes, static_cast<int>(size));
    if (!rw) return nullptr;
    // The 1 makes SDL_image close the stream, even when loading fails.
    SDL_Surface* decoded = IMG_Load_RW(rw, 1);
    if (!decoded) return nullptr;
    // Converting every picture to one layout lets GetPixel rely on four bytes per pixel in R, G,
    // B, A order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(decoded);
    return rgba;
}

// Reads a big-endian number: bytes 0, 0, 1, 0 give 256. The uint8_t casts stop bytes from 0x80 up
// being sign-extended. The caller must ensure that four bytes exist at the offset.
uint32_t Be32(const std::string& b, size_t at) {
    return (static_cast<uint32_t>(static_cast<uint8_t>(b[at])) << 24) | (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 8) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3]));
}

// The size of a PNG file whose chunks run whole from the header to the end chunk, with image data
// between; false for anything else (which is then decoded at once, as before deferring).
bool PngSize(const std::string& b, int* width, int* height) {
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    // The least possible size: 8 bytes of signature, 25 for the header chunk (length, type, 13
    // bytes of data, checksum) and 12 for an empty end chunk. This also covers the fixed offsets
    // read below.
    if (b.size() < 8 + 25 + 12 || b.compare(0, 8, kSignature, 8) != 0) return false;
    if (Be32(b, 8) != 13 || b.compare(12, 4, "IHDR") != 0) return false;
    const uint32_t w = Be32(b, 16), h = Be32(b, 20);
    // Sizes the decoder takes without question; larger ones are left to it at once.
    constexpr uint32_t kLargest = 16384;
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) return false;
    bool data = false;
    for (size_t at = 8; at + 12 <= b.size();) {
        const uint32_t length = Be32(b, at);
        // Compared by subtraction, which cannot wrap because the loop condition guarantees 12
        // bytes here. A chunk that claims more than the file holds is refused.
        if (length > b.size() - at - 12) return false;
        if (b.compare(at + 4, 4, "IDAT") == 0) data = data || length > 0;
        if (b.compare(at + 4, 4, "IEND") == 0) {
            // The end chunk must finish exactly at the end of the file, after some image data;
            // trailing bytes send the file to immediate decoding.
            if (!data || at + 12 + length != b.size()) return false;
            *width = static_cast<int>(w);
            *height = static_cast<int>(h);
            return true;
        }
        // Length, type and checksum take 12 bytes around the data, so the 13-byte header chunk at
        // 8 leads to the next one at 33.
        at += 12 + length;
    }
    return false;
}

}  // namespace

// On failure the texture keeps its previous picture.
bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    SDL_Surface* rgba = DecodeRgba(bytes.data(), bytes.size());
    if (!rgba) return false;
    Adopt(rgba);
    return true;
}

// Width and height are set at once while decoding waits. Anything PngSize refuses is decoded here,
// so false means that decoding failed and the old picture remains.
bool Texture2D::LoadImageDeferred(std::string bytes) {
    int w = 0, h = 0;
    if (!PngSize(bytes, &w, &h)) {
        SDL_Surface* rgba = DecodeRgba(bytes.data(), bytes.size());
        if (!rgba) return false;
        Adopt(rgba);
        return true;
    }
    // The old surface must go now: it would not match the new width_ and height_, which GetPixel
    // uses to index the pixels.
    if (surface_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    pending_ = std::move(bytes);
    width_ = w;
    height_ = h;
    ++generation_;
    return true;
}

void Texture2D::DecodePending() const {
    // Textures live on the heap and are shared by pointer; decoding completes what loading began.
    auto* self = const_cast<Texture2D*>(this);
    SDL_Surface* rgba = DecodeRgba(pending_.data(), pending_.size());
    // The size was already reported from the header, so a decoded picture of any other size counts
    // as a failure.
    if (rgba && rgba->w == width_ && rgba->h == height_) {
        self->Adopt(rgba);
        return;
    }
    if (rgba) SDL_FreeSurface(rgba);
    Debug::LogError("Texture2D: the picture '" + (Path().empty() ? Name() : Path()) + "' could not be decoded (" +
                    SDL_GetError() + "); it is drawn as a placeholder");
    // Dropping the bytes gives the picture up for good. With the size at 0, Sprite::OuterUV falls
    // back to the full square instead of dividing by zero.
    self->pending_.clear();
    self->pending_.shrink_to_fit();
    self->width_ = self->height_ = 0;
    ++self->generation_;
}

bool Texture2D::LoadFile(const std::string& file) {
    std::string read;
    if (!ReadWholeFile(file, &read)) return false;
    return LoadImage(std::vector<uint8_t>(read.begin(), read.end()));
}

Color Texture2D::GetPixel(int x, int y) const {
    if (!Surface() || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Texture rows run bottom-up; surface rows top-down.
    const uint8_t* row = static_cast<const uint8_t*>(surface_->pixels) + (height_ - 1 - y) * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return Color32(p[0], p[1], p[2], p[3]).ToColor();
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vec2 pivot, float pixelsPerUnit,
                                       Vec4 border) {
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Zero or negative values become 100, so the stored scale is always positive.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    s->border_ = border;
    return s;
}

Vec4 Sprite::OuterUV() const {
    if (!texture_ || texture_->Width() <= 0 || texture_->Height() <= 0) return {0, 0, 1, 1};
    float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
    // Pixels become shares of the texture as left, bottom, right, top: x 32 and width 32 on a
    // texture 128 wide give 0.25 and 0.5.
    return {rect_.x / w, rect_.y / h, rect_.xMax() / w, rect_.yMax() / h};
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> out;
    for (auto& [k, v] : sprites_) out.push_back(k);
    return out;
}

}  // namespace engine
