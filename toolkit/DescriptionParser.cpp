/*
 * Turns description text into a tree of objects, properties and values in one pass, by recursive
 * descent. The Lexer cuts tokens on demand, and the Parser chooses its next step from the current
 * token alone, without looking further ahead. Each parse method starts on the first token of its
 * construct and leaves the token after it as the current one, which the next method relies on. The
 * first error throws EReadError, so a partial tree is never returned.
 */
#include "toolkit/DescriptionParser.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "toolkit/Utf8.h"

namespace description {
namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsIdentChar(char c) {
  return IsLetter(c) || IsDigit(c);
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Bytes in the valid UTF-8 character starting at `at`, or 0 if none starts there.
std::size_t Utf8Length(std::string_view s, std::size_t at) {
  // Reads s[at] unchecked, so `at` must lie inside the text.
  const auto lead = static_cast<unsigned char>(s[at]);
  std::size_t n = 0;
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 could only begin overlong forms, and a lead byte above 0xF4 would encode past
  // U+10FFFF, so these fall through to 0.
  if (lead >= 0xC2 && lead <= 0xDF)
    n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    n = 4;
  else
    return 0;
  // substr would silently shorten a character cut off by the end of the text, so the length is
  // tested first.
  if (s.size() - at < n) return 0;
  return text::IsValidUtf8(s.substr(at, n)) ? n : 0;
}

std::string HexByte(unsigned char b) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("\\x") + kDigits[b >> 4] + kDigits[b & 0xF];
}

// Source text shown in a message: in double quotes, control and invalid bytes
// escaped so the message stays printable UTF-8, and long tokens cut short.
std::string Quote(std::string_view s) {
  constexpr int kMaxChars = 40;
  std::string out = "\"";
  int chars = 0;
  for (std::size_t at = 0; at < s.size(); ++chars) {
    // Counts characters or escapes, not bytes, so a multi-byte character is never split. Exactly
    // 40 are shown whole; the dots appear only when a 41st follows.
    if (chars == kMaxChars) {
      out += "...";
      break;
    }
    const auto b = static_cast<unsigned char>(s[at]);
    // The backslash is escaped too, so a literal \x41 in the source cannot be mistaken for an
    // escaped byte.
    if (b == '"' || b == '\\') {
      out += '\\';
      out += s[at++];
    } else if (b < 0x20 || b == 0x7F) {
      out += HexByte(b);
      ++at;
    } else if (const std::size_t n = Utf8Length(s, at); n > 0) {
      out += s.substr(at, n);
      at += n;
    } else {
      out += HexByte(b);
      ++at;
    }
  }
  return out + "\"";
}

// Only `s` is folded, and only its ASCII letters, so the keyword must be passed in lower case.
bool EqualsIgnoringCase(std::string_view s, std::string_view lowerKeyword) {
  if (s.size() != lowerKeyword.size()) return false;
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerKeyword[i]) return false;
  }
  return true;
}

enum class TTokenKind { EndOfText, Identifier, Integer, String, Symbol };

// Spelling is a view into the source, so a token must not outlive the text. Text is filled for
// strings only, and Integer for integers only.
struct TToken {
  TTokenKind Kind = TTokenKind::EndOfText;
  std::string_view Spelling;  // the token's source text
  std::string Text;           // string contents with '' undone
  std::int64_t Integer = 0;
  TSourcePos Pos;

  // The kind is tested first because the end-of-text token has an empty Spelling with no first
  // byte to read.
  bool IsSymbol(char c) const { return Kind == TTokenKind::Symbol && Spelling[0] == c; }
  bool IsKeyword(std::string_view lower) const {
    return Kind == TTokenKind::Identifier && EqualsIgnoringCase(Spelling, lower);
  }
  std::string Describe() const {
    return Kind == TTokenKind::EndOfText ? std::string("end of text") : Quote(Spelling);
  }
};

class Lexer {
 public:
  Lexer(std::string_view text, const std::string& origin) : text_(text), origin_(origin) {}

  [[noreturn]] void Fail(TSourcePos pos, const std::string& what) const {
    throw EReadError(origin_, pos, what);
  }

