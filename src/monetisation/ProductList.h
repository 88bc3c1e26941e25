#pragma once
// The plugin's product list: a JSON array of objects, each with "productKey" (the store product
// id) and "productPrice" (the price as the store displays it). A member is read in its text
// form: a string gives its characters, a number its decimal text; other members are ignored.
//
// The message comes from outside the game, so nothing in it can crash the reader: a message
// that is not JSON, not an array or too large adds nothing; an element that is not an object,
// or whose two members are missing or of another type, is skipped. Each fault is logged.
// A product id already in the table ends the reading: the pairs before it stay, the rest of
// the message is not read.
#include <cstddef>
#include <map>
#include <string>
#include <string_view>

// Larger messages are refused unread (nine products take well under a kilobyte).
inline constexpr size_t kMaxProductListBytes = 64 * 1024;

// Adds the message's pairs to `products`; returns how many were added.
size_t ReadProductList(std::string_view message, std::map<std::string, std::string>& products);
