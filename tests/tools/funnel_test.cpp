// tools/funnel on a small event log: the table's counts per level and a PNG chart.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace {

const std::string kTool = std::string(TILETRIO_TEST_DATA) + "/../../tools/funnel";
const std::string kLog = std::string(TILETRIO_TEST_DATA) + "/analytics/funnel.jsonl";

// A file of this process's own in the temporary folder: the test program runs twice at once
// under ctest (each test alone, and the whole program shuffled), and on a shared machine beside
// other checkouts' runs, so a fixed name would be written and removed under another run.
std::filesystem::path OwnTempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() /
           ("tiletrio-" + std::to_string(getpid()) + "-" + name);
}

// Standard output of a command, with its exit code.
std::string RunCommand(const std::string& command, int& code) {
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    code = pclose(p);
    return out;
}

}  // namespace

TEST(Funnel, CountsStartsWinsLossesAndBoostersPerLevelAndDrawsThem) {
    const auto png = OwnTempFile("funnel-test.png");
    std::filesystem::remove(png);
    int code = -1;
    const std::string out =
        RunCommand("python3 " + kTool + " " + kLog + " --png " + png.string() + " 2>&1", code);
    EXPECT_EQ(code, 0) << out;
    // The skipped line is reported; adverts are no part of the funnel.
    EXPECT_NE(out.find("skipped 1 line(s)"), std::string::npos) << out;
    for (const char* row : {"    1       1     1       0    100     1     0        0",
                            "    2       2     1       1     50     0     1        1",
                            "  381       1     0       0      0     0     0        0"})
        EXPECT_NE(out.find(row), std::string::npos) << row << "\n" << out;
    std::ifstream in(png, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(bytes.substr(12, 4), "IHDR");
    std::filesystem::remove(png);

    RunCommand("python3 " + kTool + " /nonexistent/analytics.jsonl 2>/dev/null", code);
    EXPECT_NE(code, 0);
}

// A line nested far deeper than any event (a damaged or planted log) is skipped like any other
// line that is no event.
TEST(Funnel, ADeeplyNestedLineIsSkipped) {
    const auto log = OwnTempFile("funnel-deep.jsonl");
    {
        std::ofstream out(log);
        out << R"({"time": 1, "name": "Lv_1_S", "params": {}})"
            << "\n"
            << std::string(100000, '[') << std::string(100000, ']') << "\n";
    }
    int code = -1;
    const std::string out = RunCommand("python3 " + kTool + " " + log.string() + " 2>&1", code);
    std::filesystem::remove(log);
    EXPECT_EQ(code, 0) << out.substr(0, 400);
    EXPECT_NE(out.find("skipped 1 line(s)"), std::string::npos) << out.substr(0, 400);
}
