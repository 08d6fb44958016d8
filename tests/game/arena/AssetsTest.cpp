/*
 * Tests the game's data from three sides: in the running scene, through the JSON loaders alone,
 * and in a temporary copy of the asset folder. ArenaRun tests must call Start before any accessor,
 * since it creates the engine and the scene's objects. The AssetData table edits a shipped file in
 * memory and compares both the reported problems and one resulting figure; AssetFolderTest breaks
 * files on disk and runs the checker or the game's own loader on them. Messages are compared word
 * for word, so a change to a range, a built-in figure or a wording must be repeated here.
 */
#include <unistd.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/DataReader.h"
#include "engine/core/Resources.h"
#include "engine/core/Storage.h"
#include "engine/render/Camera.h"
#include "game/arena/AssetCheck.h"
#include "game/arena/Coin.h"
#include "game/arena/Column.h"
#include "game/arena/GameAssets.h"
#include "game/arena/GameBalanceSO.h"
#include "tests/game/arena/ArenaTestSupport.h"

using namespace arenatest;
using namespace quadrant;

TEST_F(ArenaRun, TheRegistryIsOnePerSceneAndFreshAfterASceneChange) {
    Start();
    GameAssets* first = GameAssets::i();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GameAssets::i(), first);
    // A Ref turns false once its object is destroyed, while the raw pointer would dangle after the
    // scene change, so only the Ref is looked at from then on.
    const engine::Ref<GameAssets> old(first);
    const EnemySO_Refs& kinds = first->enemyTypeSO_Refs;
    for (const auto& kind : {kinds.Basic, kinds.Slowly, kinds.Speedy, kinds.BOS}) {
        ASSERT_TRUE(kind);
        EXPECT_TRUE(kind->EnemyTemplate);
        EXPECT_GT(kind->MoveSpeed, 0.0f) << EnemyTypeName(kind->EnemyType);
        EXPECT_GT(kind->AttackDistance, 0.0f);
    }
    EXPECT_EQ(first->soundAudioClipArray.size(), 12u);

    E().Scenes().LoadNow(E().Scenes().BuildIndexOf("MainMenu"));
    EXPECT_FALSE(old) << "the registry went with its scene";
    // Not compared with the first pointer: the memory of the destroyed registry may be used again,
    // so a new one could have the same address.
    GameAssets* fresh = GameAssets::i();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(GameAssets::i(), fresh);
}

TEST_F(ArenaRun, ACoinFallsInSevenTenthsAndIsGoneFourTenthsAfterItIsGathered) {
    Start();
    engine::Object& o =
        E().Instantiate(GameAssets::i()->CoinTemplate, {3.0f, 4.0f, -2.0f}, glm::quat(1, 0, 0, 0));
    Coin& coin = *o.GetComponent<Coin>();
    coin.FallToGround();
    // Run rounds to whole frames of 1/60 s: 0.35 s is 21 frames, half of the 42 that the fall
    // takes, so the coin must still be in the air.
    Run(0.35f);
    EXPECT_GT(o.GetTransform().Position().y, 0.0f);
    // 24 more frames make 45, or 0.75 s, just past the fall's end. The exact comparison below also
    // requires the coin to land precisely on y = 0 with x and z untouched.
    Run(0.4f);
    EXPECT_EQ(o.GetTransform().Position(), glm::vec3(3.0f, 0.0f, -2.0f));

    // Taken before the coin is gathered, because the plain references to the object and its Coin
    // must not be used once it is destroyed.
    const engine::Ref<engine::Object> ref(o);
    coin.ToCollect();
    // 18 frames after gathering the coin still exists; 9 more make 27, or 0.45 s, past the 0.4 s
    // after which it is gone.
    Run(0.3f);
    EXPECT_TRUE(ref);
    Run(0.15f);
    EXPECT_FALSE(ref);
}

