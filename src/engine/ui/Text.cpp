/*
 * Turns a string into styled characters, breaks them into lines and writes one quad per character.
 * The string is first decoded to UTF-16 units, then rich-text tags are matched and their effect
 * stored on each character, so later steps work on a flat array whose indexes match the mesh. One
 * layout routine serves drawing, preferred sizes and the best-fit search; without a vertex helper
 * it only measures. Setters just mark vertices or layout dirty, and the mesh build records the
 * font version it used so that a later font change can be noticed.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// One UTF-16 unit of the string with its style already resolved. Units that belong to a matched
// tag keep the default style, which has no effect on line height because only visible characters
// are measured.
struct Char {
    uint32_t cp = 0;
    bool visible = true;  // false for tag characters and line breaks
    bool lineBreak = false;
    Color32 color;
    int size = 14;
    bool bold = false;
    bool italic = false;
};

std::vector<uint32_t> DecodeUtf16Units(const std::string& s) {
    // One entry per UTF-16 unit: characters outside the basic plane take two (the second is a
    // continuation marker, drawn as nothing).
    std::vector<uint32_t> out;
    // The byte count is an upper bound: a sequence of one to three bytes gives one entry and one
    // of four bytes gives two.
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        uint32_t cp;
        size_t len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c >> 5) == 6) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c >> 4) == 14) {
            cp = c & 0x0F;
            len = 3;
        } else if ((c >> 3) == 30) {
            cp = c & 0x07;
            len = 4;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (i + len > s.size()) {
            out.push_back(0xFFFD);
            break;
        }
        bool ok = true;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc >> 6) != 2) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is skipped, so decoding resumes at the next byte. For example C3 41
        // gives U+FFFD and then 'A'.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        if (cp > 0xFFFF) out.push_back(0xFFFFFFFF);
        i += len;
    }
    return out;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    // The marker's code point was already written in full by the entry before it, so the pair
    // comes out as one character.
    if (cp == 0xFFFFFFFF) return;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool ParseColorValue(std::string v, Color32* out) {
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return ParseHtmlColor(v, out);
}

// The tags open at the current point. Colours and sizes are stacks, so a closing tag returns to
// the enclosing value: in "<size=20>a<size=30>b</size>c" the c is 20 again. Bold and italic need
// only a depth. Each kind is tracked separately, so tags of different kinds may overlap without
// nesting properly.
struct Style {
    std::vector<Color32> colors;
    std::vector<int> sizes;
    int bold = 0, italic = 0;
};

// Whether the units from `at` form a tag; on success applies it to the style and returns its length.
size_t MatchTag(const std::vector<uint32_t>& u, size_t at, Style& st) {
    size_t end = at + 1;
    std::string body;
    // The limit allows at most 39 characters between the brackets, so a stray '<' in a long text
    // does not scan to its end.
    while (end < u.size() && u[end] != '>' && end - at < 40) {
        if (u[end] > 0x7F || u[end] == '<') return 0;
        body += static_cast<char>(u[end]);
        ++end;
    }
    if (end >= u.size() || u[end] != '>') return 0;
    size_t len = end - at + 1;
    if (body == "b") {
        ++st.bold;
    } else if (body == "/b") {
        // A closing tag with nothing open is no tag: returning 0 leaves the style untouched and
        // the characters are shown as typed. The same holds for unknown names and bad values.
        if (st.bold == 0) return 0;
        --st.bold;
    } else if (body == "i") {
        ++st.italic;
    } else if (body == "/i") {
        if (st.italic == 0) return 0;
        --st.italic;
    } else if (body == "/color") {
        if (st.colors.empty()) return 0;
        st.colors.pop_back();
    } else if (body == "/size") {
        if (st.sizes.empty()) return 0;
        st.sizes.pop_back();
    } else if (body.rfind("color=", 0) == 0) {
        Color32 c;
        if (!ParseColorValue(body.substr(6), &c)) return 0;
        st.colors.push_back(c);
    } else if (body.rfind("size=", 0) == 0) {
        std::string v = body.substr(5);
        // At most four digits, so std::stoi cannot throw or overflow; signs, spaces and units are
        // refused too.
        if (v.empty() || v.size() > 4 || !std::all_of(v.begin(), v.end(), [](char ch) { return std::isdigit(static_cast<unsigned char>(ch)); })) {
            return 0;
        }
        int size = std::stoi(v);
        if (size <= 0) return 0;
        st.sizes.push_back(size);
    } else {
        return 0;
    }
    return len;
}

std::vector<Char> ParseChars(const std::string& s, bool rich, Color32 color, int size, FontStyle style) {
    std::vector<uint32_t> units = DecodeUtf16Units(s);
    std::vector<Char> out(units.size());
    Style st;
    bool baseBold = style == FontStyle::Bold || style == FontStyle::BoldAndItalic;
    bool baseItalic = style == FontStyle::Italic || style == FontStyle::BoldAndItalic;
    for (size_t i = 0; i < units.size();) {
        if (rich && units[i] == '<') {
            size_t len = MatchTag(units, i, st);
            if (len > 0) {
                // Tag units stay in the array, hidden, so that indexes still match the string.
                for (size_t k = 0; k < len; ++k) {
                    out[i + k].cp = units[i + k];
                    out[i + k].visible = false;
                }
                i += len;
                continue;
            }
        }
        Char& c = out[i];
        c.cp = units[i];
        c.lineBreak = units[i] == '\n';
        // A carriage return is hidden but does not break, so "\r\n" gives one line break and still
        // two entries.
        c.visible = !c.lineBreak && units[i] != 0xFFFFFFFF && units[i] != '\r';
        c.color = st.colors.empty() ? color : st.colors.back();
        c.size = st.sizes.empty() ? size : st.sizes.back();
        c.bold = baseBold || st.bold > 0;
        c.italic = baseItalic || st.italic > 0;
        ++i;
    }
    return out;
}

}  // namespace

void Text::SetText(std::string value) {
    if (value == m_Text) return;
    m_Text = std::move(value);
    SetVerticesDirty();
    SetLayoutDirty();
}

void Text::SetFont(std::string name) {
    fontName_ = std::move(name);
    // Dropping the cached font makes font() look up the new name on its next call. Everything is
    // marked dirty because the texture comes from the font's atlas as well.
    font_.reset();
    SetAllDirty();
}

// Looks the font up on first use and keeps it; font_ is mutable so that const measuring methods
// can do this.
const std::shared_ptr<Font>& Text::font() const {
    if (!font_) font_ = Font::Get(fontName_);
    return font_;
}

void Text::SetFontSize(int size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    SetVerticesDirty();
    SetLayoutDirty();
}
void Text::SetFontStyle(FontStyle s) {
    fontStyle_ = s;
    SetVerticesDirty();
    SetLayoutDirty();
}
void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    // Alignment moves lines but changes no preferred size, so the layout stays valid.
    SetVerticesDirty();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    horizontalOverflow_ = m;
    SetVerticesDirty();
    SetLayoutDirty();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
    verticalOverflow_ = m;
    // Preferred height is measured without truncation, so only the mesh depends on this mode.
    SetVerticesDirty();
}
void Text::SetLineSpacing(float v) {
    lineSpacing_ = v;
    SetVerticesDirty();
    SetLayoutDirty();
}
void Text::SetSupportRichText(bool v) {
    supportRichText_ = v;
    SetVerticesDirty();
    SetLayoutDirty();
}

std::shared_ptr<Texture2D> Text::MainTexture() const { return font()->Atlas(); }

// Before the font is first looked up there is nothing to compare. Afterwards a version other than
// the one stored by the last mesh build means the mesh's glyph data may be stale.
bool Text::MeshOutdated() const { return font_ && font_->Version() != fontVersion_; }

std::string Text::VisibleText() const {
    std::string out;
    for (const Char& c : ParseChars(m_Text, supportRichText_, {}, fontSize_, fontStyle_)) {
        // Line breaks are hidden characters but belong to the text, so they are kept; tags and
        // carriage returns are dropped.
        if (c.visible || c.lineBreak) AppendUtf8(out, c.cp);
    }
    return out;
}

// Works in four passes: fetch glyphs, break into lines, total the heights of the lines kept, and,
// when vh is given, write the quads. The size is a parameter so that best fit can try sizes
// without changing the object; text inside a size tag keeps the tag's size whatever is passed.
Text::LayoutResult Text::Layout(const std::string& value, float width, float height, bool wrap, bool truncate,
                                VertexHelper* vh, int size) const {
    Font& f = *font();
    std::vector<Char> chars = ParseChars(value, supportRichText_, Color32::From(color_), size, fontStyle_);
    std::vector<GlyphInfo> glyphs(chars.size());
    for (size_t i = 0; i < chars.size(); ++i) {
        if (chars[i].visible) glyphs[i] = f.Glyph(chars[i].cp, chars[i].size, chars[i].bold);
    }
    struct Line {
        size_t start, end;
        float width;
        int maxSize;
        bool bold;
    };
    std::vector<Line> lines;
    size_t lineStart = 0;
    float x = 0;
    long lastSpace = -1;
    float widthBeforeSpace = 0;
    bool anyVisible = false;
    // Ends the current line before index end, but leaves lineStart for the caller to move. The
    // largest visible character sets the line's height, and the first one of that size decides
    // whether bold metrics are used. A line with nothing visible takes the base size, so blank
    // lines keep their height.
    auto close = [&](size_t end, float w) {
        Line l{lineStart, end, w, 0, false};
        for (size_t k = lineStart; k < end; ++k) {
            if (chars[k].visible && chars[k].size > l.maxSize) {
                l.maxSize = chars[k].size;
                l.bold = chars[k].bold;
            }
        }
        if (l.maxSize == 0) l.maxSize = size;
        lines.push_back(l);
    };
    for (size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        if (c.lineBreak) {
            // The break belongs to the line it ends, so its quad is written there.
            close(i + 1, x);
            lineStart = i + 1;
            x = 0;
            lastSpace = -1;
            anyVisible = false;
            continue;
        }
        if (!c.visible) continue;
        float adv = glyphs[i].advance;
        // Spaces may run past the edge instead of wrapping, and the first visible character never
        // wraps, so a glyph wider than the rectangle cannot produce an empty line before it.
        if (wrap && c.cp != ' ' && anyVisible && x + adv > width + 0.01f) {
            // With width 50 and glyphs of 10, "aaa bbb" overflows at the second b (50 + 10). The
            // line closes after the space at index 3, the new one starts at 4, and x is recounted
            // as 10 for the b already passed before the current one is added.
            if (lastSpace >= static_cast<long>(lineStart)) {
                close(static_cast<size_t>(lastSpace) + 1, widthBeforeSpace);
                lineStart = static_cast<size_t>(lastSpace) + 1;
                x = 0;
                for (size_t k = lineStart; k < i; ++k) {
                    if (chars[k].visible) x += glyphs[k].advance;
                }
            } else {
                close(i, x);
                lineStart = i;
                x = 0;
            }
            lastSpace = -1;
        }
        if (c.cp == ' ') {
            lastSpace = static_cast<long>(i);
            widthBeforeSpace = x;
        }
        x += adv;
        anyVisible = true;
    }
    // Runs even when nothing is left over, so an empty string has one line and a final "\n" opens
    // another.
    close(chars.size(), x);
    // Trailing spaces do not count for alignment.
    for (Line& l : lines) {
        float w = 0, lastNonSpace = 0;
        for (size_t k = l.start; k < l.end; ++k) {
            if (!chars[k].visible) continue;
            w += glyphs[k].advance;
            if (chars[k].cp != ' ') lastNonSpace = w;
        }
        l.width = lastNonSpace;
    }
    LayoutResult result;
    std::vector<float> heights;
    size_t kept = 0;
    float total = 0;
    for (const Line& l : lines) {
        float h = f.LineHeight(l.maxSize, l.bold) * lineSpacing_;
        // Stops at the first line that does not fit, even if a smaller one follows. The half-unit
        // tolerance absorbs rounding: two lines of 20.2 still fit a height of 40.
        if (truncate && total + h > height + 0.5f) break;
        heights.push_back(h);
        total += h;
        result.width = std::max(result.width, l.width);
        ++kept;
    }
    result.height = total;
    result.lines = static_cast<int>(kept);
    if (!vh) return result;

    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->GetRect() : Rect(0, 0, width, height);
    int a = static_cast<int>(alignment_);
    // The anchor values run row by row, three to a row: LowerCenter is 7, so column 1 and row 2.
    int col = a % 3, row = a / 3;
    float top = r.yMax();
    // y grows upwards. In a rectangle from 0 to 100 with 40 of text, the top is 70 for middle and
    // 40 for lower anchors. Text taller than the rectangle sticks out equally at both ends when
    // centred.
    if (row == 1) top = r.yMax() - (r.height - total) / 2;
    if (row == 2) top = r.yMin() + total;
    float lineTop = top;
    for (size_t li = 0; li < kept; ++li) {
        const Line& l = lines[li];
        float baseline = lineTop - f.Ascent(l.maxSize, l.bold);
        float x0 = r.xMin();
        if (col == 1) x0 = r.xMin() + (r.width - l.width) / 2;
        if (col == 2) x0 = r.xMax() - l.width;
        float pen = x0;
        for (size_t k = l.start; k < l.end; ++k) {
            const Char& c = chars[k];
            const GlyphInfo& g = glyphs[k];
            UIVertex v[4];
            for (auto& vv : v) vv.color = c.color;
            if (c.visible && g.hasPixels) {
                // Italics are a shear around the baseline: with 0.2, a top edge 10 above it moves
                // 2 right and a bottom edge 5 below it moves 1 left. The advance is unchanged, so
                // line widths are the same as upright.
                float slant = c.italic ? 0.2f : 0.0f;
                float yTop = baseline + g.maxY, yBottom = baseline + g.minY;
                v[0].position = {pen + g.minX + slant * g.maxY, yTop, 0};
                v[1].position = {pen + g.maxX + slant * g.maxY, yTop, 0};
                v[2].position = {pen + g.maxX + slant * g.minY, yBottom, 0};
                v[3].position = {pen + g.minX + slant * g.minY, yBottom, 0};
                v[0].uv0 = {g.uvMin.x, g.uvMax.y};
                v[1].uv0 = {g.uvMax.x, g.uvMax.y};
                v[2].uv0 = {g.uvMax.x, g.uvMin.y};
                v[3].uv0 = {g.uvMin.x, g.uvMin.y};
            } else {
                for (auto& vv : v) vv.position = {pen, baseline, 0};
            }
            vh->AddUIVertexQuad(v);
            // A space has no pixels to draw but is visible, so it still moves the pen; tag
            // characters and line breaks do not.
            if (c.visible) pen += g.advance;
        }
        lineTop -= heights[li];
    }
    return result;
}

void Text::PopulateTextMesh(const std::string& value, VertexHelper& vh) {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->GetRect() : Rect();
    bool wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    bool truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
    // Asking for glyphs can change the font's version, which may leave quads written earlier in
    // the same pass with outdated coordinates. One more pass then rebuilds them all; the helper is
    // cleared first so that quads do not pile up.
    for (int attempt = 0; attempt < 2; ++attempt) {
        uint64_t before = font()->Version();
        vh.Clear();
        shownSize_ = bestFit_ ? BestFitSize(value, r.width, r.height, wrap) : fontSize_;
        LayoutResult res = Layout(value, r.width, r.height, wrap, truncate, &vh, shownSize_);
        lineCount_ = res.lines;
        fontVersion_ = font()->Version();
        if (fontVersion_ == before) break;
    }
}

void Text::OnPopulateMesh(VertexHelper& vh) { PopulateTextMesh(m_Text, vh); }

int Text::BestFitSize(const std::string& value, float width, float height, bool wrap) const {
    // Keeps 1 <= lo <= hi whatever was set: a minimum of 50 with a maximum of 40 searches only 40.
    int lo = std::max(1, std::min(bestFitMin_, bestFitMax_)), hi = std::max(lo, bestFitMax_);
    auto fits = [&](int size) {
        // Measured with unlimited height and no truncation, since a truncated layout would always
        // seem to fit.
        LayoutResult res = Layout(value, width, 1e9f, wrap, false, nullptr, size);
        return res.width <= width + 0.5f && res.height <= height + 0.5f;
    };
    if (fits(hi)) return hi;
    // The largest size that fits: sizes that fit form a prefix, so halve the range.
    while (lo < hi) {
        // Rounds up so that the range shrinks each time: with lo 24 and hi 25, rounding down would
        // test 24 forever when it fits. From 10 to 40 the first size tried is 25.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid)) {
            lo = mid;
        } else {
            hi = mid - 1;
        }
    }
    return lo;
}

void Text::SetResizeTextForBestFit(bool v) {
    bestFit_ = v;
    // Only the mesh changes, as preferred sizes are measured at fontSize_ and ignore best fit.
    SetVerticesDirty();
}
void Text::SetResizeTextMinSize(int v) {
    bestFitMin_ = std::max(1, v);
    SetVerticesDirty();
}
void Text::SetResizeTextMaxSize(int v) {
    bestFitMax_ = std::max(1, v);
    SetVerticesDirty();
}

float Text::preferredWidth() const { return Layout(m_Text, 1e9f, 1e9f, false, false, nullptr, fontSize_).width; }

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    // Depends on the rectangle's current width, so the width must be settled before this is asked.
    // Without a RectTransform the width is practically unlimited and only "\n" breaks lines.
    float w = rt ? rt->GetRect().width : 1e9f;
    return Layout(m_Text, w, 1e9f, horizontalOverflow_ == HorizontalWrapMode::Wrap, false, nullptr, fontSize_).height;
}

}  // namespace engine
