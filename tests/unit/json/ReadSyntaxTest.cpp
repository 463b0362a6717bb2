// The lenient syntax both readers share: single quotes, bare member names, comments; and what
// stays rejected: trailing commas, text around the value, raw control characters, bad tokens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace json = zarvo::json;

namespace {

// One string and one list are enough to reach the string, array and object syntax through the
// record reader.
struct Note {
    std::string title;
    std::vector<std::string> tags;
};

}  // namespace

template <>
struct zarvo::json::Fields<Note> {
    static constexpr auto list =
        std::make_tuple(json::member("title", &Note::title), json::member("tags", &Note::tags));
};

namespace {

// Comments may stand between any two tokens and around the value, as the row with the lettered
// comments shows. A bare name may start with a dollar sign and hold digits and underscores.
TEST(JsonReadSyntax, AcceptsLenientForms) {
    struct Case {
        const char* text;
        const char* title;
        std::vector<std::string> tags;
    };
    // Inside one quote style the other may appear as it is or escaped. A block comment ends only
    // at an asterisk directly followed by a slash, so the "* /" with a space does not close it. A
    // line comment ends at a line feed, a carriage return or the end of the text.
    const Case cases[] = {
        {R"({'title':'single'})", "single", {}},
        {R"({"title":'it\'s "quoted"'})", "it's \"quoted\"", {}},
        {R"({'title':"it's \'fine\'"})", "it's 'fine'", {}},
        {R"({title:"bare", tags:['a',"b"]})", "bare", {"a", "b"}},
        {R"({$weird_1:0, title:"t"})", "t", {}},
        {"/*a*/{/*b*/\"title\"/*c*/:/*d*/\"t\"/*e*/,/*f*/tags/*g*/:/*h*/[/*i*/\"x\"/*j*/,/*k*/"
         "\"y\"/*l*/]/*m*/}/*n*/",
         "t",
         {"x", "y"}},
        {"// leading line\n"
         "{ // after brace\n"
         " \"title\" : \"t\" // after value\n"
         " , tags: [ // inside\n"
         " ] }\n"
         "// trailing, no newline at the end",
         "t",
         {}},
        {"{\"title\":\"t\"/* ** / * */}", "t", {}},
        {"// a lone carriage return ends a line too\r{\"title\":\"t\"}", "t", {}},
        {" \t\r\n{\"title\":\"t\"} \t\r\n", "t", {}},
    };
    for (const Case& c : cases) {
        const auto note = json::Read<Note>(c.text);
        ASSERT_TRUE(note) << c.text << "\n" << note.error().message;
        EXPECT_EQ(note->title, c.title) << c.text;
        EXPECT_EQ(note->tags, c.tags) << c.text;
        // The tree parser must accept the same forms. Only success is checked here, as the values
        // were compared through the record.
        EXPECT_TRUE(json::Parse(c.text)) << c.text;
    }
}

// Every case fails both as a record read and as a tree parse, with the reason in the message.
TEST(JsonReadSyntax, RejectsMalformedText) {
    struct Case {
        const char* text;
        // Only a fragment of the message, because the full text also carries the position.
        const char* reason;
    };
    // The member "x" is not a field of Note, so those rows reach the skipping path. The name
    // title-x shows where a bare name stops: the hyphen is not part of it, so the reader asks for
    // a colon there.
    const Case cases[] = {
        {R"({"title":"t",})", "trailing comma before '}'"},
        {R"({"tags":["a",]})", "trailing comma before ']'"},
        {R"({"tags":[,"a"]})", "expected a string, found ','"},
        {R"({,"title":"t"})", "expected a member name, found ','"},
        {R"({"title":"t" "tags":[]})", "expected ',' or '}', found a string"},
        {R"({"tags":["a" "b"]})", "expected ',' or ']', found a string"},
        {R"({"title" "t"})", "expected ':' after a member name"},
        {R"({"title":t})", "expected a string, found 't'"},
        {R"({title-x:"t"})", "expected ':' after a member name, found '-'"},
        {R"({"title":"open})", "unterminated string"},
        {"{\"title\":\"line\nbreak\"}", "control character in a string"},
        {"{\"title\":\"tab\there\"}", "control character in a string"},
        {R"({"title":"\x41"})", "invalid escape"},
        {R"({"title":"\u12"})", "four hex digits"},
        {R"({"title":"\u12G4"})", "four hex digits"},
        {R"({"title":"t"} /* open)", "unterminated /* comment"},
        {R"({"title":"t"} / )", "unexpected '/' after the value"},
        {R"({"x":{"a":01}})", "leading zero"},
        {R"({"x":1.})", "invalid number"},
        {R"({"x":-})", "invalid number"},
        {R"({"x":.5})", "expected a value, found '.'"},
        {R"({"x":+1})", "expected a value, found '+'"},
        {R"({"x":1e})", "invalid number"},
        {R"({"x":nul})", "expected a value"},
        {R"({"title":"t")", "expected ',' or '}', found the end of the text"},
    };
    for (const Case& c : cases) {
        const auto note = json::Read<Note>(c.text);
        ASSERT_FALSE(note) << c.text;
        EXPECT_NE(note.error().message.find(c.reason), std::string::npos) << c.text << "\n"
                                                                          << note.error().message;
        const auto tree = json::Parse(c.text);
        ASSERT_FALSE(tree) << c.text;
        // The wording may differ, since a record can ask for a string where a tree takes any
        // value. Both must stop at the same byte, so only the offset is compared.
        EXPECT_EQ(tree.error().offset, note.error().offset) << c.text;
    }
}

// The first three texts hold no value at all. The others have something before or after it, such
// as prose, a code fence, a second object or a comma, and the reader does not search for JSON
// within them.
TEST(JsonReadSyntax, TextHoldsExactlyOneValue) {
    const char* rejected[] = {
        "",
        "   \n\t",
        "// only a comment",
        "Here is the deck: {\"title\":\"t\"}",
        "```json\n{\"title\":\"t\"}\n```",
        "{\"title\":\"t\"}\nHope this helps!",
        "{\"title\":\"t\"}{\"title\":\"u\"}",
        "{\"title\":\"t\"},",
        "\xEF\xBB\xBF{\"title\":\"t\"}",  // a byte-order mark is not blank space
    };
    for (const char* text : rejected) {
        EXPECT_FALSE(json::Read<Note>(text)) << text;
        EXPECT_FALSE(json::Parse(text)) << text;
    }
    // Comments and blank space are the only things allowed around the value.
    EXPECT_TRUE(json::Read<Note>("/* lead */ {\"title\":\"t\"} // end"));
}

TEST(JsonReadSyntax, DecodesEscapesInBothQuoteStyles) {
    struct Case {
        const char* body;  // between the quotes
        std::string decoded;
    };
    const Case cases[] = {
        {R"(\" \' \\ \/)", "\" ' \\ /"},
        {R"(\b\f\n\r\t)", "\b\f\n\r\t"},
        {R"(\u0041\u00e9\u20AC)", "A\xC3\xA9\xE2\x82\xAC"},
        {R"(\u0000)", std::string(1, '\0')},
        {R"(\ud83d\ude00)", "\xF0\x9F\x98\x80"},
        {R"(\uD83D\uDE00)", "\xF0\x9F\x98\x80"},
        // An unpaired surrogate becomes U+FFFD; what follows it is read normally.
        {R"(\ud800x)", "\xEF\xBF\xBDx"},
        {R"(\udc00)", "\xEF\xBF\xBD"},
        {R"(\ud800\u0041)",
         "\xEF\xBF\xBD"
         "A"},
        {R"(\ud800\ud800\udc00)", "\xEF\xBF\xBD\xF0\x90\x80\x80"},
        {"raw \xC3\xA9 \xF0\x9F\x98\x80 \x7F bytes", "raw \xC3\xA9 \xF0\x9F\x98\x80 \x7F bytes"},
    };
    for (const Case& c : cases) {
        // Both quotes can be escaped in either style, so one body serves for both.
        for (const char quote : {'"', '\''}) {
            const std::string text = std::string("{\"title\":") + quote + c.body + quote + "}";
            const auto note = json::Read<Note>(text);
            ASSERT_TRUE(note) << text << "\n" << note.error().message;
            EXPECT_EQ(note->title, c.decoded) << text;
            // Escaped member names decode the same way.
            const std::string named = std::string("{") + quote + c.body + quote + ":1}";
            // Parsed as a tree because the decoded name matches no field of Note and a record
            // would drop it.
            const auto tree = json::Parse(named);
            ASSERT_TRUE(tree) << named;
            ASSERT_EQ(tree->AsObject()->size(), 1u);
            EXPECT_EQ(tree->AsObject()->front().name, c.decoded) << named;
        }
    }
}

TEST(JsonReadSyntax, ErrorsSayWhereByLineAndCharacter) {
    const auto error = json::Read<Note>("{\n  \"title\": \"t\"\n  \"tags\": []\n}").error();
    EXPECT_EQ(error.message, "expected ',' or '}', found a string at 3:3");
    EXPECT_EQ(error.offset, 19u);

    // Columns count characters, not bytes: "é" is two bytes.
    const auto wide = json::Read<Note>("{\"title\":\"\xC3\xA9\" x}").error();
    EXPECT_EQ(wide.message, "expected ',' or '}', found 'x' at 1:14");
    // The two 14s agree by chance. The x is the 14th character counting from 1, and 14 bytes come
    // before it because "é" takes one extra; a column counted in bytes would be 15.
    EXPECT_EQ(wide.offset, 14u);

    // Syntax errors name no member path: the text, not a field, is at fault.
    EXPECT_EQ(json::Read<Note>(R"({"tags":["a" "b"]})").error().message,
              "expected ',' or ']', found a string at 1:14");
    // Even an empty text has a position to report, the very start.
    EXPECT_EQ(json::Parse("").error().message,
              "expected a value, found the end of the text at 1:1");
}

}  // namespace
