/*
 * Parses JSON text by recursive descent into a tree of plain nodes and gives typed reads of that
 * tree. ParseJson runs one Parser, whose cursor i_ only its own methods move: Value looks at the
 * next character and hands over to the method for that kind, and Object and Array call Value again
 * for what they hold. Syntax errors leave through Fail, which throws, so a caller gets a whole
 * tree or none. Afterwards the accessors check a node's kind before they read it.
 */
#include "platform/engine/json_doc.h"

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <stdexcept>

namespace engine {

namespace {

// Bounds the recursion of Value, Object and Array, so deeply nested input ends in an error and not
// in an exhausted stack. The root is at depth 0, so 257 arrays inside one another still parse and
// the 258th fails.
constexpr int kMaxDepth = 256;

const char* NameOf(JsonNode::Kind kind) {
    switch (kind) {
        case JsonNode::Kind::Null: return "null";
        case JsonNode::Kind::Bool: return "a boolean";
        case JsonNode::Kind::Number: return "a number";
        case JsonNode::Kind::String: return "a string";
        case JsonNode::Kind::Array: return "an array";
        case JsonNode::Kind::Object: return "an object";
    }
    return "a value";
}

[[noreturn]] void WrongKind(const JsonNode& node, JsonNode::Kind wanted) {
    throw std::runtime_error(fmt::format("{} where {} was wanted", NameOf(node.kind), NameOf(wanted)));
}

class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    // The root may be any kind of value, not just an object or array. Only whitespace may follow
    // it: "1 2" fails at the 2.
    JsonNode Document() {
        JsonNode root;
        Value(root, 0);
        Space();
        if (i_ != s_.size()) Fail("text after the document");
        return root;
    }

private:
    // Line and column are counted from the start of the text only here, so a successful parse pays
    // nothing for them. Both start at 1, and the column counts bytes: a two-byte UTF-8 character
    // moves it by two.
    [[noreturn]] void Fail(std::string_view what) const {
        size_t line = 1, column = 1;
        for (size_t k = 0; k < i_ && k < s_.size(); ++k) {
            if (s_[k] == '\n') ++line, column = 1;
            else ++column;
        }
        throw std::runtime_error(fmt::format("line {}, column {}: {}", line, column, what));
    }
    void Space() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    // Skips whitespace even when the character doesn't match; the cursor then rests on the next
    // token, which is where Expect reports its error.
    bool Take(char c) {
        Space();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    void Expect(char c) {
        if (!Take(c)) Fail(fmt::format("'{}' expected", c));
    }
    // Near the end of the text substr returns fewer characters, so a cut-off "tru" compares
    // unequal and fails like any other wrong word.
    void Word(std::string_view word) {
        if (s_.substr(i_, word.size()) != word) Fail("a value expected");
        i_ += word.size();
    }

    void Value(JsonNode& out, int depth) {
        if (depth > kMaxDepth) Fail("nested too deeply");
        Space();
        if (i_ >= s_.size()) Fail("a value expected");
        // The first character decides the kind. Whatever starts none of the others goes to Number,
        // which rejects it with "a value expected" unless it is a digit or a minus sign.
        switch (s_[i_]) {
            case '{': Object(out, depth); return;
            case '[': Array(out, depth); return;
            case '"':
                out.kind = JsonNode::Kind::String;
                String(out.text);
                return;
            case 't':
            case 'f':
                out.kind = JsonNode::Kind::Bool;
                out.boolean = s_[i_] == 't';
                Word(out.boolean ? "true" : "false");
                return;
            // Nothing is stored: out is a freshly made node, and its kind is Null already.
            case 'n': Word("null"); return;
            default: Number(out);
        }
    }

    void Object(JsonNode& out, int depth) {
        out.kind = JsonNode::Kind::Object;
        ++i_;
        if (Take('}')) return;
        // The empty object has returned above, so each pass needs a member. After a comma the loop
        // demands a name again, which makes {"a":1,} an error.
        do {
            Space();
            if (i_ >= s_.size() || s_[i_] != '"') Fail("a member name expected");
            // A key and its value are appended in the same pass, so keys[k] always belongs to
            // items[k]; Find relies on that.
            String(out.keys.emplace_back());
            Expect(':');
            Value(out.items.emplace_back(), depth + 1);
        } while (Take(','));
        Expect('}');
    }

    void Array(JsonNode& out, int depth) {
        out.kind = JsonNode::Kind::Array;
        ++i_;
        if (Take(']')) return;
        // The reference from emplace_back stays good during the call, since Value fills only the
        // new element and never grows this vector.
        do Value(out.items.emplace_back(), depth + 1);
        while (Take(','));
        Expect(']');
    }

    // Walks the JSON number grammar by hand first, because from_chars has looser rules of its own;
    // it then converts exactly the characters that were accepted.
    void Number(JsonNode& out) {
        const size_t start = i_;
        auto digits = [&] {
            const size_t from = i_;
            while (i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '9') ++i_;
            return i_ > from;
        };
        if (i_ < s_.size() && s_[i_] == '-') ++i_;
        // A leading zero stands alone. In "012" the number ends after the 0, and the caller then
        // fails on the 1, where it wants a comma, a bracket or the end.
        if (i_ < s_.size() && s_[i_] == '0') ++i_;
        else if (!digits()) Fail("a value expected");
        if (i_ < s_.size() && s_[i_] == '.' && (++i_, !digits())) Fail("digits expected after '.'");
        if (i_ < s_.size() && (s_[i_] == 'e' || s_[i_] == 'E')) {
            ++i_;
            if (i_ < s_.size() && (s_[i_] == '+' || s_[i_] == '-')) ++i_;
            if (!digits()) Fail("digits expected in the exponent");
        }
        out.kind = JsonNode::Kind::Number;
        const auto r = std::from_chars(s_.data() + start, s_.data() + i_, out.number);
        // The grammar was checked above, so what remains is a value a double can't hold, such as
        // 1e999.
        if (r.ec != std::errc()) Fail("a number out of range");
    }

    unsigned Hex4() {
        if (i_ + 4 > s_.size()) Fail("four hex digits expected");
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = s_[i_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
            else Fail("four hex digits expected");
        }
        return v;
    }

    // Writes a code point as one to four UTF-8 bytes: the first carries the length mark and the
    // top bits, each later one 0x80 and six bits more. U+00E9 becomes C3 A9.
    static void Utf8(unsigned cp, std::string& out) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | cp >> 6);
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | cp >> 12);
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | cp >> 18);
            out += char(0x80 | (cp >> 12 & 0x3F));
            out += char(0x80 | (cp >> 6 & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    void String(std::string& out) {
        ++i_;  // the opening quote
        for (;;) {
            // Copies everything up to the next quote, backslash or control character in one
            // append. The cast to uint8_t matters where char is signed: bytes of 0x80 and up would
            // be negative there and look like control characters.
            const size_t run = i_;
            while (i_ < s_.size() && s_[i_] != '"' && s_[i_] != '\\' && uint8_t(s_[i_]) >= 0x20) ++i_;
            out.append(s_.data() + run, i_ - run);
            if (i_ >= s_.size()) Fail("the string does not end");
            const char c = s_[i_++];
            if (c == '"') return;
            if (c != '\\') Fail("a control character in a string");
            if (i_ >= s_.size()) Fail("the string does not end");
            switch (s_[i_++]) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned cp = Hex4();
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (s_.substr(i_, 2) != "\\u") Fail("a lone surrogate");
                        i_ += 2;
                        const unsigned low = Hex4();
                        if (low < 0xDC00 || low > 0xDFFF) Fail("a lone surrogate");
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else if (cp >= 0xDC00 && cp <= 0xDFFF) {
                        Fail("a lone surrogate");
                    }
                    Utf8(cp, out);
                    break;
                }
                default:
                    // Steps back so that the reported column is that of the unknown letter.
                    --i_;
                    Fail("an unknown escape");
            }
        }
    }

    std::string_view s_;
    size_t i_ = 0;
};

}  // namespace

