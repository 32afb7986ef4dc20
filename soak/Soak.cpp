/*
 * Plays random user actions on a real mixer window and checks after each completed step that
 * fields, bars, readouts and channels agree. Soak derives a seed for each window, RandomActions
 * turns it into a list, and Play runs that list through a new TPlayer, whose Step logs the call
 * and has Broken judge the window. When a promise breaks, Shrink replays ever smaller lists to
 * find a short one that still fails, and its calls are logged as C++ source. This relies on a list
 * playing the same way each time. The window is reached through the global Form1, so only one
 * TWindow may live at a time.
 */
#include "soak/Soak.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string_view>

#include "toolkit/Application.h"
#include "toolkit/EventDispatch.h"
#include "toolkit/Utf8.h"
#include "ui/Unit1.h"

namespace soak {
namespace {

// What the window allows one action: handlers active at once, and refreshes
// of the readouts (every handler refreshes them once, at its end).
constexpr int kMaxDepth = 4;
constexpr int kMaxRefreshes = 4;

// The order matters: RandomAction takes the first kMovingKeys entries for the moving keys, and
// kKeyNames follows the same order.
constexpr std::array kKeys = {
    TKey::Left,      TKey::Right,    TKey::Up,        TKey::Down,      TKey::Home,
    TKey::End,       TKey::PageUp,   TKey::PageDown,  TKey::ShiftLeft, TKey::ShiftRight,
    TKey::ShiftHome, TKey::ShiftEnd, TKey::Backspace, TKey::Delete,    TKey::Tab,
    TKey::ShiftTab,  TKey::Enter,    TKey::Escape,    TKey::Undo,      TKey::Cut,
    TKey::Copy,      TKey::Paste,    TKey::SelectAll,
};
// Parallel to kKeys. The shared size stops a surplus name from compiling, but a name too few would
// leave a null pointer at the end.
constexpr std::array<const char*, kKeys.size()> kKeyNames = {
    "Left",      "Right",    "Up",        "Down",       "Home",      "End",
    "PageUp",    "PageDown", "ShiftLeft", "ShiftRight", "ShiftHome", "ShiftEnd",
    "Backspace", "Delete",   "Tab",       "ShiftTab",   "Enter",     "Escape",
    "Undo",      "Cut",      "Copy",      "Paste",      "SelectAll",
};

// The moving keys, which also go with modifiers and come from the keypad.
constexpr std::size_t kMovingKeys = 12;

// A C++ expression for `chord`.
std::string ChordName(const TKeyChord& chord) {
  // A key missing from kKeys gives the index one past the end, which at() turns into an exception
  // instead of a wrong name.
  const auto at = std::find(kKeys.begin(), kKeys.end(), chord.Key) - kKeys.begin();
  const std::string key = std::string("TKey::") + kKeyNames.at(static_cast<std::size_t>(at));
  // A chord equal to the one built from its key alone is written as the bare key, which keeps the
  // logged calls short.
  if (chord == TKeyChord(chord.Key)) return key;
  const auto flag = [](bool on) { return on ? "true" : "false"; };
  // The flags go by position: Ctrl alone with Left gives TKeyChord(TKey::Left, true, false, false,
  // false, false).
  return "TKeyChord(" + key + ", " + flag(chord.Ctrl) + ", " + flag(chord.Shift) + ", " +
         flag(chord.Alt) + ", " + flag(chord.Keypad) + ", " + flag(chord.NumLock) + ")";
}

// Parallel to kPartNames: the player looks up a part's index here and uses it to find the name to
// log.
constexpr std::array kParts = {TScrollPart::BackArrow, TScrollPart::ForwardArrow,
                               TScrollPart::BackTrack, TScrollPart::ForwardTrack};
constexpr std::array kPartNames = {"BackArrow", "ForwardArrow", "BackTrack", "ForwardTrack"};

// Characters besides digits that a person can type or paste: letters and
// signs, several-byte characters (digits of other scripts among them), and
// bytes that are no UTF-8 at all.
constexpr std::array<std::string_view, 10> kSigns = {"a", "Z", " ", "-", "+",
                                                     ".", ",", "x", "e", "#"};
// Two of these are digits outside '0' to '9'. Broken accepts ASCII digits only, so a field that
// let them in would be reported.
constexpr std::array<std::string_view, 8> kWide = {"\u00e9",     "\u20ac", "\uff10", "\u0663",
                                                   "\U0001F600", "\u0301", "\u00df", "\u4e2d"};
// A byte that UTF-8 never uses, a continuation byte with no lead, and sequences of two, three and
// four bytes each cut one byte short. In a longer text the next piece may complete one: \xC3
// followed by \x80 is a valid character.
constexpr std::array<std::string_view, 5> kBroken = {"\xFF", "\x80", "\xC3", "\xE2\x82",
                                                     "\xF0\x9F\x98"};

// The standard fixes this engine's output, and numbers are reduced by plain remainder, not by a
// library distribution whose results may differ between implementations. A seed therefore repeats
// its actions, but adding, removing or reordering a draw changes what follows it. Below needs n
// above zero, so Pick needs a non-empty array.
class TRandom {
 public:
  explicit TRandom(std::uint64_t seed) : engine_(seed) {}
  // 0 .. n-1
  int Below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  bool Percent(int p) { return Below(100) < p; }
  template <class Array>
  auto Pick(const Array& items) {
    return items[static_cast<std::size_t>(Below(static_cast<int>(items.size())))];
  }

