// The colour glyphs: every colour has its own shape, drawn over a rim that surrounds
// it, and the arena shows the right one on every turret, column, gate and enemy, also
// after the sides' colours are reshuffled and when a pooled enemy comes back in another
// colour.
#include "game/arena/ColorGlyph.h"

#include <cmath>
#include <set>
#include <vector>

#include "engine/render/Camera.h"
#include "game/arena/Column.h"
#include "game/core/Helpers.h"
#include "tests/game/arena/ArenaTestSupport.h"

using namespace arenatest;
using namespace quadrant;

namespace {

// The shape test walks these four, so the set sizes it expects depend on no colour being missing
// or repeated here.
constexpr ColorType kColors[] = {ColorType::Green, ColorType::Magenta, ColorType::Red,
                                 ColorType::Blue};

// The box a glyph part covers in the glyph's own plane (x, y), and its depth.
struct PlaneBox {
    // Both start inside out, so the first corner fed in replaces low and high alike.
    glm::vec2 low{1e9f};
    glm::vec2 high{-1e9f};
    float depth = 0.0f;
};
PlaneBox BoxOf(const engine::MeshRenderer& r) {
    const glm::mat4 m = r.GetTransform().LocalMatrix();
    PlaneBox b;
    for (int i = 0; i < 8; ++i) {
        // The three bits of i pick the corner: i = 5 sets bits 0 and 2 and gives (0.5, -0.5, 0.5).
        const glm::vec3 unit(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f);
        const glm::vec3 p(m * glm::vec4(unit, 1.0f));
        b.low = glm::min(b.low, glm::vec2(p));
        b.high = glm::max(b.high, glm::vec2(p));
    }
    // The depth is that of the part's origin, so the thickness of a part does not enter the
    // comparison of rim and fill.
    b.depth = r.GetTransform().LocalPosition().z;
    return b;
}

// The glyph under `o` (itself or a descendant).
const ColorGlyph* GlyphIn(const engine::Object& o) {
    return o.GetComponentInChildren<ColorGlyph>(true);
}

// A null glyph gives false, so a failed lookup can be passed straight in. The renderer's own
// colour is compared as well as the stored colour type: a glyph that took the new type but kept
// its old paint does not count.
bool Shows(const ColorGlyph* glyph, ColorType color) {
    return glyph && glyph->HasColor() && glyph->GetColorType() == color && glyph->_fill &&
           glyph->_fill->visible &&
           glyph->_fill->GetColor("_BaseColor") == ColorGlyph::FillColor(color);
}

// Within the couple of degrees a billboard lets its parent turn before it turns again.
bool FacesCamera(engine::Engine& e, const ColorGlyph& glyph) {
    // The dot product of two unit vectors is the cosine of the angle between them, so it must
    // exceed cos(2.5°), about 0.999. The glyph's forward runs the same way as the camera's, not
    // against it.
    const engine::Camera* camera = engine::Camera::Main(e);
    return camera && glm::dot(glyph.GetTransform().Forward(), camera->GetTransform().Forward()) >
                         std::cos(glm::radians(2.5f));
}

}  // namespace

TEST_F(ArenaRun, EveryColourHasItsOwnShapeOverARimAroundIt) {
    Start();
    std::set<GlyphShape> shapes;
    std::set<engine::MeshKind> meshes;
    const ColorGlyph* glyph = GlyphIn(Turret(Direction::RightFront).GetTower()->GetObject());
    ASSERT_NE(glyph, nullptr);
    // One live glyph is recoloured in place, so fill and rim must be measured after SetColorType
    // in each round.
    auto& probe = const_cast<ColorGlyph&>(*glyph);
    for (const ColorType c : kColors) {
        shapes.insert(ColorGlyph::ShapeOf(c));
        probe.SetColorType(c);
        meshes.insert(probe._fill->mesh);
        const PlaneBox fill = BoxOf(*probe._fill);
        const PlaneBox rim = BoxOf(*probe._rim);
        EXPECT_TRUE(probe._rim->visible);
        for (int axis = 0; axis < 2; ++axis) {
            // The margin is asked for at both ends of both axes: a fill that begins at -0.30 needs
            // a rim that begins below -0.35.
            EXPECT_LT(rim.low[axis], fill.low[axis] - 0.05f) << ColorTypeName(c);
            EXPECT_GT(rim.high[axis], fill.high[axis] + 0.05f) << ColorTypeName(c);
        }
        // Forward points away from the viewer, so the larger local z lies farther back.
        EXPECT_GT(rim.depth, fill.depth) << "the rim is behind the fill";
    }
    EXPECT_EQ(shapes.size(), 4u);
    EXPECT_EQ(meshes.size(), 3u) << "disc, cone, and a box for the square and the diamond";
}

