#pragma once

#include <cstdint>

#include "toolkit/Edit.h"
#include "toolkit/Form.h"
#include "toolkit/Label.h"
#include "toolkit/ScrollBar.h"

// The mixer window: three rows of scroll bar, marker swatch and entry field,
// one per channel, and the readouts (swatch, hexadecimal code, colour value).
class TForm1 : public TForm {
 public:  // published: bound to the window description by name, see Unit1.cpp
  TScrollBar* ScrollBar1 = nullptr;
  TLabel* Label1 = nullptr;
  TEdit* Edit1 = nullptr;
  TScrollBar* ScrollBar2 = nullptr;
  TLabel* Label2 = nullptr;
  TEdit* Edit2 = nullptr;
  TScrollBar* ScrollBar3 = nullptr;
  TLabel* Label3 = nullptr;
  TEdit* Edit3 = nullptr;
  TLabel* Label4 = nullptr;
  TEdit* Edit4 = nullptr;
  TEdit* Edit5 = nullptr;
  std::uint8_t Red = 0;
  std::uint8_t Green = 0;
  std::uint8_t Blue = 0;

  void ScrollBar1Change(TObject* Sender);
  void ScrollBar2Change(TObject* Sender);
  void ScrollBar3Change(TObject* Sender);
  void Edit1Change(TObject* Sender);
  void Edit2Change(TObject* Sender);
  void Edit3Change(TObject* Sender);

  // Rewrites the swatch, the hexadecimal code and the colour value from the
  // three channels.
  void UpdateColor();
  // Keeps only the digits of a channel field, caps its value at 255 and puts
  // the caret back where the user typed.
  void NormalizeChannelEdit(TEdit* field);

  explicit TForm1(TComponent* Owner);
};

extern TForm1* Form1;
