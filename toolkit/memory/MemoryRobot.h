/*
 * Declares a robot that drives a form through its memory peers instead of through real input
 * events. Its own state is the form and the drag in progress; focus, text and positions are read
 * from the peers, and the clipboard and error reports from the memory backend, which robots share.
 */
#pragma once

#include "toolkit/Robot.h"

class TControl;

namespace memory {

class TMemoryEditPeer;
class TMemoryFormPeer;
class TMemoryScrollBarPeer;

// The user of the memory backend: input goes to the peers as a platform's
// would, and the peers report it to the controls.
class TMemoryRobot : public Robot {
 public:
  explicit TMemoryRobot(TForm& form);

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
  // Throws std::logic_error while the form has no memory peer, and so do the actions that go
  // through it.
  TMemoryFormPeer& FormPeer() const;
  void PressInField(TMemoryEditPeer& field, const TKeyChord& chord);
  void PressOnBar(TMemoryScrollBarPeer& bar, const TKeyChord& chord);
  void Tab(bool forward);

  TForm& form_;
  // Null except between PressThumb() and ReleaseThumb(); the other two thumb calls throw when it
  // is null. Not owned, so the bar must live until the release.
  TScrollBar* dragged_ = nullptr;
  // Means something only while dragged_ is set.
  int dragPosition_ = 0;
};

}  // namespace memory
