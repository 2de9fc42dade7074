/*
 * Cuts an object's text into members in one forward pass, with a single position shared by all the
 * helpers. Split drives them in grammar order, and each helper leaves the position just after what
 * it consumed. Names and values are views into the caller's text, which must outlive them, and the
 * first shape error throws.
 */
#include "game/data/JsonObjectMembers.h"

#include <stdexcept>
#include <string>

namespace sneaky {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

std::vector<JsonObjectMembers::Member> JsonObjectMembers::Split(std::string_view text) {
    JsonObjectMembers reader(text);
    std::vector<Member> members;
    reader.SkipBlanks();
    reader.Expect('{');
    reader.SkipBlanks();
    // An empty object ends here. Otherwise a name is required, here and after every comma, so
    // {"a":1,} fails at its closing brace.
    bool more = !reader.Take('}');
    while (more) {
        reader.SkipBlanks();
        Member member;
        member.Name = reader.String();
        reader.SkipBlanks();
        reader.Expect(':');
        reader.SkipBlanks();
        member.Value = reader.Value();
        // Repeated names are all kept, in the order written.
        members.push_back(member);
        reader.SkipBlanks();
        more = reader.Take(',');
        if (!more) {
            reader.Expect('}');
        }
    }
    reader.SkipBlanks();
    if (reader._at != text.size()) {
        reader.Fail("text after the object");
    }
    return members;
}

void JsonObjectMembers::SkipBlanks() {
    while (_at < _text.size() && IsBlank(_text[_at])) {
        ++_at;
    }
}

// Moves on only when the character matches, so a caller can test for one and then try another.
bool JsonObjectMembers::Take(char expected) {
    if (_at < _text.size() && _text[_at] == expected) {
        ++_at;
        return true;
    }
    return false;
}

void JsonObjectMembers::Expect(char expected) {
    if (!Take(expected)) {
        Fail(std::string("expected '") + expected + "'");
    }
}

std::string_view JsonObjectMembers::String() {
    const std::size_t start = _at;
    if (_at >= _text.size() || _text[_at] != '"') {
        Fail("expected a member name");
    }
    SkipString();
    return _text.substr(start, _at - start);
}

// Everything up to the ',' or '}' that ends the value at this level: strings are skipped whole,
// and brackets are counted (not matched: a bad nesting is the value's own error).
std::string_view JsonObjectMembers::Value() {
    const std::size_t start = _at;
    std::size_t depth = 0;
    while (_at < _text.size()) {
        const char c = _text[_at];
        if (c == '"') {
            SkipString();
            continue;
        }
        // A comma inside brackets does not end the value: in {"a":[1,2],"b":3} the first value is
        // [1,2], since its comma is met at depth 1. The ending character is left for Split to
        // take.
        if (depth == 0 && (c == ',' || c == '}')) {
            break;
        }
        if (c == '{' || c == '[') {
            ++depth;
        } else if ((c == '}' || c == ']') && depth > 0) {
            --depth;
        }
        ++_at;
    }
    // A value must be followed by ',' or '}', so running out of text means the object was never
    // closed.
    if (_at >= _text.size()) {
        Fail("the object is not closed");
    }
    // Blanks before the ending character were scanned as part of the value and are trimmed here.
    std::string_view value = _text.substr(start, _at - start);
    while (!value.empty() && IsBlank(value.back())) {
        value.remove_suffix(1);
    }
    if (value.empty()) {
        Fail("expected a value");
    }
    return value;
}

void JsonObjectMembers::SkipString() {
    ++_at;  // the opening quote
    while (_at < _text.size() && _text[_at] != '"') {
        // A backslash takes the next character with it, so an escaped quote does not end the
        // string. This can step past the end of the text, which the check below covers with >=.
        _at += _text[_at] == '\\' ? 2 : 1;
    }
    if (_at >= _text.size()) {
        Fail("a string is not closed");
    }
    ++_at;
}

void JsonObjectMembers::Fail(std::string_view what) const {
    throw std::invalid_argument("not a JSON object: " + std::string(what) + " at byte " +
                                std::to_string(_at));
}

}  // namespace sneaky