const JsonNode* JsonNode::Find(std::string_view key) const {
    if (kind != Kind::Object) return nullptr;
    // Searches from the back so that the last of several equal names wins: in {"a":1,"a":2} the
    // member a is 2. The cost is linear in the number of members.
    for (size_t k = keys.size(); k-- > 0;)
        if (keys[k] == key) return &items[k];
    return nullptr;
}

const JsonNode& JsonNode::at(std::string_view key) const {
    if (kind != Kind::Object) WrongKind(*this, Kind::Object);
    if (const JsonNode* n = Find(key)) return *n;
    throw std::runtime_error(fmt::format("no \"{}\"", key));
}

const JsonNode& JsonNode::at(size_t index) const {
    if (kind != Kind::Array) WrongKind(*this, Kind::Array);
    if (index >= items.size()) throw std::runtime_error(fmt::format("no element {} of {}", index, items.size()));
    return items[index];
}

float JsonNode::Float() const {
    if (kind != Kind::Number) WrongKind(*this, Kind::Number);
    return float(number);
}

int JsonNode::Int() const {
    if (kind != Kind::Number) WrongKind(*this, Kind::Number);
    // The bounds are those of int after truncation: -2147483648.5 passes and becomes -2147483648,
    // while 2147483648 throws. Written as a negated range, the test would turn away NaN too. The
    // check must precede the cast, which is undefined for values outside int.
    if (!(number > -2147483649.0 && number < 2147483648.0)) throw std::runtime_error("a number out of range");
    return int(number);
}

bool JsonNode::Bool() const {
    if (kind != Kind::Bool) WrongKind(*this, Kind::Bool);
    return boolean;
}

const std::string& JsonNode::String() const {
    if (kind != Kind::String) WrongKind(*this, Kind::String);
    return text;
}

// Each element goes through String(), so one that isn't a string throws and no partial list is
// returned.
std::vector<std::string> JsonNode::Strings() const {
    if (kind != Kind::Array) WrongKind(*this, Kind::Array);
    std::vector<std::string> out;
    out.reserve(items.size());
    for (const JsonNode& n : items) out.push_back(n.String());
    return out;
}

JsonNode ParseJson(std::string_view text) { return Parser(text).Document(); }

}  // namespace engine
