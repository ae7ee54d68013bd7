#pragma once
// The setup sheet: its page, its pictures and its text output, and
// TSetupSheet, which makes the sheet (File > Print, the window's Print1Click)
// and reaches the window only through TSetupSheetHost.

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "link/HardwareClass.h"
#include "pages/MessageKind.h"

class TComponent;
class TFileChoice;
class TMemIniFile;
class TParameterModel;
class TPdfDoc;
class THeaderView;
class TzrBitmap;
class TzrCustomScene;
class TzrImage;
class TzrResources;
class TzrVisualObject;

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

// What the setup sheet needs of the window.
class TSetupSheetHost {
 public:
  virtual ~TSetupSheetHost() = default;
  // Section "common", key "chs" or "eng" + Base in the language in force,
  // with the built-in default or the given one; and whether that language is
  // Chinese.
  virtual std::string LangText(const std::string& Base) const = 0;
  virtual std::string LangText(const std::string& Base, const std::string& Default) const = 0;
  virtual bool IsChinese() const = 0;
  // The language file: the sheet's layout keys and the header's kept
  // choices; and its save, a failure told with the text of failureKey.
  virtual TMemIniFile& SheetSettings() = 0;
  virtual void SaveLanguageFile(const char* failureKey) = 0;
  // A report header box owned by the window, the window's style, and the
  // picture file name of the program folder into the image.
  virtual std::unique_ptr<THeaderView> NewHeaderView() = 0;
  virtual TzrResources* SheetStyle() const = 0;
  virtual void LoadPicture(TzrImage* image, const std::string& name) = 0;
  // The window's scene and its visual object of the given name (null when
  // there is none).
  virtual TzrCustomScene& SheetScene() = 0;
  virtual TzrVisualObject* SheetVisual(const std::string& name) = 0;
  // Shows navigation entry ListBoxItem<entry> with the list's selection at
  // position.
  virtual void ShowNavigationPage(int position, int entry) = 0;
  // The picture of the curve editor (samples: the sample editor) that item's
  // curve box opens on group's page, drawn off-screen at the editor's size;
  // the editor is closed again. Null when the page has no such box or the
  // editor refused to open (its message was shown).
  virtual std::unique_ptr<TzrBitmap> CaptureCurveEditor(int group, int item, bool samples) = 0;
  // The page's model, its number of groups, the hardware class of the
  // device shown, and the firmware version it reported.
  virtual const TParameterModel& SheetPageModel() const = 0;
  virtual int SheetGroupCount() const = 0;
  virtual THardwareClass SheetHardwareClass() const = 0;
  virtual std::string SheetFirmware() const = 0;
  // The window's save dialog.
  virtual TFileChoice& SaveFileChoice() = 0;
  // Shown where kind says (pages/MessageKind.h).
  virtual void ShowMessageText(const std::string& text, TMessageKind kind) = 0;
  // The error box of a failed file write (the text of headlineKey, the file,
  // the reason) and of a failed action (the reason, the text of notDoneKey).
  virtual void ShowWriteFailure(const std::string& headlineKey, const std::string& fileName,
                                const std::exception& e) = 0;
  virtual void ShowActionFailure(const std::exception& e, const char* notDoneKey) = 0;
};

class TSetupSheet {
 public:
  explicit TSetupSheet(TSetupSheetHost& host) : FHost(host) {}
  TSetupSheet(const TSetupSheet&) = delete;
  TSetupSheet& operator=(const TSetupSheet&) = delete;

  // Asks for a PDF file name and writes the sheet of the page shown there
  // (nothing on a page without groups); ends on the first page and says
  // where the sheet went, or why it was not made.
  void Print();
  // Fills the report header dialog from the language file in force: its
  // captions, its choice lists with the choices kept from the last report,
  // and the driver (FileName's stem), date and firmware boxes.
  void FillHeaderDialog(THeaderView& D, const std::string& FileName);

 private:
  TSetupSheetHost& FHost;
};