  // The first byte decides the kind of token. At the end of the text nothing moves, so calling
  // again gives EndOfText again.
  TToken Next() {
    SkipBlanksAndComments();
    TToken token;
    token.Pos = pos_;
    const std::size_t start = at_;
    if (at_ == text_.size()) {
      token.Spelling = text_.substr(at_, 0);
      return token;
    }
    const char c = text_[at_];
    if (IsLetter(c)) {
      token.Kind = TTokenKind::Identifier;
      while (at_ < text_.size() && IsIdentChar(text_[at_]))
        Step();
    } else if (IsDigit(c) || ((c == '-' || c == '+') && IsNumberAfterSign(c)) || c == '$') {
      // A lone "$" also comes here, so that LexInteger can report the missing digits.
      token.Kind = TTokenKind::Integer;
      LexInteger(token);
    } else if (c == '\'') {
      token.Kind = TTokenKind::String;
      LexString(token);
    } else if (c == ':' || c == '=' || c == '.' || c == ',' || c == '[' || c == ']') {
      token.Kind = TTokenKind::Symbol;
      Step();
    } else {
      // Quotes the whole character when it is valid UTF-8, otherwise the single bad byte, which
      // Quote escapes.
      const std::size_t n = Utf8Length(text_, at_);
      Fail(pos_, "unexpected character " + Quote(text_.substr(at_, n > 0 ? n : 1)));
    }
    token.Spelling = text_.substr(start, at_ - start);
    return token;
  }

 private:
  // Moves past one byte; only bytes that begin a character advance the column.
  void Step() {
    const auto b = static_cast<unsigned char>(text_[at_++]);
    if (b == '\n') {
      ++pos_.Line;
      pos_.Column = 1;
    } else if ((b & 0xC0) != 0x80) {
      ++pos_.Column;
    }
  }

  // Past the end it gives NUL, which matches none of the characters callers look for, so they need
  // no bounds test.
  char PeekAt(std::size_t offset) const {
    return at_ + offset < text_.size() ? text_[at_ + offset] : '\0';
  }

  // Hexadecimal takes only a minus: "-$10" is a number, while "+$10" fails at the plus as an
  // unexpected character.
  bool IsNumberAfterSign(char sign) const {
    const char next = PeekAt(1);
    return IsDigit(next) || (sign == '-' && next == '$');
  }

