/*
 * Tests the text helpers on names and UTF-8 strings, with characters of one to four bytes, so that
 * code counting bytes instead of characters fails.
 */
#include "platform/base/Text.h"

#include <gtest/gtest.h>

TEST(Text, PatternsMatchWithoutRegardToCase)
{
    const struct {
        const char* name;
        const char* pattern;
        // In "a.vvm.vvm" the star must reach past the first ".vvm". Brackets stand for themselves.
        bool matches;
    } cases[] = {{"Fox.VVM", "*.vvm", true}, {"fox.vvm2", "*.vvm", false}, {"a.vvm.vvm", "*.vvm", true},
                 {"é.txt", "?.txt", true},   {"ab.txt", "?.txt", false},   {"", "*", true},
                 {"[a]", "[a]", true},       {"abc", "a*d*", false}};
    for (const auto& c : cases)
        EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.matches) << c.name << " against " << c.pattern;
}

TEST(Text, ALimitNeverCutsACharacter)
{
    // The four characters kept take 1, 2, 3 and 4 bytes.
    EXPECT_EQ(LimitCharacters("aé日😀z", 4), "aé日😀");
    EXPECT_EQ(LimitCharacters("ab", 5), "ab");
}

TEST(Text, ConvertsBetweenEncodingsAndMarksWhatIsInvalid)
{
    EXPECT_EQ(Utf8ToUtf16("aé日😀"), u"aé日😀");
    EXPECT_EQ(Utf16ToUtf8(u"aé日😀"), "aé日😀");
    // An overlong pair and a cut sequence each become one mark.
    EXPECT_EQ(Utf8ToUtf16("\xC0\x80 \xE6\x97"), u"\uFFFD \uFFFD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, 'a'}), "\uFFFDa");
}
