// Each input goes through the description grammar alone. It must either
// parse into a tree that keeps the grammar's promises (names present, depth
// bounded, strings valid UTF-8, every position in the text and in reading
// order) or fail with a read error that locates itself in the text.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

#include "fuzz/FuzzChecks.h"
#include "toolkit/DescriptionParser.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Utf8.h"

namespace {

using description::TObjectNode;
using description::TValue;

const std::string kOrigin = "fuzz";

void CheckPos(TSourcePos pos, std::string_view text) {
  if (!fuzz::IsWithin(pos, text)) {
    fuzz::Finding("position outside the text",
                  std::to_string(pos.Line) + ":" + std::to_string(pos.Column));
  }
}

// Checks a node and everything under it, the root being at depth 1.
void CheckNode(const TObjectNode& node, std::string_view text, int depth) {
  if (depth > description::kMaxObjectDepth) fuzz::Finding("nesting beyond the limit", node.Name);
  if (node.Name.empty() || node.ClassName.empty()) fuzz::Finding("object without a name", "");
  CheckPos(node.Pos, text);
  TSourcePos last = node.Pos;
  for (const description::TProperty& property : node.Properties) {
    if (property.Name.empty() || property.Name.front() == '.' || property.Name.back() == '.') {
      fuzz::Finding("bad property name", property.Name);
    }
    CheckPos(property.Pos, text);
    CheckPos(property.Value.Pos, text);
    if (!fuzz::IsBefore(last, property.Pos) || !fuzz::IsBefore(property.Pos, property.Value.Pos)) {
      fuzz::Finding("property out of reading order", property.Name);
    }
    last = property.Value.Pos;
    const TValue& value = property.Value;
    if (value.Kind == TValue::TKind::String && !text::IsValidUtf8(value.Text)) {
      fuzz::Finding("string value is not valid UTF-8", property.Name);
    }
    if (value.Kind == TValue::TKind::Set) {
      if (value.Items.size() != value.ItemsPos.size()) fuzz::Finding("set without positions", "");
      TSourcePos item = value.Pos;
      for (const TSourcePos pos : value.ItemsPos) {
        if (!fuzz::IsBefore(item, pos)) fuzz::Finding("set member out of order", property.Name);
        CheckPos(pos, text);
        item = pos;
      }
    }
  }
  last = node.Pos;
  for (const TObjectNode& child : node.Children) {
    if (!fuzz::IsBefore(last, child.Pos)) fuzz::Finding("child out of reading order", child.Name);
    last = child.Pos;
    CheckNode(child, text, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    CheckNode(description::Parse(text, kOrigin), text, 1);
  } catch (const EReadError& e) {
    fuzz::CheckReadError(e, text, kOrigin);
  } catch (const std::exception& e) {
    fuzz::Finding(typeid(e).name(), e.what());
  } catch (...) {
    fuzz::Finding("exception of no std::exception type", "");
  }
  return 0;
}
