/*
 * Measures a label's text for layout and generates its quads for drawing, and keeps each result
 * until something it depends on changes. Changes that affect size go through SizingChanged, which
 * raises version_ and asks for a layout rebuild; Runs, the preferred sizes and Generated compare
 * that version with the one they last used. The font in use, the rect, the colour and the canvas
 * scale can change without raising it, so the results that need them compare them as well.
 */
#include "engine/ui/text.hpp"

#include <ostream>

#include "engine/object/game_object.hpp"
#include "engine/render/texture_2d.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

// Screen pixels per unit under the topmost canvas above the label. Types are
// compared exactly: the front end asks this of every label it draws.
float CanvasScale(const Transform& at) {
    const ComponentType* canvasType = &ComponentTypeOf<Canvas>();
    const Canvas* root = nullptr;
    for (const Transform* t = &at; t != nullptr; t = t->parent()) {
        const GameObject& object = t->gameObject();
        for (int i = 0; i < object.componentCount(); ++i) {
            const Component& component = object.GetComponentAt(i);
            // No early exit: a canvas found higher up replaces the one found before, so the
            // topmost is left at the end. Without one the scale is 1.
            if (&component.type() == canvasType) root = static_cast<const Canvas*>(&component);
        }
    }
    return root != nullptr ? root->scaleFactor() : 1.0f;
}

}  // namespace

TextContent& TextContent::operator=(std::string value) {
    // Writing the same string again costs only this comparison; the measurements and the layout
    // stay as they are.
    if (value_ != value) {
        value_ = std::move(value);
        owner_->SizingChanged();
    }
    return *this;
}

TextContent& TextContent::operator+=(std::string_view more) {
    if (!more.empty()) {
        value_ += more;
        owner_->SizingChanged();
    }
    return *this;
}

std::ostream& operator<<(std::ostream& out, const TextContent& text) {
    return out << text.str();
}

// The text is built with *this because TextContent reports its changes to its owner, which must be
// the copy. Measured and generated results are not copied.
Text::Text(const Text& other)
    : Graphic(other),
      text(*this, other.text.str()),
      fontSize(*this, other.fontSize),
      alignment(other.alignment),
      richText(*this, other.richText),
      verticalOverflow(other.verticalOverflow),
      font_(other.font_),
      fontStyle_(other.fontStyle_),
      lineSpacing_(other.lineSpacing_),
      horizontalOverflow_(other.horizontalOverflow_) {}

void Text::SetFont(Font* font) {
    if (font_.Get() == font) return;
    font_ = font;
    SizingChanged();
}

void Text::SetFontStyle(FontStyle style) {
    if (fontStyle_ == style) return;
    fontStyle_ = style;
    SizingChanged();
}

void Text::SetLineSpacing(float spacing) {
    if (lineSpacing_ == spacing) return;
    lineSpacing_ = spacing;
    SizingChanged();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (horizontalOverflow_ == mode) return;
    horizontalOverflow_ = mode;
    SizingChanged();
}

void Text::SizingChanged() {
    // Raised even while the label is disabled, so that later reads do not use old measurements.
    // Only the layout request is skipped then, and OnEnable makes it up.
    ++version_;
    if (!isActiveAndEnabled()) return;
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

void Text::OnEnable() {
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

// The text is unchanged, so the version stays and the measurements remain usable; only the layout
// has to hear of it.
void Text::OnDisable() {
    if (RectTransform* rect = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(*rect);
}

Font* Text::UsedFont() const {
    if (Font* chosen = font_.Get()) return chosen;
    // Looked up on each call and not stored, so a different default font shows up in CurrentFont
    // and outdates the cached results.
    return Font::Default();
}

// The serial is kept beside the address, so a font with another serial at the same address counts
// as a different one.
Text::FontKey Text::CurrentFont() const {
    const Font* used = UsedFont();
    return {used, used != nullptr ? used->Serial() : 0};
}

const std::vector<TextRun>& Text::Runs() const {
    // The parse uses neither the font nor the rect, so the version alone decides. The returned
    // reference is to runs_, which the next parse refills.
    if (runsVersion_ != version_) {
        TextStyle base;
        base.size = static_cast<float>(fontSize.value());
        base.bold = IsBold(fontStyle_);
        base.italic = IsItalic(fontStyle_);
        parser_.Parse(text.str(), richText, base, runs_);
        runsVersion_ = version_;
    }
    return runs_;
}

float Text::preferredWidth() const {
    const FontKey used = CurrentFont();
    if (widthVersion_ != version_ || !(widthFont_ == used)) {
        // Measured without wrapping, so the result does not depend on the rect's width and needs
        // no width in its check.
        preferredWidth_ =
            measurer_.Measure(text.str(), Runs(), UsedFont(), TextGenerator::kNoWrap, lineSpacing_)
                .x;
        widthVersion_ = version_;
        widthFont_ = used;
    }
    return preferredWidth_;
}

float Text::preferredHeight() const {
    const FontKey used = CurrentFont();
    const RectTransform* rect = rectTransform();
    // Only wrapped text depends on the rect's width. Otherwise the width is the constant kNoWrap,
    // and resizing the rect causes no new measurement.
    const float width = horizontalOverflow_ == HorizontalWrapMode::Wrap && rect != nullptr
                            ? rect->rect().width
                            : TextGenerator::kNoWrap;
    if (heightVersion_ != version_ || !(heightFont_ == used) || heightAtWidth_ != width) {
        preferredHeight_ = measurer_.Measure(text.str(), Runs(), UsedFont(), width, lineSpacing_).y;
        heightVersion_ = version_;
        heightFont_ = used;
        heightAtWidth_ = width;
    }
    return preferredHeight_;
}

const TextGenerator& Text::Generated() {
    const RectTransform* rect = rectTransform();
    Font* used = UsedFont();
    DrawKey key;
    key.version = version_;
    key.font = CurrentFont();
    key.alignment = alignment;
    key.verticalOverflow = verticalOverflow;
    key.color = color;
    key.area = rect != nullptr ? rect->rect() : Rect();
    key.scaleFactor = CanvasScale(transform());
    // The atlas belongs to the font, so another label can make it grow. Quads made for the old
    // size no longer fit, which is why the size is part of the key.
    key.atlasWidth = used != nullptr ? used->atlas().width : 0;
    key.atlasHeight = used != nullptr ? used->atlas().height : 0;
    if (key == drawn_) return generator_;

    TextGenerationSettings settings;
    settings.font = used;
    settings.area = key.area;
    settings.alignment = alignment;
    settings.horizontalOverflow = horizontalOverflow_;
    settings.verticalOverflow = verticalOverflow;
    settings.lineSpacing = lineSpacing_;
    settings.color = color;
    settings.scaleFactor = key.scaleFactor;
    generator_.Populate(text.str(), Runs(), settings);
    // Rasterising may have grown the atlas; the quads were made for its final size.
    if (used != nullptr) {
        // If the atlas went from 256 to 512 during Populate, a key still holding 256 would not
        // match on the next call and the same quads would be generated again.
        key.atlasWidth = used->atlas().width;
        key.atlasHeight = used->atlas().height;
    }
    drawn_ = key;
    return generator_;
}

void Text::PopulateQuads(std::vector<UiQuad>& out) {
    const std::span<const UiQuad> quads = Generated().quads();
    // Appends, so quads already in the list stay in front.
    out.insert(out.end(), quads.begin(), quads.end());
}

Texture2D* Text::mainTexture() const {
    Font* used = UsedFont();
    return used != nullptr ? &used->atlas() : nullptr;
}

}  // namespace engine
