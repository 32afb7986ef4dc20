// What one user action costs through the whole chain of nested handlers, next
// to one refresh of the readouts alone, on the backend the program links
// (bench/BenchBackend.h).

#include <benchmark/benchmark.h>

#include <memory>

#include "BenchBackend.h"
#include "toolkit/Application.h"
#include "toolkit/Robot.h"
#include "ui/Unit1.h"

namespace {

// The window shown, with a user, for the length of one benchmark.
struct TMixer {
  TMixer() {
    application = std::make_unique<TApplication>();
    application->CreateForm(Form1);
    Form1->Show();
    robot = CreateRobot(*Form1);
    PrepareForBench(*Form1);
  }
  ~TMixer() {
    robot.reset();
    application.reset();
    Form1 = nullptr;
  }
  std::unique_ptr<TApplication> application;
  std::unique_ptr<Robot> robot;
};

// Per-action time, for iterations that do `actions` user actions each.
void PerAction(benchmark::State& state, int actions) {
  state.counters["per_action"] =
      benchmark::Counter(static_cast<double>(state.iterations() * actions),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void UpdateColorAlone(benchmark::State& state) {
  TMixer mixer;
  std::uint8_t value = 0;
  for (auto _ : state) {
    // A new colour each time, so every readout really changes.
    Form1->Red = Form1->Green = Form1->Blue = ++value;
    Form1->UpdateColor();
  }
  PerAction(state, 1);
}

void ScrollStep(benchmark::State& state) {
  TMixer mixer;
  mixer.robot->PressThumb(*Form1->ScrollBar2);
  int position = 0;
  for (auto _ : state) {
    // One reported thumb position: the bar's handler, the field's handler
    // nested in its write, two refreshes. The two ends, because a native
    // thumb narrower than the range cannot stop at every position.
    position = position == 0 ? 255 : 0;
    mixer.robot->MoveThumb(position);
  }
  mixer.robot->ReleaseThumb();
  PerAction(state, 1);
}

void Keystroke(benchmark::State& state) {
  TMixer mixer;
  mixer.robot->Click(*Form1->Edit1, 1);
  for (auto _ : state) {
    // "0" becomes "05" (rewritten "5" through the bar), then Backspace
    // empties it: each a chain of three handlers.
    mixer.robot->Type("5");
    mixer.robot->Press(TKey::Backspace);
    mixer.robot->Type("0");
  }
  PerAction(state, 3);
}

void DeepestChain(benchmark::State& state) {
  TMixer mixer;
  for (auto _ : state) {
    // "x" over a selected "12": four handlers at once, four refreshes; then
    // "12" pasted back over the "0" that was left (two handlers).
    mixer.robot->Select(*Form1->Edit1, 0, 3);
    mixer.robot->Paste("12");
    mixer.robot->Select(*Form1->Edit1, 0, 2);
    mixer.robot->Type("x");
  }
  PerAction(state, 2);
}

}  // namespace

BENCHMARK(UpdateColorAlone);
BENCHMARK(ScrollStep);
BENCHMARK(Keystroke);
BENCHMARK(DeepestChain);
