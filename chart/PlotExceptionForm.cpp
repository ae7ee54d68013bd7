/*
 * Builds the exception dialog in code and carries the report from the failure to its destination.
 * Send fills in the exception and code, and ShowModal makes the widgets and runs the dialog. The
 * visibility of Panel1 is the state that tells the first click of Button1 from the second: the
 * first goes through ShowDetails and LayOutDetails, the second through ReportAddress and a
 * download, or through SaveReport. The controls exist before their widgets do, so layout and focus
 * code must work in both states.
 */
#include "chart/PlotExceptionForm.h"

#include <cxxabi.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "chart/PlotConst.h"
#include "chart/PlotOptionFile.h"
#include "chart/PlotRoutines.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/TrimText.h"
#include "platform/rtl/UserSettings.h"
#include "platform/vcl/Dialogs.h"

// Reading through TUserSettings and writing through PlotWriteOptionFile both use this key, so an
// address written by one dialog is found by the next.
const char* const PlotExceptionOptionsKey = "Software\\esctool\\Chart\\ExceptionReport";

// Empty unless a caller sets it, and then ShowModal runs a real window.
std::function<int(TPlotExceptionForm&)> TPlotExceptionForm::ModalHandler;

namespace {

// The owner goes to the constructor and nothing here deletes the control. SetParent comes last, so
// the parent receives a control that already has its name and bounds.
template <class T>
T* NewControl(TComponent* owner, TWinControl* parent, const char* name, int left, int top,
              int width, int height) {
  T* control = new T(owner);
  control->SetName(name);
  control->SetBounds(left, top, width, height);
  control->SetParent(parent);
  return control;
}

// The height is fixed at 17, one line of text; LabelError wraps over more lines and is therefore
// made with NewControl directly.
TLabel* NewLabel(TComponent* owner, TWinControl* parent, const char* name, int left, int top,
                 int width, const std::string& caption, bool bold = false) {
  TLabel* label = NewControl<TLabel>(owner, parent, name, left, top, width, 17);
  label->SetCaption(caption);
  if (bold) label->GetFont()->SetStyle(FontStyleBit(fsBold));
  return label;
}

// A missing option reads as an empty string, which the callers take as "not set": no support link,
// no report address, no remembered e-mail.
std::string ReadExceptionOption(const std::string& name) {
  return TUserSettings().ReadString(PlotExceptionOptionsKey, name, "");
}

// With no extra characters allowed and FALSE for UTF-8, everything but unreserved ASCII is
// escaped: "a&b c" becomes "a%26b%20c", so a value cannot end its field early. GLib allocates the
// result, hence g_free after the copy.
std::string Escape(const std::string& value) {
  gchar* escaped = g_uri_escape_string(value.c_str(), nullptr, FALSE);
  std::string text = escaped;
  g_free(escaped);
  return text;
}

// std::exception is polymorphic, so typeid gives the class that was thrown and not the base. If
// demangling fails, the raw type name is used.
std::string ExceptionClassName(const std::exception& e) {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status);
  std::string text = status == 0 && name ? name : typeid(e).name();
  // The demangler allocates with malloc, and text already holds a copy. Freeing null after a
  // failure does nothing.
  std::free(name);
  // The class's own name, as the framework's class names are.
  const auto scope = text.rfind("::");
  // For "std::runtime_error" the last "::" is at 3, so the text from 5 on is kept:
  // "runtime_error".
  return scope == std::string::npos ? text : text.substr(scope + 2);
}

// Restores the default cursor however the block is left.
struct THourGlass {
  THourGlass() { Screen().SetCursor(crHourGlass); }
  ~THourGlass() { Screen().SetCursor(crDefault); }
};

}  // namespace

