#pragma once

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

// One property a description may set; `Set`, given the property's name for
// its messages, raises EReadError for a value of the wrong kind or range, and
// lets EInvalidValue from the control through. Plain functions, one for each
// property, keep the tables small in the programs.
struct TPropertyInfo {
  using TSetter = void (*)(TComponent&, const description::TValue&, const TReadContext&,
                           std::string_view name);
  std::string_view Name;
  TSetter Set;
};

struct TClassInfo {
  std::string_view Name;
  TComponent* (*Create)(TComponent* owner);  // none for the form
  std::vector<TPropertyInfo> Properties;
  const TPropertyInfo* FindProperty(std::string_view name) const;
};

// The control classes a description can make, by name; nothing when unknown.
const TClassInfo* FindControlClass(std::string_view name);
// The properties of the description's root, the form itself.
const TClassInfo& FormClass();
