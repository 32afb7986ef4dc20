/*
 * Builds a form from a description held in the source and records what its change handlers find
 * when they run. The description names fields and handlers, the published table ties those names
 * to members, and the constructor reads one with the help of the other. Each handler adds an entry
 * to Seen and then calls During, through which a test can act inside the event. The fixture
 * creates and shows the form before it makes the robot, so entries from that time have no shown
 * values.
 */
#include "conformance/ConformanceForm.h"

#include <string_view>

#include "toolkit/EventDispatch.h"
#include "toolkit/Published.h"

namespace {

constexpr std::string_view kDescription = R"(object ConformanceForm: TConformanceForm
  Left = 100
  Top = 100
  Caption = 'Conformance'
  ClientWidth = 520
  ClientHeight = 120
  Color = clBtnFace
  object Bar1: TScrollBar
    Left = 10
    Top = 10
    Width = 400
    Height = 17
    OnChange = BarChange
    LargeChange = 16
    Max = 255
    TabOrder = 0
  end
  object Field1: TEdit
    Left = 420
    Top = 8
    Width = 80
    Height = 21
    OnChange = FieldChange
    MaxLength = 3
    TabOrder = 1
    Text = '0'
  end
  object ReadOnlyField: TEdit
    Left = 420
    Top = 88
    Width = 80
    Height = 21
    OnChange = FieldChange
    ReadOnly = True
    TabOrder = 2
    TabStop = False
    Text = 'ABCDEF'
  end
  object Bar2: TScrollBar
    Left = 10
    Top = 40
    Width = 400
    Height = 17
    OnChange = BarChange
    LargeChange = 16
    Max = 255
    Position = 100
    TabOrder = 3
  end
  object Field2: TEdit
    Left = 420
    Top = 38
    Width = 80
    Height = 21
    OnChange = FieldChange
    MaxLength = 3
    TabOrder = 4
    Text = '0'
  end
  object Swatch: TLabel
    Left = 10
    Top = 70
    Width = 60
    Height = 40
    AutoSize = False
    Color = clRed
    Transparent = False
  end
end
)";

// The names must match the description exactly, including the class name after the colon. The
// table is a static local, so it is built once and the returned reference stays valid.
const TPublishedTable& Published() {
  static const TPublishedTable table{
      "TConformanceForm",
      {
          PublishField("Bar1", &TConformanceForm::Bar1),
          PublishField("Field1", &TConformanceForm::Field1),
          PublishField("ReadOnlyField", &TConformanceForm::ReadOnlyField),
          PublishField("Bar2", &TConformanceForm::Bar2),
          PublishField("Field2", &TConformanceForm::Field2),
          PublishField("Swatch", &TConformanceForm::Swatch),
      },
      {
          PublishMethod("FieldChange", &TConformanceForm::FieldChange),
          PublishMethod("BarChange", &TConformanceForm::BarChange),
      },
  };
  return table;
}

}  // namespace

TConformanceForm::TConformanceForm(TComponent* Owner) : TForm(Owner) {
  // The members' nullptr initialisers have already run when this body starts, so they can't wipe
  // the pointers that reading fills in.
  ReadDescription(kDescription, "CONFORMANCE", Published());
}

void TConformanceForm::FieldChange(TObject* Sender) {
  auto& field = dynamic_cast<TEdit&>(*Sender);
  TSeen seen;
  seen.Sender = Sender;
  seen.Text = field.Text();
  if (Screen != nullptr) seen.ShownText = Screen->ShownText(field);
  seen.SelStart = field.SelStart();
  seen.SelLength = field.SelLength();
  // Stored before During runs: if During causes another change, the nested entry follows this one
  // and Seen stays in starting order.
  Seen.push_back(seen);
  if (During) During(Sender);
}

void TConformanceForm::BarChange(TObject* Sender) {
  auto& bar = dynamic_cast<TScrollBar&>(*Sender);
  TSeen seen;
  seen.Sender = Sender;
  seen.Position = bar.Position();
  if (Screen != nullptr) seen.ShownPosition = Screen->ShownPosition(bar);
  Seen.push_back(seen);
  if (During) During(Sender);
}

void ConformanceTest::SetUp() {
  application_ = std::make_unique<TApplication>();
  // The trace starts before the form exists, so setupRuns_ covers building as well as showing.
  TEventTrace trace;
  application_->CreateForm(form_);
  form_->Show();
  setupRuns_ = trace.Runs();
  robot_ = CreateRobot(*form_);
  form_->Screen = robot_.get();
}

void ConformanceTest::TearDown() {
  // The robot was made for the form and goes first, before the application that created the form.
  robot_.reset();
  application_.reset();
  form_ = nullptr;
}

void ConformanceTest::Prepare(TEdit& field, const std::string& text, int selStart, int selLength) {
  field.SetText(text);
  if (selLength == 0) {
    robot_->Click(field, selStart);
  } else {
    robot_->Select(field, selStart, selLength);
  }
  // Cleared last, since the write above can itself raise a change.
  form_->Seen.clear();
}

void ConformanceTest::Prepare(TScrollBar& bar, int position) {
  bar.SetPosition(position);
  form_->Seen.clear();
}