// The figures a designer tunes must keep the arena playable: lists for twenty waves,
// enemies that stop where the turrets' base reach finds them, an easy first wave.
TEST_F(ArenaRun, TheBalanceDataCoverTwentyWavesAndKeepEveryKindWithinReach) {
    Start();
    const GameBalanceSO& b = Spawner()._gameBalance;
    for (const auto* list : {&b.BasicHealth, &b.BasicDamage, &b.SlowyHealth, &b.SlowlyDamage,
                             &b.SpeedyHealth, &b.SpeedyDamage}) {
        EXPECT_GE(list->size(), 20u);
    }
    const float reach = Data().GetAttackDistance();
    const glm::vec3 turret = Turret(Direction::RightFront).GetTransform().Position();
    const glm::vec3 tower = TheTower().GetTransform().Position();
    for (EnemyType kind :
         {EnemyType::Basic, EnemyType::Slowly, EnemyType::Speedy, EnemyType::BOS}) {
        const float stop = Spawner().KindOf(kind)->AttackDistance;
        // Where the enemy stops on the turret's own diagonal, at flying height.
        const float across = std::sqrt(stop * stop - (4.0f - tower.y) * (4.0f - tower.y));
        // The attack distance is taken as the straight line from the tower to an enemy flying at
        // height 4, so the way along the ground is the other leg of a right triangle. For a tower
        // at height 0 and a distance of 5 that leg would be sqrt(25 - 16) = 3.
        const glm::vec3 at = OnSide(Direction::RightFront, across);
        EXPECT_LE(glm::distance(turret, at), reach) << EnemyTypeName(kind);
        // Below this height the root above has a negative argument and gives NaN, which also fails
        // the reach check, since comparisons with NaN are false.
        EXPECT_GT(stop, 4.0f - tower.y) << "an enemy must be able to come within its own reach";
    }
    // Wave 1 Basic: at most three level-0 hits each.
    EXPECT_LE(b.BasicHealth[0], 3.0f * Data().GetDamage());
}

TEST_F(ArenaRun, TheCameraShowsTheWholeArenaInPortrait) {
    Start();
    const engine::Camera* camera = engine::Camera::Main(E());
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetObject().Name(), "Main Camera");
    std::vector<glm::vec3> marks;
    for (const auto* list :
         {&Spawner().RightFrount_EnemySpawnPointList, &Spawner().RightRear_EnemySpawnPointList,
          &Spawner().LeftRear_EnemySpawnPointList, &Spawner().LeftFrount_EnemySpawnPointList}) {
        for (const auto& p : *list)
            marks.push_back(p->GetTransform().Position());
    }
    for (const auto* list : {&Spawner().RightFrountColumnList, &Spawner().RightRearColumnList,
                             &Spawner().LeftRearColumnList, &Spawner().LeftFrountColumnList}) {
        // Exactly two columns a side, so a missing one cannot slip out of the projection check
        // unnoticed.
        ASSERT_EQ(list->size(), 2u);
        for (const auto& c : *list)
            marks.push_back(c->GetTransform().Position());
    }
    for (const glm::vec3& p : marks) {
        const glm::vec3 s = camera->WorldToScreenPoint(p, {720.0f, 1280.0f});
        // A positive z means the point is in front of the camera; one behind it could still give
        // an x and y that look right.
        EXPECT_GT(s.z, 0.0f);
        // On the 720 by 1280 screen this leaves a margin of 30 at each side, 250 at the top for
        // the bars and 50 at the bottom.
        EXPECT_GE(s.x, 30.0f) << p.x << " " << p.z;
        EXPECT_LE(s.x, 690.0f) << p.x << " " << p.z;
        EXPECT_GE(s.y, 250.0f) << "below the bars";
        EXPECT_LE(s.y, 1230.0f);
    }
}

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The folder is set by the build. Tests only read it; those that need damaged files work on a
// copy.
const fs::path kAssets = QUADRANT_ASSETS_DIR;

