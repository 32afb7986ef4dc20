#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/Color.h"
#include "toolkit/Font.h"
#include "toolkit/Published.h"
#include "toolkit/WinControl.h"

// A top-level window built from a window description.
class TForm : public TWinControl {
 public:
  ~TForm() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption);
  int ClientWidth() const { return Width(); }
  int ClientHeight() const { return Height(); }
  void SetClientWidth(int width) { SetWidth(width); }
  void SetClientHeight(int height) { SetHeight(height); }
  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle style);
  TBorderIcons BorderIcons() const { return borderIcons_; }
  void SetBorderIcons(TBorderIcons icons);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  const std::string& Icon() const { return icon_; }  // a resource name
  void SetIcon(const std::string& resourceName);
  // The resolution and text height the layout was made for.
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int ppi);
  int TextHeight() const { return textHeight_; }
  void SetTextHeight(int height);

  // Tab stops in tab order: visible focusable children by TabOrder, ties in
  // the order they were made.
  std::vector<TWinControl*> TabStops() const;
  // The tab stop that Tab (forward) or Shift+Tab reaches from `from`, which
  // need not be a tab stop itself; from nothing, the first or the last.
  // Wraps around. Nothing when the form has no tab stop.
  TWinControl* FindNextTabStop(const TWinControl* from, bool forward) const;
  // The child with the keyboard focus, if any.
  TWinControl* ActiveControl() const;

  // Forms start hidden; Show makes the native window appear.
  void Show();
  // Hides the form; closing the main form ends the application.
  void Close();

  TFormPeer* Peer() const { return peer_.get(); }

  // Entry points of the peer.
  void Activated();       // the window became the active one
  void CloseRequested();  // close button, system menu or the close keystroke
  // The window is now on a screen of `ppi` dots per inch (moved to another
  // monitor, or the monitor's scale changed): the form is laid out again from
  // its description by the same rule, font first, then every control and the
  // client area. Texts, positions, the focus and the place stay.
  void ScreenResolutionChanged(int ppi);
  // The client area the form takes on a screen of `ppi` by that rule (Left
  // and Top 0), changing nothing.
  TRect ClientRectAt(int ppi) const;
  // The desktop's colour scheme changed (say from light to dark).
  void SystemColorsChanged() override;

  // Called by controls when tab stops or their order change.
  void TabStopsChanged();

 protected:
  explicit TForm(TComponent* owner);

  // Builds this form from the description built into the program under
  // `resourceName`; raises EResNotFound when there is none.
  void ReadResource(std::string_view resourceName, const TPublishedTable& published);
  // Builds this form from `text`; `origin` names it in error messages.
  void ReadDescription(std::string_view text, const std::string& origin,
                       const TPublishedTable& published);

  TWinControlPeer* WinPeer() const override { return peer_.get(); }
  void CreatePeer() override;
  void DestroyPeer() override { peer_.reset(); }

 private:
  // Lays the form out for the screen and makes its native side.
  void Loaded();
  // Lays the form out from its description for a screen of `ppi`.
  void LayOut(int ppi);
  // The font height and the height of "0" in that font on a screen of `ppi`.
  std::pair<int, int> TextAt(int ppi) const;

  // What the description laid the form out for, kept to lay it out again.
  struct TDesign {
    int PixelsPerInch = 96;
    int TextHeight = 13;
    int FontHeight = 0;
    int ClientWidth = 0;
    int ClientHeight = 0;
  };

  std::unique_ptr<TFormPeer> peer_;
  std::string caption_;
  TFormBorderStyle borderStyle_ = TFormBorderStyle::Sizeable;
  TBorderIcons borderIcons_ = static_cast<TBorderIcons>(static_cast<int>(TBorderIcon::SystemMenu) |
                                                        static_cast<int>(TBorderIcon::Minimize) |
                                                        static_cast<int>(TBorderIcon::Maximize));
  TColor color_ = clBtnFace;
  TFont font_;
  std::string icon_;
  int pixelsPerInch_ = 96;
  int textHeight_ = 13;
  std::optional<TDesign> design_;
  bool destroying_ = false;
};
