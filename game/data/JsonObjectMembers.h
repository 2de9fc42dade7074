#pragma once

#include <string_view>
#include <vector>

namespace sneaky {

/// The text of one JSON object cut into its members, each member's name and value still as
/// written, so that each can be parsed on its own and one bad value (a number out of range, a
/// string that is not valid UTF-8) spoils only its own member. Only the object's shape is
/// checked here: the strings' and values' own syntax is left to whoever parses them.
class JsonObjectMembers {
public:
    struct Member {
        std::string_view Name;  // quotes included
        std::string_view Value;
    };

    /// Throws std::invalid_argument, saying where, when `text` is not shaped as one object.
    static std::vector<Member> Split(std::string_view text);

private:
    explicit JsonObjectMembers(std::string_view text) : _text(text) {}

    void SkipBlanks();
    bool Take(char expected);
    void Expect(char expected);
    std::string_view String();
    std::string_view Value();
    void SkipString();
    [[noreturn]] void Fail(std::string_view what) const;

    std::string_view _text;
    std::size_t _at = 0;
};

}  // namespace sneaky