// Throws when the file cannot be read or parsed. The table test calls it inside ASSERT_NO_THROW,
// so that ends the test with a failure.
Json Shipped(const char* relativePath) {
    return Json::parse(engine::ReadWholeFile(kAssets / relativePath).value());
}

// What the loaders made of one data file.
struct Loaded {
    // Only the part belonging to the edited file is filled in; the other stays as constructed, so
    // a case's probe must read from the file that the case edits.
    std::array<EnemyTypeSO, 4> kinds;
    GameBalanceSO balance;
    std::vector<std::string> problems;
    // Uses the enum value as an index, so the order of EnemyType and the order in which the loader
    // fills the array must agree.
    const EnemyTypeSO& Kind(EnemyType type) const { return kinds[static_cast<int>(type)]; }
};

// One change to a shipped data file: a member (by JSON pointer) set, or removed.
// A member to set to a value (JSON text), or to remove when the value is kRemove.
struct Edit {
    const char* file;
    const char* pointer;
    const char* value;
};
// A null pointer, not the text "null": that text sets the member to a JSON null, which is reported
// as a wrong type and not as missing.
constexpr const char* kRemove = nullptr;

Loaded LoadEdited(const Edit& edit) {
    Json json = Shipped(edit.file);
    const Json::json_pointer at(edit.pointer);
    if (edit.value != kRemove) {
        // Writing through the pointer creates what is not there: "/Boss" adds an unknown key, and
        // "/SpeedyHealth/20" appends a 21st entry to a list of 20.
        json[at] = Json::parse(edit.value);
    } else {
        // Erases by key, which works only if the parent is an object, so kRemove suits members but
        // not list entries.
        json[at.parent_pointer()].erase(at.back());
    }
    Loaded loaded;
    engine::DataReport report(edit.file);
    // Builds a string so that the texts are compared and not the addresses of two character
    // arrays.
    if (std::string(edit.file) == EnemyTypeSO::kDataFile) {
        loaded.kinds = ReadEnemyTypes(&json, report);
    } else {
        loaded.balance = GameBalanceSO::FromJson(&json, report);
    }
    loaded.problems = report.Problems();
    return loaded;
}

// These names serve both as paths inside the asset folder and as the prefix of the expected
// messages.
constexpr const char* kEnemies = EnemyTypeSO::kDataFile;
constexpr const char* kBalance = GameBalanceSO::kDataFile;

}  // namespace

