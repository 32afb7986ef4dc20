// What happens when a change handler fails: the exception stops at the
// dispatch of its own event, the error box reports it, and everything else
// goes on. The robot answers the boxes and reads what they said.

#include <string>
#include <vector>

#include "conformance/ConformanceForm.h"
#include "toolkit/Exceptions.h"

namespace {

using TReports = std::vector<Robot::TReport>;

class HandlerFailure : public ConformanceTest {
 protected:
  Robot::TReport Report(const std::string& text) const { return {application_->Title(), text}; }
};

TEST_F(HandlerFailure, AnEscapingExceptionIsReportedAndTheWindowGoesOnWithWhatTheHandlerLeft) {
  TEdit& field = *form_->Field1;
  TScrollBar& bar = *form_->Bar1;
  Prepare(field, "1", 1);
  form_->During = [&](TObject* sender) {
    if (sender != &field) return;
    bar.SetPosition(42);
    throw EInvalidValue("Cannot mix");
  };

  robot_->Type("2");

  EXPECT_EQ(robot_->TakeReports(), TReports{Report("Cannot mix.")});
  EXPECT_EQ(robot_->ShownText(field), "12");
  EXPECT_EQ(robot_->ShownPosition(bar), 42);

  // The next action runs as if nothing had happened.
  form_->During = nullptr;
  robot_->Type("3");
  robot_->Click(bar, TScrollPart::ForwardArrow);
  EXPECT_EQ(robot_->ShownText(field), "123");
  EXPECT_EQ(robot_->ShownPosition(bar), 43);
  EXPECT_TRUE(robot_->TakeReports().empty());
}

TEST_F(HandlerFailure, ANestedFailureIsReportedAtItsOwnLevelAndTheOuterHandlerContinues) {
  TScrollBar& bar = *form_->Bar2;
  Prepare(bar, 100);
  TReports seenByOuter;
  bool outerFinished = false;
  form_->During = [&](TObject* sender) {
    if (sender == form_->Field2) throw Exception("Inner failed");
    if (sender != &bar) return;
    form_->Field2->SetText("7");
    // The inner report has been shown and answered before the write returned.
    seenByOuter = robot_->TakeReports();
    form_->Bar1->SetPosition(9);
    outerFinished = true;
    throw Exception("Outer failed");
  };

  robot_->Click(bar, TScrollPart::ForwardArrow);

  EXPECT_EQ(seenByOuter, TReports{Report("Inner failed.")});
  EXPECT_TRUE(outerFinished);
  EXPECT_EQ(robot_->TakeReports(), TReports{Report("Outer failed.")});
  EXPECT_EQ(robot_->ShownPosition(bar), 101);
  EXPECT_EQ(robot_->ShownText(*form_->Field2), "7");
  EXPECT_EQ(robot_->ShownPosition(*form_->Bar1), 9);
}

TEST_F(HandlerFailure, AnAbortIsDroppedWithoutAReportAtEveryLevel) {
  TScrollBar& bar = *form_->Bar2;
  Prepare(bar, 100);
  bool outerFinished = false;
  form_->During = [&](TObject* sender) {
    if (sender == form_->Field2) throw EAbort();
    if (sender != &bar) return;
    form_->Field2->SetText("5");
    outerFinished = true;
    throw EAbort();
  };

  robot_->Click(bar, TScrollPart::BackArrow);

  EXPECT_TRUE(outerFinished);
  EXPECT_TRUE(robot_->TakeReports().empty());
  EXPECT_EQ(robot_->ShownPosition(bar), 99);
  EXPECT_EQ(robot_->ShownText(*form_->Field2), "5");
}

}  // namespace
