#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Exceptions.h"

// The window-description grammar, parsed into a tree without interpreting
// any name. A description looks like:
//
//   object Form1: TForm1
//     Caption = 'Huebrook'
//     Font.Height = -12
//     BorderIcons = [biSystemMenu, biMinimize]
//     object Edit1: TEdit
//       Text = '0'
//       OnChange = Edit1Change
//     end
//   end
//
// Values are integers (decimal with an optional sign, or hexadecimal after
// "$"), strings in single quotes ('' stands for one quote; UTF-8, one line),
// identifiers (True, clRed, Edit1Change, ...) and sets of identifiers in
// brackets. "//" starts a comment that runs to the end of the line.
namespace description {

struct TValue {
  enum class TKind { Integer, String, Identifier, Set };
  TKind Kind = TKind::Integer;
  std::int64_t Integer = 0;          // Integer
  std::string Text;                  // String contents, or the Identifier
  std::vector<std::string> Items;    // Set members, in the order written
  std::vector<TSourcePos> ItemsPos;  // where each member starts
  TSourcePos Pos;                    // where the value starts
};

struct TProperty {
  std::string Name;  // dotted for sub-properties: "Font.Name"
  TValue Value;
  TSourcePos Pos;  // where the name starts
};

struct TObjectNode {
  std::string Name;       // "Edit1"
  std::string ClassName;  // "TEdit"
  TSourcePos Pos;         // where "object" starts
  std::vector<TProperty> Properties;
  std::vector<TObjectNode> Children;
};

// Deepest nesting of objects accepted; deeper input is an error, not a crash.
inline constexpr int kMaxObjectDepth = 32;

// Parses one root object and nothing after it but blanks and comments.
// Throws EReadError(origin, position, what) for any malformed input.
TObjectNode Parse(std::string_view text, const std::string& origin);

}  // namespace description
