#include "ui/Unit1.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "toolkit/Backend.h"
#include "toolkit/Translation.h"
#include "ui/ProgramCatalogue.h"

TForm1* Form1 = nullptr;

namespace {

constexpr unsigned kChannelMax = 255;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// A digit string as an unsigned number, saturating above kChannelMax so
// that no length of digits can overflow; the empty string reads as 0.
unsigned ReadDecimal(std::string_view digits) {
  unsigned value = 0;
  for (char c : digits) {
    value = std::min(value * 10 + static_cast<unsigned>(c - '0'), kChannelMax + 1);
  }
  return value;
}

std::uint8_t ReadChannel(const std::string& text) {
  return static_cast<std::uint8_t>(std::min(ReadDecimal(text), kChannelMax));
}

std::uint8_t PositionOf(const TScrollBar& bar) {
  return static_cast<std::uint8_t>(std::clamp(bar.Position(), 0, static_cast<int>(kChannelMax)));
}

std::string ChannelText(std::uint8_t channel) {
  return std::to_string(channel);
}

// Two upper-case hexadecimal digits per channel, red first. Written by hand
// rather than with printf, whose formatter is most of the Windows program's
// C runtime.
std::string HexCode(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  constexpr char kDigits[] = "0123456789ABCDEF";
  std::string hex;
  for (const std::uint8_t channel : {red, green, blue}) {
    hex += kDigits[channel >> 4];
    hex += kDigits[channel & 0xF];
  }
  return hex;
}

// The members the window description may name.
const TPublishedTable& Published() {
  static const TPublishedTable table{
      "TForm1",
      {
          PublishField("ScrollBar1", &TForm1::ScrollBar1),
          PublishField("Label1", &TForm1::Label1),
          PublishField("Edit1", &TForm1::Edit1),
          PublishField("ScrollBar2", &TForm1::ScrollBar2),
          PublishField("Label2", &TForm1::Label2),
          PublishField("Edit2", &TForm1::Edit2),
          PublishField("ScrollBar3", &TForm1::ScrollBar3),
          PublishField("Label3", &TForm1::Label3),
          PublishField("Edit3", &TForm1::Edit3),
          PublishField("Label4", &TForm1::Label4),
          PublishField("Edit4", &TForm1::Edit4),
          PublishField("Edit5", &TForm1::Edit5),
      },
      {
          PublishMethod("ScrollBar1Change", &TForm1::ScrollBar1Change),
          PublishMethod("ScrollBar2Change", &TForm1::ScrollBar2Change),
          PublishMethod("ScrollBar3Change", &TForm1::ScrollBar3Change),
          PublishMethod("Edit1Change", &TForm1::Edit1Change),
          PublishMethod("Edit2Change", &TForm1::Edit2Change),
          PublishMethod("Edit3Change", &TForm1::Edit3Change),
      },
  };
  return table;
}

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
  ReadResource("TFORM1", Published());
  // What screen readers call the controls, which have no visible labels,
  // in the user's language. The markers are decoration beside rows already
  // named by channel.
  // TRANSLATORS: a colour channel, as a screen reader names its scroll bar
  // and its field; the system adds the role ("scroll bar", "text").
  const char* const red = Translatable("Red");
  const char* const green = Translatable("Green");
  const char* const blue = Translatable("Blue");
  const std::pair<TControl*, const char*> names[] = {
      {ScrollBar1, red},
      {Edit1, red},
      {ScrollBar2, green},
      {Edit2, green},
      {ScrollBar3, blue},
      {Edit3, blue},
      {Label4, Translatable("Colour")},
      // TRANSLATORS: the field with the colour's six hexadecimal digits.
      {Edit4, Translatable("Hex code")},
      // TRANSLATORS: the field with the colour's decimal number.
      {Edit5, Translatable("Colour value")},
  };
  const TTranslator words(ProgramCatalogue(), Backend().UiLanguages());
  for (const auto& [control, name] : names)
    control->SetAccessibleName(std::string(words.Translate(name)));
}

void TForm1::UpdateColor() {
  const auto value =
      static_cast<std::uint32_t>(Blue) << 16 | static_cast<std::uint32_t>(Green) << 8 | Red;
  Label4->SetColor(static_cast<TColor>(value));
  Edit4->SetText(HexCode(Red, Green, Blue));
  Edit5->SetText(std::to_string(value));
}

void TForm1::ScrollBar1Change(TObject* /*Sender*/) {
  Red = PositionOf(*ScrollBar1);
  Edit1->SetText(ChannelText(Red));
  UpdateColor();
}

void TForm1::ScrollBar2Change(TObject* /*Sender*/) {
  Green = PositionOf(*ScrollBar2);
  Edit2->SetText(ChannelText(Green));
  UpdateColor();
}

void TForm1::ScrollBar3Change(TObject* /*Sender*/) {
  Blue = PositionOf(*ScrollBar3);
  Edit3->SetText(ChannelText(Blue));
  UpdateColor();
}

void TForm1::NormalizeChannelEdit(TEdit* field) {
  const std::string text = field->Text();
  int caret = field->SelStart();
  std::string digits;
  std::copy_if(text.begin(), text.end(), std::back_inserter(digits), IsDigit);
  // One step back however many characters went: the caret returns to where
  // the one typed character was.
  if (digits.size() < text.size()) --caret;
  if (ReadDecimal(digits) > kChannelMax) digits = "255";
  field->SetText(digits);
  field->SetSelStart(caret);
}

void TForm1::Edit1Change(TObject* /*Sender*/) {
  NormalizeChannelEdit(Edit1);
  Red = ReadChannel(Edit1->Text());
  ScrollBar1->SetPosition(Red);
  UpdateColor();
}

void TForm1::Edit2Change(TObject* /*Sender*/) {
  NormalizeChannelEdit(Edit2);
  Green = ReadChannel(Edit2->Text());
  ScrollBar2->SetPosition(Green);
  UpdateColor();
}

void TForm1::Edit3Change(TObject* /*Sender*/) {
  NormalizeChannelEdit(Edit3);
  Blue = ReadChannel(Edit3->Text());
  ScrollBar3->SetPosition(Blue);
  UpdateColor();
}
