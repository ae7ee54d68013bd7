#pragma once
// The report header box as the setup sheet sees it: the texts it is filled
// with from the language file, the choices it holds, and the picture of its
// panel that goes on the sheet. The window's box (app/frmInput.h) fills it;
// a test fills it without a window.

#include <string>
#include <vector>

class TJPEGImage;
class TzrImage;
class TzrResources;

// A row of choices (track, traction, surface, type): its caption, its
// entries (one a radio button; buttons without an entry stay empty) and the
// entry checked.
struct THeaderChoiceRow {
  std::u16string Caption;
  std::vector<std::u16string> Items;
  int Index = 0;
};

// A list of choices (rotor, controller): its entries and the entry picked,
// -1 for none.
struct THeaderList {
  std::vector<std::u16string> Items;
  int Index = -1;
};

inline constexpr int kHeaderChoiceRows = 4;

struct THeaderTexts {
  std::string Caption;
  // The captions of the boxes and of the labels.
  std::u16string Event, Driver, Date, Nation, Endbell, Final, Note;
  std::u16string Chassis, Tyres, Motor, Rotor, Battery, Ecs;
  THeaderChoiceRow Rows[kHeaderChoiceRows];
  THeaderList RotorList, EcsList;
  std::u16string Ok, Cancel;
  // What the boxes start with.
  std::u16string DriverValue, DateValue, VersionValue, FinalValue;
};

// The choices of the box that the language file keeps: the entry picked in
// each list, and the position checked in each row (the row's last position
// when none of its others is checked).
struct THeaderChoices {
  int Rotor = 0, Ecs = 0;
  int Rows[kHeaderChoiceRows] = {};
};

class THeaderView {
 public:
  virtual ~THeaderView() = default;
  // The window's style, and the logo the caller loads a picture into.
  virtual void SetStyle(TzrResources* style) = 0;
  virtual TzrImage* Logo() = 0;
  // Its texts, laid out in its fonts.
  virtual void Fill(const THeaderTexts& texts) = 0;
  // Shows it and returns when it closes: true when confirmed.
  virtual bool Confirm() = 0;
  virtual THeaderChoices Choices() const = 0;
  // The picture of its panel as OK took it, taken now when OK left none; a
  // text that cannot be drawn raises (platform/rtl/FontFailure.h). The
  // panel's width and height.
  virtual TJPEGImage& Picture() = 0;
  virtual float PictureWidth() const = 0;
  virtual float PictureHeight() const = 0;
};
