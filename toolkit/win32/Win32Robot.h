#pragma once

#include "toolkit/win32/Win32Api.h"

#include <vector>

#include "toolkit/Robot.h"

namespace win32 {

// The user of the Win32 backend, in the program's own thread: keys, typing
// and clicks are real input (SendInput) that the system routes to the focused
// window and the control under the pointer, through the same message loop
// the program runs. A thumb drag is the exception: the native scroll bar
// tracks the mouse in a loop of its own until the button is released, which
// would hold this thread, so a drag here sends the form what the scroll bar
// sends during a drag (SB_THUMBTRACK per position, then SB_THUMBPOSITION and
// SB_ENDSCROLL). The end-to-end tests drag the real thumb from another process.
class TWin32Robot : public Robot {
 public:
  explicit TWin32Robot(TForm& form);
  ~TWin32Robot() override;
  TWin32Robot(const TWin32Robot&) = delete;
  TWin32Robot& operator=(const TWin32Robot&) = delete;

  void Type(std::string_view text) override;
  using Robot::Press;
  void Press(const TKeyChord& chord) override;
  void Click(TEdit& field, int position) override;
  void Select(TEdit& field, int start, int length) override;
  void Click(TScrollBar& bar, TScrollPart part) override;
  void PressThumb(TScrollBar& bar) override;
  void MoveThumb(int position) override;
  void ReleaseThumb() override;
  void CloseWindow() override;
  void SetClipboardText(std::string_view text) override;
  std::string ClipboardText() override;
  std::vector<TReport> TakeReports() override;
  TWinControl* Focused() override;
  std::uint32_t ShownColor(TControl& control) override;
  std::string ShownText(TEdit& field) override;
  int ShownPosition(TScrollBar& bar) override;

 private:
  HWND FormWindow() const;
  void Send(std::vector<INPUT> inputs);
  // Runs the message loop until the input sent so far has been handled.
  void Settle();
  void MoveMouseTo(POINT screen, std::vector<INPUT>& inputs) const;
  void Thumb(WORD code, int position);
  // A press of the left button at `screen`, after waiting as long as a
  // person must for it not to make a double click with the last one.
  void PressAt(POINT screen, std::vector<INPUT>& inputs);

  TForm& form_;
  POINT lastPress_{-1000, -1000};
  DWORD lastPressTime_ = 0;
  HWND dragged_ = nullptr;
  int dragPosition_ = 0;
  // Answers the error boxes of this thread as they become active.
  HHOOK answerer_ = nullptr;
  std::vector<TReport> reports_;
  static LRESULT CALLBACK AnswerBox(int code, WPARAM wParam, LPARAM lParam);
};

}  // namespace win32
