#include "toolkit/ClassRegistry.h"

#include <array>
#include <string>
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

template <class T>
using TNames = std::vector<std::pair<std::string_view, T>>;

[[noreturn]] void Fail(const TReadContext& context, const TValue& value, const std::string& what) {
  throw EReadError(context.Origin, value.Pos, what);
}

std::string Quoted(std::string_view s) {
  return "\"" + std::string(s) + "\"";
}

template <class T>
std::string NameList(const TNames<T>& names) {
  std::string list;
  for (const auto& [name, unused] : names)
    list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

int IntegerValue(const TReadContext& context, const TValue& value, std::string_view property,
                 int min, int max) {
  if (value.Kind != TKind::Integer || value.Integer < min || value.Integer > max) {
    Fail(context, value,
         "expected an integer from " + std::to_string(min) + " to " + std::to_string(max) +
             " for " + std::string(property));
  }
  return static_cast<int>(value.Integer);
}

template <class T>
T Ident(const TReadContext& context, const TValue& value, std::string_view property,
        const TNames<T>& names) {
  if (value.Kind == TKind::Identifier) {
    for (const auto& [name, result] : names) {
      if (name == value.Text) return result;
    }
  }
  const std::string found = value.Kind == TKind::Identifier ? ", found " + Quoted(value.Text) : "";
  Fail(context, value,
       "expected one of " + NameList(names) + " for " + std::string(property) + found);
}

template <class Bits>
Bits SetValue(const TReadContext& context, const TValue& value, std::string_view property,
              const TNames<Bits>& names) {
  if (value.Kind != TKind::Set) {
    Fail(context, value, "expected a set of " + NameList(names) + " for " + std::string(property));
  }
  Bits bits = 0;
  for (std::size_t i = 0; i < value.Items.size(); ++i) {
    TValue one;
    one.Kind = TKind::Identifier;
    one.Text = value.Items[i];
    one.Pos = value.ItemsPos[i];
    bits = static_cast<Bits>(bits | Ident(context, one, property, names));
  }
  return bits;
}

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

template <class C>
C& As(TComponent& component) {
  return static_cast<C&>(component);
}

// ---- property kinds ----

template <class C, class Arg>
TPropertyInfo Integer(std::string_view name, void (C::*set)(Arg), int min, int max) {
  return {name, [=](TComponent& c, const TValue& v, const TReadContext& context) {
            (As<C>(c).*set)(IntegerValue(context, v, name, min, max));
          }};
}

template <class C>
TPropertyInfo Boolean(std::string_view name, void (C::*set)(bool)) {
  return {name, [=](TComponent& c, const TValue& v, const TReadContext& context) {
            (As<C>(c).*set)(Ident<bool>(context, v, name, {{"True", true}, {"False", false}}));
          }};
}

template <class C>
TPropertyInfo String(std::string_view name, void (C::*set)(const std::string&)) {
  return {name, [=](TComponent& c, const TValue& v, const TReadContext& context) {
            if (v.Kind != TKind::String)
              Fail(context, v, "expected a string for " + std::string(name));
            (As<C>(c).*set)(v.Text);
          }};
}

template <class C, class E>
TPropertyInfo Enum(std::string_view name, void (C::*set)(E), TNames<E> names) {
  return {name, [=](TComponent& c, const TValue& v, const TReadContext& context) {
            (As<C>(c).*set)(Ident(context, v, name, names));
          }};
}

template <class C>
TPropertyInfo Color(std::string_view name, void (C::*set)(TColor)) {
  return {name, [=](TComponent& c, const TValue& v, const TReadContext& context) {
            (As<C>(c).*set)(ColorValue(context, v, name));
          }};
}

template <class C>
TPropertyInfo Event(std::string_view name, void (C::*set)(TNotifyEvent)) {
  return {name, [=](TComponent& c, const TValue& v, const TReadContext& context) {
            if (v.Kind == TKind::Identifier) {
              for (const TPublishedMethod& method : context.Published.Methods) {
                if (method.Name == v.Text) return (As<C>(c).*set)(method.Bind(context.Root));
              }
              Fail(context, v,
                   std::string(context.Published.ClassName) + " publishes no handler " +
                       Quoted(v.Text));
            }
            Fail(context, v, "expected a handler name for " + std::string(name));
          }};
}

// A sub-property of the form's font.
TPropertyInfo FontProperty(std::string_view name,
                           void (*apply)(TFont&, const TValue&, const TReadContext&)) {
  return {name, [=](TComponent& c, const TValue& v, const TReadContext& context) {
            TForm& form = As<TForm>(c);
            TFont font = form.Font();
            apply(font, v, context);
            form.SetFont(font);
          }};
}

constexpr int kMax = kMaxCoordinate;

template <class C>
void AddBounds(std::vector<TPropertyInfo>& properties) {
  properties.push_back(Integer("Left", &C::SetLeft, -kMax, kMax));
  properties.push_back(Integer("Top", &C::SetTop, -kMax, kMax));
  properties.push_back(Integer("Width", &C::SetWidth, 0, kMax));
  properties.push_back(Integer("Height", &C::SetHeight, 0, kMax));
  properties.push_back(Boolean("Visible", &C::SetVisible));
}

template <class C>
void AddTabbing(std::vector<TPropertyInfo>& properties) {
  properties.push_back(Integer("TabOrder", &C::SetTabOrder, 0, kMax));
  properties.push_back(Boolean("TabStop", &C::SetTabStop));
}

TClassInfo LabelClass() {
  TClassInfo info{"TLabel", [](TComponent* owner) { return new TLabel(owner); }, {}};
  AddBounds<TLabel>(info.Properties);
  info.Properties.push_back(Boolean("AutoSize", &TLabel::SetAutoSize));
  info.Properties.push_back(Color("Color", &TLabel::SetColor));
  info.Properties.push_back(String("Caption", &TLabel::SetCaption));
  info.Properties.push_back(Boolean("Transparent", &TLabel::SetTransparent));
  return info;
}

TClassInfo EditClass() {
  TClassInfo info{"TEdit", [](TComponent* owner) { return new TEdit(owner); }, {}};
  AddBounds<TEdit>(info.Properties);
  AddTabbing<TEdit>(info.Properties);
  info.Properties.push_back(String("Text", &TEdit::SetText));
  info.Properties.push_back(Integer("MaxLength", &TEdit::SetMaxLength, 0, kMax));
  info.Properties.push_back(Boolean("ReadOnly", &TEdit::SetReadOnly));
  info.Properties.push_back(Enum<TEdit, TImeMode>("ImeMode", &TEdit::SetImeMode,
                                                  {{"imDisable", TImeMode::Disable},
                                                   {"imClose", TImeMode::Close},
                                                   {"imOpen", TImeMode::Open},
                                                   {"imDontCare", TImeMode::DontCare},
                                                   {"imNoControl", TImeMode::NoControl}}));
  info.Properties.push_back(Boolean("AutoSelect", &TEdit::SetAutoSelect));
  info.Properties.push_back(Boolean("AutoSize", &TEdit::SetAutoSize));
  info.Properties.push_back(Event("OnChange", &TEdit::SetOnChange));
  return info;
}

TClassInfo ScrollBarClass() {
  TClassInfo info{"TScrollBar", [](TComponent* owner) { return new TScrollBar(owner); }, {}};
  AddBounds<TScrollBar>(info.Properties);
  AddTabbing<TScrollBar>(info.Properties);
  info.Properties.push_back(Enum<TScrollBar, TScrollBarKind>(
      "Kind", &TScrollBar::SetKind,
      {{"sbHorizontal", TScrollBarKind::Horizontal}, {"sbVertical", TScrollBarKind::Vertical}}));
  // Ranges and steps are checked by the scroll bar, which says what is wrong.
  constexpr int kAny = 1 << 30;
  info.Properties.push_back(Integer("Min", &TScrollBar::SetMin, -kAny, kAny));
  info.Properties.push_back(Integer("Max", &TScrollBar::SetMax, -kAny, kAny));
  info.Properties.push_back(Integer("Position", &TScrollBar::SetPosition, -kAny, kAny));
  info.Properties.push_back(Integer("SmallChange", &TScrollBar::SetSmallChange, -kAny, kAny));
  info.Properties.push_back(Integer("LargeChange", &TScrollBar::SetLargeChange, -kAny, kAny));
  info.Properties.push_back(Integer("PageSize", &TScrollBar::SetPageSize, -kAny, kAny));
  info.Properties.push_back(Event("OnChange", &TScrollBar::SetOnChange));
  return info;
}

TFontCharset CharsetValue(const TReadContext& context, const TValue& value) {
  return Ident<TFontCharset>(context, value, "Font.Charset",
                             {{"ANSI_CHARSET", TFontCharset::Ansi},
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
                              {"OEM_CHARSET", TFontCharset::Oem}});
}

TClassInfo MakeFormClass() {
  TClassInfo info{"TForm", {}, {}};
  auto& p = info.Properties;
  p.push_back(Integer("Left", &TForm::SetLeft, -kMax, kMax));
  p.push_back(Integer("Top", &TForm::SetTop, -kMax, kMax));
  p.push_back(Integer("ClientWidth", &TForm::SetClientWidth, 0, kMax));
  p.push_back(Integer("ClientHeight", &TForm::SetClientHeight, 0, kMax));
  p.push_back(String("Caption", &TForm::SetCaption));
  p.push_back(Enum<TForm, TFormBorderStyle>("BorderStyle", &TForm::SetBorderStyle,
                                            {{"bsNone", TFormBorderStyle::None},
                                             {"bsSingle", TFormBorderStyle::Single},
                                             {"bsSizeable", TFormBorderStyle::Sizeable},
                                             {"bsDialog", TFormBorderStyle::Dialog},
                                             {"bsToolWindow", TFormBorderStyle::ToolWindow}}));
  p.push_back({"BorderIcons", [](TComponent& c, const TValue& v, const TReadContext& context) {
                 As<TForm>(c).SetBorderIcons(SetValue<TBorderIcons>(
                     context, v, "BorderIcons",
                     {{"biSystemMenu", static_cast<TBorderIcons>(TBorderIcon::SystemMenu)},
                      {"biMinimize", static_cast<TBorderIcons>(TBorderIcon::Minimize)},
                      {"biMaximize", static_cast<TBorderIcons>(TBorderIcon::Maximize)},
                      {"biHelp", static_cast<TBorderIcons>(TBorderIcon::Help)}}));
               }});
  p.push_back(Color("Color", &TForm::SetColor));
  p.push_back(String("Icon", &TForm::SetIcon));
  p.push_back(Integer("PixelsPerInch", &TForm::SetPixelsPerInch, 1, 10000));
  p.push_back(Integer("TextHeight", &TForm::SetTextHeight, 1, kMax));
  p.push_back(
      FontProperty("Font.Name", [](TFont& font, const TValue& v, const TReadContext& context) {
        if (v.Kind != TKind::String || v.Text.empty())
          Fail(context, v, "expected a font name for Font.Name");
        font.Name = v.Text;
      }));
  p.push_back(
      FontProperty("Font.Height", [](TFont& font, const TValue& v, const TReadContext& context) {
        font.Height = IntegerValue(context, v, "Font.Height", -kMax, kMax);
        if (font.Height == 0) Fail(context, v, "expected a height other than 0 for Font.Height");
      }));
  p.push_back(
      FontProperty("Font.Charset", [](TFont& font, const TValue& v, const TReadContext& context) {
        font.Charset = CharsetValue(context, v);
      }));
  p.push_back(
      FontProperty("Font.Color", [](TFont& font, const TValue& v, const TReadContext& context) {
        font.Color = ColorValue(context, v, "Font.Color");
      }));
  p.push_back(
      FontProperty("Font.Style", [](TFont& font, const TValue& v, const TReadContext& context) {
        font.Style = SetValue<TFontStyles>(
            context, v, "Font.Style",
            {{"fsBold", static_cast<TFontStyles>(TFontStyle::Bold)},
             {"fsItalic", static_cast<TFontStyles>(TFontStyle::Italic)},
             {"fsUnderline", static_cast<TFontStyles>(TFontStyle::Underline)},
             {"fsStrikeOut", static_cast<TFontStyles>(TFontStyle::StrikeOut)}});
      }));
  return info;
}

}  // namespace

const TPropertyInfo* TClassInfo::FindProperty(std::string_view name) const {
  for (const TPropertyInfo& property : Properties) {
    if (property.Name == name) return &property;
  }
  return nullptr;
}

const TClassInfo* FindControlClass(std::string_view name) {
  static const std::array<TClassInfo, 3> classes{LabelClass(), EditClass(), ScrollBarClass()};
  for (const TClassInfo& info : classes) {
    if (info.Name == name) return &info;
  }
  return nullptr;
}

const TClassInfo& FormClass() {
  static const TClassInfo info = MakeFormClass();
  return info;
}
