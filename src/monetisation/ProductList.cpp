/*
 * Parses the plugin's product message and adds its id and price pairs to the caller's table.
 * Checks on the whole message come first and leave the table untouched when they fail; after that
 * each element is judged alone, until a repeated id ends the loop.
 */
#include "monetisation/ProductList.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace {

using Json = nlohmann::json;

std::optional<std::string> TextForm(const Json& object, const char* member) {
    const auto it = object.find(member);
    if (it == object.end()) return std::nullopt;
    if (it->is_string()) return it->get<std::string>();
    // A number is written back as JSON text, so 5 becomes "5" and 4.99 becomes "4.99".
    if (it->is_number()) return it->dump();
    return std::nullopt;
}

}  // namespace

size_t ReadProductList(std::string_view message, std::map<std::string, std::string>& products) {
    if (message.size() > kMaxProductListBytes) {
        eng::LogLine("AllProduct: message of ", message.size(), " bytes refused");
        return 0;
    }
    Json list = Json::parse(message, nullptr, /*allow_exceptions=*/false);
    if (list.is_discarded()) {
        eng::LogLine("AllProduct: not JSON");
        return 0;
    }
    if (!list.is_array()) {
        eng::LogLine("AllProduct: not a list of products");
        return 0;
    }
    size_t added = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        if (!item.is_object()) {
            eng::LogLine("AllProduct: element ", i, " is not an object");
            continue;
        }
        const auto key = TextForm(item, "productKey");
        const auto price = TextForm(item, "productPrice");
        if (!key || !price) {
            eng::LogLine("AllProduct: element ", i, " lacks a productKey or productPrice text");
            continue;
        }
        // emplace keeps the price already stored. For ids A, B, A, C in an empty table, A and B
        // are added, C is not read and the result is 2.
        if (!products.emplace(*key, *price).second) {
            eng::LogLine("AllProduct: product ", *key, " repeated; the rest is not read");
            break;
        }
        ++added;
    }
    return added;
}
