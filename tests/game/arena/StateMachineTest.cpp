/*
 * Pins down the order in which the state machine asks conditions, leaves and enters states, and
 * ticks them. The probe states and the conditions from Cond write to one shared journal, so a test
 * can compare a whole sequence of calls as a list of strings. Where set-up calls would get in the
 * way, the journal is cleared just before the Tick under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/arena/StateMachine.h"

using quadrant::IState;
using quadrant::StateMachine;

namespace {

// States that write what happens to them into one journal.
class Probe : public IState {
public:
    Probe(std::vector<std::string>& journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void Tick() override { journal_.push_back(name_ + ".tick"); }
    void OnEnter() override { journal_.push_back(name_ + ".enter"); }
    void OnExit() override { journal_.push_back(name_ + ".exit"); }

private:
    std::vector<std::string>& journal_;
    std::string name_;
};
// Walk and Rest add nothing but their own type, which is what the machine files transitions under;
// two Walk objects therefore share one list.
class Walk : public Probe {
    using Probe::Probe;
};
class Rest : public Probe {
    using Probe::Probe;
};

class StateMachineTest : public ::testing::Test {
protected:
    // A condition that notes each evaluation and answers what `value` holds.
    std::function<bool()> Cond(const std::string& name, const bool& value) {
        // The flag is captured by reference, so a test can flip it after registering; it must be a
        // variable that outlives the ticks, not a temporary.
        return [this, name, &value] {
            journal.push_back("?" + name);
            return value;
        };
    }
    // Declared before the states, which keep a reference to it.
    std::vector<std::string> journal;
    StateMachine machine;
    Walk walk{journal, "walk"};
    Walk walk2{journal, "walk2"};
    Rest rest{journal, "rest"};
};

TEST_F(StateMachineTest, SettingTheCurrentStateCallsNothing) {
    machine.SetState(&walk);
    machine.SetState(&walk);
    EXPECT_EQ(journal, (std::vector<std::string>{"walk.enter"}));
    machine.SetState(&rest);
    EXPECT_EQ(journal, (std::vector<std::string>{"walk.enter", "walk.exit", "rest.enter"}));
    EXPECT_EQ(machine.GetState(), &rest);
}

TEST_F(StateMachineTest, AnyTransitionsComeFirstAndTheChangeTicksTheNewStateAtOnce) {
    bool toRest = true;
    bool anyToWalk = false;
    machine.AddTransition(walk, rest, Cond("walk->rest", toRest));
    machine.AddAnyTransition(walk2, Cond("any->walk2", anyToWalk));
    machine.SetState(&walk);
    journal.clear();
    machine.Tick();
    // The any-state condition is asked first; the class list's one wins, and the new
    // state's first tick follows in the same call.
    EXPECT_EQ(journal, (std::vector<std::string>{"?any->walk2", "?walk->rest", "walk.exit",
                                                 "rest.enter", "rest.tick"}));

    // toRest is still true, but the machine is now in Rest, which has no list, so just the
    // any-state condition is asked.
    anyToWalk = true;
    journal.clear();
    machine.Tick();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"?any->walk2", "rest.exit", "walk2.enter", "walk2.tick"}));
}

TEST_F(StateMachineTest, TransitionsBelongToTheStateClassNotTheObject) {
    bool go = true;
    machine.AddTransition(walk, rest, Cond("walk->rest", go));
    // walk2 is another Walk: it shares the list registered through walk.
    machine.SetState(&walk2);
    machine.Tick();
    EXPECT_EQ(machine.GetState(), &rest);
}

TEST_F(StateMachineTest, ListsMadeLaterWaitForTheNextEntryWhileAppendsShowAtOnce) {
    bool go = true;
    machine.SetState(&rest);  // Rest has no list yet: the shared empty one
    machine.AddTransition(rest, walk, Cond("rest->walk", go));
    machine.Tick();
    EXPECT_EQ(machine.GetState(), &rest)
        << "a list created after entry is seen from the next SetState";

    // Setting the current state again does nothing, so the machine has to leave Rest and come back
    // to pick up the list made above.
    machine.SetState(&walk);
    machine.SetState(&rest);
    // With the older condition false, the Tick asks it first and then goes on to the appended one.
    go = false;
    const bool always = true;
    machine.AddTransition(rest, walk2, Cond("rest->walk2", always));
    journal.clear();
    machine.Tick();
    EXPECT_EQ(machine.GetState(), &walk2) << "an append to the current list counts at once";
    EXPECT_EQ(journal, (std::vector<std::string>{"?rest->walk", "?rest->walk2", "rest.exit",
                                                 "walk2.enter", "walk2.tick"}));
}

}  // namespace
