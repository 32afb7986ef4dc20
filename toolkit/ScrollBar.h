#pragma once

#include <memory>
#include <optional>

#include "toolkit/Keys.h"
#include "toolkit/Object.h"
#include "toolkit/WinControl.h"

// What the user asked a scroll bar to do.
enum class TScrollCode : std::uint8_t {
  LineBack,       // arrow button towards Min, or Left/Up
  LineOn,         // arrow button towards Max, or Right/Down
  PageBack,       // a click in the track before the thumb, or Page Up
  PageOn,         // a click in the track after the thumb, or Page Down
  ThumbTrack,     // the thumb dragged to a position
  ThumbPosition,  // the thumb released at a position
  Top,            // Home
  Bottom,         // End
  EndScroll,      // the end of any of the above
};

class TScrollBar : public TWinControl {
 public:
  explicit TScrollBar(TComponent* owner);
  ~TScrollBar() override;

  int Position() const { return position_; }
  // Brought into Min..Max; unchanged does nothing; otherwise stored, the
  // thumb moved, and then OnChange runs before SetPosition returns.
  void SetPosition(int position);

  int Min() const { return min_; }
  int Max() const { return max_; }
  void SetMin(int min);
  void SetMax(int max);
  int SmallChange() const { return smallChange_; }
  void SetSmallChange(int change);
  int LargeChange() const { return largeChange_; }
  void SetLargeChange(int change);
  int PageSize() const { return pageSize_; }
  void SetPageSize(int pageSize);
  TScrollBarKind Kind() const { return kind_; }
  void SetKind(TScrollBarKind kind);

  const TNotifyEvent& OnChange() const { return onChange_; }
  void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }

  // Entry point of the peer: one user action. `position` matters for the
  // thumb codes only.
  void Scroll(TScrollCode code, int position = 0);

  // The keys of a focused scroll bar on every backend, as the Windows scroll
  // bar control takes them: Left/Up and Right/Down one line, Page Up and Page
  // Down one page, Home and End the ends. Ctrl and Shift change nothing and
  // the keypad's keys step as the others do; a keypad key that types its
  // digit (NumLock on) does nothing, and a chord with Alt is the system's
  // unless Ctrl is held too.
  static std::optional<TScrollCode> ScrollCodeForKey(const TKeyChord& chord);

 protected:
  TWinControlPeer* WinPeer() const override { return peer_.get(); }
  void CreatePeer() override;
  void DestroyPeer() override { peer_.reset(); }

 private:
  void SetRange(int min, int max);

  std::unique_ptr<TScrollBarPeer> peer_;
  int position_ = 0;
  int min_ = 0;
  int max_ = 100;
  int smallChange_ = 1;
  int largeChange_ = 1;
  int pageSize_ = 0;
  TScrollBarKind kind_ = TScrollBarKind::Horizontal;
  TNotifyEvent onChange_;
};
