/*
 * Turns named, parsed description values into calls of the toolkit's setters. Each class has a
 * table that pairs a property name with a function, and that function checks the value's kind and
 * range, converts it and calls one setter on the component. A lookup by class name and then by
 * property name leads to the function, which takes the component, the value, the read context and
 * the property name used in messages. A value that fails its check raises EReadError with the
 * value's position before the setter is called. The tables are built on first use and then shared.
 */
#include "toolkit/ClassRegistry.h"

#include <array>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "toolkit/Edit.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollBar.h"

namespace {

using description::TValue;
using TKind = TValue::TKind;

// A view of one name table. Calls that pass an array must spell out T, because T cannot be deduced
// through the conversion from array to span.
template <class T>
using TNames = std::span<const std::pair<std::string_view, T>>;

// Being noreturn, it can end a function that returns a value, so the converters below need no
// dummy result after it.
[[noreturn]] void Fail(const TReadContext& context, const TValue& value, const std::string& what) {
  throw EReadError(context.Origin, value.Pos, what);
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

// Used in error texts, so a name added to a table shows up in the message by itself: kBooleans
// gives "True, False".
template <class T>
std::string NameList(TNames<T> names) {
  std::string list;
  for (const auto& [name, unused] : names)
    list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

// Both limits are allowed values. The range is tested before the cast, so narrowing to int cannot
// change the number.
int IntegerValue(const TReadContext& context, const TValue& value, std::string_view property,
                 int min, int max) {
  if (value.Kind != TKind::Integer || value.Integer < min || value.Integer > max) {
    Fail(context, value,
         "expected an integer from " + std::to_string(min) + " to " + std::to_string(max) +
             " for " + std::string(property));
  }
  return static_cast<int>(value.Integer);
}

// Names match exactly, including case: "true" is refused where "True" is expected. A value of
// another kind ends in the same error, only without the "found" part.
template <class T>
T Ident(const TReadContext& context, const TValue& value, std::string_view property,
        TNames<T> names) {
  if (value.Kind == TKind::Identifier) {
    for (const auto& [name, result] : names) {
      if (name == value.Text) return result;
    }
  }
  const std::string found = value.Kind == TKind::Identifier ? ", found " + Quoted(value.Text) : "";
  Fail(context, value,
       "expected one of " + NameList(names) + " for " + std::string(property) + found);
}

// Combines the flags of the named members. An empty set gives 0, and a member named twice counts
// once, since the flags are joined by OR. Items and ItemsPos must have equal lengths, as one index
// reads both.
template <class Bits>
Bits SetValue(const TReadContext& context, const TValue& value, std::string_view property,
              TNames<Bits> names) {
  if (value.Kind != TKind::Set) {
    Fail(context, value, "expected a set of " + NameList(names) + " for " + std::string(property));
  }
  Bits bits = 0;
  for (std::size_t i = 0; i < value.Items.size(); ++i) {
    // Each member is wrapped as an identifier of its own, so an unknown one is reported at its own
    // position and not at the start of the set.
    TValue one;
    one.Kind = TKind::Identifier;
    one.Text = value.Items[i];
    one.Pos = value.ItemsPos[i];
    // The OR promotes small types to int, hence the cast back to Bits.
    bits = static_cast<Bits>(bits | Ident(context, one, property, names));
  }
  return bits;
}

// Takes a known colour name or a number that IsValidColor accepts; an unknown name falls through
// to the error at the end. The test against 0xFFFFFFFF must precede the cast to 32 bits, or
// 0x100000000 would be checked as 0.
TColor ColorValue(const TReadContext& context, const TValue& value, std::string_view property) {
  if (value.Kind == TKind::Identifier) {
    if (auto color = IdentToColor(value.Text)) return *color;
  } else if (value.Kind == TKind::Integer && value.Integer >= 0 && value.Integer <= 0xFFFFFFFF &&
             IsValidColor(static_cast<std::uint32_t>(value.Integer))) {
    return static_cast<TColor>(value.Integer);
  }
  Fail(context, value,
       "expected a colour name such as clRed or a colour value for " + std::string(property));
}

// ---- the names a description may give ----

constexpr std::pair<std::string_view, bool> kBooleans[] = {{"True", true}, {"False", false}};

// SetEnum takes this table by reference as a template argument, which requires static storage. The
// same holds for the other enumeration tables given to it.
constexpr std::pair<std::string_view, TImeMode> kImeModes[] = {
    {"imDisable", TImeMode::Disable},
    {"imClose", TImeMode::Close},
    {"imOpen", TImeMode::Open},
    {"imDontCare", TImeMode::DontCare},
    {"imNoControl", TImeMode::NoControl}};

constexpr std::pair<std::string_view, TScrollBarKind> kScrollBarKinds[] = {
    {"sbHorizontal", TScrollBarKind::Horizontal}, {"sbVertical", TScrollBarKind::Vertical}};

constexpr std::pair<std::string_view, TFormBorderStyle> kBorderStyles[] = {
    {"bsNone", TFormBorderStyle::None},
    {"bsSingle", TFormBorderStyle::Single},
    {"bsSizeable", TFormBorderStyle::Sizeable},
    {"bsDialog", TFormBorderStyle::Dialog},
    {"bsToolWindow", TFormBorderStyle::ToolWindow}};

// The entries are cast to the set type, so that SetValue can join them without knowing the
// enumeration.
constexpr std::pair<std::string_view, TBorderIcons> kBorderIcons[] = {
    {"biSystemMenu", static_cast<TBorderIcons>(TBorderIcon::SystemMenu)},
    {"biMinimize", static_cast<TBorderIcons>(TBorderIcon::Minimize)},
    {"biMaximize", static_cast<TBorderIcons>(TBorderIcon::Maximize)},
    {"biHelp", static_cast<TBorderIcons>(TBorderIcon::Help)}};

constexpr std::pair<std::string_view, TFontCharset> kCharsets[] = {
    {"ANSI_CHARSET", TFontCharset::Ansi},
    {"DEFAULT_CHARSET", TFontCharset::Default},
    {"SYMBOL_CHARSET", TFontCharset::Symbol},
    {"SHIFTJIS_CHARSET", TFontCharset::ShiftJis},
    {"HANGEUL_CHARSET", TFontCharset::Hangeul},
    {"GB2312_CHARSET", TFontCharset::GB2312},
    {"CHINESEBIG5_CHARSET", TFontCharset::ChineseBig5},
    {"GREEK_CHARSET", TFontCharset::Greek},
    {"TURKISH_CHARSET", TFontCharset::Turkish},
    {"HEBREW_CHARSET", TFontCharset::Hebrew},
    {"ARABIC_CHARSET", TFontCharset::Arabic},
    {"BALTIC_CHARSET", TFontCharset::Baltic},
    {"RUSSIAN_CHARSET", TFontCharset::Russian},
    {"THAI_CHARSET", TFontCharset::Thai},
    {"EASTEUROPE_CHARSET", TFontCharset::EastEurope},
    {"OEM_CHARSET", TFontCharset::Oem}};

constexpr std::pair<std::string_view, TFontStyles> kFontStyles[] = {
    {"fsBold", static_cast<TFontStyles>(TFontStyle::Bold)},
    {"fsItalic", static_cast<TFontStyles>(TFontStyle::Italic)},
    {"fsUnderline", static_cast<TFontStyles>(TFontStyle::Underline)},
    {"fsStrikeOut", static_cast<TFontStyles>(TFontStyle::StrikeOut)}};

// ---- property kinds ----
// Each is a function template over the control's setter, so that a
// property is one plain function.

template <class Setter>
struct TSetterOf;

// Splits a setter's type into its class and its plain parameter type, so `const T&` yields T. It
// matches only setters that return void and take one argument; another shape fails to compile. For
// an inherited setter, Class is the base that declares it, not the class named in the expression.
template <class C, class Arg>
struct TSetterOf<void (C::*)(Arg)> {
  using Class = C;
  using Value = std::remove_cvref_t<Arg>;
};

// The cast is not checked at run time: the component must be of the class whose table supplied the
// function. Passing an edit to a label's property would be undefined behaviour.
template <auto Set>
auto& Target(TComponent& component) {
  return static_cast<typename TSetterOf<decltype(Set)>::Class&>(component);
}

template <auto Set, int Min, int Max>
void SetInteger(TComponent& c, const TValue& v, const TReadContext& context,
                std::string_view name) {
  (Target<Set>(c).*Set)(IntegerValue(context, v, name, Min, Max));
}

template <auto Set>
void SetBoolean(TComponent& c, const TValue& v, const TReadContext& context,
                std::string_view name) {
  (Target<Set>(c).*Set)(Ident<bool>(context, v, name, kBooleans));
}

template <auto Set>
void SetString(TComponent& c, const TValue& v, const TReadContext& context, std::string_view name) {
  // An empty string is accepted here, unlike for a font name.
  if (v.Kind != TKind::String) Fail(context, v, "expected a string for " + std::string(name));
  (Target<Set>(c).*Set)(v.Text);
}

// The enumeration comes from the setter's own parameter, so a table of another type does not
// compile.
template <auto Set, const auto& Names>
void SetEnum(TComponent& c, const TValue& v, const TReadContext& context, std::string_view name) {
  using TEnum = typename TSetterOf<decltype(Set)>::Value;
  (Target<Set>(c).*Set)(Ident<TEnum>(context, v, name, Names));
}

template <auto Set>
void SetColor(TComponent& c, const TValue& v, const TReadContext& context, std::string_view name) {
  (Target<Set>(c).*Set)(ColorValue(context, v, name));
}

// Looks the handler up by exact name among the methods that the context publishes, and binds it to
// the context's root, not to the component that raises the event. An unknown name and a value that
// is no identifier get different messages.
template <auto Set>
void SetEvent(TComponent& c, const TValue& v, const TReadContext& context, std::string_view name) {
  if (v.Kind == TKind::Identifier) {
    for (const TPublishedMethod& method : context.Published.Methods) {
      if (method.Name == v.Text) return (Target<Set>(c).*Set)(method.Bind(context.Root));
    }
    Fail(context, v,
         std::string(context.Published.ClassName) + " publishes no handler " + Quoted(v.Text));
  }
  Fail(context, v, "expected a handler name for " + std::string(name));
}

void SetBorderIcons(TComponent& c, const TValue& v, const TReadContext& context,
                    std::string_view name) {
  // Written out by hand because the value is a set, which none of the templates above converts;
  // the signature is the same, so it fits the table.
  static_cast<TForm&>(c).SetBorderIcons(SetValue<TBorderIcons>(context, v, name, kBorderIcons));
}

// A sub-property of the form's font.
template <void (*Apply)(TFont&, const TValue&, const TReadContext&, std::string_view)>
void SetFont(TComponent& c, const TValue& v, const TReadContext& context, std::string_view name) {
  // Reads the whole font, changes one field of the copy and writes it all back, so fields set
  // earlier survive: Font.Height after Font.Name keeps the name. If Apply throws, the form's font
  // is untouched.
  auto& form = static_cast<TForm&>(c);
  TFont font = form.Font();
  Apply(font, v, context, name);
  form.SetFont(font);
}

void FontName(TFont& font, const TValue& v, const TReadContext& context, std::string_view name) {
  if (v.Kind != TKind::String || v.Text.empty())
    Fail(context, v, "expected a font name for " + std::string(name));
  font.Name = v.Text;
}

void FontHeight(TFont& font, const TValue& v, const TReadContext& context, std::string_view name) {
  // Negative heights are valid, such as -12. Zero lies inside this range and so needs the separate
  // test below; by then only the caller's copy has been changed.
  font.Height = IntegerValue(context, v, name, -kMaxCoordinate, kMaxCoordinate);
  if (font.Height == 0) Fail(context, v, "expected a height other than 0 for " + std::string(name));
}

void FontCharset(TFont& font, const TValue& v, const TReadContext& context, std::string_view name) {
  font.Charset = Ident<TFontCharset>(context, v, name, kCharsets);
}

void FontColor(TFont& font, const TValue& v, const TReadContext& context, std::string_view name) {
  font.Color = ColorValue(context, v, name);
}

void FontStyle(TFont& font, const TValue& v, const TReadContext& context, std::string_view name) {
  font.Style = SetValue<TFontStyles>(context, v, name, kFontStyles);
}

constexpr int kMax = kMaxCoordinate;

// Positions may be negative, but sizes start at 0. The form does not use this: it is sized by its
// client area and has no Visible entry.
template <class C>
void AddBounds(std::vector<TPropertyInfo>& properties) {
  properties.push_back({"Left", SetInteger<&C::SetLeft, -kMax, kMax>});
  properties.push_back({"Top", SetInteger<&C::SetTop, -kMax, kMax>});
  properties.push_back({"Width", SetInteger<&C::SetWidth, 0, kMax>});
  properties.push_back({"Height", SetInteger<&C::SetHeight, 0, kMax>});
  properties.push_back({"Visible", SetBoolean<&C::SetVisible>});
}

// Kept apart from the bounds because a label takes neither property; "TabOrder" is simply not
// found in its table.
template <class C>
void AddTabbing(std::vector<TPropertyInfo>& properties) {
  properties.push_back({"TabOrder", SetInteger<&C::SetTabOrder, 0, kMax>});
  properties.push_back({"TabStop", SetBoolean<&C::SetTabStop>});
}

// The factory passes the owner on to the constructor and returns the new control as a plain
// TComponent. The order of entries has no effect on lookup, but names must be unique within a
// table, since the first match wins.
TClassInfo LabelClass() {
  TClassInfo info{"TLabel", [](TComponent* owner) -> TComponent* { return new TLabel(owner); }, {}};
  auto& p = info.Properties;
  AddBounds<TLabel>(p);
  p.push_back({"AutoSize", SetBoolean<&TLabel::SetAutoSize>});
  p.push_back({"Color", SetColor<&TLabel::SetColor>});
  p.push_back({"Caption", SetString<&TLabel::SetCaption>});
  p.push_back({"Transparent", SetBoolean<&TLabel::SetTransparent>});
  return info;
}

TClassInfo EditClass() {
  TClassInfo info{"TEdit", [](TComponent* owner) -> TComponent* { return new TEdit(owner); }, {}};
  auto& p = info.Properties;
  AddBounds<TEdit>(p);
  AddTabbing<TEdit>(p);
  p.push_back({"Text", SetString<&TEdit::SetText>});
  p.push_back({"MaxLength", SetInteger<&TEdit::SetMaxLength, 0, kMax>});
  p.push_back({"ReadOnly", SetBoolean<&TEdit::SetReadOnly>});
  p.push_back({"ImeMode", SetEnum<&TEdit::SetImeMode, kImeModes>});
  p.push_back({"AutoSelect", SetBoolean<&TEdit::SetAutoSelect>});
  p.push_back({"AutoSize", SetBoolean<&TEdit::SetAutoSize>});
  p.push_back({"OnChange", SetEvent<&TEdit::SetOnChange>});
  return info;
}

TClassInfo ScrollBarClass() {
  TClassInfo info{
      "TScrollBar", [](TComponent* owner) -> TComponent* { return new TScrollBar(owner); }, {}};
  auto& p = info.Properties;
  AddBounds<TScrollBar>(p);
  AddTabbing<TScrollBar>(p);
  p.push_back({"Kind", SetEnum<&TScrollBar::SetKind, kScrollBarKinds>});
  // Ranges and steps are checked by the scroll bar, which says what is wrong.
  constexpr int kAny = 1 << 30;
  // kAny is 1073741824, which fits an int with either sign. A number beyond it, such as
  // 2000000000, is refused by IntegerValue before the scroll bar sees it.
  p.push_back({"Min", SetInteger<&TScrollBar::SetMin, -kAny, kAny>});
  p.push_back({"Max", SetInteger<&TScrollBar::SetMax, -kAny, kAny>});
  p.push_back({"Position", SetInteger<&TScrollBar::SetPosition, -kAny, kAny>});
  p.push_back({"SmallChange", SetInteger<&TScrollBar::SetSmallChange, -kAny, kAny>});
  p.push_back({"LargeChange", SetInteger<&TScrollBar::SetLargeChange, -kAny, kAny>});
  p.push_back({"PageSize", SetInteger<&TScrollBar::SetPageSize, -kAny, kAny>});
  p.push_back({"OnChange", SetEvent<&TScrollBar::SetOnChange>});
  return info;
}

TClassInfo MakeFormClass() {
  // The factory is null, so a form cannot be created from this entry; the caller must bring an
  // existing one and must not call the factory.
  TClassInfo info{"TForm", nullptr, {}};
  auto& p = info.Properties;
  p.push_back({"Left", SetInteger<&TForm::SetLeft, -kMax, kMax>});
  p.push_back({"Top", SetInteger<&TForm::SetTop, -kMax, kMax>});
  p.push_back({"ClientWidth", SetInteger<&TForm::SetClientWidth, 0, kMax>});
  p.push_back({"ClientHeight", SetInteger<&TForm::SetClientHeight, 0, kMax>});
  p.push_back({"Caption", SetString<&TForm::SetCaption>});
  p.push_back({"BorderStyle", SetEnum<&TForm::SetBorderStyle, kBorderStyles>});
  p.push_back({"BorderIcons", SetBorderIcons});
  p.push_back({"Color", SetColor<&TForm::SetColor>});
  p.push_back({"Icon", SetString<&TForm::SetIcon>});
  p.push_back({"PixelsPerInch", SetInteger<&TForm::SetPixelsPerInch, 1, 10000>});
  p.push_back({"TextHeight", SetInteger<&TForm::SetTextHeight, 1, kMax>});
  // The dotted names are ordinary keys, compared as whole strings; nothing here splits them at the
  // dot.
  p.push_back({"Font.Name", SetFont<FontName>});
  p.push_back({"Font.Height", SetFont<FontHeight>});
  p.push_back({"Font.Charset", SetFont<FontCharset>});
  p.push_back({"Font.Color", SetFont<FontColor>});
  p.push_back({"Font.Style", SetFont<FontStyle>});
  return info;
}

}  // namespace

// Gives null for an unknown name. The pointer leads into Properties, so it holds only while this
// object lives and its list is not changed.
const TPropertyInfo* TClassInfo::FindProperty(std::string_view name) const {
  for (const TPropertyInfo& property : Properties) {
    if (property.Name == name) return &property;
  }
  return nullptr;
}

// Knows just the controls that can be placed on a form; "TForm" gives null here and is reached
// through FormClass.
const TClassInfo* FindControlClass(std::string_view name) {
  // Built once, on the first call, and never changed afterwards, so the returned pointers stay
  // good while the program runs. A new control class needs an entry here and a larger array size.
  static const std::array<TClassInfo, 3> classes{LabelClass(), EditClass(), ScrollBarClass()};
  for (const TClassInfo& info : classes) {
    if (info.Name == name) return &info;
  }
  return nullptr;
}

const TClassInfo& FormClass() {
  // Shared by all callers in the same way, so the reference may be kept.
  static const TClassInfo info = MakeFormClass();
  return info;
}
