// One user action on the program's real widgets next to the same action on
// a bare Qt window wired by plain slots (BareMixer.h), with the same events,
// in one run: rounds alternate between the two windows (ABBA), each round
// times every action alone, and the figure is the median over rounds of each
// round's median. Painting is switched off on both windows: the figure is the
// cost of the widgets and of what wires them, not of rendering.
//   qt_action_bench [--rounds=N] [--steps=N] [--rows=FILE]
// Under callgrind (`--collect-atstart=no`) it counts instructions instead:
// one round of each action per window, collected only inside the actions,
// each window's block dumped as "action|window|steps".
#include <valgrind/callgrind.h>

#include <QApplication>
#include <QByteArray>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BareMixer.h"
#include "EventScript.h"
#include "toolkit/Application.h"
#include "toolkit/qt/QtSession.h"
#include "toolkit/qt/QtWidgetPeer.h"
#include "ui/Unit1.h"

namespace {

using Clock = std::chrono::steady_clock;

// A window as the widgets a user acts on.
struct TSide {
  std::string Name;
  QWidget* Window = nullptr;
  std::array<QScrollBar*, 3> Bars{};
  std::array<QLineEdit*, 3> Fields{};
  QLineEdit* Hex = nullptr;
  QLineEdit* Decimal = nullptr;
};

template <class W>
W* WidgetOf(const TControl& control) {
  auto* widget = dynamic_cast<W*>(&qt::QtPeerOf(control)->Widget());
  if (widget == nullptr) throw std::logic_error("a control has an unexpected widget");
  return widget;
}

TSide ProgramSide() {
  TSide side{"huebrook", &qt::QtPeerOf(*Form1)->Widget(), {}, {}, nullptr, nullptr};
  side.Bars = {WidgetOf<QScrollBar>(*Form1->ScrollBar1), WidgetOf<QScrollBar>(*Form1->ScrollBar2),
               WidgetOf<QScrollBar>(*Form1->ScrollBar3)};
  side.Fields = {WidgetOf<QLineEdit>(*Form1->Edit1), WidgetOf<QLineEdit>(*Form1->Edit2),
                 WidgetOf<QLineEdit>(*Form1->Edit3)};
  side.Hex = WidgetOf<QLineEdit>(*Form1->Edit4);
  side.Decimal = WidgetOf<QLineEdit>(*Form1->Edit5);
  return side;
}

TSide BareSide(bare::TMixer& mixer) {
  TSide side{"bare", &mixer, {}, {}, mixer.Hex, mixer.Decimal};
  for (std::size_t r = 0; r < 3; ++r) {
    side.Bars[r] = mixer.Rows[r].Bar;
    side.Fields[r] = mixer.Rows[r].Field;
  }
  return side;
}

// What the window shows, for checking that both windows did the same.
std::string Shown(const TSide& side) {
  std::string shown;
  for (std::size_t r = 0; r < 3; ++r) {
    shown += std::to_string(side.Bars[r]->value()) + " '" + side.Fields[r]->text().toStdString() +
             "'@" + std::to_string(side.Fields[r]->cursorPosition()) + " ";
  }
  return shown + side.Hex->text().toStdString() + " " + side.Decimal->text().toStdString();
}

void Activate(QWidget& window, QWidget& focus) {
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) throw std::runtime_error("a window stayed inactive");
  focus.setFocus(Qt::OtherFocusReason);
  QCoreApplication::processEvents();
}

// Typed over all of a field's text, untimed: the state an action starts from.
void Retype(QLineEdit& field, const QString& text) {
  script::Key(field, Qt::Key_A, Qt::ControlModifier);
  for (QChar c : text)
    script::Type(field, c);
}

// One kind of user action: how a window is made ready, what is done before
// each timed action, and the timed action itself (its events only).
struct TAction {
  std::string Name;
  std::function<void(TSide&)> Prepare;
  std::function<void(TSide&, int)> Before;
  std::function<void(TSide&, int)> Act;
  std::function<void(TSide&)> Finish;
};

std::vector<TAction> Actions() {
  auto nothing = [](TSide&, int) {};
  auto none = [](TSide&) {};
  return {
      {"drag step (thumb to the far end)",
       [](TSide& side) {
         Activate(*side.Window, *side.Bars[1]);
         side.Bars[1]->setValue(0);
         script::Press(*side.Bars[1], script::ThumbCentre(*side.Bars[1]));
       },
       nothing,
       // The bar's handler, the field's nested in its write, the readouts.
       [](TSide& side, int step) {
         script::Drag(*side.Bars[1], script::DragPoint(*side.Bars[1], step % 2 == 0 ? 255 : 0));
       },
       [](TSide& side) {
         script::Release(*side.Bars[1], script::DragPoint(*side.Bars[1], side.Bars[1]->value()));
       }},
      {"arrow key on a bar",
       [](TSide& side) {
         Activate(*side.Window, *side.Bars[0]);
         side.Bars[0]->setValue(100);
       },
       nothing,
       [](TSide& side, int step) {
         script::Key(*side.Bars[0], step % 2 == 0 ? Qt::Key_Right : Qt::Key_Left);
       },
       none},
      {"keystroke in a field (7, Backspace)",
       [](TSide& side) {
         Activate(*side.Window, *side.Fields[0]);
         Retype(*side.Fields[0], "1");
       },
       nothing,
       // "1" becomes "17" and back: the field's handler and the bar's.
       [](TSide& side, int step) {
         if (step % 2 == 0) {
           script::Type(*side.Fields[0], u'7');
         } else {
           script::Key(*side.Fields[0], Qt::Key_Backspace);
         }
       },
       none},
      {"deepest chain (x over selected 12)",
       [](TSide& side) { Activate(*side.Window, *side.Fields[0]); },
       [](TSide& side, int) {
         Retype(*side.Fields[0], "12");
         script::Key(*side.Fields[0], Qt::Key_A, Qt::ControlModifier);
       },
       // Four handlers at once, four refreshes, "0" left in the field.
       [](TSide& side, int) { script::Type(*side.Fields[0], u'x'); }, none},
  };
}

