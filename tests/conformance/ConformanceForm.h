#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/Robot.h"
#include "toolkit/ScrollBar.h"

// What one change handler found when it ran.
struct TSeen {
  TObject* Sender = nullptr;
  // Of a field: its Text, what is shown, and its selection.
  std::string Text;
  std::string ShownText;
  int SelStart = 0;
  int SelLength = 0;
  // Of a scroll bar: its Position and the thumb's.
  int Position = 0;
  int ShownPosition = 0;
};

// A form of every kind of control, built from its own description. Tab order:
// Bar1, Field1, (ReadOnlyField, no tab stop), Bar2, Field2. The bars go
// 0..255 with LargeChange 16, wide enough that a native thumb drag can reach
// every position; Field1 and Field2 take 3 characters. In the description
// each OnChange comes before the value it would report.
class TConformanceForm : public TForm {
 public:  // published
  TScrollBar* Bar1 = nullptr;
  TEdit* Field1 = nullptr;
  TEdit* ReadOnlyField = nullptr;  // ReadOnly, TabStop False, Text 'ABCDEF'
  TScrollBar* Bar2 = nullptr;      // Position 100
  TEdit* Field2 = nullptr;
  TLabel* Swatch = nullptr;  // clRed

  void FieldChange(TObject* Sender);
  void BarChange(TObject* Sender);

  explicit TConformanceForm(TComponent* Owner);

  // Every change handler run, in the order they started.
  std::vector<TSeen> Seen;
  // When set, handlers also record what this robot shows.
  Robot* Screen = nullptr;
  // Runs inside every change handler once it has recorded what it saw.
  std::function<void(TObject* sender)> During;
};

// The form shown, its first tab stop focused, with a robot as its user.
class ConformanceTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes `text` into `field`, clicks the caret to `selStart` and selects
  // `selLength` characters from there, then forgets the events so far.
  void Prepare(TEdit& field, const std::string& text, int selStart, int selLength = 0);
  // Moves `bar` to `position` and forgets the events so far.
  void Prepare(TScrollBar& bar, int position);

  std::unique_ptr<TApplication> application_;
  TConformanceForm* form_ = nullptr;
  std::unique_ptr<Robot> robot_;
  int setupRuns_ = 0;  // change handlers run while the form was built and shown
};
