/*
 * Checks the script language from text to verdict. Script text goes through ParseScript, which
 * gives either a list of commands or an error naming the line; a parsed check then goes with a
 * JSON state to CheckExpect, which gives nothing when the check holds and a message when it fails.
 * Most tests are tables of cases run through one loop, so a new rule usually needs just a new row.
 * The tests share no state and can run in any order.
 */
#include "engine/app/Script.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::ParseScript;
using engine::ScriptCommand;

// Every malformed line is refused with its line number, and the echo of the line is
// cut short.
TEST(ScriptParse, MalformedLinesAreRefusedWithTheirLineNumber) {
    // `mentions` is a part of the error and not the whole of it, so the rest of the wording may
    // change without breaking a row.
    struct Case {
        std::string script;
        std::string mentions;
    };
    const Case cases[] = {
        {"frames 3\njump 4\n", "line 2: unknown command 'jump'"},
        {"frames -1\n", "line 1: frames"},
        {"frames 100000001\n", "line 1: frames"},
        {"frames 99999999999999999999\n", "line 1: frames"},
        {"frames 2.5\n", "line 1: frames"},
        {"wait 86400.5\n", "line 1: wait"},
        {"wait 1e308\n", "line 1: wait"},
        {"wait nan\n", "line 1: wait"},
        {"wait inf\n", "line 1: wait"},
        {"tap 10\n", "line 1: tap"},
        {"tap -1 5\n", "line 1: tap"},
        {"tap 1e300 5\n", "line 1: tap"},
        {"press\n", "line 1: press"},
        {"press a b\n", "line 1: press"},
        {"dump now\n", "line 1: dump"},
        {"screenshot\n", "line 1: screenshot"},
        {"expect /scene ==\n", "line 1: expect takes"},
        {"expect scene == 1\n", "line 1: expect: the JSON pointer must start with '/'"},
        {"expect /a~2 == 1\n", "is not a JSON pointer"},
        {"expect /scene = 1\n", "not '='"},
        {"expect /scene == GameScene\n", "not JSON"},
        {"expect /scene == \"open\n", "not JSON"},
        {"expect /game/wave >= \"2\"\n", ">= compares numbers only"},
        {"expect /game/wave < true\n", "< compares numbers only"},
        {"# comment\n\n   \nexpect /x == 1 2\n", "line 4: expect: the value is not JSON"},
        {"wait-until /scene\n", "line 1: wait-until takes"},
        {"wait-until scene == 1\n", "wait-until: the JSON pointer must start with '/'"},
        {"wait-until /scene =~ 1\n", "not '=~'"},
        {"wait-until /scene == MainMenu timeout 2\n", "wait-until: the value is not JSON"},
        {"wait-until /frame > \"2\"\n", "wait-until: > compares numbers only"},
        {"wait-until /frame > 2 timeout\n", "wait-until: the value is not JSON"},
        {"wait-until /frame > 2 timeout -1\n", "wait-until: timeout takes a number of seconds"},
        {"wait-until /frame > 2 timeout 86401\n", "wait-until: timeout"},
        {"wait-until /frame > 2 timeout nan\n", "wait-until: timeout"},
        {"wait-until /frame > 2 timeout 1 2\n", "wait-until: the value is not JSON"},
        {"wait-until /frame > timeout 2\n", "wait-until: the value is not JSON"},
    };
    for (const Case& c : cases) {
        const auto result = ParseScript(c.script);
        EXPECT_FALSE(result.Ok()) << c.script;
        EXPECT_NE(result.error.find(c.mentions), std::string::npos) << c.script << "\n"
                                                                    << result.error;
    }
}

// The long text stands in three places, since each may reach the error by its own path: as an
// unknown command, among too many arguments, and as a number that cannot be read. The limit of 250
// characters is for the whole message, and the dots before the closing quote show that the echo
// was cut.
TEST(ScriptParse, AVeryLongLineIsEchoedShort) {
    const std::string line(10'000'000, 'x');
    for (const std::string& script : {line, "press " + line + " extra", "frames " + line}) {
        const auto result = ParseScript(script + "\n");
        ASSERT_FALSE(result.Ok());
        EXPECT_LT(result.error.size(), 250u) << result.error.substr(0, 300);
        EXPECT_NE(result.error.find("...'"), std::string::npos) << result.error.substr(0, 300);
    }
}

