/*
 * Checks callback delivery, instance reuse, seeded random numbers and files on disk. Tests that
 * depend on destruction or delays own an engine and step it by hand at kStep, because those
 * effects come with frames and not with the call that asks for them. The storage tests work below
 * one directory, which their fixture names after the running test and deletes before and after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"
#include "engine/core/Storage.h"

using namespace engine;
using namespace enginetest;
using ::testing::ElementsAre;

namespace {

struct Listener : Component {};

TEST(EventTest, CallsInSubscriptionOrderAndOwnedSubscriptionEndsWithOwner) {
    Engine engine(QuietOptions());
    Event<int> ev;
    std::vector<std::string> calls;
    Object& owner = engine.CreateObject("owner");
    auto& listener = owner.AddComponent<Listener>();
    ev.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    ev.Subscribe(listener, [&](int v) { calls.push_back("owned" + std::to_string(v)); });
    ev.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    ev.Invoke(1);
    engine.Destroy(owner);
    // Destroy leaves the owner in place until the frame ends, so this step has to come before the
    // second Invoke for "owned2" to be absent.
    engine.Step(kStep);
    ev.Invoke(2);
    EXPECT_THAT(calls, ElementsAre("a1", "owned1", "c1", "a2", "c2"));
    EXPECT_EQ(ev.Count(), 2u);
}

TEST(EventTest, ChangesDuringACallAreSafe) {
    Event<> ev;
    std::vector<std::string> calls;
    // Declared ahead of the first callback, which captures it by reference, and assigned before
    // Invoke, when that callback reads it.
    Subscription second;
    ev.Subscribe([&] {
        calls.push_back("first");
        ev.Unsubscribe(second);                          // removed before its turn: not called
        ev.Subscribe([&] { calls.push_back("late"); });  // waits for the next raise
    });
    second = ev.Subscribe([&] { calls.push_back("second"); });
    ev.Invoke();
    EXPECT_THAT(calls, ElementsAre("first"));
    calls.clear();
    // Drops "first" and also the "late" callback added during the raise, so the next Invoke has
    // nobody to call.
    ev.Clear();
    ev.Invoke();
    EXPECT_TRUE(calls.empty());
}

TEST(ObjectPoolTest, ReusesReturnedInstancesAndIgnoresStaleTimedReturns) {
    Engine engine(QuietOptions());
    int built = 0;
    ObjectPool pool(engine, [&](Engine& e) -> Object& {
        ++built;
        return e.CreateObject("pooled");
    });
    Object& a = pool.Get({1, 0, 0});
    pool.Return(a, 0.5f);
    pool.Return(a);
    Object& again = pool.Get({2, 0, 0});  // the same instance, taken anew
    EXPECT_EQ(&again, &a);
    EXPECT_EQ(built, 1);
    // Forty steps are about 0.67 s, so the 0.5 s return falls due while the instance is out again.
    for (int i = 0; i < 40; ++i)
        engine.Step(kStep);
    EXPECT_TRUE(again.ActiveSelf()) << "the timed return was for the earlier take";
    // The first instance is still out, so this take needs a second one; both then come back
    // through ReturnAll.
    pool.Get({});
    EXPECT_EQ(pool.ActiveCount(), 2);
    pool.ReturnAll();
    EXPECT_EQ(pool.ActiveCount(), 0);
    EXPECT_EQ(pool.InactiveCount(), 2);
}

TEST(RandomTest, SameSeedSameSequenceAndRangesHoldTheirBounds) {
    Random a(99);
    Random b(99);
    bool sawMin = false;
    bool sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper bound, so the draws are 3 to 6, while the float
        // range below may reach 1.0.
        const int x = a.Range(3, 7);
        ASSERT_EQ(x, b.Range(3, 7));
        ASSERT_GE(x, 3);
        ASSERT_LT(x, 7);
        sawMin |= x == 3;
        sawMaxMinusOne |= x == 6;
        const float f = a.Range(-1.0f, 1.0f);
        ASSERT_EQ(f, b.Range(-1.0f, 1.0f));
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(glm::length(a.InsideUnitSphere()), 1.0f);
        // The result is dropped, but b must make the same draws as a, or the next round would
        // compare different points of the sequence.
        b.InsideUnitSphere();
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    EXPECT_EQ(a.Range(5, 5), 5);
}

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() /
            ("quadrant-core-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an aborted run may have left. The directory is not created here, so writing
        // below it has to make the missing folders.
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

TEST_F(StorageTest, PreferencesPersistAcrossInstancesAndSurviveDamage) {
    {
        // The scope ends p before the file is opened again, so the second instance has to get its
        // values from disk.
        Preferences p(dir / "prefs.json");
        EXPECT_EQ(p.GetInt("policy"), 0);
        p.SetInt("policy", 1);
        p.SetString("name", "x\"y");
    }
    Preferences again(dir / "prefs.json");
    EXPECT_EQ(again.GetInt("policy"), 1);
    EXPECT_EQ(again.GetString("name"), "x\"y");
    EXPECT_EQ(again.GetInt("name", -3), -3) << "a string read as an integer is the default";
    ASSERT_TRUE(AtomicWriteFile(dir / "prefs.json", "{not json"));
    Preferences damaged(dir / "prefs.json");
    EXPECT_FALSE(damaged.HasKey("policy"));
}

TEST_F(StorageTest, AtomicWriteLeavesNoTemporaryAndReplacesWholeFile) {
    const auto file = dir / "a" / "b.txt";
    // The first text is the longer one, so an overwrite in place without truncation would leave
    // its tail behind "second".
    ASSERT_TRUE(AtomicWriteFile(file, "first version, longer"));
    ASSERT_TRUE(AtomicWriteFile(file, "second"));
    EXPECT_EQ(ReadWholeFile(file).value_or(""), "second");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(file.parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1);
    EXPECT_FALSE(ReadWholeFile(dir / "missing").has_value());
}

}  // namespace
