/*
 * Sends each draw to SDL at once as geometry, so draws land in the order they are called: a
 * picture becomes two textured triangles, a polygon an untextured triangle list. Both paths set
 * their blend mode and clip before every call, because SDL keeps these settings from one call to
 * the next.
 */
#include "platform/render/SdlDrawTarget.h"

#include "platform/render/Triangulate.h"

namespace platform::render {

namespace {

SDL_BlendMode sdlBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Add: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
        default: return SDL_BLENDMODE_BLEND;
    }
}

}  // namespace

SDL_Point SdlDrawTarget::size() const {
    SDL_Point size{0, 0};
    SDL_GetRendererOutputSize(renderer_, &size.x, &size.y);
    return size;
}

void SdlDrawTarget::drawPicture(const PictureDraw& picture) {
    SDL_Texture* texture = textures_.texture(picture.data, picture.transform);
    if (!texture) return;
    SDL_SetTextureScaleMode(texture, picture.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {picture.corners[i], picture.tint, uv[i]};
    // Corners run round the picture, so both triangles share the diagonal from corner 0 to corner
    // 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(texture, sdlBlend(picture.blend));
    applyClip(picture.clip);
    SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

void SdlDrawTarget::fillPolygon(const PolygonDraw& polygon) {
    // Geometry without a texture blends by the renderer's draw mode, not by a texture's.
    SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(polygon.blend));
    std::vector<int> triangles = triangulate(polygon.outline);
    std::vector<SDL_Vertex> vertices;
    for (SDL_FPoint p : polygon.outline) vertices.push_back({p, polygon.color, {0, 0}});
    applyClip(polygon.clip);
    SDL_RenderGeometry(renderer_, nullptr, vertices.data(), int(vertices.size()), triangles.data(),
                       int(triangles.size()));
}

void SdlDrawTarget::applyClip(const std::optional<SDL_Rect>& clip) {
    // A null rectangle turns clipping off, so an earlier draw's clip does not linger.
    SDL_RenderSetClipRect(renderer_, clip ? &*clip : nullptr);
}

}  // namespace platform::render
