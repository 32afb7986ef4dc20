/*
 * Puts up a fresh mixer window with a Robot as its user, and reduces what the window shows to one
 * value that tests can compare. A test acts through the Robot, then sets State(), read from the
 * window, against Expected(), computed from the channels alone. SetUp resets the backend before
 * building; Restart builds again without that reset.
 */
#include "behaviour/MixerFixture.h"

#include <cstdio>

#include "toolkit/memory/MemoryBackend.h"

void PrintTo(const TMixerState& state, std::ostream* os) {
  for (std::size_t i = 0; i < state.Rows.size(); ++i) {
    const TRowState& row = state.Rows[i];
    *os << "row " << i + 1 << " {\"" << row.Text << "\" caret " << row.Caret << ", position "
        << row.Position << ", channel " << row.Channel << "} ";
  }
  char swatch[16];
  // The swatch holds red in its low byte, so pure red prints as $0000FF beside hex "FF0000".
  std::snprintf(swatch, sizeof swatch, "%06X", state.Swatch);
  *os << "hex \"" << state.Hex << "\" value \"" << state.Value << "\" swatch $" << swatch;
}

void PrintTo(const TRect& rect, std::ostream* os) {
  *os << "{" << rect.Left << ", " << rect.Top << ", " << rect.Width << " x " << rect.Height << "}";
}

void MixerTest::SetUp() {
  memory::MemoryBackend().Reset();
  Build();
}

void MixerTest::Build() {
  application_ = std::make_unique<TApplication>();
  application_->CreateForm(Form1);
  form_ = Form1;
  form_->Show();
  robot_ = CreateRobot(*form_);
}

void MixerTest::Restart() {
  TearDown();
  Build();
}

void MixerTest::TearDown() {
  // The robot was made on the form, so it goes before the application that created the form.
  robot_.reset();
  application_.reset();
  Form1 = nullptr;
}

TScrollBar& MixerTest::Bar(int row) const {
  // Row 0 wraps to a huge index and row 4 gives index 3; at() throws for both.
  return *std::array{form_->ScrollBar1, form_->ScrollBar2, form_->ScrollBar3}.at(
      static_cast<std::size_t>(row - 1));
}

TEdit& MixerTest::Field(int row) const {
  return *std::array{form_->Edit1, form_->Edit2, form_->Edit3}.at(
      static_cast<std::size_t>(row - 1));
}

std::uint8_t MixerTest::Channel(int row) const {
  return std::array{form_->Red, form_->Green, form_->Blue}.at(static_cast<std::size_t>(row - 1));
}

void MixerTest::DragTo(int row, int position) {
  robot_->DragThumb(Bar(row), position);
}

void MixerTest::Mix(int red, int green, int blue) {
  DragTo(1, red);
  DragTo(2, green);
  DragTo(3, blue);
}

TMixerState MixerTest::State() const {
  TMixerState state;
  for (int row = 1; row <= 3; ++row) {
    // Text and position are what the robot sees shown, while the caret comes from the control and
    // the channel from the form, so a display that lags behind its channel makes the states
    // differ.
    state.Rows[static_cast<std::size_t>(row - 1)] = {robot_->ShownText(Field(row)),
                                                     Field(row).SelStart(),
                                                     robot_->ShownPosition(Bar(row)), Channel(row)};
  }
  state.Hex = robot_->ShownText(*form_->Edit4);
  state.Value = robot_->ShownText(*form_->Edit5);
  state.Swatch = robot_->ShownColor(*form_->Label4);
  return state;
}

TMixerState MixerTest::Expected(int row, const TRowState& state) {
  std::array<TRowState, 3> rows{{{"0", 1, 0, 0}, {"0", 1, 0, 0}, {"0", 1, 0, 0}}};
  rows.at(static_cast<std::size_t>(row - 1)) = state;
  return Expected(rows);
}

TMixerState MixerTest::Expected(std::array<TRowState, 3> rows) {
  TMixerState state;
  state.Rows = rows;
  const auto red = static_cast<unsigned>(rows[0].Channel);
  const auto green = static_cast<unsigned>(rows[1].Channel);
  const auto blue = static_cast<unsigned>(rows[2].Channel);
  char hex[8];
  std::snprintf(hex, sizeof hex, "%02X%02X%02X", red, green, blue);
  state.Hex = hex;
  // Channels 255, 128, 0 give 0x0080FF here, hence the value "33023", while the hexadecimal code
  // reads "FF8000".
  state.Swatch = blue << 16 | green << 8 | red;
  state.Value = std::to_string(state.Swatch);
  return state;
}
