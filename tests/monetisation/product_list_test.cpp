// The plugin's product list is outside input: every hostile message is logged and survived.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "monetisation/ProductList.h"
#include "platform/Log.h"

namespace {
using Table = std::map<std::string, std::string>;
}

TEST(ProductList, ReadsWhatItCanAndSurvivesTheRest) {
    // Two bytes over the limit, yet still valid JSON for an empty list, so it is the size alone
    // that has to be logged as a fault.
    const std::string huge = "[" + std::string(kMaxProductListBytes, ' ') + "]";
    // Valid JSON as well: 20000 arrays inside one another. A parser that recurses once per level
    // could run out of stack here.
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // `expected` is the whole table after reading into an empty one. A bad element is skipped and
    // the reading goes on, but a repeated id stops it and keeps what came before. The NUL row
    // passes its length, 40, because a string built from the bare literal would end at the NUL.
    const struct {
        const char* what;
        std::string message;
        Table expected;
    } cases[] = {
        {"two products",
         R"([{"productKey":"a","productPrice":1},{"productKey":"b","productPrice":2}])",
         {{"a", "1"}, {"b", "2"}}},
        {"texts, other members ignored",
         R"([{"productKey":"qv_1000_coins","productPrice":"1,99 €","currency":"EUR"}])",
         {{"qv_1000_coins", "1,99 €"}}},
        {"numbers in their decimal text",
         R"([{"productKey":7,"productPrice":1.5}])",
         {{"7", "1.5"}}},
        {"empty list", "[]", {}},
        {"empty message", "", {}},
        {"not JSON", R"([{"productKey":"a",)", {}},
        {"not an array", R"({"productKey":"a","productPrice":"1"})", {}},
        {"elements that are no objects",
         R"([1,"x",null,[],{"productKey":"a","productPrice":"1"}])",
         {{"a", "1"}}},
        {"missing members",
         R"([{"productKey":"a"},{"productPrice":"1"},{"productKey":"b","productPrice":"2"}])",
         {{"b", "2"}}},
        {"odd member types",
         R"([{"productKey":true,"productPrice":"1"},{"productKey":"c","productPrice":[1]},{"productKey":{},"productPrice":null}])",
         {}},
        {"a repeated id ends the reading",
         R"([{"productKey":"a","productPrice":"1"},{"productKey":"a","productPrice":"9"},{"productKey":"b","productPrice":"2"}])",
         {{"a", "1"}}},
        {"too large", huge, {}},
        {"deeply nested", deep, {}},
        {"a NUL inside", std::string("[{\"productKey\":\"a\0\",\"productPrice\":\"1\"}]", 40), {}},
        {"invalid UTF-8", "[{\"productKey\":\"\xff\",\"productPrice\":\"1\"}]", {}},
        {"number out of range", R"([{"productKey":"a","productPrice":1e999}])", {}},
    };
    std::vector<std::string> log;
    eng::Log::SetSink([&](std::string_view line) { log.emplace_back(line); });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Table table;
        // The table starts empty in each case, so the number of products reported as added must
        // equal its final size.
        EXPECT_EQ(ReadProductList(c.message, table), c.expected.size());
        EXPECT_EQ(table, c.expected);
        // A partial result does not count as clean: "missing members" yields one row and must
        // still log, and so must the empty message, while the empty list must not.
        const bool clean = c.expected.size() == 2 || std::string(c.what).starts_with("texts") ||
                           std::string(c.what).starts_with("numbers") || c.message == "[]";
        EXPECT_EQ(log.empty(), clean) << "every fault is logged";
    }
    // The sink refers to the local `log`, so it has to be removed before that goes out of scope.
    eng::Log::SetSink(nullptr);
}

TEST(ProductList, AnIdAlreadyInTheTableEndsTheReading) {
    Table table{{"a", "1"}};
    // The result counts what this call added: b makes 1, although the table ends with two rows.
    // The old price of a stays, and c, which follows the repeated id, is not read.
    EXPECT_EQ(
        ReadProductList(
            R"([{"productKey":"b","productPrice":"2"},{"productKey":"a","productPrice":"3"},{"productKey":"c","productPrice":"4"}])",
            table),
        1u);
    EXPECT_EQ(table, (Table{{"a", "1"}, {"b", "2"}}));
}