TEST(AssetData, EveryWrongMemberIsReportedWithItsFileAndKeyAndTheDefaultIsUsed) {
    struct Case {
        Edit edit;
        std::vector<std::string> problems;  // without the file name in front
        // A plain function pointer, so a probe may not capture anything. It returns float for
        // every case, which is why counts and sizes are cast.
        float (*probe)(const Loaded&);
        float expected;
    };
    const auto bosSpeed = [](const Loaded& l) { return l.Kind(EnemyType::BOS).MoveSpeed; };
    const auto bosCount = [](const Loaded& l) {
        return static_cast<float>(l.Kind(EnemyType::BOS).DensityCount);
    };
    const auto basicCount = [](const Loaded& l) {
        return static_cast<float>(l.Kind(EnemyType::Basic).DensityCount);
    };
    const auto speedySpeed = [](const Loaded& l) { return l.Kind(EnemyType::Speedy).MoveSpeed; };
    const auto slowlyAttack = [](const Loaded& l) { return l.Kind(EnemyType::Slowly).AttackSpeed; };
    const auto slowlySpeed = [](const Loaded& l) { return l.Kind(EnemyType::Slowly).MoveSpeed; };
    // Ranges are inclusive and a value outside is replaced by the built-in figure, not clamped: a
    // count of -1 gives 8, not 0. 4e11 would not fit a 32-bit int, so it must be refused before it
    // is converted. A count written as 6.0 is whole and accepted without a report, while 8.5 is
    // refused. An unknown key is only reported, and the probe shows that a known figure still has
    // its value.
    const Case cases[] = {
        {{kEnemies, "/BOS/MoveSpeed", "null"},
         {"BOS.MoveSpeed: expected a number, using 0.8"},
         bosSpeed,
         0.8f},
        {{kEnemies, "/BOS/MoveSpeed", R"("fast")"},
         {"BOS.MoveSpeed: expected a number, using 0.8"},
         bosSpeed,
         0.8f},
        {{kEnemies, "/BOS/DensityCount", "4e11"},
         {"BOS.DensityCount: 400000000000.0 is out of range [0, 40], using 4"},
         bosCount,
         4.0f},
        {{kEnemies, "/Basic/DensityCount", "100000000"},
         {"Basic.DensityCount: 100000000 is out of range [0, 40], using 8"},
         basicCount,
         8.0f},
        {{kEnemies, "/Basic/DensityCount", "-1"},
         {"Basic.DensityCount: -1 is out of range [0, 40], using 8"},
         basicCount,
         8.0f},
        {{kEnemies, "/Basic/DensityCount", "8.5"},
         {"Basic.DensityCount: expected a whole number, using 8"},
         basicCount,
         8.0f},
        {{kEnemies, "/Basic/DensityCount", "6.0"}, {}, basicCount, 6.0f},
        {{kEnemies, "/Speedy/MoveSpeed", "1e300"},  // beyond float: no conversion at all
         {"Speedy.MoveSpeed: 1e+300 is out of range [0.1, 20], using 3.5"},
         speedySpeed,
         3.5f},
        {{kEnemies, "/Speedy/MoveSpeed", "0"},
         {"Speedy.MoveSpeed: 0 is out of range [0.1, 20], using 3.5"},
         speedySpeed,
         3.5f},
        {{kEnemies, "/Slowly/AttackSpeed", kRemove},
         {"Slowly.AttackSpeed: missing, using 3"},
         slowlyAttack,
         3.0f},
        {{kEnemies, "/Slowly/Colour", R"("red")"},
         {"Slowly.Colour: unknown key, ignored"},
         slowlySpeed,
         1.2f},
        {{kEnemies, "/Boss", "{}"}, {"Boss: unknown key, ignored"}, bosSpeed, 0.8f},
        {{kEnemies, "/BOS", "5"},
         {"BOS: expected an object, not number; using the built-in figures"},
         bosSpeed,
         0.8f},
        {{kEnemies, "/BOS", kRemove}, {"BOS: missing, using the built-in figures"}, bosSpeed, 0.8f},
        {{kBalance, "/BasicHealth/3", R"("x")"},
         {"BasicHealth[3]: expected a number, using 13"},
         [](const Loaded& l) { return l.balance.BasicHealth[3]; },
         13.0f},
        {{kBalance, "/BasicHealth/0", "0"},
         {"BasicHealth[0]: 0 is out of range [0.1, 100000], using 6"},
         [](const Loaded& l) { return l.balance.BasicHealth[0]; },
         6.0f},
        {{kBalance, "/SlowlyDamage", "[1.5, 2]"},
         {"SlowlyDamage: 2 entries instead of 20; the missing ones use the built-in figures"},
         [](const Loaded& l) { return l.balance.SlowlyDamage[0] + l.balance.SlowlyDamage[5]; },
         1.5f + 3.5f},
        {{kBalance, "/SpeedyHealth/20", "1"},
         {"SpeedyHealth: 21 entries instead of 20; the extra ones are ignored"},
         [](const Loaded& l) { return static_cast<float>(l.balance.SpeedyHealth.size()); },
         20.0f},
        {{kBalance, "/SpeedyHealth", "{}"},
         {"SpeedyHealth: expected a list of 20 numbers, using the built-in list"},
         [](const Loaded& l) { return l.balance.SpeedyHealth[19]; },
         60.0f},
        {{kBalance, "/SpeedyDensityMultiplier", "1e8"},
         {"SpeedyDensityMultiplier: 100000000.0 is out of range [0, 4], using 1"},
         [](const Loaded& l) { return l.balance.SpeedyDensityMultiplier; },
         1.0f},
        {{kBalance, "/BasicDensityValue", "2"},
         {"BasicDensityValue: 2 is out of range [0.5, 1.2], using 1.08"},
         [](const Loaded& l) { return l.balance.BasicDensityValue; },
         1.08f},
        {{kBalance, "/Waves", "30"},
         {"Waves: unknown key, ignored"},
         [](const Loaded& l) { return l.balance.BasicDensityMultiplier; },
         0.63f},
        {{kBalance, "", "[]"},
         {"expected an object, not array; using the built-in figures"},
         [](const Loaded& l) { return l.balance.SlowlyDensityValue; },
         1.07f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.edit.file) + " " + c.edit.pointer);
        Loaded loaded;
        // Wrong data must end in a report and never in an exception; if one is thrown, the test
        // stops here because there is no result to compare.
        ASSERT_NO_THROW(loaded = LoadEdited(c.edit));
        std::vector<std::string> expected;
        for (const std::string& p : c.problems)
            expected.push_back(std::string(c.edit.file) + ": " + p);
        // Compares the whole list, so an additional report fails as well, and the case without
        // problems demands complete silence.
        EXPECT_EQ(loaded.problems, expected);
        // Lists are repaired entry by entry. For SlowlyDamage = [1.5, 2], entry 0 keeps 1.5 from
        // the file and entry 5 takes the built-in 3.5, so the probe's sum is 5.
        EXPECT_FLOAT_EQ(c.probe(loaded), c.expected);
    }
}

