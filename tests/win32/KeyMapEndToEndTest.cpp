// The shipped huebrook.exe and its keys with modifiers and from the keypad,
// pressed from this process as a keyboard sends them (SendInput, the
// keypad's scan codes without the extended-key flag, NumLock as a lock) and
// read from outside. The bar keys come from the table the Linux program's
// end-to-end tests press too.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "MixerProcess.h"
#include "toolkit/win32/InputEvents.h"

namespace {

using e2e::TMixerProcess;

std::wstring Mixer() {
  return e2e::ProgramPath(HUEBROOK_EXE);
}

// One line of the table: a chord as written there and where the bar stands
// after it.
struct TStep {
  std::string Written;
  TKeyChord Chord = TKey::Tab;
  int Position = 0;
};

TKeyChord ChordOf(const std::string& written) {
  TKeyChord chord(TKey::Tab);
  std::string key;
  std::stringstream parts(written);
  std::vector<std::string> names;
  for (std::string part; std::getline(parts, part, '+');)
    names.push_back(part);
  key = names.back();
  names.pop_back();
  for (const std::string& name : names) {
    if (name == "ctrl") {
      chord.Ctrl = true;
    } else if (name == "shift") {
      chord.Shift = true;
    } else if (name == "alt") {
      chord.Alt = true;
    } else if (name == "numlock") {
      chord.NumLock = true;
    } else {
      throw std::runtime_error("unknown modifier " + name);
    }
  }
  if (key.rfind("KP_", 0) == 0) {
    chord.Keypad = true;
    key = key.substr(3);
  }
  const std::pair<const char*, TKey> keys[] = {
      {"Left", TKey::Left},    {"Right", TKey::Right},   {"Up", TKey::Up},
      {"Down", TKey::Down},    {"Home", TKey::Home},     {"End", TKey::End},
      {"Prior", TKey::PageUp}, {"Next", TKey::PageDown},
  };
  for (const auto& [name, value] : keys) {
    if (key == name) {
      chord.Key = value;
      if (chord.NumLock && !chord.Keypad) throw std::runtime_error("numlock off the keypad");
      return chord;
    }
  }
  throw std::runtime_error("unknown key " + key);
}

std::vector<TStep> ReadTable() {
  std::ifstream file(HUEBROOK_BAR_KEYS_WINDOWS);
  if (!file) throw std::runtime_error("cannot read " HUEBROOK_BAR_KEYS_WINDOWS);
  std::vector<TStep> steps;
  for (std::string line; std::getline(file, line);) {
    line = line.substr(0, line.find('#'));
    std::stringstream fields(line);
    TStep step;
    if (!(fields >> step.Written)) continue;
    if (!(fields >> step.Position)) throw std::runtime_error("no position: " + line);
    step.Chord = ChordOf(step.Written);
    steps.push_back(step);
  }
  return steps;
}

// A chord pressed with NumLock off before it, as a keyboard sends it.
void Press(const TKeyChord& chord) {
  std::vector<INPUT> inputs = win32::ChordInputs(chord, false);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  Sleep(30);
}

std::wstring Hex(int red, int green, int blue) {
  wchar_t hex[8];
  swprintf(hex, 8, L"%02X%02X%02X", red, green, blue);
  return hex;
}

TEST(KeyMapEndToEnd, TheBarKeysStepWithCtrlShiftAndTheKeypadButNotWithAlt) {
  const std::vector<TStep> steps = ReadTable();
  ASSERT_GT(steps.size(), 40u);
  TMixerProcess app(Mixer());
  ASSERT_TRUE(app.Ready());
  HWND bar = app.Bar(0);
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Written);
    Press(step.Chord);
    // A key that must not step leaves nothing to wait for; were it to step
    // late, the next step would be seen off by it.
    EXPECT_EQ(app.AwaitPosition(bar, step.Position), step.Position);
    const std::wstring number = std::to_wstring(step.Position);
    EXPECT_EQ(app.AwaitText(app.Field(0), number), number);
    EXPECT_EQ(app.AwaitText(app.Hex(), Hex(step.Position, 0, 0)), Hex(step.Position, 0, 0));
    EXPECT_EQ(app.AwaitFocus(bar), bar);
  }
  EXPECT_EQ(app.Position(app.Bar(1)), 0);
  EXPECT_EQ(app.CloseByAltF4(), 0);
}