// Both windows must show the same after every action, or the comparison
// would not be like for like.
void CheckAlike(const TAction& action, TSide& program, TSide& bare) {
  std::array<std::vector<std::string>, 2> shown;
  std::array<TSide*, 2> sides{&program, &bare};
  for (std::size_t s = 0; s < 2; ++s) {
    action.Prepare(*sides[s]);
    for (int step = 0; step < 4; ++step) {
      action.Before(*sides[s], step);
      action.Act(*sides[s], step);
      shown[s].push_back(Shown(*sides[s]));
    }
    action.Finish(*sides[s]);
  }
  if (shown[0] != shown[1]) {
    for (std::size_t i = 0; i < shown[0].size(); ++i) {
      std::fprintf(stderr, "  huebrook: %s\n  bare:     %s\n", shown[0][i].c_str(),
                   shown[1][i].c_str());
    }
    throw std::runtime_error("the bare window does not do what the program does: " + action.Name);
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The median time of one action over `steps`, in nanoseconds.
double TimeRound(const TAction& action, TSide& side, int steps) {
  action.Prepare(side);
  std::vector<double> times;
  times.reserve(static_cast<std::size_t>(steps));
  for (int step = -4; step < steps; ++step) {  // four to warm up
    action.Before(side, step);
    const Clock::time_point start = Clock::now();
    action.Act(side, step);
    const Clock::time_point end = Clock::now();
    if (step >= 0) times.push_back(std::chrono::duration<double, std::nano>(end - start).count());
  }
  action.Finish(side);
  QCoreApplication::processEvents();
  return Median(times);
}

void CountRound(const TAction& action, TSide& side, int steps) {
  action.Prepare(side);
  for (int step = -4; step < steps; ++step) {
    action.Before(side, step);
    if (step >= 0) CALLGRIND_TOGGLE_COLLECT;
    action.Act(side, step);
    if (step >= 0) CALLGRIND_TOGGLE_COLLECT;
  }
  action.Finish(side);
  const std::string label = action.Name + "|" + side.Name + "|" + std::to_string(steps);
  CALLGRIND_DUMP_STATS_AT(label.c_str());
}

struct TOptions {
  int Rounds = 31;
  int Steps = 200;
  std::string Rows;
};

TOptions ReadOptions(int argc, char** argv) {
  TOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--rounds=", 0) == 0) {
      options.Rounds = std::max(1, std::atoi(arg.c_str() + 9));
    } else if (arg.rfind("--steps=", 0) == 0) {
      options.Steps = std::max(1, std::atoi(arg.c_str() + 8));
    } else if (arg.rfind("--rows=", 0) == 0) {
      options.Rows = arg.substr(7);
    } else {
      throw std::invalid_argument("unknown argument " + arg);
    }
  }
  return options;
}

std::string Micro(double ns) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f us", ns / 1000);
  return text;
}

void Run(const TOptions& options, TSide& program, TSide& bare) {
  std::FILE* rows = options.Rows.empty() ? nullptr : std::fopen(options.Rows.c_str(), "a");
  std::printf("%-42s %24s %24s %7s\n", "one user action (median [min-max] of rounds)", "huebrook",
              "bare", "ratio");
  for (const TAction& action : Actions()) {
    CheckAlike(action, program, bare);
    if (RUNNING_ON_VALGRIND) {
      CountRound(action, program, options.Steps);
      CountRound(action, bare, options.Steps);
      continue;
    }
    std::array<std::vector<double>, 2> medians;
    for (int round = 0; round < options.Rounds; ++round) {
      // ABBA: neither window always goes first.
      const bool programFirst = round % 2 == 0;
      for (int turn = 0; turn < 2; ++turn) {
        const bool programNow = (turn == 0) == programFirst;
        medians[programNow ? 0 : 1].push_back(
            TimeRound(action, programNow ? program : bare, options.Steps));
      }
    }
    std::array<std::string, 2> figures;
    for (std::size_t s = 0; s < 2; ++s) {
      const auto [low, high] = std::minmax_element(medians[s].begin(), medians[s].end());
      char spread[48];
      std::snprintf(spread, sizeof spread, " [%.2f-%.2f]", *low / 1000, *high / 1000);
      figures[s] = Micro(Median(medians[s])) + spread;
    }
    const double ratio = Median(medians[0]) / Median(medians[1]);
    std::printf("%-42s %24s %24s %6.2fx\n", action.Name.c_str(), figures[0].c_str(),
                figures[1].c_str(), ratio);
    if (rows != nullptr) {
      std::fprintf(rows, "%s\t%s\t%s\t%.2fx\t<= 1.20x\n", action.Name.c_str(), figures[0].c_str(),
                   figures[1].c_str(), ratio);
    }
  }
  if (rows != nullptr) std::fclose(rows);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const TOptions options = ReadOptions(argc, argv);
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
    qt::TQtSession session;
    TApplication application;
    application.CreateForm(Form1);
    Form1->Show();
    bare::TMixer mixer(qt::QtPeerOf(*Form1)->Widget().font());
    mixer.show();
    TSide program = ProgramSide();
    TSide bare = BareSide(mixer);
    for (TSide* side : {&program, &bare})
      side->Window->setUpdatesEnabled(false);
    Run(options, program, bare);
    Form1 = nullptr;
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qt_action_bench: %s\n", error.what());
    return 1;
  }
}
