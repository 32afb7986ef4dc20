#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Component.h"
#include "toolkit/DescriptionParser.h"
#include "toolkit/Published.h"

class TForm;

// What a property setter needs besides the value: the form being built, to
// bind handlers, and where the description came from, for errors.
struct TReadContext {
  TForm& Root;
  const TPublishedTable& Published;
  const std::string& Origin;
};

// One property a description may set; `Set` raises EReadError for a value of
// the wrong kind or range, and lets EInvalidValue from the control through.
struct TPropertyInfo {
  std::string_view Name;
  std::function<void(TComponent&, const description::TValue&, const TReadContext&)> Set;
};

struct TClassInfo {
  std::string_view Name;
  std::function<TComponent*(TComponent* owner)> Create;  // empty for the form
  std::vector<TPropertyInfo> Properties;
  const TPropertyInfo* FindProperty(std::string_view name) const;
};

// The control classes a description can make, by name; nothing when unknown.
const TClassInfo* FindControlClass(std::string_view name);
// The properties of the description's root, the form itself.
const TClassInfo& FormClass();
