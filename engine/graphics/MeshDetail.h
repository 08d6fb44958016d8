#pragma once
// Levels of detail of the built-in meshes. A round mesh (sphere, cylinder, cone,
// capsule) comes with several segment counts; each draw takes the coarsest level whose
// outline stays within kMaxErrorPixels of the true circle at the size the draw has on
// the screen. Small things (sparks, distant enemies) then cost a few dozen triangles
// instead of a thousand, while big ones keep their smooth outline. Cube and plane
// have a single level; a plane large on the screen is drawn as a grid of tiles so
// each part can be lit by the lights over it alone (see MeshLights).
#include <glm/glm.hpp>

#include <array>

#include "engine/graphics/CameraMatrices.h"
#include "engine/render/RenderFrame.h"

namespace engine {

struct MeshDetail {
    // Segments around the axis, finest first. Things large on the screen (a floor
    // under a close camera) take the finest; the rest as few as still look round.
    static constexpr std::array<int, 6> kSegments{64, 32, 16, 12, 8, 4};
    static constexpr int kLevels = static_cast<int>(kSegments.size());
    // How far a polygon outline may fall inside the circle it stands for, in pixels.
    static constexpr float kMaxErrorPixels = 0.5f;

    static int Levels(MeshKind kind);
    static int Segments(int level);
    // The level for a round outline of `radiusPixels` on the screen.
    static int ForRadius(MeshKind kind, float radiusPixels);
    // The radius, in pixels, of the round outline of a draw of `kind` with `model`,
    // seen by `camera` (0 for meshes that are not round; +infinity in front of the near
    // plane, where the size is not known).
    static float RadiusPixels(MeshKind kind, const glm::mat4& model, const CameraMatrices& camera);
    static int Choose(MeshKind kind, const glm::mat4& model, const CameraMatrices& camera) {
        return ForRadius(kind, RadiusPixels(kind, model, camera));
    }

    // A tile of a plane: its centre (x, z) and size (x, z) in the plane's own unit square.
    // Tiles per side are powers of two, so every corner is a sum of exact binary
    // fractions and neighbouring tiles share their corners bit for bit (no cracks).
    static constexpr int kMaxTilesPerSide = 8;
    static constexpr float kTilePixels = 128.0f;  // the largest side a tile should have
    static int PlaneTiles(const glm::mat4& model, const CameraMatrices& camera);
    static glm::vec4 Tile(int column, int row, int tilesPerSide);
};

}  // namespace engine
