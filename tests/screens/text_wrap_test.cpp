// Words broken into lines to a width, and into lines as even as their number allows.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/core/utf.h"
#include "engine/scene/font.h"
#include "game/screens/text_wrap.h"

namespace {

using KOR::KC_FONT;

// Every letter 10 wide and a blank 5, no tracking: a line's width is 10 per letter, 5 per blank.
class TextWrap : public ::testing::Test {
protected:
    void SetUp() override {
        std::string chars;
        for (int c = 'a'; c <= 'z'; ++c)
            chars += "<char id=\"" + std::to_string(c) + "\" x=\"0\" y=\"0\" width=\"10\" height=\"20\"/>";
        chars += "<char id=\"32\" x=\"0\" y=\"0\" width=\"5\" height=\"20\"/>";
        // Chinese and Japanese characters and punctuation, 20 wide.
        for (char16_t c : std::u16string(u"牌可用消除。、「」ーっ"))
            chars += "<char id=\"" + std::to_string(int(c)) + "\" x=\"0\" y=\"0\" width=\"20\" height=\"20\"/>";
        ASSERT_TRUE(description.load_string(
            ("<font><common lineHeight=\"20\"/><chars>" + chars + "</chars></font>").c_str()));
        KOR::KC_LOG_CAPTURE quiet;
        font.fInitFromDocument(&description, nullptr, 16);
    }
    pugi::xml_document description;
    KC_FONT font;
};

TEST_F(TextWrap, LinesFitTheWidthAndLineFeedsCountAsBlanks) {
    const struct {
        const char16_t* text;
        float width;
        const char16_t* wrapped;
    } cases[] = {
        {u"aaa bbb ccc", 200, u"aaa bbb ccc"},
        {u"aaa bbb ccc", 70, u"aaa bbb\nccc"},  // "aaa bbb" is 3 x 10 + 5 + 3 x 10 wide
        {u"aaa bbb ccc", 64, u"aaa\nbbb\nccc"},
        {u"aaa\nbbb", 200, u"aaa bbb"},
        {u"abcdefghij kl", 50, u"abcdefghij\nkl"},  // a word wider than the width keeps its own line
        {u"", 50, u""},
    };
    for (const auto& c : cases) EXPECT_EQ(fWrapWords(font, c.text, c.width), c.wrapped) << c.width;
    EXPECT_EQ(fWrapWords(font, u"aaa bbb ccc", 35, 0.5f), u"aaa bbb\nccc") << "at half size, twice the letters";
}

// Chinese and Japanese need no blanks: a line may end between any two of their characters, but
// never before closing punctuation, a small kana or the long-vowel mark, nor after an opening
// bracket; a line feed between two of them joins them without a blank.
TEST_F(TextWrap, ChineseAndJapaneseBreakBetweenCharacters) {
    const struct {
        const char16_t* text;
        float width;
        const char16_t* wrapped;
    } cases[] = {
        {u"可用牌消除", 200, u"可用牌消除"},
        {u"可用牌消除", 60, u"可用牌\n消除"},
        {u"可用牌。消除", 60, u"可用\n牌。消\n除"},   // the full stop stays with the character before it
        {u"消除「牌」", 60, u"消除\n「牌」"},          // an opening bracket stays with what follows
        {u"牌ーっ可", 40, u"牌ーっ\n可"},              // small kana and the long-vowel mark do not begin a line
        {u"可用\n牌消", 200, u"可用牌消"},              // no blank where a line feed joined them
        {u"aaa 牌可", 200, u"aaa 牌可"},
        {u"aaa牌可", 60, u"aaa牌\n可"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KOR::fToUtf8(fWrapWords(font, c.text, c.width)), KOR::fToUtf8(c.wrapped)) << KOR::fToUtf8(c.text);
}

TEST_F(TextWrap, EvenLinesKeepTheirNumberAndEndAsEarlyAsTheyCan) {
    // Loose, the first line takes all it can and the last is left short: 65 and 20 wide; even, 40
    // and 45.
    EXPECT_EQ(fWrapWords(font, u"aaaa bb cc", 80), u"aaaa bb\ncc");
    EXPECT_EQ(fWrapEvenly(font, u"aaaa bb cc", 80), u"aaaa\nbb cc");
    EXPECT_EQ(fWrapEvenly(font, u"lotus flower", 200), u"lotus flower") << "one line stays one line";
    EXPECT_EQ(fWrapEvenly(font, u"aaaa b", 45), u"aaaa\nb");
}

}  // namespace