 private:
  std::mt19937_64 engine_;
};

// One draw picks the kind: 50% digits, 15% signs, 10% control characters, 15% several-byte
// characters and 10% broken bytes.
std::string RandomChar(TRandom& random) {
  const int kind = random.Below(100);
  if (kind < 50) return std::string(1, static_cast<char>('0' + random.Below(10)));
  if (kind < 65) return std::string(random.Pick(kSigns));
  if (kind < 75) {
    // Control characters: 0-31 and DEL.
    const int code = random.Below(33);
    // Below(33) gives 0 to 32, and 32 stands in for DEL. Code 0 gives a real NUL byte, so the text
    // must be handled by its length and not as a C string.
    return std::string(1, static_cast<char>(code == 32 ? 0x7F : code));
  }
  if (kind < 90) return std::string(random.Pick(kWide));
  return std::string(random.Pick(kBroken));
}

std::string RandomText(TRandom& random, int length) {
  std::string text;
  for (int i = 0; i < length; ++i)
    text += RandomChar(random);
  return text;
}

// The digit branch gives 1 to 9 digits. The other gives 0 to 12 pieces, so an empty paste also
// occurs.
std::string RandomPaste(TRandom& random) {
  if (random.Percent(40)) {
    // Digits only, often longer than a field takes, leading zeros and all.
    std::string digits;
    const int length = 1 + random.Below(9);
    for (int i = 0; i < length; ++i)
      digits += static_cast<char>('0' + random.Below(10));
    return digits;
  }
  return RandomText(random, random.Below(13));
}

// The thresholds share out 100: typing 25, keys 20, paste 10, field clicks 12, selections 8, bar
// clicks 15 and drags 10. Fields are numbered 1 to 5 and bars 1 to 3.
TAction RandomAction(TRandom& random) {
  TAction action;
  const int kind = random.Below(100);
  if (kind < 25) {
    action.Kind = TKind::Type;
    action.Text = RandomText(random, random.Percent(70) ? 1 : 2 + random.Below(3));
  } else if (kind < 45) {
    action.Kind = TKind::Press;
    action.Key = random.Pick(kKeys);
    const auto moving = std::find(kKeys.begin(), kKeys.end(), action.Key.Key) - kKeys.begin();
    if (static_cast<std::size_t>(moving) < kMovingKeys && random.Percent(50)) {
      // With Ctrl, Shift or Alt held, or on the keypad with NumLock either
      // way; never Alt with Shift, which switches the keyboard layout on Windows.
      action.Key.Ctrl = random.Percent(40);
      // Alt is drawn only for a key that is its own base key, and Shift below only when Alt came
      // out false, so the two flags are never set together.
      action.Key.Alt = action.Key.BaseKey() == action.Key.Key && random.Percent(15);
      action.Key.Shift = !action.Key.Alt && random.Percent(30);
      action.Key.Keypad = random.Percent(40);
      // NumLock is drawn only for a keypad key and stays false otherwise.
      action.Key.NumLock = action.Key.Keypad && random.Percent(50);
    }
  } else if (kind < 55) {
    action.Kind = TKind::Paste;
    action.Text = RandomPaste(random);
  } else if (kind < 67) {
    action.Kind = TKind::ClickField;
    action.Target = 1 + random.Below(5);
    // A raw number, fitted to the field's text only when the action is played, because the length
    // at that moment is not known here.
    action.Place = random.Below(10);
  } else if (kind < 75) {
    action.Kind = TKind::SelectField;
    action.Target = 1 + random.Below(5);
    action.Place = random.Below(10);
    action.Span = random.Below(10);
  } else if (kind < 90) {
    action.Kind = TKind::ClickBar;
    action.Target = 1 + random.Below(3);
    action.Part = random.Pick(kParts);
  } else {
    action.Kind = TKind::Drag;
    action.Target = 1 + random.Below(3);
    const int moves = 1 + random.Below(5);
    for (int i = 0; i < moves; ++i) {
      // The ends and their neighbours are picked on purpose in a fifth of the moves, since an even
      // draw over 256 positions would seldom reach them.
      constexpr std::array kEnds = {0, 1, 254, 255};
      action.Positions.push_back(random.Percent(20) ? random.Pick(kEnds) : random.Below(256));
    }
  }
  return action;
}

// A C++ string literal of `text`; octal escapes, which never run on into the
// next character.
std::string Literal(std::string_view text) {
  std::string literal = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      literal += '\\';
      literal += c;
    } else if (byte >= 0x20 && byte < 0x7F) {
      literal += c;
    } else {
      char escape[8];
      // Always three digits, the most an octal escape can take. Byte 7 before the character 1
      // gives \0071, which reads back as two characters, while \71 would be the single character
      // 9.
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      literal += escape;
    }
  }
  return literal + "\"";
}

