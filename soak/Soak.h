#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "toolkit/Keys.h"
#include "toolkit/Robot.h"

class TForm1;

// A random user of the mixer window. Seeded actions on every control go
// through the backend's Robot, and after each one, once its chain of
// handlers has settled, the window's promises are checked: the rows agree
// with their channels, the readouts show those channels, no handler chain
// ran deeper or refreshed more often than the window allows, and nothing
// was reported. A broken promise is shrunk to the shortest sequence of
// actions found that still breaks one, printed as Robot calls.
namespace soak {

enum class TKind : std::uint8_t { Type, Paste, Press, ClickField, SelectField, ClickBar, Drag };

// One user action. Fields 1-3 are the rows' fields, 4 the hexadecimal code
// and 5 the colour value; bars are rows 1-3. Caret places are resolved
// against the text shown when the action runs, so that an action stays one
// a person could do after the actions before it have been shrunk away.
struct TAction {
  TKind Kind = TKind::Press;
  int Target = 1;
  std::string Text;            // Type, Paste
  TKeyChord Key = TKey::Tab;   // Press
  TScrollPart Part{};          // ClickBar
  int Place = 0;               // ClickField, SelectField: where the caret goes
  int Span = 0;                // SelectField: how much is selected from there
  std::vector<int> Positions;  // Drag: where the thumb is moved, in order
};

// `count` actions from `seed`; the same seed always gives the same actions.
std::vector<TAction> RandomActions(std::uint64_t seed, std::size_t count);

// A promise the caller adds to the window's own; it returns what is broken,
// or nothing.
using TPromise = std::function<std::optional<std::string>(const TForm1& form)>;

struct TFailure {
  std::size_t Action = 0;  // index of the action after which it broke
  std::string Broken;      // what was found
  // The calls made up to the failure, as C++ against a Robot `robot_` and
  // the rows' controls Field(n) and Bar(n).
  std::vector<std::string> Calls;
};

// Plays `actions` on a new window and checks the promises after each step.
// Ends at the first broken promise.
struct TPlay {
  std::optional<TFailure> Failure;
  // Actions the backend's user could not do where they were asked, such as
  // a thumb position no pointer place reaches on a narrow bar.
  std::size_t Skipped = 0;
};
TPlay Play(const std::vector<TAction>& actions, const TPromise& extra = {});

// The shortest sequence found, by removing actions and then parts of the
// remaining ones, that still breaks a promise when played.
std::vector<TAction> Shrink(std::vector<TAction> failing, const TPromise& extra = {});

struct TSoakResult {
  std::size_t Actions = 0;  // actions played
  std::size_t Windows = 0;
  std::size_t Skipped = 0;
  double Seconds = 0;
  std::optional<TFailure> Failure;  // of the shrunk sequence
};

// `count` actions from `seed`, in windows of `perWindow` actions, each a new
// window as at start. A failure is shrunk and reported on `log` with the
// seed; `log` also gets one line of figures at the end.
TSoakResult Soak(std::uint64_t seed, std::size_t count, std::ostream& log,
                 std::size_t perWindow = 2000, const TPromise& extra = {});

}  // namespace soak