// Only control objects are set up here, at fixed designed positions; BuildWidgets makes the
// widgets from them later.
TPlotExceptionForm::TPlotExceptionForm(TComponent* AOwner) : TForm(AOwner) {
  SetName("PlotExceptionForm");
  SetCaption("esctool chart exception");
  SetClientSize(439, 203);
  SetBorderStyle(bsDialog);
  OnShow = [this](TObject* s) { FormShow(s); };
  FClient = NewControl<TPanel>(this, Client(), "", 0, 0, 439, 203);
  PanelMain = NewControl<TPanel>(this, FClient, "PanelMain", 0, 0, 449, 137);
  Label1 = NewLabel(this, PanelMain, "Label1", 8, 8, 430,
                    "Our sincere apologies, an exception has happened in our software.", true);
  Label3 = NewLabel(this, PanelMain, "Label3", 8, 36, 36, "Error:", true);
  LabelError = NewControl<TLabel>(this, PanelMain, "LabelError", 46, 36, 378, 42);
  LabelError->SetWordWrap(true);
  Label2 = NewLabel(this, FClient, "Label2", 8, 144, 430,
                    "Please click the Submit button to add this incident to our online database. ");
  Label4 = NewLabel(this, FClient, "Label4", 8, 176, 150, "esctool support web site");
  Label4->GetFont()->SetColor(clBlue);
  Label4->GetFont()->SetStyle(FontStyleBit(fsUnderline));
  Label4->Cursor = crHandPoint;
  Label4->OnClick = [this](TObject* s) { Label4Click(s); };
  // The option is read once per dialog here, so the link's visibility does not follow later
  // changes to the settings.
  Label4->SetVisible(!ReadExceptionOption("SupportURL").empty());
  LabelServer = NewLabel(this, FClient, "LabelServer", 168, 176, 80, "");
  LabelServer->GetFont()->SetColor(clRed);
  Button1 = NewControl<TButton>(this, FClient, "Button1", 256, 168, 75, 25);
  Button1->SetCaption("&Submit");
  Button1->Default = true;
  Button1->OnClick = [this](TObject* s) { Button1Click(s); };
  Button2 = NewControl<TButton>(this, FClient, "Button2", 352, 168, 75, 25);
  Button2->SetCaption("&Close");
  Button2->Cancel = true;
  Button2->OnClick = [this](TObject* s) { Button2Click(s); };
  // Starts hidden inside the area of PanelMain; ShowDetails moves and enlarges it when it takes
  // that panel's place.
  Panel1 = NewControl<TPanel>(this, FClient, "Panel1", 120, 24, 265, 105);
  Panel1->SetVisible(false);
  Label7 = NewLabel(this, Panel1, "Label7", 8, 5, 200, "Optional information:", true);
  Email = NewControl<TEdit>(this, Panel1, "Email", 43, 25, 214, 21);
  Label5 = NewLabel(this, Panel1, "Label5", 8, 28, 34, "&email:");
  // The label's "&" shortcut leads to this control, so the edit box has to be created before the
  // label refers to it.
  Label5->FocusControl = Email;
  MemoComments = NewControl<TMemo>(this, Panel1, "MemoComments", 8, 72, 246, 30);
  Label6 = NewLabel(this, Panel1, "Label6", 8, 52, 100, "&Comments:");
  Label6->FocusControl = MemoComments;
}

TPlotExceptionForm::~TPlotExceptionForm() = default;

// The dialog keeps just the address of E. That holds because ShowModal returns before Send does,
// while E is still alive.
void TPlotExceptionForm::Send(const std::string& Code, const std::exception& E) {
  if (!PlotDownloadURLProc) return;
  TPlotExceptionForm dialog(nullptr);
  dialog.TheException = &E;
  dialog.TheCode = Code;
  dialog.LabelError->SetCaption(E.what());
  dialog.ShowModal();
}

// With a handler no window is shown that could fire OnShow, so FormShow is called directly to
// translate the texts. No widgets are built on that path.
int TPlotExceptionForm::ShowModal() {
  if (ModalHandler) {
    FormShow(this);
    return ModalHandler(*this);
  }
  BuildWidgets();
  return TForm::ShowModal();
}

// A second call returns at once, so a caller may build the widgets first and run ShowModal
// afterwards.
void TPlotExceptionForm::BuildWidgets() {
  if (FClient->HandleAllocated()) return;
  ControlArea();
  CreateControlWidgets(FClient);
  WireDialogKeys(Handle(), Button1, Button2);
  // Enter in the e-mail box presses the window's default button.
  gtk_entry_set_activates_default(GTK_ENTRY(Email->Handle()), TRUE);
  // FocusOn may have run before there were widgets; the control it remembered gets the focus now.
  if (FActiveControl) FocusOn(FActiveControl);
}

void TPlotExceptionForm::FormShow(TObject*) { PlotTranslateControl(this); }

void TPlotExceptionForm::Button2Click(TObject*) { SetModalResult(mrCancel); }