  void SkipBlanksAndComments() {
    while (at_ < text_.size()) {
      const char c = text_[at_];
      // Line ends are plain blanks here, so a property may be spread over several lines.
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
        Step();
      } else if (c == '/' && PeekAt(1) == '/') {
        while (at_ < text_.size() && text_[at_] != '\n')
          Step();
      } else {
        return;
      }
    }
  }

  // The sign, "$" and digits are read as one word with any letters glued to
  // them, so "12px" is one bad integer rather than 12 followed by a name.
  void LexInteger(TToken& token) {
    const TSourcePos pos = pos_;
    const std::size_t start = at_;
    const bool negative = text_[at_] == '-';
    if (text_[at_] == '-' || text_[at_] == '+') Step();
    // Reading here after a sign stays in bounds, because Next accepts a sign only with a digit or
    // "$" behind it.
    const bool hex = text_[at_] == '$';
    if (hex) Step();
    const std::size_t digitsStart = at_;
    while (at_ < text_.size() && IsIdentChar(text_[at_]))
      Step();
    const std::string_view digits = text_.substr(digitsStart, at_ - digitsStart);
    const std::string_view spelling = text_.substr(start, at_ - start);

    const std::uint64_t base = hex ? 16 : 10;
    // The negative decimal limit is one higher: -2147483648 passes, while 2147483648 reaches
    // 214748364 * 10 + 8 and fails on its last digit. A minus does not change the hexadecimal
    // limit, so -$10 gives -16.
    const std::uint64_t limit =
        hex ? UINT32_MAX : (negative ? std::uint64_t{INT32_MAX} + 1 : std::uint64_t{INT32_MAX});
    if (digits.empty()) {
      Fail(pos, "expected hexadecimal digits after \"$\", found " + Quote(spelling));
    }
    std::uint64_t magnitude = 0;
    for (const char d : digits) {
      // IsIdentChar let letters and underscores into the word; they get -1 here, so "12px" fails
      // at the "p".
      const int value = hex ? HexDigit(d) : (IsDigit(d) ? d - '0' : -1);
      if (value < 0) {
        Fail(pos, std::string(hex ? "expected hexadecimal digits" : "expected decimal digits") +
                      " in integer, found " + Quote(spelling));
      }
      // Stays far below 2^64: magnitude never exceeds `limit` before this step.
      magnitude = magnitude * base + static_cast<std::uint64_t>(value);
      if (magnitude > limit) {
        Fail(pos, std::string("integer out of range (") +
                      (hex ? "$0..$FFFFFFFF" : "-2147483648..2147483647") + "), found " +
                      Quote(spelling));
      }
    }
    const auto value = static_cast<std::int64_t>(magnitude);
    token.Integer = negative ? -value : value;
  }

  void LexString(TToken& token) {
    // Errors in the string point at its opening quote, not at the place where reading stopped.
    const TSourcePos pos = pos_;
    Step();  // opening quote
    for (;;) {
      if (at_ == text_.size()) {
        Fail(pos, "unterminated string: expected \"'\" before end of text");
      }
      const char c = text_[at_];
      if (c == '\n' || c == '\r') {
        Fail(pos, "unterminated string: expected \"'\" before end of line");
      }
      if (c == '\'') {
        Step();
        // A second quote right behind the first continues the string: 'It''s' gives It's, and ''''
        // gives a single quote.
        if (PeekAt(0) != '\'') break;
        Step();
        token.Text += '\'';
        continue;
      }
      const std::size_t n = Utf8Length(text_, at_);
      if (n == 0) {
        Fail(pos, "invalid UTF-8 in string, found byte " + Quote(text_.substr(at_, 1)));
      }
      // Copies the character whole but steps byte by byte, so Step keeps the column right.
      token.Text += text_.substr(at_, n);
      for (std::size_t i = 0; i < n; ++i)
        Step();
    }
  }

  // Neither the text nor the origin is copied; both must outlive the lexer.
  std::string_view text_;
  const std::string& origin_;
  std::size_t at_ = 0;
  TSourcePos pos_;
};

class Parser {
 public:
  // Loads the first token, so a lexical error at the very start is thrown from the constructor.
  Parser(std::string_view text, const std::string& origin) : lexer_(text, origin) { Advance(); }

  TObjectNode ParseFile() {
    if (!token_.IsKeyword("object")) Fail("expected \"object\", found " + token_.Describe());
    TObjectNode root = ParseObject(1);
    if (token_.Kind != TTokenKind::EndOfText) {
      Fail("unexpected text after the root object, found " + token_.Describe());
    }
    return root;
  }

 private:
  // Reports the position of the current token, so it has to be called before Advance moves on.
  [[noreturn]] void Fail(const std::string& what) const { lexer_.Fail(token_.Pos, what); }
  void Advance() { token_ = lexer_.Next(); }

  std::string ExpectIdentifier(const std::string& what) {
    if (token_.Kind != TTokenKind::Identifier) {
      Fail("expected " + what + ", found " + token_.Describe());
    }
    // Copied before Advance replaces the token, and so that the tree holds no views into the
    // source.
    std::string name(token_.Spelling);
    Advance();
    return name;
  }

