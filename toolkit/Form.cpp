/*
 * Turns a window description into a live form and keeps it laid out. ReadDescription fills the
 * form while it counts as loading; Loaded then records the design measurements, lays everything
 * out for the screen and only after that makes the native peers. Later resolution changes run
 * LayOut again from the recorded design, so rounding does not build up in described controls.
 * Appearance setters store their value and pass it on if a peer exists, and tab order is computed
 * from the child controls on demand.
 */
#include "toolkit/Form.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "toolkit/Application.h"
#include "toolkit/Backend.h"
#include "toolkit/DescriptionReader.h"
#include "toolkit/Exceptions.h"
#include "toolkit/Scaling.h"

namespace {

// Where a control stands in tab order: its TabOrder, ties by making order.
std::tuple<int, std::size_t> TabKey(const TForm& form, const TWinControl& control) {
  // A control that is not in the list gets the index one past the last, so it sorts after children
  // of equal TabOrder.
  const auto& controls = form.Controls();
  const auto at = std::find(controls.begin(), controls.end(), &control);
  return {control.TabOrder(), static_cast<std::size_t>(at - controls.begin())};
}

}  // namespace

TForm::TForm(TComponent* owner) : TWinControl(owner) {
  // Hidden until shown: the native window must not appear half built.
  SetVisible(false);
  SetTabStop(false);
  SetBounds({0, 0, 320, 240});
}

TForm::~TForm() {
  // Children first, while the native window they live in still exists; the
  // tab order is dropped once rather than shrunk child by child.
  destroying_ = true;
  // The peer was handed raw control pointers, so its list is emptied before the controls go;
  // destroying_ keeps TabStopsChanged from sending another.
  if (peer_) peer_->SetTabOrder({});
  DestroyComponents();
  peer_.reset();
  if (Application != nullptr) Application->FormDestroyed(this);
}

void TForm::SetCaption(const std::string& caption) {
  if (caption == caption_) return;
  caption_ = caption;
  if (peer_) peer_->SetCaption(caption_);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  borderStyle_ = style;
  if (peer_) peer_->SetBorder(borderStyle_, borderIcons_);
}

void TForm::SetBorderIcons(TBorderIcons icons) {
  borderIcons_ = icons;
  if (peer_) peer_->SetBorder(borderStyle_, borderIcons_);
}

void TForm::SetColor(TColor color) {
  CheckColor(color);
  if (color == color_) return;
  color_ = color;
  if (peer_) peer_->SetColor(ColorToRGB(color_));
}

void TForm::SetFont(const TFont& font) {
  // Either sign is legal, from -32767 to 32767, but 0 is not.
  if (font.Height == 0 || font.Height < -kMaxCoordinate || font.Height > kMaxCoordinate) {
    throw EInvalidValue("font height " + std::to_string(font.Height) + " is not usable");
  }
  CheckColor(font.Color);
  if (font == font_) return;
  font_ = font;
  if (peer_) peer_->SetFont(font_);
}

void TForm::SetIcon(const std::string& resourceName) {
  if (resourceName == icon_) return;
  icon_ = resourceName;
  if (peer_) peer_->SetIcon(icon_);
}

void TForm::SetPixelsPerInch(int ppi) {
  if (ppi < 1 || ppi > 10000)
    throw EInvalidValue("PixelsPerInch " + std::to_string(ppi) + " is not usable");
  // Only records what the layout was made for; nothing is laid out here.
  pixelsPerInch_ = ppi;
}

void TForm::SetTextHeight(int height) {
  if (height < 1 || height > kMaxCoordinate) {
    throw EInvalidValue("TextHeight " + std::to_string(height) + " is not usable");
  }
  textHeight_ = height;
}

std::vector<TWinControl*> TForm::TabStops() const {
  std::vector<TWinControl*> stops;
  for (TControl* control : Controls()) {
    auto* win = dynamic_cast<TWinControl*>(control);
    if (win != nullptr && win->TabStop() && win->Visible()) stops.push_back(win);
  }
  // Stable, so equal TabOrders keep the order of Controls(), the same tie-break TabKey uses.
  std::stable_sort(stops.begin(), stops.end(), [](const TWinControl* a, const TWinControl* b) {
    return a->TabOrder() < b->TabOrder();
  });
  return stops;
}

TWinControl* TForm::FindNextTabStop(const TWinControl* from, bool forward) const {
  const std::vector<TWinControl*> stops = TabStops();
  if (stops.empty()) return nullptr;
  if (from == nullptr) return forward ? stops.front() : stops.back();
  // `from` may be no tab stop, so keys are compared instead of searching for it. With stops at
  // (0,2), (0,4) and (1,1), a start at (0,3) goes forward to (0,4) and back to (0,2); forward from
  // (1,1) nothing is greater, so it wraps to (0,2).
  const auto key = TabKey(*this, *from);
  if (forward) {
    for (TWinControl* stop : stops) {
      if (TabKey(*this, *stop) > key) return stop;
    }
    return stops.front();
  }
  for (auto it = stops.rbegin(); it != stops.rend(); ++it) {
    if (TabKey(*this, **it) < key) return *it;
  }
  return stops.back();
}

