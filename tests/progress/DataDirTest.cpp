/*
 * Pins down how the data directory is chosen and made ready: a command-line option is parsed, the
 * first usable source is picked, and the chosen directory is created. Locate and FromArgs are
 * driven by tables of cases, Resolve by real paths in a temporary directory. Failures must arrive
 * as DataDirError.
 */
#include "platform/DataDir.h"

#include <gtest/gtest.h>

#include "TestSupport.h"

namespace fs = std::filesystem;
using testsupport::ScopedEnv;
using testsupport::TempDir;

TEST(DataDir, LocateTakesTheFirstSourceThatIsSet) {
    struct Case {
        const char* name;
        std::optional<fs::path> explicitDir;
        std::optional<std::string> env, xdg, home;
        fs::path expected;
    };
    // The option and TILETRIO_DATA_DIR are used as they stand, while XDG_DATA_HOME gets
    // "/tiletrio" appended and HOME gets "/.local/share/tiletrio". So "/xdg" gives
    // "/xdg/tiletrio", but "/env" stays "/env".
    const std::vector<Case> cases = {
        {"option wins", "/opt/a", "/env", "/xdg", "/home/u", "/opt/a"},
        {"then the variable", std::nullopt, "/env", "/xdg", "/home/u", "/env"},
        {"then XDG", std::nullopt, std::nullopt, "/xdg", "/home/u", "/xdg/tiletrio"},
        {"empty values are unset", fs::path(), "", "", "/home/u", "/home/u/.local/share/tiletrio"},
        {"relative XDG is ignored", std::nullopt, std::nullopt, "rel/data", "/home/u",
         "/home/u/.local/share/tiletrio"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row states all three variables, so the environment the tests run in cannot decide a
        // result.
        ScopedEnv env("TILETRIO_DATA_DIR", c.env), xdg("XDG_DATA_HOME", c.xdg),
            home("HOME", c.home);
        EXPECT_EQ(eng::DataDir::Locate(c.explicitDir), c.expected);
    }
}

TEST(DataDir, ResolveCreatesTheDirectoryOrSaysWhyNot) {
    TempDir tmp;
    const fs::path nested = tmp.path() / "a" / "b" / "tiletrio";
    EXPECT_EQ(eng::DataDir::Resolve(nested), nested);
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(eng::DataDir::Resolve(nested), nested);  // already there: fine

    // A regular file as the parent makes creation fail even for root, which a permission-based
    // setup would not.
    testsupport::WriteFile(tmp.path() / "file", "x");
    const fs::path blocked = tmp.path() / "file" / "tiletrio";
    try {
        eng::DataDir::Resolve(blocked);
        FAIL() << "a directory under a regular file was reported as created";
    } catch (const eng::DataDirError& e) {
        EXPECT_NE(std::string(e.what()).find(blocked.string()), std::string::npos) << e.what();
    }
}

TEST(DataDir, FromArgsReadsTheOption) {
    struct Case {
        std::vector<const char*> args;
        std::optional<fs::path> expected;
        bool throws;
    };
    // Both spellings are accepted and the last one wins; a missing or empty value throws instead
    // of counting as unset.
    const std::vector<Case> cases = {
        {{"game"}, std::nullopt, false},
        {{"game", "--seed", "3"}, std::nullopt, false},
        {{"game", "--data-dir", "/d"}, "/d", false},
        {{"game", "--data-dir=/e", "--seed", "3"}, "/e", false},
        {{"game", "--data-dir", "/d", "--data-dir", "/f"}, "/f", false},
        {{"game", "--data-dir"}, std::nullopt, true},
        {{"game", "--data-dir="}, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        const int argc = static_cast<int>(c.args.size());
        if (c.throws) {
            EXPECT_THROW(eng::DataDir::FromArgs(argc, c.args.data()), eng::DataDirError);
        } else {
            EXPECT_EQ(eng::DataDir::FromArgs(argc, c.args.data()), c.expected);
        }
    }
}
