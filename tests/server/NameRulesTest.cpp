/*
 * Checks which player names NameRules::Problem refuses, and with what reason. Names with
 * bidirectional controls or with nothing visible are refused; ordinary names in various scripts
 * give no reason at all.
 */
#include "server/NameRules.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(NameRulesTest, LookAlikeNamesAreRefusedAndRealOnesKept) {
    // The bytes are UTF-8. Some literals are split because a hex escape takes in every hex digit
    // after it, so the B of "Bob" would otherwise join the escape.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"Ann\xe2\x80\xae"
         "nnA",
         "name has a bidirectional control"},  // right-to-left override
        {"\xe2\x81\xa6"
         "Bob",
         "name has a bidirectional control"},                    // left-to-right isolate
        {"Cy\xe2\x80\x8f", "name has a bidirectional control"},  // right-to-left mark
        {"\xd8\x9c"
         "Dee",
         "name has a bidirectional control"},  // Arabic letter mark
        {" ", "name is blank"},
        {"   ", "name is blank"},
        {"\xe2\x80\x8b", "name is blank"},                          // zero-width space
        {"\xe2\x80\x8c\xe2\x80\x8d\xe2\x81\xa0", "name is blank"},  // joiners, word joiner
        {" \xc2\xa0\xe3\x80\x80\xef\xbb\xbf", "name is blank"},     // no-break, ideographic, BOM
        {"\xe3\x85\xa4", "name is blank"},                          // Hangul filler
        {"\xc2\xad\xef\xb8\x8f", "name is blank"},                  // soft hyphen, selector
    };
    for (const auto& [name, reason] : refused) {
        // An accepted name has no reason to compare, so value_or turns it into a readable
        // mismatch.
        EXPECT_EQ(server::NameRules::Problem(name).value_or("accepted"), reason) << name;
    }
    // Invisible characters are fine beside visible ones: a zero-width space before "Eve" or a
    // joiner between two emoji. Hebrew letters run right to left without any control character.
    for (const std::string name : {"Tom & Jo", " Ann ",
                                   "\xe2\x80\x8b"
                                   "Eve",
                                   "\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x92\xbb",
                                   "\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d", "M\xc3\xa8o"}) {
        EXPECT_EQ(server::NameRules::Problem(name), std::nullopt) << name;
    }
}

}  // namespace
