#pragma once
// A text label: what to show (rich-text markup read as styling unless
// richText is off) and how, laid out and turned into glyph quads in its
// font's atlas. Texts that name no font use Font::Default().
//
// Everything that changes the text's size (the text, the font, its size and
// style, rich text, line spacing, wrapping) marks the layout the label belongs
// to for a rebuild, so layout groups and content size fitters follow it. The
// lines and quads are worked out again only when something they depend on
// changed (the above, alignment, colour, the rect, the canvas scale, the
// atlas), so an unchanged label costs nothing and allocates nothing.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/object/ref.hpp"
#include "engine/text/font.hpp"
#include "engine/text/rich_text.hpp"
#include "engine/text/text_generator.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/text_anchor.hpp"

namespace engine {

class Text;

// The label's text: reads and compares as a string; assigning a different
// text tells the label.
class TextContent {
public:
    explicit TextContent(Text& owner) : owner_(&owner) {}
    TextContent(Text& owner, std::string value) : owner_(&owner), value_(std::move(value)) {}
    TextContent(const TextContent&) = delete;
    TextContent& operator=(const TextContent& other) { return *this = other.value_; }
    TextContent& operator=(std::string value);
    TextContent& operator=(std::string_view value) { return *this = std::string(value); }
    TextContent& operator=(const char* value) { return *this = std::string(value); }
    TextContent& operator+=(std::string_view more);

    const std::string& str() const { return value_; }
    operator const std::string&() const { return value_; }
    operator std::string_view() const { return value_; }
    const char* c_str() const { return value_.c_str(); }
    std::size_t size() const { return value_.size(); }
    std::size_t length() const { return value_.size(); }
    bool empty() const { return value_.empty(); }

    friend bool operator==(const TextContent& a, const TextContent& b) {
        return a.value_ == b.value_;
    }
    friend bool operator==(const TextContent& a, std::string_view b) { return a.value_ == b; }
    friend std::ostream& operator<<(std::ostream& out, const TextContent& text);

private:
    Text* owner_;
    std::string value_;
};

// A setting of the label that changes its size; assigning a different value tells the label.
template <class T>
class TextSetting {
public:
    TextSetting(Text& owner, T value) : owner_(&owner), value_(std::move(value)) {}
    TextSetting(const TextSetting&) = delete;
    TextSetting& operator=(const TextSetting& other) { return *this = other.value_; }
    TextSetting& operator=(T value);

    operator const T&() const { return value_; }
    const T& value() const { return value_; }

private:
    Text* owner_;
    T value_;
};

class Text : public Graphic {
public:
    Text() = default;
    // The copy has the original's settings; what was laid out for the original stays with it.
    Text(const Text& other);
    ~Text() override = default;

    TextContent text{*this};
    TextSetting<int> fontSize{*this, 14};
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Whether markup tags in the text are read as styling rather than shown.
    TextSetting<bool> richText{*this, true};
    // Lines that do not fit the rect's height are left out unless this is Overflow.
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // As set; null stands for Font::Default().
    Font* font() const { return font_.Get(); }
    void SetFont(Font* font);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    // Wrap breaks lines at the rect's width; Overflow only at newlines.
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);

    // What the label asks of a layout: its widest line, never wrapped, and
    // the height of its lines wrapped (when it wraps) at its rect's width.
    // Zero without a font.
    float preferredWidth() const;
    float preferredHeight() const;

    // The label laid out in its rect as it is drawn.
    const TextGenerator& Generated();
    void PopulateQuads(std::vector<UiQuad>& out) override;
    // The font's atlas; null without a font.
    Texture2D* mainTexture() const override;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class TextContent;
    template <class T>
    friend class TextSetting;

    // Something that sizes the text changed.
    void SizingChanged();
    Font* UsedFont() const;
    // The runs of the current text, parsed again only when it or its base style changed.
    const std::vector<TextRun>& Runs() const;

    Ref<Font> font_;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.0f;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;

    // Moves on with every change that sizes the text; the caches below are
    // valid for the version (and font) they were made for.
    uint64_t version_ = 1;
    struct FontKey {
        const Font* font = nullptr;
        uint32_t serial = 0;
        bool operator==(const FontKey&) const = default;
    };
    FontKey CurrentFont() const;

    mutable RichText parser_;
    mutable std::vector<TextRun> runs_;
    mutable uint64_t runsVersion_ = 0;

    mutable TextGenerator measurer_;
    mutable uint64_t widthVersion_ = 0;
    mutable FontKey widthFont_;
    mutable float preferredWidth_ = 0.0f;
    mutable uint64_t heightVersion_ = 0;
    mutable FontKey heightFont_;
    mutable float heightAtWidth_ = 0.0f;
    mutable float preferredHeight_ = 0.0f;

    struct DrawKey {
        uint64_t version = 0;
        FontKey font;
        TextAnchor alignment = TextAnchor::UpperLeft;
        VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
        Color color;
        Rect area;
        float scaleFactor = 0.0f;
        int atlasWidth = 0;
        int atlasHeight = 0;
        bool operator==(const DrawKey&) const = default;
    };
    TextGenerator generator_;
    DrawKey drawn_;
};

template <class T>
TextSetting<T>& TextSetting<T>::operator=(T value) {
    if (!(value_ == value)) {
        value_ = std::move(value);
        owner_->SizingChanged();
    }
    return *this;
}

}  // namespace engine
