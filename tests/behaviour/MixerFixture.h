#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "toolkit/Application.h"
#include "toolkit/Robot.h"
#include "ui/Unit1.h"

// What a person sees of one row: the field's text and caret, the scroll
// bar's position, and the channel behind them.
struct TRowState {
  std::string Text;
  int Caret = 0;
  int Position = 0;
  int Channel = 0;
  bool operator==(const TRowState&) const = default;
};

// The whole window's state: three rows and the three readouts.
struct TMixerState {
  std::array<TRowState, 3> Rows;
  std::string Hex;
  std::string Value;
  std::uint32_t Swatch = 0;
  bool operator==(const TMixerState&) const = default;
};

void PrintTo(const TMixerState& state, std::ostream* os);
void PrintTo(const TRect& rect, std::ostream* os);

// The mixer window shown on the memory backend, with a Robot as its user.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A new window, as at start, for the next case of a table; the backend's
  // settings stay as they are.
  void Restart();

  // Row 1, 2 or 3.
  TScrollBar& Bar(int row) const;
  TEdit& Field(int row) const;
  std::uint8_t Channel(int row) const;

  // Sets a row's channel as the user would by dragging its thumb there.
  void DragTo(int row, int position);
  // Sets the three channels by dragging.
  void Mix(int red, int green, int blue);

  TMixerState State() const;
  void Build();
  // The state the readouts must show for the channels in `state`, with each
  // row as given.
  static TMixerState Expected(std::array<TRowState, 3> rows);
  // The same with `row` as given and the other two rows as at start.
  static TMixerState Expected(int row, const TRowState& state);

  std::unique_ptr<TApplication> application_;
  TForm1* form_ = nullptr;
  std::unique_ptr<Robot> robot_;
};
