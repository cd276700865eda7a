// Texts: a string drawn with a font in the node's rectangle, with wrapping, alignment and a rich-text
// subset: <color=#RRGGBB[AA]> or <color=name>, <size=N>, <b>, <i> and their closing tags.
//
// Mesh contract (mesh effects and link handling rely on it): the mesh has one quad of 4 vertices per
// character of the string, in string order (top-left, top-right, bottom-right, bottom-left), counting
// every UTF-16 unit as a character as C# strings do: spaces, line breaks and the characters of rich-text
// tags get degenerate quads (all 4 vertices at the pen position). Characters on lines cut off by
// vertical truncation get no quads, so the mesh then ends early.
//
// Layout: lines start at the top of the rectangle; a line is as high as the font's line height at the
// largest size on it, times lineSpacing. With horizontalOverflow Wrap, lines break at spaces before the
// width is exceeded (a word longer than a line breaks between characters); "\n" always breaks. With
// verticalOverflow Truncate only the lines that fit entirely are shown.
//
// Best fit: with resizeTextForBestFit the text is shown at the largest size from resizeTextMaxSize
// down to resizeTextMinSize at which it fits its rectangle (wrapped when wrapping is on); fontSize is
// then what layouts ask for as the preferred size. A text that does not fit even at the smallest size
// is shown at it (and cut as the overflow modes say).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"

namespace engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic, public ILayoutElement {
public:
    const std::string& text() const { return m_Text; }
    virtual void SetText(std::string value);
    const std::string& fontName() const { return fontName_; }
    void SetFont(std::string name);
    const std::shared_ptr<Font>& font() const;
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v);
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool v);
    bool resizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool v);
    int resizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int v);
    int resizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(int v);
    // The size the text was last drawn at (fontSize, or the best fit's choice).
    int shownFontSize() const { return shownSize_; }

    // Width of the text on one line per "\n" (no wrapping), and height wrapped at the rectangle's width.
    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
    // Number of lines shown after the last mesh build.
    int lineCount() const { return lineCount_; }
    // The string without rich-text tags.
    std::string VisibleText() const;

    std::shared_ptr<Texture2D> MainTexture() const override;

protected:
    void OnPopulateMesh(VertexHelper& vh) override;
    bool MeshOutdated() const override;
    // Builds the standard text mesh of a string (what OnPopulateMesh does with m_Text).
    void PopulateTextMesh(const std::string& value, VertexHelper& vh);

    std::string m_Text;

private:
    struct LayoutResult {
        float width = 0;   // widest line
        float height = 0;  // all lines
        int lines = 0;
    };
    LayoutResult Layout(const std::string& value, float width, float height, bool wrap, bool truncate, VertexHelper* vh,
                        int size) const;
    int BestFitSize(const std::string& value, float width, float height, bool wrap) const;

    std::string fontName_ = Font::DefaultName();
    mutable std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool supportRichText_ = true;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
    int shownSize_ = 14;
    int lineCount_ = 0;
    uint64_t fontVersion_ = 0;
};

}  // namespace engine