TEST(ScriptParse, EveryCommandReadsItsArguments) {
    // The first line ends in a carriage return and a line feed, so its count reads only if the
    // carriage return is dropped. 100000000 and 86400 are the largest values accepted, the limits
    // themselves included.
    const auto result = ParseScript(
        "frames 100000000\r\nwait 86400\ntap 12.5 40\npress PlayButton\ndump\n"
        "  expect   /game/run/coins >=  3  \nexpect /scene == \"Game Scene\"\n"
        "expect /objects/0 != null\nscreenshot out.png\n");
    ASSERT_TRUE(result.Ok()) << result.error;
    // An assertion that stops the test, because the checks below index the commands up to 8.
    ASSERT_EQ(result.commands.size(), 9u);
    const auto& c = result.commands;
    EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Frames);
    EXPECT_EQ(c[0].frames, 100000000);
    EXPECT_EQ(c[1].kind, ScriptCommand::Kind::Wait);
    EXPECT_EQ(c[1].seconds, 86400.0);
    // Both coordinates have an exact float form, so comparing them for equality is sound.
    EXPECT_EQ(c[2].point, glm::vec2(12.5f, 40.0f));
    EXPECT_EQ(c[3].argument, "PlayButton");
    EXPECT_EQ(c[4].kind, ScriptCommand::Kind::Dump);
    EXPECT_EQ(c[5].kind, ScriptCommand::Kind::Expect);
    EXPECT_EQ(c[5].pointer.to_string(), "/game/run/coins");
    EXPECT_EQ(c[5].op, engine::ExpectOp::GreaterOrEqual);
    EXPECT_EQ(c[5].value, 3);
    // The text kept for messages loses the spaces round the line but keeps those inside it.
    EXPECT_EQ(c[5].text, "expect   /game/run/coins >=  3");
    EXPECT_EQ(c[5].line, 6);
    // The value is the rest of the line, so a string may hold spaces.
    EXPECT_EQ(c[6].value, "Game Scene");
    // A written null is a value to compare with, not a sign that the value was left out.
    EXPECT_TRUE(c[7].value.is_null());
    EXPECT_EQ(c[8].argument, "out.png");
}

// The value of wait-until runs up to an optional "timeout SECONDS" at the end.
TEST(ScriptParse, WaitUntilReadsItsCheckAndTimeout) {
    struct Case {
        std::string line;
        nlohmann::json value;
        double timeout;
    };
    // The word timeout inside a JSON string or array belongs to the value: "a timeout 5" stays
    // whole and the default wait applies. Zero and 86400 are both accepted as timeouts.
    const Case cases[] = {
        {"wait-until /scene == \"GameScene\"", "GameScene", engine::kDefaultWaitUntilSeconds},
        {"wait-until /scene == \"GameScene\" timeout 2.5", "GameScene", 2.5},
        {"wait-until /game/wave >= 2   timeout 0  ", 2, 0.0},
        {"wait-until /ui/Label/text == \"a timeout 5\"", "a timeout 5",
         engine::kDefaultWaitUntilSeconds},
        {"wait-until /ui/Label/text == \"timeout\" timeout 86400", "timeout", 86400.0},
        {"wait-until /objects == [\"timeout\", 5]", nlohmann::json::array({"timeout", 5}),
         engine::kDefaultWaitUntilSeconds},
    };
    for (const Case& c : cases) {
        const auto result = ParseScript(c.line + "\n");
        ASSERT_TRUE(result.Ok()) << c.line << ": " << result.error;
        const ScriptCommand& w = result.commands.at(0);
        EXPECT_EQ(w.kind, ScriptCommand::Kind::WaitUntil) << c.line;
        EXPECT_EQ(w.value, c.value) << c.line;
        // The timeout is kept in `seconds`, the same field that holds the length of a plain wait.
        EXPECT_EQ(w.seconds, c.timeout) << c.line;
    }
    // The rows above compare with the constant itself and would follow any change to it, so its
    // number is pinned here.
    EXPECT_EQ(engine::kDefaultWaitUntilSeconds, 30.0);
}

