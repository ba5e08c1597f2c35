/*
 * Converts a sprite's pixel rect, whole or without its borders, into texture coordinates by
 * dividing by the picture's size.
 */
#include "engine/ui/sprite.hpp"

namespace engine {

namespace {

// Without a texture the sprite's own rect stands for the whole picture.
Vector2 PictureSize(const Sprite& sprite, const Texture2D* texture) {
    // A texture with no width or height is treated like a missing one here.
    if (texture != nullptr && texture->width > 0 && texture->height > 0)
        return {static_cast<float>(texture->width), static_cast<float>(texture->height)};
    return sprite.rect.Size();
}

Rect PixelsToUv(const Rect& pixels, Vector2 size) {
    // Avoids dividing by zero; the whole unit square is given instead.
    if (size.x <= 0.0f || size.y <= 0.0f) return {0.0f, 0.0f, 1.0f, 1.0f};
    return {pixels.x / size.x, pixels.y / size.y, pixels.width / size.x, pixels.height / size.y};
}

}  // namespace

Rect Sprite::UvRect() const {
    const Texture2D* source = texture.Get();
    if (source == nullptr) return {0.0f, 0.0f, 1.0f, 1.0f};
    // A rect at x = 64, 32 wide, in a texture 256 wide gives 0.25 and a width of 0.125.
    return PixelsToUv(rect, PictureSize(*this, source));
}

Rect Sprite::InnerUvRect() const {
    const Texture2D* source = texture.Get();
    const Rect inner = Rect::MinMaxRect(rect.XMin() + border.x, rect.YMin() + border.y,
                                        rect.XMax() - border.z, rect.YMax() - border.w);
    const Vector2 size = PictureSize(*this, source);
    if (source == nullptr) {
        // The unit square stands for the rect itself.
        const Rect local = Rect::MinMaxRect(inner.XMin() - rect.x, inner.YMin() - rect.y,
                                            inner.XMax() - rect.x, inner.YMax() - rect.y);
        // With a rect 100 wide and a left border of 10, the inner part starts at 0.1, wherever the
        // rect itself lies.
        return PixelsToUv(local, size);
    }
    return PixelsToUv(inner, size);
}

}  // namespace engine
