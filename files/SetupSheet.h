#pragma once
// The setup sheet's page and its text output (the report itself is the main
// window's Print1Click).

#include <string>
#include <vector>

class TParameterModel;
class TPdfDoc;
class TfrmInput;
class TfrmInterface;

// The sheet's page size in points.
inline constexpr int kSheetWidth = 2479;
inline constexpr int kSheetHeight = 4508;

// One picture of the sheet after the header, in the order the sheet places
// them: each group page, the curve editor of each curve item that opens one
// (modes 8, 9 and 11; the sample editor for mode 11), and the speed
// calculator page.
struct TSheetPicture {
  enum TKind { GroupPage, CurveEditor, SampleEditor, Calculator };
  TKind Kind = GroupPage;
  int Group = 0;      // the group whose page shows it (and whose keys place it)
  int Item = -1;      // the curve item
  std::string Name;   // the image's name in the document
  std::string Label;  // written above it; the calculator's is the language file's
};
// The pictures of the page the model holds: a curve item once, in the group
// whose page holds its row, only when the page has the row's controls.
std::vector<TSheetPicture> SheetPictures(const TParameterModel& Model, bool Calculator,
                                         bool Chinese);

// Writes Text (UTF-8) with its base line starting at (X, Y) of the document's
// current page, in the canvas's current font.
void PdfTextOut(TPdfDoc& Doc, int X, int Y, const std::string& Text);

// Fills the report header dialog from the language file in force: its
// captions, its choice lists with the choices kept from the last report, and
// the driver (FileName's stem), date and firmware boxes.
void FillHeaderDialog(TfrmInterface& F, TfrmInput& D, const std::string& FileName);