// Fields 1 to 3 belong to the channel rows and are written through Field(n); 4 and 5 are the
// readouts, named directly on the form.
std::string FieldName(int field) {
  return field <= 3 ? "Field(" + std::to_string(field) + ")"
                    : "*form_->Edit" + std::to_string(field);
}

std::string BarName(int row) {
  return "Bar(" + std::to_string(row) + ")";
}

// The mixer window as at start, shown, with the backend's Robot as its user.
class TWindow {
 public:
  TWindow() : application_(std::make_unique<TApplication>()) {
    // CreateForm hands the window over through the global Form1, which form_ then copies.
    application_->CreateForm(Form1);
    form_ = Form1;
    form_->Show();
    robot_ = CreateRobot(*form_);
  }
  // The robot was made for the form, so it goes before the application. Form1 is cleared last, so
  // that the global does not outlast its window.
  ~TWindow() {
    robot_.reset();
    application_.reset();
    Form1 = nullptr;
  }
  TWindow(const TWindow&) = delete;
  TWindow& operator=(const TWindow&) = delete;

  TForm1& Form() const { return *form_; }
  Robot& User() const { return *robot_; }
  // Counts from 1. For 0 the index wraps to a huge value, and at() throws. The array is a
  // temporary, but it holds pointers, so the returned reference does not point into it.
  TEdit& Field(int n) const {
    return *std::array{form_->Edit1, form_->Edit2, form_->Edit3, form_->Edit4, form_->Edit5}.at(
        static_cast<std::size_t>(n - 1));
  }
  TScrollBar& Bar(int row) const {
    return *std::array{form_->ScrollBar1, form_->ScrollBar2, form_->ScrollBar3}.at(
        static_cast<std::size_t>(row - 1));
  }

 private:
  std::unique_ptr<TApplication> application_;
  TForm1* form_ = nullptr;
  std::unique_ptr<Robot> robot_;
};

std::string Quote(const std::string& text) {
  return "\"" + text + "\"";
}

// The value of a digit string, saturating above 999; empty reads as 0.
int DigitValue(std::string_view digits) {
  // The cap keeps a long string from overflowing: 99999 goes 9, 99, 999, 1000, 1000. Characters
  // are not checked, so the caller must have made sure that they are digits.
  int value = 0;
  for (char c : digits)
    value = std::min(value * 10 + (c - '0'), 1000);
  return value;
}