// A copy of the shipped assets to break; the cases' arrangements reach its members.
class AssetFolderTest : public ::testing::Test {
public:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time in separate
        // processes out of each other's folders.
        dir = fs::temp_directory_path() /
              ("quadrant-assets-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run may have left under the same name; old files would
        // otherwise mix with the copy and be reported.
        fs::remove_all(dir);
        fs::create_directories(dir);
        fs::copy(kAssets, dir, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Replaces the whole file. The temporary stream closes at the end of the statement, so the
    // text is on disk when the checker runs. It is const because the arrangements get a const
    // fixture.
    void Write(const char* relativePath, const std::string& text) const {
        std::ofstream(dir / relativePath) << text;
    }
    // Returns the checker's result code, expected to be 0 without problems and 1 with them, and
    // hands back its output through the parameter.
    int Check(std::string& printed) const {
        std::ostringstream out;
        const int code = RunAssetCheck(dir, out);
        printed = out.str();
        return code;
    }
    fs::path dir;
};

TEST_F(AssetFolderTest, CheckPassesTheShippedFilesAndNamesEveryProblemOtherwise) {
    std::string printed;
    EXPECT_EQ(Check(printed), 0) << printed;
    // Checks the source folder as well as the copy, calling the function that returns the list, so
    // a failure shows the problems themselves.
    EXPECT_EQ(CheckAssets(kAssets), std::vector<std::string>{}) << "the real assets are clean";

    struct Case {
        const char* name;
        std::function<void(const AssetFolderTest&)> arrange;
        std::vector<std::string> problems;
    };
    // The problems must come in exactly this order. In the broken JSON case the text has 19
    // characters, so the parser fails at column 20; that part of the message is the JSON library's
    // own wording and may change with the library.
    const Case cases[] = {
        {"a member of the wrong type",
         [](const AssetFolderTest& t) {
             // Basic is complete and adds nothing. Slowly is an empty object and gives one problem
             // for each of its four members, while Speedy and BOS are no objects and give one
             // each: six in all.
             t.Write(kEnemies, R"({"Basic":{"MoveSpeed":2,"AttackSpeed":2,"AttackDistance":6,)"
                               R"("DensityCount":8},"Slowly":{},"Speedy":null,"BOS":[]})");
         },
         {"GameAssets/EnemyTypes.json: Slowly.MoveSpeed: missing, using 1.2",
          "GameAssets/EnemyTypes.json: Slowly.AttackSpeed: missing, using 3",
          "GameAssets/EnemyTypes.json: Slowly.AttackDistance: missing, using 5",
          "GameAssets/EnemyTypes.json: Slowly.DensityCount: missing, using 4",
          "GameAssets/EnemyTypes.json: Speedy: expected an object, not null; using the built-in "
          "figures",
          "GameAssets/EnemyTypes.json: BOS: expected an object, not array; using the built-in "
          "figures"}},
        {"not JSON",
         [](const AssetFolderTest& t) { t.Write(kBalance, "{\"BasicHealth\": [1,"); },
         {"GameAssets/GameBalance.json: not valid JSON: [json.exception.parse_error.101] parse "
          "error at line 1, column 20: syntax error while parsing value - unexpected end of "
          "input; expected '[', '{', or a literal"}},
        {"a missing file",
         [](const AssetFolderTest& t) { fs::remove(t.dir / kBalance); },
         {"GameAssets/GameBalance.json: missing"}},
        {"a file no part of the game reads",
         [](const AssetFolderTest& t) { t.Write("GameAssets/Old.json", "{}"); },
         {"GameAssets/Old.json: no part of the game reads this file"}},
        {"the privacy-policy page missing",
         [](const AssetFolderTest& t) { fs::remove(t.dir / "policy.html"); },
         {"policy.html: missing"}},
        {"a policy page that is no page",
         [](const AssetFolderTest& t) { t.Write("policy.html", "Privacy: none."); },
         {"policy.html: not an HTML page"}},
        {"a policy page that loads from elsewhere",
         [](const AssetFolderTest& t) {
             // The text does contain an html tag, so the page counts as HTML and only the outside
             // reference is reported.
             t.Write("policy.html", "<html><img src=\"https://example.com/pixel.png\"></html>");
         },
         {"policy.html: refers to an address outside the game"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the fixture's steps by hand to give each case a new copy; otherwise the damage done
        // by earlier cases would be reported again.
        TearDown();
        SetUp();
        c.arrange(*this);
        EXPECT_EQ(CheckAssets(dir), c.problems);
        EXPECT_EQ(Check(printed), 1);
        // The added newline requires the problem to end its printed line. Taking the first problem
        // needs a case with at least one, which holds for all of them here.
        EXPECT_NE(printed.find(c.problems.front() + "\n"), std::string::npos) << printed;
    }
}

TEST_F(AssetFolderTest, TheGameLogsEachFilesProblemsOnceAndPlaysOnWithTheDefaults) {
    // This replaces the shipped file, so the other three kinds are absent and their figures can
    // come only from the built-in defaults.
    Write(kEnemies, R"({"BOS":{"MoveSpeed":null}})");
    engine::Engine e(engine::EngineOptions{.logToConsole = false, .captureLog = true});
    engine::Resources::Install(e, dir);
    std::array<EnemyTypeSO, 4> kinds;
    ASSERT_NO_THROW(kinds = LoadEnemyTypes(e));
    LoadEnemyTypes(e);  // a later scene reads the file again
    EXPECT_EQ(kinds[static_cast<int>(EnemyType::BOS)].MoveSpeed, 0.8f);
    EXPECT_EQ(kinds[static_cast<int>(EnemyType::Basic)].DensityCount, 8);
    // Collected after both loads: if the second one logged its problems again, there would be 14
    // warnings and the BOS.MoveSpeed line would be counted twice.
    const auto warnings = e.GetLog().Texts(engine::LogLevel::Warning);
    EXPECT_EQ(warnings.size(), 7u) << "three kinds missing, BOS.MoveSpeed and BOS's other three";
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                         "GameAssets/EnemyTypes.json: BOS.MoveSpeed: expected a number, using 0.8"),
              1);
    // Bad data counts as a warning, since the game carries on with the defaults.
    EXPECT_TRUE(e.GetLog().Texts(engine::LogLevel::Error).empty());
}