TEST(KeyMapEndToEnd, WithNumLockOnTheKeypadTypesDigitsIntoAField) {
  TMixerProcess app(Mixer());
  ASSERT_TRUE(app.Ready());
  e2e::Keys({}, VK_TAB);
  ASSERT_EQ(app.AwaitFocus(app.Field(0)), app.Field(0));
  // The same keys that move no bar: NumLock was really on.
  Press({TKey::Right, false, false, false, true, true});
  Press({TKey::End, false, false, false, true, true});
  EXPECT_EQ(app.AwaitText(app.Field(0), L"61"), L"61");
  EXPECT_EQ(app.AwaitPosition(app.Bar(0), 61), 61);
  // NumLock off again: the keypad moves the caret.
  Press({TKey::Home, false, false, false, true});
  e2e::Type(L"1");
  EXPECT_EQ(app.AwaitText(app.Field(0), L"161"), L"161");
  EXPECT_EQ(app.AwaitPosition(app.Bar(0), 161), 161);
  EXPECT_EQ(app.CloseByAltF4(), 0);
}

TEST(KeyMapEndToEnd, ShiftF10AndTheMenuKeyOpenAFieldsMenuAndEscapeClosesIt) {
  TMixerProcess app(Mixer());
  ASSERT_TRUE(app.Ready());
  e2e::Keys({}, VK_TAB);
  ASSERT_EQ(app.AwaitFocus(app.Field(0)), app.Field(0));
  e2e::Type(L"17");
  ASSERT_EQ(app.AwaitPosition(app.Bar(0), 17), 17);
  struct TField {
    const char* Name;
    HWND Hwnd;
  };
  const TField fields[] = {{"Edit1", app.Field(0)}, {"Edit4", app.Hex()}};
  struct TChord {
    const char* Name;
    std::vector<WORD> Modifiers;
    WORD Vk;
  };
  const TChord chords[] = {{"Shift+F10", {VK_SHIFT}, VK_F10}, {"the Menu key", {}, VK_APPS}};
  for (const TField& field : fields) {
    const RECT r = e2e::WindowRect(field.Hwnd);
    e2e::Click({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    ASSERT_EQ(app.AwaitFocus(field.Hwnd), field.Hwnd);
    for (const TChord& chord : chords) {
      SCOPED_TRACE(std::string(field.Name) + ", " + chord.Name);
      std::vector<INPUT> inputs = win32::ChordInputs(chord.Modifiers, chord.Vk);
      SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));

      HWND menu = e2e::AwaitWindow(app.Info().dwProcessId, L"#32768");
      ASSERT_NE(menu, nullptr) << "no context menu";
      EXPECT_TRUE(e2e::Await<bool>([&] { return IsWindowVisible(menu) != 0; }, true));
      e2e::Keys({}, VK_ESCAPE);
      EXPECT_FALSE(e2e::Await<bool>(
          [&] { return IsWindow(menu) != 0 && IsWindowVisible(menu) != 0; }, false));
      EXPECT_EQ(app.AwaitFocus(field.Hwnd), field.Hwnd);
      EXPECT_EQ(e2e::Text(app.Field(0)), L"17");
      EXPECT_EQ(e2e::Text(app.Hex()), L"110000");
      EXPECT_EQ(app.Position(app.Bar(0)), 17);
    }
  }
  EXPECT_EQ(app.CloseByAltF4(), 0);
}

}  // namespace