  // Called with the current token on "object"; depth counts the root as 1.
  TObjectNode ParseObject(int depth) {
    // Checked before recursing, which bounds the call stack: with the root as 1, depth 32 is
    // accepted and 33 fails.
    if (depth > kMaxObjectDepth) {
      Fail("nesting deeper than " + std::to_string(kMaxObjectDepth) + " objects");
    }
    TObjectNode node;
    node.Pos = token_.Pos;
    Advance();
    node.Name = ExpectIdentifier("an object name after \"object\"");
    if (!token_.IsSymbol(':')) {
      Fail("expected \":\" after object name " + Quote(node.Name) + ", found " + token_.Describe());
    }
    Advance();
    node.ClassName = ExpectIdentifier("a class name for object " + Quote(node.Name));
    for (;;) {
      // The keywords are tested before the general identifier case and in any letter case, so "End
      // = 1" closes the object instead of setting a property.
      if (token_.IsKeyword("end")) {
        Advance();
        return node;
      }
      if (token_.IsKeyword("object")) {
        node.Children.push_back(ParseObject(depth + 1));
      } else if (token_.Kind == TTokenKind::Identifier) {
        // Properties and child objects may be mixed in the source. Each list keeps its own order,
        // but the order between the two is lost.
        node.Properties.push_back(ParseProperty());
      } else if (token_.Kind == TTokenKind::EndOfText) {
        Fail("expected \"end\" to close object " + Quote(node.Name) + ", found end of text");
      } else {
        Fail("expected a property name, \"object\" or \"end\" in object " + Quote(node.Name) +
             ", found " + token_.Describe());
      }
    }
  }

  TProperty ParseProperty() {
    TProperty property;
    property.Pos = token_.Pos;
    property.Name = std::string(token_.Spelling);
    Advance();
    // Dots are separate tokens, so "Font . Height" with blanks gives the same name as
    // "Font.Height".
    while (token_.IsSymbol('.')) {
      Advance();
      property.Name += '.';
      property.Name += ExpectIdentifier("a name after " + Quote(property.Name));
    }
    if (!token_.IsSymbol('=')) {
      Fail("expected \"=\" after property " + Quote(property.Name) + ", found " +
           token_.Describe());
    }
    Advance();
    property.Value = ParseValue(property.Name);
    return property;
  }

  TValue ParseValue(const std::string& propertyName) {
    TValue value;
    value.Pos = token_.Pos;
    switch (token_.Kind) {
      case TTokenKind::Integer:
        value.Kind = TValue::TKind::Integer;
        value.Integer = token_.Integer;
        break;
      case TTokenKind::String:
        value.Kind = TValue::TKind::String;
        // Moving the text out is fine because the Advance below replaces the token.
        value.Text = std::move(token_.Text);
        break;
      case TTokenKind::Identifier:
        value.Kind = TValue::TKind::Identifier;
        value.Text = std::string(token_.Spelling);
        break;
      default:
        if (!token_.IsSymbol('[')) {
          Fail("expected a value for property " + Quote(propertyName) + ", found " +
               token_.Describe());
        }
        value.Kind = TValue::TKind::Set;
        ParseSetItems(propertyName, value);
        // ParseSetItems is already past the "]"; going on to the Advance below would swallow the
        // next token.
        return value;
    }
    Advance();
    return value;
  }

  // Called with the current token on "["; leaves the token after "]".
  void ParseSetItems(const std::string& propertyName, TValue& set) {
    const std::string where = " in set of property " + Quote(propertyName);
    Advance();
    // The empty set is handled apart because the loop demands an identifier first; for the same
    // reason "[a,]" is an error.
    if (token_.IsSymbol(']')) {
      Advance();
      return;
    }
    for (;;) {
      // Pushed together with the item, so both vectors share an index. Repeated members are kept
      // as written.
      set.ItemsPos.push_back(token_.Pos);
      set.Items.push_back(ExpectIdentifier("an identifier" + where));
      if (token_.IsSymbol(']')) break;
      if (!token_.IsSymbol(',')) {
        Fail("expected \",\" or \"]\"" + where + ", found " + token_.Describe());
      }
      Advance();
    }
    Advance();
  }

  Lexer lexer_;
  TToken token_;
};

}  // namespace

TObjectNode Parse(std::string_view text, const std::string& origin) {
  // Lines and columns are ints; a shorter text cannot overflow them.
  if (text.size() >= static_cast<std::size_t>(INT_MAX)) {
    throw EReadError(origin, TSourcePos{}, "description too long");
  }
  Parser parser(text, origin);
  return parser.ParseFile();
}

}  // namespace description
