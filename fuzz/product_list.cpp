// The plugin's product-list message: nothing in it can crash the reader, and what it adds is
// what the table holds.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "monetisation/ProductList.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Log::SetEnabled(false);
    std::map<std::string, std::string> products{{"already.there", "$1"}};
    const size_t added =
        ReadProductList(std::string_view(reinterpret_cast<const char*>(data), size), products);
    FUZZ_CHECK(products.size() == added + 1);
    FUZZ_CHECK(products.at("already.there") == "$1");
    return 0;
}
