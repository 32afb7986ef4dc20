/*
 * Checks the parser that turns a text description of nested objects into a tree of nodes, each
 * with its properties and child objects, and that reports bad input by throwing EReadError with an
 * origin, line and column. One sample text feeds the tree test, the line-end test and the prefix
 * test, so a change to it shifts the positions expected in the first. The remaining tests build
 * short texts of their own for number ranges, nesting depth and malformed input. No state is kept
 * between calls.
 */
#include "toolkit/DescriptionParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace description {
namespace {

using TKind = TValue::TKind;

// Covers every value kind, interleaved properties and children, mixed-case
// keywords, comments and a position after multi-byte characters.
const std::string kSample =
    "// Main window\n"
    "object Form1: TForm1\n"
    "  Left = -12\n"
    "  Color = $FF000000\n"
    "  Caption = 'It''s Huebrook' // trailing comment\n"
    "  Font.Name = '\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83"
    "\xE3\x82\xAF'\n"
    "  Font.Style = []\n"
    "  BorderIcons = [biSystemMenu, biMinimize]\n"
    "  object Edit1: TEdit\n"
    "    Text = ''\n"
    "    OnChange = Edit1Change\n"
    "  END\n"
    "  Hint = '\xC3\xA4\xE2\x86\x92' Tag = +3\n"
    "  Object Panel1: TPanel\n"
    "    object Label1: TLabel\n"
    "      Margins.Left.Value = -$10\n"
    "    end\n"
    "  end\n"
    "end\n";

TEST(DescriptionParserTest, SampleParsesIntoTree) {
  const TObjectNode root = Parse(kSample, "sample");
  EXPECT_EQ(root.Name, "Form1");
  EXPECT_EQ(root.ClassName, "TForm1");
  EXPECT_EQ(root.Pos, (TSourcePos{2, 1}));

  // One expected property. Integer and Text are compared only for the kind that uses them, so
  // other rows hold 0 or an empty string there. Items is compared for every row and must be empty
  // unless the value is a set.
  struct TExpected {
    std::string Name;
    TKind Kind;
    std::int64_t Integer;
    std::string Text;
    std::vector<std::string> Items;
    TSourcePos NamePos;
    TSourcePos ValuePos;
  };
  // $FF000000 is 4278190080, more than a signed 32-bit integer holds, hence the 64-bit field. A
  // string's position is that of its opening quote: in "  Caption = '" the quote is at column 13.
  // A doubled quote inside a string stands for one.
  const std::vector<TExpected> expected = {
      {"Left", TKind::Integer, -12, "", {}, {3, 3}, {3, 10}},
      {"Color", TKind::Integer, 4278190080, "", {}, {4, 3}, {4, 11}},
      {"Caption", TKind::String, 0, "It's Huebrook", {}, {5, 3}, {5, 13}},
      {"Font.Name",
       TKind::String,
       0,
       "\xEF\xBC\xAD\xEF\xBC\xB3 \xEF\xBC\xB0\xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF",
       {},
       {6, 3},
       {6, 15}},
      {"Font.Style", TKind::Set, 0, "", {}, {7, 3}, {7, 16}},
      {"BorderIcons", TKind::Set, 0, "", {"biSystemMenu", "biMinimize"}, {8, 3}, {8, 17}},
      {"Hint", TKind::String, 0, "\xC3\xA4\xE2\x86\x92", {}, {13, 3}, {13, 10}},
      // Columns count characters: 'ä→' is 4 columns, not 7 bytes.
      {"Tag", TKind::Integer, 3, "", {}, {13, 15}, {13, 21}},
  };
  // Must stop the test on a mismatch, since the loop indexes both lists by the same number.
  ASSERT_EQ(root.Properties.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TProperty& p = root.Properties[i];
    const TExpected& e = expected[i];
    SCOPED_TRACE(e.Name);
    EXPECT_EQ(p.Name, e.Name);
    EXPECT_EQ(p.Value.Kind, e.Kind);
    if (e.Kind == TKind::Integer) {
      EXPECT_EQ(p.Value.Integer, e.Integer);
    }
    if (e.Kind == TKind::String) {
      EXPECT_EQ(p.Value.Text, e.Text);
    }
    EXPECT_EQ(p.Value.Items, e.Items);
    EXPECT_EQ(p.Pos, e.NamePos);
    EXPECT_EQ(p.Value.Pos, e.ValuePos);
  }

  // Properties and children are kept in separate lists, each in source order, so Hint, written
  // after Edit1, is still a property of the root.
  ASSERT_EQ(root.Children.size(), 2u);
  const TObjectNode& edit = root.Children[0];
  EXPECT_EQ(edit.Name, "Edit1");
  EXPECT_EQ(edit.ClassName, "TEdit");
  EXPECT_EQ(edit.Pos, (TSourcePos{9, 3}));
  ASSERT_EQ(edit.Properties.size(), 2u);
  // An empty string is still a string value, not a missing one.
  EXPECT_EQ(edit.Properties[0].Value.Kind, TKind::String);
  EXPECT_EQ(edit.Properties[0].Value.Text, "");
  EXPECT_EQ(edit.Properties[1].Name, "OnChange");
  // A bare word such as a handler's name is an identifier, and its spelling is kept in Text.
  EXPECT_EQ(edit.Properties[1].Value.Kind, TKind::Identifier);
  EXPECT_EQ(edit.Properties[1].Value.Text, "Edit1Change");
  EXPECT_TRUE(edit.Children.empty());

  const TObjectNode& panel = root.Children[1];
  EXPECT_EQ(panel.Name, "Panel1");
  EXPECT_EQ(panel.Pos, (TSourcePos{14, 3}));
  EXPECT_TRUE(panel.Properties.empty());
  ASSERT_EQ(panel.Children.size(), 1u);
  const TObjectNode& label = panel.Children[0];
  EXPECT_EQ(label.ClassName, "TLabel");
  ASSERT_EQ(label.Properties.size(), 1u);
  // A dotted name is kept whole as one property name, not split into nested objects.
  EXPECT_EQ(label.Properties[0].Name, "Margins.Left.Value");
  // The sign applies to hexadecimal too: -$10 is -16.
  EXPECT_EQ(label.Properties[0].Value.Integer, -16);
}

// Flattens a tree into one line per node and property, positions included.
void Flatten(const TObjectNode& node, std::vector<std::string>& out) {
  auto pos = [](TSourcePos p) { return std::to_string(p.Line) + ":" + std::to_string(p.Column); };
  out.push_back(node.Name + ":" + node.ClassName + "@" + pos(node.Pos));
  for (const TProperty& p : node.Properties) {
    // Text and number are both written whatever the kind, so the Left of the sample becomes
    // "Left@3:3=-12@3:10".
    out.push_back(p.Name + "@" + pos(p.Pos) + "=" + p.Value.Text + std::to_string(p.Value.Integer) +
                  "@" + pos(p.Value.Pos));
  }
  for (const TObjectNode& child : node.Children)
    Flatten(child, out);
}

TEST(DescriptionParserTest, CrLfLineEndsGiveSameTree) {
  std::string crlf;
  for (char c : kSample) {
    // The sample itself has only '\n', so this gives proper "\r\n" pairs. As positions are part of
    // the flattened lines, the '\r' must not count as a line of its own.
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  std::vector<std::string> lf, withCr;
  Flatten(Parse(kSample, "lf"), lf);
  Flatten(Parse(crlf, "crlf"), withCr);
  EXPECT_EQ(lf, withCr);
}

// Objects nested `depth` deep, each header and "end" on its own line.
std::string Nested(int depth) {
  // Nested(2) gives two headers and then two "end" lines. Header number k is on line k, which the
  // test for too deep nesting relies on for its expected position.
  std::string s;
  for (int i = 0; i < depth; ++i)
    s += "object O: T\n";
  for (int i = 0; i < depth; ++i)
    s += "end\n";
  return s;
}

TEST(DescriptionParserTest, AcceptsLimits) {
  struct TCase {
    std::string Value;
    std::int64_t Expected;
  };
  // Decimal values span the signed 32-bit range, while hexadecimal ones reach $FFFFFFFF. Leading
  // zeros do not count towards the size and do not mean octal: "$0000000000ff" is 255 and "007" is
  // 7.
  const std::vector<TCase> cases = {
      {"2147483647", 2147483647},
      {"-2147483648", -2147483648LL},
      {"+0", 0},
      {"$FFFFFFFF", 4294967295LL},
      {"$0000000000ff", 255},
      {"-$ff", -255},
      {"007", 7},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Value);
    // All on one line, with mixed-case keywords and no final newline: line breaks do not matter
    // between tokens.
    const TObjectNode root = Parse("oBjEcT A: B X = " + c.Value + " eNd", "limits");
    ASSERT_EQ(root.Properties.size(), 1u);
    EXPECT_EQ(root.Properties[0].Value.Kind, TKind::Integer);
    EXPECT_EQ(root.Properties[0].Value.Integer, c.Expected);
  }

  const TObjectNode root = Parse(Nested(kMaxObjectDepth), "deep");
  const TObjectNode* node = &root;
  // The root counts as level 1, so the deepest text accepted has exactly kMaxObjectDepth objects
  // inside one another.
  int depth = 1;
  while (!node->Children.empty()) {
    node = &node->Children[0];
    ++depth;
  }
  EXPECT_EQ(depth, kMaxObjectDepth);
}

TEST(DescriptionParserTest, RejectsMalformedInput) {
  struct TCase {
    std::string Text;
    int Line;
    int Column;
    std::string Fragment;
  };
  const std::string head = "object F: T\n";
  // Errors point to where the offending token starts. At the end of the text that is one past the
  // last character: "object" fails at column 7. A fault inside a string is placed at its opening
  // quote, and a number out of range at its first character, sign included. A tab is one column,
  // so the colon in "\tLeft : 3" is at column 7. Overlong and cut-off UTF-8 are both refused.
  const std::vector<TCase> cases = {
      {"", 1, 1, "expected \"object\", found end of text"},
      {"  // only a comment\n", 2, 1, "expected \"object\", found end of text"},
      {"thing F: T end", 1, 1, "expected \"object\", found \"thing\""},
      {"object", 1, 7, "expected an object name after \"object\", found end of text"},
      {"object 1: T end", 1, 8, "expected an object name after \"object\", found \"1\""},
      {"object Form1", 1, 13, "expected \":\" after object name \"Form1\", found end of text"},
      {"object Form1:", 1, 14, "expected a class name for object \"Form1\", found end of text"},
      {head + "  Left =", 2, 9, "expected a value for property \"Left\", found end of text"},
      {head + "  Left = :", 2, 10, "expected a value for property \"Left\", found \":\""},
      {head + "  Left: 3\nend", 2, 7, "expected \"=\" after property \"Left\", found \":\""},
      {"object F: T\r\n  Left: 3\r\nend", 2, 7, "expected \"=\" after property \"Left\""},
      {head + "\tLeft : 3\nend", 2, 7, "found \":\""},
      {head + "  Font. = 1\nend", 2, 9, "expected a name after \"Font.\", found \"=\""},
      {head + "  = 1\nend", 2, 3,
       "expected a property name, \"object\" or \"end\" in object \"F\", found \"=\""},
      {"object Form1: TForm\n  object Edit1: TEdit\n    Text = 'x'\n", 4, 1,
       "expected \"end\" to close object \"Edit1\", found end of text"},
      {head + "end\nobject G: T end", 3, 1,
       "unexpected text after the root object, found \"object\""},
      {head + "  Left = #3\nend", 2, 10, "unexpected character \"#\""},
      {"object F: T\x01", 1, 12, "unexpected character \"\\x01\""},
      {"object F: T /", 1, 13, "unexpected character \"/\""},
      {head + "  Caption = '\xC3\xA4' ?", 2, 17, "unexpected character \"?\""},
      {head + "  Caption = 'abc\nend", 2, 13,
       "unterminated string: expected \"'\" before end of line"},
      {head + "  Caption = 'abc\r\nend", 2, 13, "unterminated string"},
      {head + "  Caption = 'abc", 2, 13, "unterminated string: expected \"'\" before end of text"},
      {head + "  Caption = 'a\xFF"
              "b'\nend",
       2, 13, "invalid UTF-8 in string, found byte \"\\xFF\""},
      {head + "  Caption = '\xC0\xAF'\nend", 2, 13, "invalid UTF-8 in string"},
      {head + "  Caption = '\xE2\x82'\nend", 2, 13, "invalid UTF-8 in string"},
      {head + "  Left = 2147483648\nend", 2, 10, "integer out of range"},
      {head + "  Left = -2147483649\nend", 2, 10, "integer out of range"},
      {head + "  Left = $100000000\nend", 2, 10, "integer out of range"},
      {head + "  Left = 99999999999999999999999999\nend", 2, 10, "integer out of range"},
      {head + "  Left = 12px\nend", 2, 10, "expected decimal digits in integer, found \"12px\""},
      {head + "  Left = $\nend", 2, 10, "expected hexadecimal digits after \"$\""},
      {head + "  Left = $FG\nend", 2, 10, "expected hexadecimal digits in integer"},
      {head + "  Left = - 1\nend", 2, 10, "unexpected character \"-\""},
      {Nested(kMaxObjectDepth + 1), kMaxObjectDepth + 1, 1, "nesting deeper than 32 objects"},
      {head + "  S = [a, b\nend", 3, 1,
       "expected \",\" or \"]\" in set of property \"S\", found \"end\""},
      {head + "  S = [a, 1]\nend", 2, 11,
       "expected an identifier in set of property \"S\", found \"1\""},
      {head + "  S = [a,]\nend", 2, 10, "expected an identifier in set of property \"S\""},
      {head + "  S = [", 2, 8, "expected an identifier in set of property \"S\", found end"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Text);
    try {
      Parse(c.Text, "test.dfm");
      // Not FAIL(), which would leave the test and skip the remaining cases.
      ADD_FAILURE() << "parsed without error";
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Origin, "test.dfm");
      EXPECT_EQ(e.Pos, (TSourcePos{c.Line, c.Column}));
      // A case may give just part of the message, so this only looks for the fragment within it.
      EXPECT_NE(e.Message().find(c.Fragment), std::string::npos) << e.Message();
      const std::string prefix = "test.dfm, line " + std::to_string(c.Line) + ", column " +
                                 std::to_string(c.Column) + ": ";
      // rfind with position 0 can match only at the start, so the message must begin with the
      // origin, line and column. They have to agree with the fields checked above.
      EXPECT_EQ(e.Message().rfind(prefix, 0), 0u) << e.Message();
    }
  }
}