void TPlotExceptionForm::Label4Click(TObject*) {
  PlotGotoURL(nullptr, ReadExceptionOption("SupportURL"));
}

void TPlotExceptionForm::Button1Click(TObject*) {
  if (!Panel1->GetVisible()) {
    ShowDetails();
    return;
  }
  // Nothing shows the button again, so the user gets one attempt per dialog, whatever its outcome.
  Button1->SetVisible(false);
  const std::string email = Email->GetText();
  // An empty address is written too and replaces the remembered one. The text is stored as typed;
  // trimming happens when the report is put together.
  PlotWriteOptionFile(
      [&](TMemIniFile& ini) { ini.WriteString(PlotExceptionOptionsKey, "Email", email); });
  const std::string base = ReadExceptionOption("ReportURL");
  if (base.empty()) {
    SaveReport();
    return;
  }
  TMemoryStream reply;
  {
    // The inner block limits the hourglass to the download, and the cursor comes back even when
    // the download throws.
    THourGlass wait;
    // Called without a test for being set; Send has made that test before opening the dialog.
    PlotDownloadURLProc(ReportAddress(base), reply);
  }
  const std::string text(static_cast<const char*>(reply.Memory()), size_t(reply.GetSize()));
  // Searching backwards from position 0 matches at the start only: "OK 12" counts as success,
  // while "Not OK" or an empty reply shows the error.
  LabelServer->SetCaption(text.rfind("OK", 0) == 0 ? PlotMsg_ServerCaption : PlotMsg_ServerError);
}

// First click: the optional e-mail address and comments take the dialog's upper part.
void TPlotExceptionForm::ShowDetails() {
  // Both panels use the same area, so one is hidden before the other appears. With the designed
  // sizes Panel1 becomes 439 wide and 168 - 12 = 156 high.
  PanelMain->SetVisible(false);
  Panel1->SetBounds(0, 0, GetClientWidth(), Button1->GetTop() - 12);
  Panel1->SetVisible(true);
  MemoComments->SetBounds(MemoComments->GetLeft(), MemoComments->GetTop(), GetClientWidth() - 40,
                          Button1->GetTop() - 80);
  // Has to follow the resizing of Panel1, whose height decides where the comments box ends.
  LayOutDetails();
  Button1->SetCaption(PlotMsg_ExceptionSend);
  Email->SetText(ReadExceptionOption("Email"));
  // A remembered address needs no typing, so the focus then goes straight to the comments.
  FocusOn(Email->GetText().empty() ? static_cast<TWinControl*>(Email) : MemoComments);
}

namespace {

// The size a control's widget asks for, or its designed size before it has
// a widget.
int PlotExceptionNeededHeight(TWinControl* Control) {
  // The larger of the present and the natural height is returned, so a row can grow but not
  // shrink.
  if (!Control->HandleAllocated()) return Control->GetHeight();
  int natural = 0;
  gtk_widget_get_preferred_height(Control->Handle(), nullptr, &natural);
  return std::max(Control->GetHeight(), natural);
}

int PlotExceptionNeededWidth(TWinControl* Control) {
  if (!Control->HandleAllocated()) return Control->GetWidth();
  int natural = 0;
  gtk_widget_get_preferred_width(Control->Handle(), nullptr, &natural);
  return natural;
}

}  // namespace

// The details rows from the top: heading, the e-mail label and box, the
// comments label, the comments box down to the panel's foot. The boxes take
// the height their widgets need, and each row starts below the one above, so
// no box covers a label.
void TPlotExceptionForm::LayOutDetails() {
  // With the designed sizes the e-mail row starts at 5 + 17 + 4 = 26, its label is centred at 26 +
  // (21 - 17) / 2 = 28, the comments label lies at 51 and the comments box at 72, ending at 152.
  constexpr int kGap = 4;
  int top = Label7->GetTop() + PlotExceptionNeededHeight(Label7) + kGap;
  const int emailHeight = PlotExceptionNeededHeight(Email);
  const int labelHeight = PlotExceptionNeededHeight(Label5);
  Label5->SetBounds(Label5->GetLeft(), top + (emailHeight - labelHeight) / 2,
                    PlotExceptionNeededWidth(Label5), labelHeight);
  // Moves the box right when the translated label needs the room: 8 + 34 + 4 = 46 already exceeds
  // the designed 43.
  const int emailLeft = std::max(Email->GetLeft(), Label5->GetLeft() + Label5->GetWidth() + kGap);
  Email->SetBounds(emailLeft, top, Email->GetWidth(), emailHeight);
  top += emailHeight + kGap;
  Label6->SetBounds(Label6->GetLeft(), top,
                    std::max(Label6->GetWidth(), PlotExceptionNeededWidth(Label6)),
                    PlotExceptionNeededHeight(Label6));
  top += Label6->GetHeight() + kGap;
  const int bottom = Panel1->GetHeight() - kGap;
  // The comments box scrolls: its designed height of two lines is enough.
  constexpr int kMemoMinimum = 30;
  MemoComments->SetBounds(MemoComments->GetLeft(), top, MemoComments->GetWidth(),
                          std::max(bottom - top, kMemoMinimum));
}

