// Pictures: SVG text rendered with librsvg into cairo image surfaces, saved as PNG.
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Art.h"

namespace art {

namespace {

// The SVG text with every {{key}} replaced by its value.
std::string Substitute(std::string text, const std::map<std::string, std::string>& values) {
    // Keys are taken in map order, each over the whole text, so a value that holds the token of a
    // later key is filled in as well. The search goes on behind the inserted value; otherwise a
    // value containing its own token would loop forever.
    for (const auto& [key, value] : values) {
        std::string token = "{{" + key + "}}";
        for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + value.size())) {
            text.replace(at, token.size(), value);
        }
    }
    return text;
}

// Draws the SVG text at its own size and writes the PNG. On false, *error holds the reason; the
// handle and the surface are released on each way out that has created them.
bool RenderOne(const std::string& svg, const std::string& source, const fs::path& png, std::string* error) {
    GError* gerror = nullptr;
    RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    if (!handle) {
        *error = gerror ? gerror->message : "not an SVG picture";
        if (gerror) g_error_free(gerror);
        return false;
    }
    gdouble w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w < 1 || h < 1) {
        *error = "the picture needs a width and a height in pixels";
        g_object_unref(handle);
        return false;
    }
    // Sizes round up so that a fraction of a pixel is not cut off: a width of 100.2 gives 101
    // pixels, and the viewport takes the same rounded size.
    int width = static_cast<int>(std::ceil(w)), height = static_cast<int>(std::ceil(h));
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    if (!ok) {
        *error = gerror ? gerror->message : "cannot be drawn";
        if (gerror) g_error_free(gerror);
    }
    cairo_destroy(cr);
    g_object_unref(handle);
    // The drawing context and the handle are finished with by now, but the surface holds the
    // pixels and has to live until the PNG is written.
    if (ok) {
        std::error_code ec;
        fs::create_directories(png.parent_path(), ec);
        cairo_status_t status = cairo_surface_write_to_png(surface, png.c_str());
        if (status != CAIRO_STATUS_SUCCESS) {
            *error = std::string("cannot write ") + png.string() + ": " + cairo_status_to_string(status);
            ok = false;
        }
    }
    cairo_surface_destroy(surface);
    (void)source;
    return ok;
}

// data-border="l b r t" (or one number for all four) on the root element.
bool ReadBorder(const std::string& svg, std::string* json) {
    // The first attribute whose value is numbers, spaces and points only.
    static const std::string attr = "data-border=\"";
    std::string value;
    // A match whose value has other characters, such as an unfilled {{key}}, is passed over and
    // the search goes on behind it.
    for (size_t at = svg.find(attr); at != std::string::npos && value.empty(); at = svg.find(attr, at + 1)) {
        const size_t from = at + attr.size(), close = svg.find('"', from);
        if (close == std::string::npos) break;
        const std::string text = svg.substr(from, close - from);
        if (!text.empty() && text.find_first_not_of("0123456789 .") == std::string::npos) value = text;
    }
    if (value.empty()) return false;
    std::vector<std::string> parts = SplitWords(value);
    // "12" becomes 12 on all four sides, while "8 4" has two parts and counts as no border.
    if (parts.size() == 1) parts = {parts[0], parts[0], parts[0], parts[0]};
    if (parts.size() != 4) return false;
    *json = "{\"border\": [" + parts[0] + ", " + parts[1] + ", " + parts[2] + ", " + parts[3] + "]}\n";
    return true;
}

// Draws one picture and brings the .sprite.json beside it into line. The count rises only after
// the PNG is written, and a failed picture leaves its old sidecar untouched.
bool Emit(const std::string& svg, const std::string& source, const fs::path& outStem, int* count) {
    std::string error;
    fs::path png = outStem;
    png += ".png";
    if (!RenderOne(svg, source, png, &error)) {
        std::fprintf(stderr, "lexora-art: %s: %s\n", source.c_str(), error.c_str());
        return false;
    }
    fs::path sidecar = outStem;
    sidecar += ".sprite.json";
    std::string border;
    std::error_code ec;
    if (ReadBorder(svg, &border)) {
        WriteText(sidecar, border);
    } else {
        // A drawing that has lost its data-border may still have a sidecar from an earlier run;
        // left there, it would keep describing a border for the new picture. The result is ignored
        // because usually there is nothing to remove.
        fs::remove(sidecar, ec);
    }
    ++*count;
    return true;
}

}  // namespace

int RenderPictures(const fs::path& artDir, const fs::path& assetsDir) {
    struct Job {
        std::string svg, source;
        fs::path outStem;
    };
    std::vector<Job> jobs;
    int failures = 0;
    std::vector<fs::path> sources;
    std::error_code ec;
    for (auto& e : fs::recursive_directory_iterator(artDir, ec)) {
        if (e.is_regular_file() && e.path().extension() == ".svg") sources.push_back(e.path());
    }
    // Directory iteration has no fixed order; sorting gives the same job list for the same tree.
    std::sort(sources.begin(), sources.end());
    for (const fs::path& src : sources) {
        std::string svg;
        if (!ReadText(src, &svg)) {
            std::fprintf(stderr, "lexora-art: cannot read %s\n", src.c_str());
            ++failures;
            continue;
        }
        fs::path rel = fs::relative(src, artDir).replace_extension();
        // Drawings under "Atlas/<Name>/" are the sprites of the folder atlas "Atlas/<Name>"; the others are
        // pictures under "Art/".
        const bool atlas = !rel.empty() && *rel.begin() == "Atlas";
        // So "Atlas/Icons/star.svg" goes to Bundles/Atlas/Icons/star.png, and "buttons/ok.svg" to
        // Bundles/Art/buttons/ok.png. The extension is added later, in Emit.
        fs::path outDir = atlas ? assetsDir / "Bundles" / rel.parent_path() : assetsDir / "Bundles" / "Art" / rel.parent_path();
        // A drawing with a variants list is a pattern: one picture per line "<Name> key=value ...",
        // each {{key}} of the drawing replaced by its value.
        fs::path variants = src;
        variants.replace_extension(".variants");
        std::string list;
        if (ReadText(variants, &list)) {
            for (const auto& words : ListLines(list)) {
                // Parsing starts at word 1 because word 0 is the name of the picture, which also
                // goes into the source text so that an error message tells which variant failed.
                jobs.push_back({Substitute(svg, ParseKeys(words, 1)), src.string() + " (" + words[0] + ")", outDir / words[0]});
            }
            // A pattern is not drawn under its own name; a readable list without entries yields no
            // picture at all.
            continue;
        }
        jobs.push_back({std::move(svg), src.string(), outDir / rel.filename()});
    }
    // The pictures are independent: they are drawn on several threads, each job taken once.
    std::atomic<size_t> next{0};
    std::atomic<int> count{0}, failed{0};
    auto work = [&] {
        // The atomic increment hands out each index once, so no two threads draw the same job. The
        // job list is complete before the threads start and is only read from here on, so it needs
        // no lock.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            int drawn = 0;
            if (Emit(jobs[i].svg, jobs[i].source, jobs[i].outStem, &drawn)) {
                count += drawn;
            } else {
                ++failed;
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into one
    // thread.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    // Counting starts at 1 because the calling thread runs work() too: with four threads, three
    // are started here.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // The threads use this function's locals by reference, so they must be joined before it
    // returns and before the totals are read.
    for (std::thread& t : pool) t.join();
    std::printf("lexora-art: %d pictures\n", count.load());
    return failures + failed.load();
}

}  // namespace art