TEST_F(ArenaRun, TurretsColumnsGatesAndEnemiesShowTheGlyphOfTheirColour) {
    // Has to be set before Start; the high health level lets the tower live through the 15 seconds
    // below.
    permanent = [](GameData& d) { d.HealthLevel = 2000; };
    Start();
    for (int mount = 0; mount < 4; ++mount) {
        const Player& turret = Turret(static_cast<Direction>(mount));
        // The search begins at the turret's parent, so it also finds a glyph that hangs beside the
        // turret and not under it.
        const engine::Object* spawnPoint = turret.GetObject().Parent();
        ASSERT_NE(spawnPoint, nullptr);
        const ColorGlyph* glyph = GlyphIn(*spawnPoint);
        EXPECT_TRUE(Shows(glyph, turret.GetColorType())) << "mount " << mount;
        if (glyph) {
            EXPECT_TRUE(FacesCamera(E(), *glyph)) << "mount " << mount;
        }
    }

    const auto checkSides = [&](const char* when) {
        const std::pair<Direction, const std::vector<engine::Ref<Column>>*> sides[] = {
            {Direction::RightFront, &Spawner().RightFrountColumnList},
            {Direction::RightRear, &Spawner().RightRearColumnList},
            {Direction::LeftRear, &Spawner().LeftRearColumnList},
            {Direction::LeftFront, &Spawner().LeftFrountColumnList},
        };
        for (const auto& [side, columns] : sides) {
            // Looked up afresh in each call, since the reshuffle between the two calls changes the
            // map.
            const ColorType color = Spawner().EnemyColorDirection().at(side);
            const std::string name = DirectionName(side);
            for (std::size_t i = 0; i < columns->size(); ++i) {
                const engine::Object* face =
                    E().Find("Column" + name + std::to_string(i) + "Glyph");
                // An ASSERT in this lambda leaves only the lambda; the test itself carries on
                // after the call.
                ASSERT_NE(face, nullptr);
                EXPECT_TRUE(Shows(GlyphIn(*face), color)) << when << ": column " << name << i;
                EXPECT_TRUE(FacesCamera(E(), *GlyphIn(*face))) << name << i;
            }
            const engine::Object* gate = E().Find("SpawnGateGlyph" + name);
            ASSERT_NE(gate, nullptr);
            EXPECT_TRUE(Shows(GlyphIn(*gate), color)) << when << ": gate " << name;
            // A forward of nearly (0, -1, 0), within about 8 degrees, suits a viewer looking down.
            EXPECT_LT(GlyphIn(*gate)->GetTransform().Forward().y, -0.99f)
                << "lies on the floor, face up";
            const auto* edge =
                E().Find("SpawnGateEdge" + name)->GetComponent<engine::MeshRenderer>();
            EXPECT_EQ(edge->GetColor("_EmissionColor"), Helpers::GetColorTypeToColorRGB(color))
                << when << ": the gate's edge glows with its side";
        }
    };
    checkSides("first period");
    const int before = Spawner().ColorChangeIndex();
    Run(15.1f);
    // Without a changed index the second check would only repeat the first.
    ASSERT_NE(Spawner().ColorChangeIndex(), before);
    checkSides("next period");

    // Basic enemies wear their side's colour, the others their kind's; a pooled enemy
    // that comes back on another side shows that side's glyph.
    for (Enemy* enemy : Enemies()) {
        EXPECT_TRUE(Shows(enemy->_colorGlyph.Get(), enemy->GetColorType()))
            << enemy->GetObject().Name();
        EXPECT_TRUE(FacesCamera(E(), *enemy->_colorGlyph));
    }
    FreezeWaves();
    const auto basic = StillKind(EnemyType::Basic);
    std::set<ColorType> seen;
    for (int side = 0; side < 4; ++side) {
        Enemy* e = Spawner().CreateEnemy(basic, static_cast<Direction>(side), 10.0f, 1.0f);
        ASSERT_NE(e, nullptr);
        EXPECT_TRUE(Shows(e->_colorGlyph.Get(), e->GetColorType())) << "side " << side;
        seen.insert(e->GetColorType());
        // Handed back without delay and given a frame, so the next side can draw the same object
        // from the pool and must recolour it.
        Spawner().ReturnToPool(*e, 0.0f);
        Step();
    }
    EXPECT_EQ(seen.size(), 4u);
}
