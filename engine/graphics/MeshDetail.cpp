#include "engine/graphics/MeshDetail.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/graphics/MeshGeometry.h"

namespace engine {

int MeshDetail::Levels(MeshKind kind) {
    return MeshGeometry::IsRound(kind) ? kLevels : 1;
}

int MeshDetail::Segments(int level) {
    return kSegments[static_cast<std::size_t>(std::clamp(level, 0, kLevels - 1))];
}

// An n-gon inscribed in a circle of radius r falls short of it by r (1 - cos(pi / n))
// in the middle of each side.
int MeshDetail::ForRadius(MeshKind kind, float radiusPixels) {
    for (int level = Levels(kind) - 1; level > 0; --level) {
        const float shortfall =
            1.0f - std::cos(glm::pi<float>() / static_cast<float>(Segments(level)));
        if (radiusPixels * shortfall <= kMaxErrorPixels) {
            return level;
        }
    }
    return 0;
}

float MeshDetail::RadiusPixels(MeshKind kind, const glm::mat4& model,
                               const CameraMatrices& camera) {
    if (!MeshGeometry::IsRound(kind)) {
        return 0.0f;
    }
    // The round part lies in the local XZ plane (a sphere is round about every axis);
    // its radius in the unit meshes is 0.5, a capsule's 0.25.
    const float x = glm::length(glm::vec3(model[0]));
    const float y = glm::length(glm::vec3(model[1]));
    const float z = glm::length(glm::vec3(model[2]));
    float scale = std::max(x, z);
    if (kind == MeshKind::Sphere) {
        scale = std::max(scale, y);
    }
    const float radius = scale * (kind == MeshKind::Capsule ? 0.25f : 0.5f);
    // Sizes in pixels of one world unit at depth d: projection[1][1] = 1 / tan(fov / 2)
    // spans half the screen's height.
    const float depth = camera.Depth(glm::vec3(model[3]));
    if (depth <= std::max(radius, 1e-3f)) {
        return std::numeric_limits<float>::infinity();
    }
    return radius * camera.projection[1][1] * 0.5f * camera.screenSize.y / depth;
}

// The plane's larger side on the screen, at the depth of its centre.
int MeshDetail::PlaneTiles(const glm::mat4& model, const CameraMatrices& camera) {
    const float side = std::max(glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[2])));
    const float depth = camera.Depth(glm::vec3(model[3]));
    float pixels = std::numeric_limits<float>::infinity();
    if (depth > 1e-3f) {
        pixels = side * camera.projection[1][1] * 0.5f * camera.screenSize.y / depth;
    }
    int tiles = 1;
    while (tiles < kMaxTilesPerSide && pixels > kTilePixels * static_cast<float>(tiles)) {
        tiles *= 2;
    }
    return tiles;
}

glm::vec4 MeshDetail::Tile(int column, int row, int tilesPerSide) {
    const float size = 1.0f / static_cast<float>(tilesPerSide);
    return {-0.5f + (static_cast<float>(column) + 0.5f) * size,
            -0.5f + (static_cast<float>(row) + 0.5f) * size, size, size};
}

}  // namespace engine