// The wish is recorded in any case, but real focus needs widgets; BuildWidgets repeats the call
// once they exist. Controls other than edits are remembered without being focused.
void TPlotExceptionForm::FocusOn(TWinControl* Control) {
  FActiveControl = Control;
  if (!FClient->HandleAllocated()) return;
  if (auto* edit = dynamic_cast<TCustomEdit*>(Control)) edit->SetFocus();
}

std::string TPlotExceptionForm::SystemDescription() {
  const TOSVersion os = GetOSVersion();
  // Without a space find gives npos, and substr then keeps the whole name.
  if (os.Name.empty()) return "Unknown";
  // The system's name without its release ("Linux").
  const std::string name = os.Name.substr(0, os.Name.find(' '));
  return "Version: " + std::to_string(os.Major) + "." + std::to_string(os.Minor) + " \"" + name +
         "\" Build: " + std::to_string(os.Build);
}

// Base must not carry a query of its own, as "?ide=" is appended to it. Without an exception the
// error and class fields stay empty, while blank e-mail and comments are left out altogether.
std::string TPlotExceptionForm::ReportAddress(const std::string& Base) const {
  const std::string message = TheException ? TheException->what() : "";
  const std::string cls = TheException ? ExceptionClassName(*TheException) : "";
  std::string address = Base + "?ide=" + Escape(IDE()) + "&product=" + Escape(Product()) +
                        "&code=" + Escape(TheCode) + "&error=" + Escape(message) +
                        "&class=" + Escape(cls) +
                        "&build=1.0.0&lang=CPP&osversion=" + Escape(SystemDescription()) +
                        "&platform=" + std::to_string(sizeof(void*) * 8) + "bit";
  const std::string email = TrimBlanks(Email->GetText());
  const std::string comments = TrimBlanks(MemoComments->GetText());
  if (!email.empty()) address += "&email=" + Escape(email);
  if (!comments.empty()) address += "&comments=" + Escape(comments);
  return address;
}

// Without a report address the report is kept as text where the user chooses.
void TPlotExceptionForm::SaveReport() {
  TSaveDialog dialog(nullptr);
  dialog.SetTitle("Save the exception report");
  dialog.SetFilter("Text files|*.txt|All files|*");
  dialog.SetDefaultExt("txt");
  dialog.SetFileName("chart-exception.txt");
  if (!dialog.Execute()) {
    LabelServer->SetCaption("Report not saved");
    return;
  }
  // One key=value line per field, unescaped for reading. Unlike in the address, e-mail and
  // comments lines are written even when blank.
  TStringList report;
  report.Add("code=" + TheCode);
  // The std::string makes this a concatenation; two plain character pointers could not be added.
  report.Add(std::string("error=") + (TheException ? TheException->what() : ""));
  report.Add("class=" + (TheException ? ExceptionClassName(*TheException) : std::string()));
  report.Add("build=1.0.0");
  report.Add("osversion=" + SystemDescription());
  report.Add("platform=" + std::to_string(sizeof(void*) * 8) + "bit");
  report.Add("email=" + TrimBlanks(Email->GetText()));
  report.Add("comments=" + TrimBlanks(MemoComments->GetText()));
  // A failed write ends as a message in the dialog instead of an exception leaving the click
  // handler.
  try {
    report.SaveToFile(dialog.GetFileName());
    LabelServer->SetCaption("Report saved");
  } catch (const std::exception&) {
    LabelServer->SetCaption("Report not saved");
  }
}
