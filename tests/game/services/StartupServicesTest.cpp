// The start-up services on their own: the answer of an asynchronous call, the order
// of the game-analytics start, and the app-services start whose continuation may run
// on another thread.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "game/services/AppServicesManager.h"
#include "game/services/GameAnalyticsStartup.h"
#include "game/services/ServiceTask.h"
#include "game/services/StartupServices.h"

namespace {

using namespace quadrant;

// Start-up services run here against fakes whose answers the test holds back, so the state can be
// read both before and after an answer. ServiceTask is tried on its own first; FakeAppServices
// then hands out copies of one such task, and completing the fake's own copy must reach the
// manager that waits on another. FakeAnalytics keeps the listener it is given for the same
// purpose. Where an engine is used, the backends are installed before the component that needs
// them is added and stepped.
TEST(ServiceTask, CompletesOnceAndRunsEveryContinuationOnce) {
    ServiceTask<int> task;
    const ServiceTask<int> copy = task;  // copies share the answer
    std::vector<int> seen;
    task.ContinueWith([&](const int& v) { seen.push_back(v); });
    EXPECT_FALSE(copy.IsDone());
    EXPECT_TRUE(seen.empty());

    // The first answer runs the waiting continuation. Had the second been accepted, the result
    // would be 9 and the list would gain an entry.
    task.Complete(4);
    task.Complete(9);  // too late: ignored
    EXPECT_TRUE(copy.IsDone());
    EXPECT_EQ(copy.Result(), 4);
    task.ContinueWith([&](const int& v) { seen.push_back(v * 10); });  // done: at once
    // 4 comes from the continuation that waited, 40 from the one added after completion (4 * 10).
    EXPECT_EQ(seen, (std::vector<int>{4, 40}));
}

// A game-analytics SDK on a platform that may ask for app-tracking authorization; the
// answer comes when the test gives it.
class FakeAnalytics : public GameAnalyticsSdk {
public:
    explicit FakeAnalytics(bool asks) : asks_(asks) {}
    bool RequiresTrackingAuthorization() const override { return asks_; }
    void RequestTrackingAuthorization(
        std::function<void(TrackingAuthorizationStatus)> listener) override {
        ++requests;
        // Kept instead of called, so the test can look at the service between the request and the
        // answer.
        pending = std::move(listener);
    }
    void Initialize() override { ++starts; }

    int requests = 0;
    int starts = 0;
    std::function<void(TrackingAuthorizationStatus)> pending;

private:
    bool asks_;
};

TEST(GameAnalyticsStart, EveryAuthorizationAnswerStartsTheServiceAndNoAskStartsItAtOnce) {
    FakeAnalytics direct(false);
    StartGameAnalytics(direct);
    EXPECT_EQ(direct.requests, 0);
    EXPECT_EQ(direct.starts, 1);

    // Refusals are in the list on purpose: the answer decides when the service starts, not whether
    // it does.
    for (const auto answer :
         {TrackingAuthorizationStatus::NotDetermined, TrackingAuthorizationStatus::Restricted,
          TrackingAuthorizationStatus::Denied, TrackingAuthorizationStatus::Authorized}) {
        SCOPED_TRACE(static_cast<int>(answer));
        FakeAnalytics asking(true);
        StartGameAnalytics(asking);
        EXPECT_EQ(asking.requests, 1);
        EXPECT_EQ(asking.starts, 0) << "not before the answer";
        // Stops the test here, since calling an empty std::function throws.
        ASSERT_TRUE(asking.pending);
        asking.pending(answer);
        EXPECT_EQ(asking.starts, 1);
    }
}

// An app-services SDK whose dependency check the test completes, from any thread.
class FakeAppServices : public AppServicesSdk {
public:
    ServiceTask<DependencyStatus> CheckAndFixDependenciesAsync() override {
        ++checks;
        // The returned copy shares its state with the member, so completing check later answers
        // the caller too.
        return check;
    }
    void SetAnalyticsCollectionEnabled(bool enabled) override {
        collecting = enabled;
        collectingThread = std::this_thread::get_id();
    }

    ServiceTask<DependencyStatus> check;
    int checks = 0;
    std::atomic<bool> collecting{false};
    // Not atomic: the test reads it on the completing thread or after joining that thread.
    std::thread::id collectingThread;
};

TEST(AppServicesStart, CollectionIsSwitchedOnAfterTheCheckWhateverItsOutcome) {
    struct Case {
        const char* name;
        DependencyStatus outcome;
        bool fromWorker;
    };
    for (const Case& c : {Case{"available", DependencyStatus::Available, false},
                          Case{"unavailable", DependencyStatus::Unavailable, false},
                          Case{"answer on a worker thread", DependencyStatus::Available, true}}) {
        SCOPED_TRACE(c.name);
        engine::Engine e(engine::EngineOptions{.logToConsole = false, .captureLog = true});
        auto app = std::make_unique<FakeAppServices>();
        // Taken before the move, which leaves app null; the fake itself stays at the same address.
        FakeAppServices& fake = *app;
        StartupServices::Install(e, {nullptr, nullptr, std::move(app)});
        e.CreateObject("Services").AddComponent<AppServicesManager>();
        e.Step(1.0f / 60.0f);
        EXPECT_EQ(fake.checks, 1);
        EXPECT_FALSE(fake.collecting) << "not before the check finished";

        if (c.fromWorker) {
            std::thread worker([&fake, &c] { fake.check.Complete(c.outcome); });
            // Read before join(), because a joined thread reports only the default id.
            const std::thread::id workerId = worker.get_id();
            worker.join();
            // Equal ids show that the continuation ran inside Complete() on the worker and was not
            // queued for the next engine step.
            EXPECT_EQ(fake.collectingThread, workerId);
        } else {
            fake.check.Complete(c.outcome);
        }
        EXPECT_TRUE(fake.collecting);
        e.Step(1.0f / 60.0f);
        EXPECT_EQ(fake.checks, 1) << "one start per start of the component";
        EXPECT_TRUE(e.GetLog().Lines().empty()) << "the manager itself logs nothing";
    }
}

TEST(StartupServicesInstall, TheFirstBackendsStayAndEmptySlotsGetTheLocalOnes) {
    engine::Engine e(engine::EngineOptions{.logToConsole = false});
    auto app = std::make_unique<FakeAppServices>();
    AppServicesSdk* chosen = app.get();
    StartupServices& first = StartupServices::Install(e, {nullptr, nullptr, std::move(app)});
    // The game's set-up installs the local backends later: the test's choice stays.
    StartupServices& again = StartupServices::Install(e);
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(&again.App(), chosen);
    // The slot passed as null got a backend too, one that does not ask for authorization.
    EXPECT_FALSE(again.Analytics().RequiresTrackingAuthorization());
}

}  // namespace
