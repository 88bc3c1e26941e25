// Text to and from Java: characters outside the basic plane become surrogate pairs and back, and
// malformed input of either kind turns into replacement characters instead of failing.
#include <gtest/gtest.h>

#include "platform/android/Utf16.h"

TEST(Utf16, RoundTripsEveryPlaneAndReplacesWhatIsMalformed) {
    const struct {
        std::string utf8;
        std::u16string utf16;
        std::string back;  // what the UTF-16 reads as again
    } cases[] = {
        {"queryAll", u"queryAll", "queryAll"},
        {"1,99 \u20ac", u"1,99 \u20ac", "1,99 \u20ac"},
        {"\U0001FA99 gift \u00e9", u"\U0001FA99 gift \u00e9", "\U0001FA99 gift \u00e9"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"\xff", u"\ufffd", "\ufffd"},                                  // no lead byte
        {"\xe2\x82", u"\ufffd\ufffd", "\ufffd\ufffd"},                  // cut short
        {"\xc0\xaf", u"\ufffd\ufffd", "\ufffd\ufffd"},                  // overlong
        {"\xed\xa0\x80", u"\ufffd\ufffd\ufffd", "\ufffd\ufffd\ufffd"},  // a surrogate's own code
        {"\xf4\x90\x80\x80", u"\ufffd\ufffd\ufffd\ufffd",
         "\ufffd\ufffd\ufffd\ufffd"},  // past the last plane
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.back);
        EXPECT_EQ(eng::Utf8ToUtf16(c.utf8), c.utf16);
        EXPECT_EQ(eng::Utf16ToUtf8(c.utf16), c.back);
    }
    // Lone halves of a pair from the Java side.
    EXPECT_EQ(eng::Utf16ToUtf8(std::u16string{u'a', char16_t(0xD83E)}), "a\ufffd");
    EXPECT_EQ(eng::Utf16ToUtf8(std::u16string{char16_t(0xDE99), u'b'}), "\ufffdb");
}