// The window's promises after one step whose handlers `trace` watched.
std::optional<std::string> Broken(const TWindow& window, const TEventTrace& trace,
                                  const TPromise& extra) {
  // Returns the first broken promise in a fixed order, so later checks may rely on the earlier
  // ones.
  const TForm1& form = window.Form();
  Robot& user = window.User();
  const std::array<int, 3> channels = {form.Red, form.Green, form.Blue};
  for (int row = 1; row <= 3; ++row) {
    const std::string name = "row " + std::to_string(row) + ": ";
    const int channel = channels.at(static_cast<std::size_t>(row - 1));
    TEdit& field = window.Field(row);
    const std::string shown = user.ShownText(field);
    if (shown != field.Text())
      return name + "field shows " + Quote(shown) + " but holds " + Quote(field.Text());
    // Must come before DigitValue, which subtracts '0' unchecked. An empty field passes here and
    // counts as 0.
    if (!std::all_of(shown.begin(), shown.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return name + "field shows " + Quote(shown) + ", which is not all digits";
    }
    const int value = DigitValue(shown);
    if (value > 255) return name + "field shows " + Quote(shown) + ", above 255";
    if (value != channel) {
      return name + "field shows " + Quote(shown) + " but the channel is " +
             std::to_string(channel);
    }
    TScrollBar& bar = window.Bar(row);
    const int thumb = user.ShownPosition(bar);
    if (thumb != channel || bar.Position() != channel) {
      return name + "bar at " + std::to_string(bar.Position()) + ", thumb shown at " +
             std::to_string(thumb) + ", but the channel is " + std::to_string(channel);
    }
  }
  // Red is the low byte here, while the hex code below writes red first. Red 255, green 128 and
  // blue 0 give the value 33023 and the code FF8000.
  const auto rgb = static_cast<std::uint32_t>(form.Blue) << 16 |
                   static_cast<std::uint32_t>(form.Green) << 8 | form.Red;
  // Six digits and the terminator fit, because the loop above has already shown each channel to be
  // within 0 to 255.
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", form.Red, form.Green, form.Blue);
  if (const std::string shown = user.ShownText(*form.Edit4); shown != hex) {
    return "hex code shows " + Quote(shown) + ", not " + Quote(hex);
  }
  if (const std::string shown = user.ShownText(*form.Edit5); shown != std::to_string(rgb)) {
    return "colour value shows " + Quote(shown) + ", not " + Quote(std::to_string(rgb));
  }
  if (const std::uint32_t painted = user.ShownColor(*form.Label4); painted != rgb) {
    char colours[64];
    std::snprintf(colours, sizeof colours, "swatch painted $%06X, not $%06X", painted, rgb);
    return colours;
  }
  // Step makes a new trace for each call, so both limits apply to one step and not to the whole
  // run.
  if (trace.MaxDepth() > kMaxDepth) {
    return std::to_string(trace.MaxDepth()) + " handlers were active at once";
  }
  if (trace.Runs() > kMaxRefreshes) {
    return "the readouts were refreshed " + std::to_string(trace.Runs()) + " times";
  }
  if (const auto reports = user.TakeReports(); !reports.empty()) {
    return "an error box reported " + Quote(reports.front().Text);
  }
  // The caller's own promise is optional and comes last, so it sees a form that has passed the
  // checks above.
  if (extra) return extra(form);
  return std::nullopt;
}

// Plays actions on one window, step by step, logging each call.
class TPlayer {
 public:
  explicit TPlayer(const TPromise& extra) : extra_(extra) {}

  // Does `action`; what is broken after any of its steps, or nothing.
  std::optional<std::string> Do(const TAction& action) {
    Robot& user = window_.User();
    switch (action.Kind) {
      case TKind::Type:
        // A keystroke is an action of its own.
        for (std::string_view key : text::SplitChars(action.Text)) {
          if (auto broken = Step("robot_->Type(" + Literal(key) + ");", [&] { user.Type(key); })) {
            return broken;
          }
        }
        return std::nullopt;
      case TKind::Paste:
        return Step("robot_->Paste(" + Literal(action.Text) + ");",
                    [&] { user.Paste(action.Text); });
      case TKind::Press:
        return Step("robot_->Press(" + ChordName(action.Key) + ");",
                    [&] { user.Press(action.Key); });
      case TKind::ClickField: {
        TEdit& field = window_.Field(action.Target);
        const int length = text::CharCount(user.ShownText(field));
        // Gives 0 to length, both ends included: with three characters shown, a raw 7 becomes 3,
        // the end of the text. The action itself is not changed, so it still fits when Shrink
        // removes actions before it.
        const int place = action.Place % (length + 1);
        return Step(
            "robot_->Click(" + FieldName(action.Target) + ", " + std::to_string(place) + ");",
            [&] { user.Click(field, place); });
      }
      case TKind::SelectField: {
        TEdit& field = window_.Field(action.Target);
        const int length = text::CharCount(user.ShownText(field));
        const int start = action.Place % (length + 1);
        // Keeps the selection within the text: with length 3 and start 1, a raw 8 becomes 2, which
        // reaches the end exactly.
        const int span = action.Span % (length - start + 1);
        return Step("robot_->Select(" + FieldName(action.Target) + ", " + std::to_string(start) +
                        ", " + std::to_string(span) + ");",
                    [&] { user.Select(field, start, span); });
      }
      case TKind::ClickBar: {
        const auto part = std::find(kParts.begin(), kParts.end(), action.Part) - kParts.begin();
        return Step("robot_->Click(" + BarName(action.Target) +
                        ", TScrollPart::" + kPartNames.at(static_cast<std::size_t>(part)) + ");",
                    [&] { user.Click(window_.Bar(action.Target), action.Part); });
      }
      case TKind::Drag:
        return Drag(action);
    }
    return std::nullopt;
  }

  // Moves the log out, so it is for use once the player has finished.
  std::vector<std::string> TakeCalls() { return std::move(calls_); }
  std::size_t Skipped() const { return skipped_; }

 private:
  template <class Act>
  std::optional<std::string> Step(std::string call, Act act) {
    // Made before the action runs, so that it watches the handlers this step sets off.
    TEventTrace trace;
    try {
      act();
    } catch (const std::logic_error&) {
      // The robot found no way for a person to do this here.
      ++skipped_;
      return std::nullopt;
    }
    // Logged before the check, so the call that breaks a promise is the last one in the list.
    calls_.push_back(std::move(call));
    return Broken(window_, trace, extra_);
  }

  // A press the robot refuses counts as skipped, not broken, so the moves and the release are
  // still tried.
  std::optional<std::string> Drag(const TAction& action) {
    Robot& user = window_.User();
    TScrollBar& bar = window_.Bar(action.Target);
    if (auto broken = Step("robot_->PressThumb(" + BarName(action.Target) + ");",
                           [&] { user.PressThumb(bar); })) {
      return broken;
    }
    std::optional<std::string> broken;
    for (int position : action.Positions) {
      broken = Step("robot_->MoveThumb(" + std::to_string(position) + ");",
                    [&] { user.MoveThumb(position); });
      if (broken) break;
    }
    // The button is let go even after a broken promise, so the window is
    // left as a person would leave it.
    auto released = Step("robot_->ReleaseThumb();", [&] { user.ReleaseThumb(); });
    // A promise broken during the moves is reported ahead of one found on release.
    return broken ? broken : released;
  }

  TWindow window_;
  // Held by reference, so the promise must outlive the player.
  const TPromise& extra_;
  std::vector<std::string> calls_;
  std::size_t skipped_ = 0;
};

// Any broken promise counts, not only the one first seen, so a shrunk sequence may end with a
// different message.
bool Fails(const std::vector<TAction>& actions, const TPromise& extra) {
  return Play(actions, extra).Failure.has_value();
}

// Cuts `actions` after the one that broke a promise; false if none broke.
bool FailsCut(std::vector<TAction>& actions, const TPromise& extra) {
  const TPlay play = Play(actions, extra);
  if (!play.Failure) return false;
  // Action is an index from 0, so a failure at 4 keeps five actions.
  actions.resize(play.Failure->Action + 1);
  return true;
}

// `text` without its character number `index`.
std::string WithoutChar(std::string_view text, int index) {
  const std::size_t from = text::ByteOffset(text, index);
  const std::size_t to = text::ByteOffset(text, index + 1);
  return std::string(text.substr(0, from)).append(text.substr(to));
}

// Adding 1 to the window number keeps seed 0 with window 0 from starting at zero, which the mixing
// steps would leave at zero.
std::uint64_t WindowSeed(std::uint64_t seed, std::size_t window) {
  // splitmix64 of the pair, so neighbouring windows get unrelated actions.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15ULL * (window + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

}  // namespace

std::vector<TAction> RandomActions(std::uint64_t seed, std::size_t count) {
  TRandom random(seed);
  std::vector<TAction> actions;
  actions.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    actions.push_back(RandomAction(random));
  return actions;
}

// Stops at the first broken promise. Failure.Action is the index in the list, while Calls may be
// longer or shorter than the list, as typing and drags make several calls and skipped ones are
// left out.
TPlay Play(const std::vector<TAction>& actions, const TPromise& extra) {
  TPlayer player(extra);
  TPlay play;
  for (std::size_t i = 0; i < actions.size(); ++i) {
    if (auto broken = player.Do(actions[i])) {
      play.Failure = TFailure{i, *broken, player.TakeCalls()};
      break;
    }
  }
  play.Skipped = player.Skipped();
  return play;
}

std::vector<TAction> Shrink(std::vector<TAction> failing, const TPromise& extra) {
  // A sequence that does not fail comes back unchanged; otherwise everything after the failing
  // action goes first.
  if (!FailsCut(failing, extra)) return failing;
  // Remove runs of actions, halving the run length when none can go.
  for (std::size_t run = std::max<std::size_t>(failing.size() / 2, 1); run > 0; run /= 2) {
    // With six actions the run lengths are 3, then 1. After a successful cut start stays put,
    // since later actions have moved into the gap. Each turn shortens the list or advances start,
    // so the loop ends.
    for (std::size_t start = 0; start < failing.size();) {
      std::vector<TAction> candidate = failing;
      candidate.erase(
          candidate.begin() + static_cast<std::ptrdiff_t>(start),
          candidate.begin() + static_cast<std::ptrdiff_t>(std::min(start + run, candidate.size())));
      // This also trims what follows the candidate's own failure, so one success can remove more
      // than a single run.
      if (FailsCut(candidate, extra)) {
        failing = std::move(candidate);
      } else {
        start += run;
      }
    }
  }
  // Then make what is left smaller: each character typed or pasted and each
  // thumb move goes when the sequence still fails without it.
  for (TAction& action : failing) {
    auto dropParts = [&](auto count, auto drop) {
      for (int i = 0; i < count();) {
        // The action is edited in place inside the list, so the replay below runs the whole
        // sequence with the change, and this copy restores it if the failure is gone.
        const TAction kept = action;
        drop(i);
        // Fails, not FailsCut: resizing the list here would invalidate the range-for loop that is
        // walking it. The index stays, as the next part now has this number.
        if (Fails(failing, extra)) continue;
        action = kept;
        ++i;
      }
    };
    if (action.Kind == TKind::Type || action.Kind == TKind::Paste) {
      dropParts([&] { return text::CharCount(action.Text); },
                [&](int i) { action.Text = WithoutChar(action.Text, i); });
    } else if (action.Kind == TKind::Drag) {
      dropParts([&] { return static_cast<int>(action.Positions.size()); },
                [&](int i) { action.Positions.erase(action.Positions.begin() + i); });
    }
  }
  return failing;
}

TSoakResult Soak(std::uint64_t seed, std::size_t count, std::ostream& log, std::size_t perWindow,
                 const TPromise& extra) {
  const auto start = std::chrono::steady_clock::now();
  TSoakResult result;
  // perWindow must be above zero, or the count would never advance. The last window takes the
  // remainder: 250 actions at 100 per window run as 100, 100 and 50.
  for (std::size_t window = 0; result.Actions < count; ++window) {
    std::vector<TAction> actions =
        RandomActions(WindowSeed(seed, window), std::min(perWindow, count - result.Actions));
    const TPlay play = Play(actions, extra);
    ++result.Windows;
    result.Skipped += play.Skipped;
    if (!play.Failure) {
      result.Actions += actions.size();
      continue;
    }
    // Only actions up to and including the breaking one were played, so only those are counted.
    result.Actions += play.Failure->Action + 1;
    log << "soak: seed " << seed << ", window " << window << ": after action "
        << play.Failure->Action + 1 << " of that window, " << play.Failure->Broken << "\n";
    actions.resize(play.Failure->Action + 1);
    // Shrink returns actions alone, so they are played once more to get the calls and the message
    // to report.
    const TPlay shrunk = Play(Shrink(std::move(actions), extra), extra);
    // Falls back to the first failure if the replay breaks nothing. Otherwise the reported index
    // refers to the shortened sequence.
    result.Failure = shrunk.Failure ? shrunk.Failure : play.Failure;
    log << "soak: the shortest sequence found (" << result.Failure->Calls.size()
        << " calls on a new window) ends with: " << result.Failure->Broken << "\n";
    for (const std::string& call : result.Failure->Calls)
      log << "  " << call << "\n";
    break;
  }
  // After a failure this includes the time spent shrinking, which also raises the time per action
  // logged below.
  result.Seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  log << "soak: " << result.Actions << " actions in " << result.Windows << " windows, seed " << seed
      << ", " << result.Seconds << " s ("
      << (result.Actions > 0 ? result.Seconds * 1e6 / static_cast<double>(result.Actions) : 0)
      << " us per action), " << result.Skipped << " skipped as impossible there: "
      << (result.Failure ? "a promise was broken" : "every promise kept") << "\n";
  return result;
}

}  // namespace soak
