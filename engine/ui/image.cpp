/*
 * Builds an image's quads according to its type: a single box, up to nine boxes around a sprite's
 * border, or the part of a box that a fill amount reveals. Apart from bordered slices, shapes are
 * given in fractions of the drawn rect, and Mapping turns each fraction into a point and its
 * texture coordinate together, so a partial fill crops the sprite rather than squeezing it. Slices
 * set points and texture coordinates separately, because their borders keep their size while the
 * middle stretches.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.hpp"

namespace engine {

namespace {

// A canvas draws a sprite of this many pixels per unit at one unit per pixel.
constexpr float kReferencePixelsPerUnit = 100.0f;

// Fractions (s right, t up) of a drawn rect, mapped to a point and to the
// texture coordinates of the same place in the sprite.
struct Mapping {
    Rect area;
    Rect uv;

    UiQuad::Corner At(Vector2 fraction, Color color) const {
        return {{area.x + area.width * fraction.x, area.y + area.height * fraction.y},
                {uv.x + uv.width * fraction.x, uv.y + uv.height * fraction.y},
                color};
    }
    // The corners are joined in the order given, so callers must go around the outline; repeating
    // a corner makes a triangle.
    void AddQuad(std::vector<UiQuad>& out, Vector2 a, Vector2 b, Vector2 c, Vector2 d,
                 Color color) const {
        out.push_back({{At(a, color), At(b, color), At(c, color), At(d, color)}});
    }
    void AddBox(std::vector<UiQuad>& out, float s0, float t0, float s1, float t1,
                Color color) const {
        AddQuad(out, {s0, t0}, {s0, t1}, {s1, t1}, {s1, t0}, color);
    }
};

Rect SpriteUv(const Sprite* sprite) {
    return sprite != nullptr ? sprite->UvRect() : Rect(0.0f, 0.0f, 1.0f, 1.0f);
}

// Shrinks one side to keep the sprite's proportions and divides the freed space by the pivot. A
// 2:1 sprite in a 100 by 100 rect is drawn 100 by 50, starting 25 up when pivot.y is 0.5. A
// missing sprite or an empty side returns the rect unchanged, which also keeps zero out of the
// divisions.
Rect DrawnRect(const Rect& r, bool preserveAspect, const Sprite* sprite, Vector2 pivot) {
    if (!preserveAspect || sprite == nullptr || sprite->rect.width <= 0.0f ||
        sprite->rect.height <= 0.0f || r.width <= 0.0f || r.height <= 0.0f)
        return r;
    const float spriteRatio = sprite->rect.width / sprite->rect.height;
    if (spriteRatio > r.width / r.height) {
        const float height = r.width / spriteRatio;
        return {r.x, r.y + (r.height - height) * pivot.y, r.width, height};
    }
    const float width = r.height * spriteRatio;
    return {r.x + (r.width - width) * pivot.x, r.y, width, r.height};
}

void AddSliced(std::vector<UiQuad>& out, const Rect& r, const Sprite& sprite, Color color) {
    // Borders are in sprite pixels, so a sprite of 50 pixels per unit has a 10 pixel border drawn
    // 20 wide.
    const float scale =
        sprite.pixelsPerUnit > 0.0f ? kReferencePixelsPerUnit / sprite.pixelsPerUnit : 1.0f;
    float left = sprite.border.x * scale;
    float bottom = sprite.border.y * scale;
    float right = sprite.border.z * scale;
    float top = sprite.border.w * scale;
    // Opposite borders that do not fit shrink in proportion until they meet: 30 and 10 in a width
    // of 20 become 15 and 5. Otherwise the inner grid lines would cross.
    if (const float across = left + right; across > r.width && across > 0.0f) {
        left *= std::max(0.0f, r.width) / across;
        right *= std::max(0.0f, r.width) / across;
    }
    if (const float up = bottom + top; up > r.height && up > 0.0f) {
        bottom *= std::max(0.0f, r.height) / up;
        top *= std::max(0.0f, r.height) / up;
    }
    // Positions and texture coordinates share indices: entries 0 to 3 are the outer edge, the two
    // border lines and the far outer edge.
    const float xs[4] = {r.XMin(), r.XMin() + left, r.XMax() - right, r.XMax()};
    const float ys[4] = {r.YMin(), r.YMin() + bottom, r.YMax() - top, r.YMax()};
    const Rect outer = sprite.UvRect();
    const Rect inner = sprite.InnerUvRect();
    const float us[4] = {outer.XMin(), inner.XMin(), inner.XMax(), outer.XMax()};
    const float vs[4] = {outer.YMin(), inner.YMin(), inner.YMax(), outer.YMax()};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Leaves out cells without area, such as the column of a zero border or the middle
            // once the borders meet.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            const auto corner = [&](int c, int w) -> UiQuad::Corner {
                return {{xs[c], ys[w]}, {us[c], vs[w]}, color};
            };
            out.push_back({{corner(column, row), corner(column, row + 1),
                            corner(column + 1, row + 1), corner(column + 1, row)}});
        }
    }
}

// Directions out of a point, in clockwise order.
constexpr Vector2 kClockwise[4] = {{0.0f, -1.0f}, {-1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}};

// Adding 4 handles negative indices, since % keeps the sign: -1 becomes 3, the direction right.
Vector2 Turn(int index) {
    return kClockwise[((index % 4) + 4) % 4];
}

// A radial fill as quarters swept in order around a pivot: quarter k lies
// between edges[k] and edges[k + 1], in fractions of the rect.
struct Sweep {
    Vector2 pivot;
    int quarters = 0;
    // Four quarters need five edges. An edge's length is how far its quarter reaches from the
    // pivot.
    Vector2 edges[5];
};

// The first edge is where filling starts, and each further edge is one turn on in the chosen
// direction. Origins outside 0 to 3 wrap around.
Sweep RadialSweep(Image::FillMethod method, int origin, bool clockwise) {
    const int step = clockwise ? 1 : -1;
    Sweep sweep;
    origin = ((origin % 4) + 4) % 4;
    switch (method) {
        case Image::FillMethod::Radial90: {
            static constexpr Vector2 kCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            sweep.pivot = kCorners[origin];
            sweep.quarters = 1;
            // From the lower left corner, origin 0, a clockwise sweep starts at 2, up, and ends at
            // 3, right; the other way it starts right and ends up. Both edges have full length
            // because the one quarter covers the whole rect.
            const int first = clockwise ? origin + 2 : origin + 3;
            sweep.edges[0] = Turn(first);
            sweep.edges[1] = Turn(first + step);
            break;
        }
        case Image::FillMethod::Radial180: {
            // Origins bottom, left, top, right are the clockwise directions in order.
            const Vector2 outward = Turn(origin);
            // The pivot is the middle of the origin's side. Origin 0, down, gives (0.5, 0), and
            // its clockwise edges are left by 0.5, up by 1 and right by 0.5.
            sweep.pivot = Vector2(0.5f, 0.5f) + outward * 0.5f;
            sweep.quarters = 2;
            const int first = clockwise ? origin + 1 : origin + 3;
            for (int k = 0; k < 3; ++k) {
                const Vector2 direction = Turn(first + k * step);
                // Across the rect from the edge is a whole side; along the edge, half.
                const bool inward = direction == outward * -1.0f;
                sweep.edges[k] = direction * (inward ? 1.0f : 0.5f);
            }
            break;
        }
        case Image::FillMethod::Radial360:
        default: {
            static constexpr int kStart[4] = {0, 3, 2, 1};  // down, right, up, left
            sweep.pivot = {0.5f, 0.5f};
            sweep.quarters = 4;
            // The fifth edge repeats the first and closes the circle. Half lengths reach from the
            // centre to the sides.
            for (int k = 0; k < 5; ++k) sweep.edges[k] = Turn(kStart[origin] + k * step) * 0.5f;
            break;
        }
    }
    return sweep;
}

// Spends the amount quarter by quarter: 0.6 of four quarters is 2.4, so two are full, the third
// gets a share of 0.4 and the last is skipped.
void AddRadial(std::vector<UiQuad>& out, const Mapping& map, const Sweep& sweep, float amount,
               Color color) {
    for (int k = 0; k < sweep.quarters; ++k) {
        const float share =
            Mathf::Clamp01(amount * static_cast<float>(sweep.quarters) - static_cast<float>(k));
        if (share <= 0.0f) continue;
        const Vector2 along = sweep.edges[k];
        const Vector2 across = sweep.edges[k + 1];
        // In the quarter's own unit square, the swept angle runs from `along`
        // (0) to `across` (90 degrees); its diagonal is at 45.
        const auto point = [&](float a, float b) { return sweep.pivot + along * a + across * b; };
        const float angle = share * Mathf::PI * 0.5f;
        // Up to 45 degrees the sweep line leaves through the side opposite `across`, and the shape
        // is a triangle. Beyond that it leaves through the other far side, and the diagonal corner
        // joins the outline. At a share of 0.5 the tangent is 1, so both forms meet at that
        // corner; a full share puts the hit at the end of `across`, which completes the box.
        if (share <= 0.5f) {
            const Vector2 hit = point(1.0f, std::tan(angle));
            map.AddQuad(out, sweep.pivot, point(1.0f, 0.0f), hit, hit, color);
        } else {
            const Vector2 hit = point(std::tan(Mathf::PI * 0.5f - angle), 1.0f);
            map.AddQuad(out, sweep.pivot, point(1.0f, 0.0f), point(1.0f, 1.0f), hit, color);
        }
    }
}

void AddFilled(std::vector<UiQuad>& out, const Mapping& map, Image::FillMethod method, int origin,
               bool clockwise, float amount, Color color) {
    if (amount <= 0.0f) return;
    switch (method) {
        case Image::FillMethod::Horizontal:
            // Origin 1 fills from the right, so an amount of 0.25 covers 0.75 to 1; any other
            // origin fills from the left. Vertical does the same with top and bottom.
            if (origin == 1) {
                map.AddBox(out, 1.0f - amount, 0.0f, 1.0f, 1.0f, color);
            } else {
                map.AddBox(out, 0.0f, 0.0f, amount, 1.0f, color);
            }
            return;
        case Image::FillMethod::Vertical:
            if (origin == 1) {
                map.AddBox(out, 0.0f, 1.0f - amount, 1.0f, 1.0f, color);
            } else {
                map.AddBox(out, 0.0f, 0.0f, 1.0f, amount, color);
            }
            return;
        case Image::FillMethod::Radial90:
        case Image::FillMethod::Radial180:
        case Image::FillMethod::Radial360:
            AddRadial(out, map, RadialSweep(method, origin, clockwise), amount, color);
            return;
    }
}

}  // namespace

void Image::PopulateQuads(std::vector<UiQuad>& out) {
    const RectTransform* own = rectTransform();
    if (own == nullptr) return;
    const Rect r = own->rect();
    const Sprite* shown = sprite.Get();
    switch (type) {
        case Type::Sliced:
            // Without a border there is nothing to hold at a fixed size, so the sprite is
            // stretched over the full rect as one box.
            if (shown != nullptr && shown->HasBorder()) {
                AddSliced(out, r, *shown, color);
                return;
            }
            Mapping{r, SpriteUv(shown)}.AddBox(out, 0.0f, 0.0f, 1.0f, 1.0f, color);
            return;
        case Type::Filled:
            // The amount applies to the rect after its proportions are fitted, so half an amount
            // shows half the sprite, not half the layout rect.
            AddFilled(out, {DrawnRect(r, preserveAspect, shown, own->pivot()), SpriteUv(shown)},
                      fillMethod, fillOrigin, fillClockwise, fillAmount_, color);
            return;
        case Type::Tiled:
            Mapping{r, SpriteUv(shown)}.AddBox(out, 0.0f, 0.0f, 1.0f, 1.0f, color);
            return;
        case Type::Simple:
            break;
    }
    Mapping{DrawnRect(r, preserveAspect, shown, own->pivot()), SpriteUv(shown)}.AddBox(
        out, 0.0f, 0.0f, 1.0f, 1.0f, color);
}

// Null without a sprite, so the quads appear in plain colour.
Texture2D* Image::mainTexture() const {
    const Sprite* shown = sprite.Get();
    return shown != nullptr ? shown->texture.Get() : nullptr;
}

}  // namespace engine
