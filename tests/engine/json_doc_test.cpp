// The small JSON reader: documents of every kind of value read as written (members in
// the file's order, escapes and UTF-16 pairs to UTF-8, numbers), broken documents are
// refused with where they broke, and reads of the wrong kind or of what is absent throw.
#include "platform/engine/json_doc.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using engine::JsonNode;
using engine::ParseJson;

namespace {

TEST(JsonDoc, ReadsEveryKindOfValueAsWritten) {
    const JsonNode root = ParseJson(R"( {
        "viewBox": [0, -2.5, 6e2, 1E3],
        "name": "Lily \"Star\" \\ \/ \n\t\u00e9\u2605\ud83d\ude00",
        "flags": {"visible": true, "hidden": false, "parent": null},
        "nested": [[], {}, [[1]]],
        "z": 1, "a": 2, "z": 3
    } )");
    ASSERT_EQ(root.kind, JsonNode::Kind::Object);
    EXPECT_EQ(root.keys, (std::vector<std::string>{"viewBox", "name", "flags", "nested", "z", "a", "z"}));
    const JsonNode& vb = root.at("viewBox");
    EXPECT_EQ(vb.size(), 4u);
    EXPECT_FLOAT_EQ(vb.at(1).Float(), -2.5f);
    EXPECT_FLOAT_EQ(vb.at(2).Float(), 600.f);
    EXPECT_EQ(vb.at(3).Int(), 1000);
    EXPECT_EQ(root.at("name").String(), "Lily \"Star\" \\ / \n\t\xC3\xA9\xE2\x98\x85\xF0\x9F\x98\x80");
    EXPECT_TRUE(root.at("flags").at("visible").Bool());
    EXPECT_FALSE(root.at("flags").at("hidden").Bool());
    EXPECT_TRUE(root.at("flags").at("parent").IsNull());
    EXPECT_EQ(root.at("nested").at(2).at(0).at(0).Int(), 1);
    EXPECT_EQ(root.at("z").Int(), 3);  // a repeated name: the last one counts
    EXPECT_EQ(root.Find("missing"), nullptr);
    EXPECT_EQ(ParseJson("[\"a\", \"b\"]").Strings(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ParseJson("7.9").Int(), 7);
}

TEST(JsonDoc, BrokenDocumentsAreRefusedWithWhereTheyBroke) {
    const std::string broken[] = {
        "", "{", R"({"a": })", R"({"a" 1})", R"({a: 1})", "[1, 2", "[1,]", "[1 2]", "01", "1.", "-", "1e",
        "tru", "nul", R"("open)", "\"tab\there\"", R"("\x")", R"("\u12")", R"("\ud83d")", R"("\ude00")",
        "{} {}", "[1] x", std::string(300, '['),  // deeper than the reader goes
    };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        EXPECT_THROW(ParseJson(text), std::runtime_error);
    }
    try {
        ParseJson("{\n  \"a\": [1,\n  2,, 3]\n}");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("line 3, column 5"), std::string::npos) << e.what();
    }
}

TEST(JsonDoc, ReadsOfTheWrongKindOrOfWhatIsAbsentThrow) {
    const JsonNode root = ParseJson(R"({"n": 1, "s": "x", "list": [1, "two"], "big": 1e12})");
    EXPECT_THROW(root.at("absent"), std::runtime_error);
    EXPECT_THROW(root.at(0), std::runtime_error);           // an object is no array
    EXPECT_THROW(root.at("n").at("x"), std::runtime_error);  // a number has no members
    EXPECT_THROW(root.at("list").at(2), std::runtime_error);
    EXPECT_THROW(root.at("s").Float(), std::runtime_error);
    EXPECT_THROW(root.at("n").String(), std::runtime_error);
    EXPECT_THROW(root.at("n").Bool(), std::runtime_error);
    EXPECT_THROW(root.at("list").Strings(), std::runtime_error);
    EXPECT_THROW(root.at("big").Int(), std::runtime_error);
    EXPECT_EQ(root.at("n").Find("x"), nullptr);
}

}  // namespace