TWinControl* TForm::ActiveControl() const {
  for (TControl* control : Controls()) {
    auto* win = dynamic_cast<TWinControl*>(control);
    if (win != nullptr && win->Focused()) return win;
  }
  return nullptr;
}

void TForm::Show() {
  SetVisible(true);
}

void TForm::Close() {
  SetVisible(false);
  // Other forms are only hidden, not destroyed, and can be shown again.
  if (Application != nullptr && Application->MainForm() == this) Application->Terminate();
}

void TForm::Activated() {
  // A window activated again keeps its focus; the first tab stop gets it only when no child has
  // it.
  if (ActiveControl() != nullptr) return;
  if (TWinControl* first = FindNextTabStop(nullptr, true)) first->SetFocus();
}

void TForm::CloseRequested() {
  Close();
}

void TForm::SystemColorsChanged() {
  if (peer_) {
    // color_ itself has not changed, so SetColor would return early; the peer is given the newly
    // resolved value directly.
    if (IsSystemColor(color_)) peer_->SetColor(ColorToRGB(color_));
    if (IsSystemColor(font_.Color)) peer_->SetFont(font_);
  }
  TWinControl::SystemColorsChanged();
}

void TForm::TabStopsChanged() {
  if (peer_ && !Loading() && !destroying_) peer_->SetTabOrder(TabStops());
}

void TForm::ReadResource(std::string_view resourceName, const TPublishedTable& published) {
  const std::string name(resourceName);
  const auto text = Backend().FindResource(name);
  if (!text) throw EResNotFound("Resource " + name + " not found");
  ReadDescription(*text, name, published);
}

void TForm::ReadDescription(std::string_view text, const std::string& origin,
                            const TPublishedTable& published) {
  SetLoading(true);
  try {
    ReadFormDescription(*this, text, origin, published);
  } catch (...) {
    // Cleared on failure too, or a caller that catches the error would hold a form that still
    // counts as loading.
    SetLoading(false);
    throw;
  }
  SetLoading(false);
  Loaded();
}

void TForm::Loaded() {
  // Taken before LayOut, which overwrites the font, the bounds and both measurements recorded
  // here.
  design_ = TDesign{pixelsPerInch_, textHeight_, font_.Height, ClientWidth(), ClientHeight()};
  for (TControl* control : Controls())
    control->designBounds_ = control->BoundsRect();
  LayOut(Backend().ScreenPixelsPerInch());
  CreatePeer();
}

std::pair<int, int> TForm::TextAt(int ppi) const {
  TFont font = font_;
  // Starts from the design height, not the current font's, so design_ must be set before this is
  // called.
  font.Height = ScaleFontHeight(design_->FontHeight, ppi, design_->PixelsPerInch);
  const int measured = Backend().TextHeight(font, "0");
  // A failed measurement leaves the layout as designed.
  return {font.Height, measured > 0 ? measured : design_->TextHeight};
}

void TForm::LayOut(int ppi) {
  const auto [fontHeight, text] = TextAt(ppi);
  TFont font = font_;
  font.Height = fontHeight;
  // Throws if the scaled height is unusable, before any control has moved.
  SetFont(font);
  const TScaling scaling = ScalingFor(text, design_->TextHeight);
  // A control made after the description was read is laid out for the text
  // height of its day.
  const TScaling fromNow = ScalingFor(text, textHeight_);
  for (TControl* control : Controls()) {
    if (control->designBounds_) {
      control->SetBounds(
          control->ScaledBounds(*control->designBounds_, scaling, design_->TextHeight, text));
    } else {
      // There is no design to return to, so the current bounds are scaled: if "0" measured 16 at
      // the last layout and 13 now, the step is from 16 to 13.
      control->SetBounds(control->ScaledBounds(control->BoundsRect(), fromNow, textHeight_, text));
    }
  }
  const TRect client = scaling.Scale(TRect{0, 0, design_->ClientWidth, design_->ClientHeight});
  SetBounds({Left(), Top(), client.Width, client.Height});
  pixelsPerInch_ = ppi;
  // Set last, because the loop above still needs the previous layout's text height.
  textHeight_ = text;
}

void TForm::ScreenResolutionChanged(int ppi) {
  if (!design_ || ppi < 1 || ppi > 10000) return;
  LayOut(ppi);
}

TRect TForm::ClientRectAt(int ppi) const {
  // Without a design, or with a resolution LayOut would never be given, the answer is the present
  // client size.
  if (!design_ || ppi < 1 || ppi > 10000) return {0, 0, ClientWidth(), ClientHeight()};
  const TScaling scaling = ScalingFor(TextAt(ppi).second, design_->TextHeight);
  return scaling.Scale(TRect{0, 0, design_->ClientWidth, design_->ClientHeight});
}

void TForm::CreatePeer() {
  peer_ = Backend().CreatePeer(*this);
  InitPeer(*peer_);
  peer_->SetCaption(caption_);
  peer_->SetBorder(borderStyle_, borderIcons_);
  peer_->SetColor(ColorToRGB(color_));
  peer_->SetFont(font_);
  peer_->SetIcon(icon_);
  // Child peers are made inside the form's peer, so it must exist first; the tab order follows
  // once the children have theirs.
  CreateChildPeers();
  peer_->SetTabOrder(TabStops());
}