TEST(DescriptionParserTest, LongFoundTokenIsShortened) {
  // Far longer than the message may be, so quoting the name in full would break the limit below.
  const std::string name(500, 'x');
  try {
    Parse("object F: T\n  " + name + " : 1\nend", "long");
    FAIL() << "parsed without error";
  } catch (const EReadError& e) {
    EXPECT_LT(e.Message().size(), 200u) << e.Message();
    // The cut is marked inside the quotes, so the closing quote follows the dots.
    EXPECT_NE(e.Message().find("xxx...\""), std::string::npos) << e.Message();
  }
}

TEST(DescriptionParserTest, EveryPrefixParsesOrThrowsReadError) {
  // Runs up to and including the full length. Some cuts fall inside a multi-byte character, a
  // string or a keyword, and these too must end in EReadError; another exception type would escape
  // and fail the test.
  for (std::size_t n = 0; n <= kSample.size(); ++n) {
    const std::string prefix = kSample.substr(0, n);
    try {
      Parse(prefix, "prefix");
      // The last "end" closes the root, and adding 3 gives the length just past it. A shorter
      // prefix leaves the root open and must not parse; with or without the final newline, the
      // complete text may.
      EXPECT_GE(n, kSample.rfind("end") + 3) << "parsed before the root's end: " << prefix;
    } catch (const EReadError& e) {
      // Positions count from 1, even for the empty prefix.
      EXPECT_GE(e.Pos.Line, 1);
      EXPECT_GE(e.Pos.Column, 1);
    }
  }
}

}  // namespace
}  // namespace description