// The system's temporary folder serves as the path that exists but is no file; the second path
// relies on nobody having made a file of that name there.
TEST(ScriptLoad, AFolderOrAMissingFileIsAnError) {
    const auto dir = std::filesystem::temp_directory_path();
    EXPECT_NE(engine::LoadScript(dir.string()).error.find("is a folder"), std::string::npos);
    const auto missing = (dir / "quadrant-no-such-script.txt").string();
    EXPECT_NE(engine::LoadScript(missing).error.find("cannot read"), std::string::npos);
}

// Checks against a small state shaped like a dump.
TEST(ScriptExpect, ComparesNumbersAsNumbersAndOtherValuesForEquality) {
    const nlohmann::json state = nlohmann::json::parse(R"({
        "scene": "GameScene", "frame": 120, "timeScale": 1.0,
        "objects": ["Tower", "Enemy"],
        "game": {"wave": 2, "paused": false, "run": {"coins": 0}}
    })");
    struct Case {
        std::string line;
        bool holds;
    };
    // A missing path fails its check whatever the operator and value. Index 2 is one past the end
    // of the two objects, and the last index is too large for 64 bits, yet it must give a failed
    // check and not an exception. Ordering a string against 3 gets past the parser, which sees
    // only the number, and fails here against the state.
    const Case cases[] = {
        {"expect /scene == \"GameScene\"", true},
        {"expect /scene != \"MainMenu\"", true},
        {"expect /scene == \"MainMenu\"", false},
        {"expect /frame == 120", true},
        {"expect /frame == 120.0", true},  // integer and decimal forms are one number
        {"expect /timeScale == 1", true},
        {"expect /frame > 119.5", true},
        {"expect /frame < 120", false},
        {"expect /frame <= 120", true},
        {"expect /frame >= 121", false},
        {"expect /game/wave >= 2", true},
        {"expect /game/wave != 2", false},
        {"expect /game/run/coins < 0", false},
        {"expect /game/run/coins > -1", true},
        {"expect /game/paused == false", true},
        {"expect /game/paused != true", true},
        {"expect /game/paused == 0", false},  // a boolean is not a number
        {"expect /scene > 3", false},         // nor is a string
        {"expect /objects/1 == \"Enemy\"", true},
        {"expect /objects == [\"Tower\", \"Enemy\"]", true},
        {"expect /game/run == {\"coins\": 0}", true},
        {"expect /objects/2 == \"Enemy\"", false},
        {"expect /game/missing == null", false},  // a missing member is not null
        {"expect /objects/99999999999999999999999 == 1", false},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseScript(c.line + "\n");
        ASSERT_TRUE(parsed.Ok()) << c.line << ": " << parsed.error;
        const auto failure = engine::CheckExpect(parsed.commands.at(0), state);
        // An empty result means the check held, so the message is read only when there is one.
        EXPECT_EQ(!failure.has_value(), c.holds) << c.line << (failure ? ": " + *failure : "");
    }
}

TEST(ScriptExpect, AFailureNamesTheLineTheCheckAndTheActualValue) {
    // The double braces round "wave" make an object with one member; with single braces the pair
    // would become an array and /game/wave would not be found.
    const nlohmann::json state = {{"scene", "MainMenu"}, {"game", {{"wave", 1}}}};
    struct Case {
        std::string script;
        std::string message;
    };
    // Messages are compared whole here. The actual value is printed as JSON, so a string keeps its
    // quotes, while the bare word missing marks a path that is not there.
    const Case cases[] = {
        {"dump\nexpect /game/wave >= 2\n",
         "script line 2: expect /game/wave >= 2 failed: actual 1"},
        {"expect /scene == \"GameScene\"\n",
         "script line 1: expect /scene == \"GameScene\" failed: actual \"MainMenu\""},
        {"expect /game/run/kills > 0\n",
         "script line 1: expect /game/run/kills > 0 failed: actual missing"},
    };
    for (const Case& c : cases) {
        const auto parsed = ParseScript(c.script);
        ASSERT_TRUE(parsed.Ok()) << parsed.error;
        // The check is the last command of each script; in the first one a dump comes before it,
        // to show that the line reported is the check's own.
        const auto failure = engine::CheckExpect(parsed.commands.back(), state);
        ASSERT_TRUE(failure.has_value()) << c.script;
        EXPECT_EQ(*failure, c.message);
    }
}

}  // namespace
