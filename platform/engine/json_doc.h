// A small JSON reader for the data files a start reads (the characters' manifest):
// the whole text parsed at once into plain nodes, objects keeping their members in
// the file's order. Building nlohmann::json's tree was most of such a read; this one
// makes one vector per array or object and one string per key or string value.
//
//   const engine::JsonNode root = engine::ParseJson(text);       // throws on bad JSON
//   float x = root.at("viewBox").at(2).Float();                   // throws when absent
//   if (const engine::JsonNode* p = part.Find("palette")) ...
//
// Errors are std::runtime_error with a line and column (parse) or the key or index
// and the kind wanted (reads).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct JsonNode {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    double number = 0;
    std::string text;               // a string's value
    std::vector<JsonNode> items;    // an array's elements, an object's member values
    std::vector<std::string> keys;  // an object's member names, beside `items`

    bool IsNull() const { return kind == Kind::Null; }
    // An object's member (the last of that name), or null when absent or not an object.
    const JsonNode* Find(std::string_view key) const;
    const JsonNode& at(std::string_view key) const;
    const JsonNode& at(size_t index) const;  // an array's element
    size_t size() const { return items.size(); }

    // The value as that kind; throws for another kind.
    float Float() const;
    int Int() const;  // a number, truncated
    bool Bool() const;
    const std::string& String() const;
    std::vector<std::string> Strings() const;  // an array of strings
};

JsonNode ParseJson(std::string_view text);

}  // namespace engine
