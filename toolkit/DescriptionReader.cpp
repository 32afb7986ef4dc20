/*
 * Builds a form from its text description. The text is parsed completely before the form is
 * touched; then the form's own properties are set, and each child object is created, configured
 * and bound to the published field of its name. Mismatches raise EReadError with a source
 * position. A failure after parsing can leave the form partly filled, its new controls owned by
 * it.
 */
#include "toolkit/DescriptionReader.h"

#include <set>
#include <string>

#include "toolkit/ClassRegistry.h"
#include "toolkit/Control.h"
#include "toolkit/DescriptionParser.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Form.h"

namespace {

using description::TObjectNode;

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

void SetProperties(TComponent& component, const TClassInfo& info, const TObjectNode& node,
                   const TReadContext& context) {
  std::set<std::string_view> seen;
  for (const description::TProperty& property : node.Properties) {
    const TPropertyInfo* known = info.FindProperty(property.Name);
    if (known == nullptr) {
      throw EReadError(
          context.Origin, property.Pos,
          "unknown property " + Quoted(property.Name) + " of " + std::string(info.Name));
    }
    // A repeated property is refused instead of letting the last value win.
    if (!seen.insert(known->Name).second) {
      throw EReadError(context.Origin, property.Pos,
                       "property " + Quoted(property.Name) + " is set twice");
    }
    // EInvalidValue, such as TControl::SetBounds raises, knows nothing of the source, so it is
    // rethrown with the position of the value.
    try {
      known->Set(component, property.Value, context, known->Name);
    } catch (const EInvalidValue& e) {
      throw EReadError(context.Origin, property.Value.Pos,
                       "bad value for " + Quoted(property.Name) + ": " + e.what());
    }
  }
}

const TPublishedField* FindField(const TPublishedTable& published, std::string_view name) {
  for (const TPublishedField& field : published.Fields) {
    if (field.Name == name) return &field;
  }
  return nullptr;
}

}  // namespace

void ReadFormDescription(TForm& form, std::string_view text, const std::string& origin,
                         const TPublishedTable& published) {
  const TObjectNode root = description::Parse(text, origin);
  const TReadContext context{form, published, origin};
  if (root.ClassName != published.ClassName) {
    throw EReadError(origin, root.Pos,
                     "the description is of class " + Quoted(root.ClassName) + ", expected " +
                         Quoted(published.ClassName));
  }
  form.SetName(root.Name);
  SetProperties(form, FormClass(), root, context);

  std::set<std::string_view> bound;
  for (const TObjectNode& node : root.Children) {
    const TClassInfo* info = FindControlClass(node.ClassName);
    if (info == nullptr) {
      throw EReadError(origin, node.Pos, "unknown class " + Quoted(node.ClassName));
    }
    // The grammar allows deeper nesting, but only direct children of the form are accepted here.
    if (!node.Children.empty()) {
      throw EReadError(origin, node.Children.front().Pos,
                       "a " + std::string(info->Name) + " cannot hold other controls");
    }
    // FindComponent searches what the form owns, not the form itself, so the root's name is
    // compared separately.
    if (node.Name == root.Name || form.FindComponent(node.Name) != nullptr) {
      throw EReadError(origin, node.Pos, "a second component named " + Quoted(node.Name));
    }
    const TPublishedField* field = FindField(published, node.Name);
    if (field == nullptr) {
      throw EReadError(
          origin, node.Pos,
          std::string(published.ClassName) + " publishes no field " + Quoted(node.Name));
    }
    // Owned by the form from here on, so a failure below frees it with the form.
    TComponent* component = info->Create(&form);
    component->SetName(node.Name);
    // The cast is unchecked: each class FindControlClass returns must create a TControl. The
    // parent is set before the properties, so setters see a control already placed in the form.
    static_cast<TControl*>(component)->SetParent(&form);
    SetProperties(*component, *info, node, context);
    // Binding comes last, so a field is only given a control whose properties were all accepted.
    if (!field->Bind(form, *component)) {
      throw EReadError(origin, node.Pos,
                       "field " + Quoted(node.Name) + " of " + std::string(published.ClassName) +
                           " cannot hold a " + std::string(info->Name));
    }
    bound.insert(field->Name);
  }
  // The loop above ensured a field for each control; this ensures a control for each field.
  for (const TPublishedField& field : published.Fields) {
    if (!bound.contains(field.Name)) {
      throw EReadError(origin, root.Pos,
                       "the description has no control for the field " + Quoted(field.Name) +
                           " of " + std::string(published.ClassName));
    }
  }
}
