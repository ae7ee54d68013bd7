#include "platform/vcl/Dialogs.h"

#include <gtk/gtk.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/ErrorOutput.h"
#include "platform/rtl/Guarded.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DesktopLanguage.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/WorkArea.h"

std::function<int(const TMessageBoxRequest& request)> MessageBoxHook;
std::function<bool(TFileDialog& dialog)> FileDialogHook;

namespace {

int ButtonBits(int flags) { return flags & 0x0F; }
int IconBits(int flags) { return flags & 0xF0; }

// The answer of a box closed without a button.
int CloseAnswer(int flags) {
  switch (ButtonBits(flags)) {
    case MB_YESNO:
      return IDNO;
    case MB_OK:
      return IDOK;
    default:
      return IDCANCEL;
  }
}

GtkMessageType MessageType(int flags) {
  switch (IconBits(flags)) {
    case MB_ICONERROR:
      return GTK_MESSAGE_ERROR;
    case MB_ICONQUESTION:
      return GTK_MESSAGE_QUESTION;
    case MB_ICONWARNING:
      return GTK_MESSAGE_WARNING;
    case MB_ICONINFORMATION:
      return GTK_MESSAGE_INFO;
    default:
      return GTK_MESSAGE_OTHER;
  }
}

TDialogTexts& Texts() {
  static TDialogTexts texts;
  return texts;
}

void AddButtons(GtkWidget* dialog, int flags) {
  const int buttons = ButtonBits(flags);
  const TDialogTexts& texts = Texts();
  if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) {
    gtk_dialog_add_button(GTK_DIALOG(dialog), ValidUTF8(texts.Yes).c_str(), IDYES);
    gtk_dialog_add_button(GTK_DIALOG(dialog), ValidUTF8(texts.No).c_str(), IDNO);
  } else {
    gtk_dialog_add_button(GTK_DIALOG(dialog), ValidUTF8(texts.Ok).c_str(), IDOK);
  }
  if (buttons == MB_OKCANCEL || buttons == MB_YESNOCANCEL)
    gtk_dialog_add_button(GTK_DIALOG(dialog), ValidUTF8(texts.Cancel).c_str(), IDCANCEL);
}

// Room a dialog keeps beside its text (its frame, its margins and the
// desktop's edge), in pixels.
constexpr int kDialogRoomX = 120, kDialogRoomY = 200;

// A label of a dialog wraps within the width the work area leaves and, where
// its text needs more lines than fit its height, shows the first ones and
// an ellipsis: the dialog stays on the screen with the text's start, which
// says what is wrong.
void FitLabelToScreen(GtkLabel* label) {
  gtk_label_set_line_wrap(label, TRUE);
  gtk_label_set_line_wrap_mode(label, PANGO_WRAP_WORD_CHAR);
  // A path broken between characters shows no hyphen it does not hold.
  PangoAttrList* attributes = pango_attr_list_new();
  pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
  gtk_label_set_attributes(label, attributes);
  pango_attr_list_unref(attributes);
  int width = 0, height = 0;
  ScreenWorkArea(width, height);
  if (width <= 0 || height <= 0) return;
  PangoContext* context = gtk_widget_get_pango_context(GTK_WIDGET(label));
  PangoFontMetrics* metrics = pango_context_get_metrics(context, nullptr, nullptr);
  const int charWidth = std::max(1, pango_font_metrics_get_approximate_char_width(metrics));
  const int lineHeight =
      pango_font_metrics_get_ascent(metrics) + pango_font_metrics_get_descent(metrics);
  pango_font_metrics_unref(metrics);
  const int chars = std::max(20, (width - kDialogRoomX) * PANGO_SCALE / charWidth);
  if (gtk_label_get_max_width_chars(label) < 0 || gtk_label_get_max_width_chars(label) > chars)
    gtk_label_set_max_width_chars(label, chars);
  const int lines = std::max(3, (height - kDialogRoomY) * PANGO_SCALE / std::max(1, lineHeight));
  gtk_label_set_ellipsize(label, PANGO_ELLIPSIZE_END);
  gtk_label_set_lines(label, lines);
}

void FitMessageToScreen(GtkWidget* dialog) {
  GtkWidget* area = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(dialog));
  GList* children = gtk_container_get_children(GTK_CONTAINER(area));
  for (GList* child = children; child; child = child->next)
    if (GTK_IS_LABEL(child->data)) FitLabelToScreen(GTK_LABEL(child->data));
  g_list_free(children);
}

// The window a dialog stays above: the main form when it is shown.
GtkWindow* ParentWindow() {
  TForm* main = Application ? Application->MainForm() : nullptr;
  if (!main || !main->HandleAllocated() || !main->GetVisible()) return nullptr;
  return GTK_WINDOW(main->Handle());
}

// The desktop's dialogs whose modal loop runs now, innermost last.
std::vector<GtkDialog*>& RunningDialogs() {
  static std::vector<GtkDialog*> dialogs;
  return dialogs;
}

int RunModalDialog(GtkWidget* dialog) {
  RunningDialogs().push_back(GTK_DIALOG(dialog));
  const int response = gtk_dialog_run(GTK_DIALOG(dialog));
  std::erase(RunningDialogs(), GTK_DIALOG(dialog));
  return response;
}

bool DisplayReady() {
  if (!Application || Application->DisplayLost()) return false;
  try {
    Application->Initialize();
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

}  // namespace

void SetDialogTexts(const TDialogTexts& texts) { Texts() = texts; }

const TDialogTexts& DialogTexts() { return Texts(); }

int MessageBox(const std::string& text, const std::string& caption, int flags) {
  if (MessageBoxHook) return MessageBoxHook({text, caption, flags});
  if (!DisplayReady()) {
    WriteErrorLine(caption + ": " + text);
    return CloseAnswer(flags);
  }
  const TDesktopLanguage language;
  GtkWidget* dialog = gtk_message_dialog_new(ParentWindow(), GTK_DIALOG_MODAL, MessageType(flags),
                                             GTK_BUTTONS_NONE, "%s", ValidUTF8(text).c_str());
  gtk_window_set_title(GTK_WINDOW(dialog), ValidUTF8(caption).c_str());
  FitMessageToScreen(dialog);
  AddButtons(dialog, flags);
  const int response = RunModalDialog(dialog);
  gtk_widget_destroy(dialog);
  if (response == IDOK || response == IDYES || response == IDNO || response == IDCANCEL)
    return response;
  return CloseAnswer(flags);
}

void EndRunningDialogs() {
  for (GtkDialog* dialog : std::vector<GtkDialog*>(RunningDialogs()))
    gtk_dialog_response(dialog, GTK_RESPONSE_DELETE_EVENT);
}

int MessageDlg(const std::string& text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
  const TDialogTexts& texts = Texts();
  const std::string kCaptions[] = {texts.Warning, texts.Error, texts.Information, texts.Confirm,
                                   ""};
  static const int kIcons[] = {MB_ICONWARNING, MB_ICONERROR, MB_ICONINFORMATION, MB_ICONQUESTION,
                               0};
  int flags = kIcons[type];
  if ((buttons & mbYes) && (buttons & mbCancel))
    flags |= MB_YESNOCANCEL;
  else if (buttons & mbYes)
    flags |= MB_YESNO;
  else if (buttons & mbCancel)
    flags |= MB_OKCANCEL;
  std::string caption = kCaptions[type];
  if (caption.empty() && Application) caption = Application->GetTitle();
  return MessageBox(text, caption, flags);
}

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

// The pattern with each ASCII letter matching either case ("*.txt" gives
// "*.[tT][xX][tT]"): GTK's patterns match case, and names copied from FAT
// sticks or other systems come in upper or mixed case (REC.TXT, Rec.Txt).
std::string AnyCasePattern(const std::string& pattern) {
  std::string any;
  for (const char c : pattern) {
    if (!IsAsciiLetter(c)) {
      any += c;
      continue;
    }
    any += '[';
    any += AsciiLower(c);
    any += AsciiUpper(c);
    any += ']';
  }
  return any;
}

// Adds one GTK filter per "name|patterns" pair; returns them in order.
std::vector<GtkFileFilter*> AddFilters(GtkWidget* chooser, const std::string& filter) {
  std::vector<GtkFileFilter*> filters;
  if (filter.empty()) return filters;
  const auto parts = Split(filter, '|');
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    GtkFileFilter* f = gtk_file_filter_new();
    gtk_file_filter_set_name(f, parts[i].c_str());
    for (const std::string& pattern : Split(parts[i + 1], ';'))
      if (!pattern.empty()) gtk_file_filter_add_pattern(f, AnyCasePattern(pattern).c_str());
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(chooser), f);
    filters.push_back(f);
  }
  return filters;
}

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The folder of the last file chosen in a file dialog, for the program's
// life; empty before the first choice.
std::string& LastChosenFolder() {
  static std::string folder;
  return folder;
}

bool IsFolder(const std::string& path) {
  return !path.empty() && g_file_test(path.c_str(), G_FILE_TEST_IS_DIR);
}

// The translation of GTK's own text, with %s replaced by value.
std::string GtkText(const char* text, const std::string& value = "") {
  std::string translated = g_dgettext("gtk30", text);
  const size_t at = translated.find("%s");
  if (at != std::string::npos) translated.replace(at, 2, value);
  return translated;
}

// What the person agrees to by choosing path: what lies there (asked about
// next, where a file does), or, for a symbolic link, nothing yet, so that the
// save's own box tells what the link is before anything is written.
TReplace AgreedAtChoice(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return TReplace::LinkAtName();
  return TReplace::Agreed(path);
}

// Asks whether the file at path may be replaced, in the words and the
// language GTK's own question uses; true for Replace.
bool AskReplace(GtkWidget* chooser, const std::string& path) {
  gchar* name = g_filename_display_basename(path.c_str());
  gchar* folder = g_path_get_dirname(path.c_str());
  gchar* folderName = g_filename_display_basename(folder);
  GtkWidget* box = gtk_message_dialog_new(
      GTK_WINDOW(chooser), GtkDialogFlags(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
      GTK_MESSAGE_QUESTION, GTK_BUTTONS_NONE, "%s",
      GtkText("A file named “%s” already exists.  Do you want to replace it?", name).c_str());
  gtk_message_dialog_format_secondary_text(
      GTK_MESSAGE_DIALOG(box), "%s",
      GtkText("The file already exists in “%s”.  Replacing it will overwrite its contents.",
              folderName)
          .c_str());
  g_free(name);
  g_free(folder);
  g_free(folderName);
  gtk_dialog_add_button(GTK_DIALOG(box), GtkText("_Cancel").c_str(), GTK_RESPONSE_CANCEL);
  gtk_dialog_add_button(GTK_DIALOG(box), GtkText("_Replace").c_str(), GTK_RESPONSE_ACCEPT);
  gtk_dialog_set_default_response(GTK_DIALOG(box), GTK_RESPONSE_ACCEPT);
  FitMessageToScreen(box);
  const bool replace = RunModalDialog(box) == GTK_RESPONSE_ACCEPT;
  gtk_widget_destroy(box);
  return replace;
}

// The question after a save found another file at its name: Text, then
// Replace (IDYES, where replaceable), OtherName (IDNO) or Cancel (IDCANCEL,
// also when closed).
int AskAppearedFile(const std::string& Text, const std::string& OtherName, bool replaceable) {
  const int flags = (replaceable ? MB_YESNOCANCEL : MB_OKCANCEL) | MB_ICONWARNING;
  if (MessageBoxHook) {
    const int answer = MessageBoxHook({Text, Texts().Warning, flags});
    return answer == IDYES && !replaceable ? IDCANCEL : answer;
  }
  if (!DisplayReady()) {
    WriteErrorLine(Texts().Warning + ": " + Text);
    return IDCANCEL;
  }
  const TDesktopLanguage language;
  GtkWidget* box = gtk_message_dialog_new(ParentWindow(), GTK_DIALOG_MODAL, GTK_MESSAGE_WARNING,
                                          GTK_BUTTONS_NONE, "%s", ValidUTF8(Text).c_str());
  gtk_window_set_title(GTK_WINDOW(box), ValidUTF8(Texts().Warning).c_str());
  FitMessageToScreen(box);
  gtk_dialog_add_button(GTK_DIALOG(box), ValidUTF8(Texts().Cancel).c_str(), IDCANCEL);
  gtk_dialog_add_button(GTK_DIALOG(box), ValidUTF8(OtherName).c_str(), IDNO);
  if (replaceable) gtk_dialog_add_button(GTK_DIALOG(box), GtkText("_Replace").c_str(), IDYES);
  gtk_dialog_set_default_response(GTK_DIALOG(box), IDNO);
  const int response = RunModalDialog(box);
  gtk_widget_destroy(box);
  return response == IDYES || response == IDNO ? response : IDCANCEL;
}

}  // namespace

std::string TFileDialog::StartFolder() const {
  if (IsFolder(FInitialDir)) return FInitialDir;
  if (IsFolder(LastChosenFolder())) return LastChosenFolder();
  return g_get_home_dir();
}

bool TFileDialog::Execute() {
  FReplace = TReplace();
  if (CanShow && !CanShow()) return false;
  bool chosen;
  if (FileDialogHook)
    chosen = FileDialogHook(*this);
  else if (DisplayReady())
    chosen = RunGtkDialog();
  else
    chosen = false;
  if (!chosen) return false;
  ApplyDefaultExt();
  // A hook answers for the person, who is taken to agree to what it chose.
  if (FileDialogHook) {
    FReplace = AgreedAtChoice(FFileName);
    FReplaceAgreed = FKind == fdSave && FReplace.AgreedToAFile();
  }
  // The next dialog, whichever it is, starts in the folder of this choice.
  const size_t slash = FFileName.rfind('/');
  if (slash != std::string::npos)
    LastChosenFolder() = slash == 0 ? "/" : FFileName.substr(0, slash);
  return true;
}

bool TFileDialog::AskAfterAppeared(const std::function<std::string(const TReplace& seen)>& Describe,
                                   const std::string& OtherName) {
  // The answer is bound to what the box shows, looked at and held before it
  // shows: whatever is put at the name while it stands is not agreed to.
  TReplace seen = TReplace::AgreedAsItLies(FFileName);
  const bool replaceable = SeenReplaceable(seen, FFileName);
  const int answer = AskAppearedFile(Describe(seen), OtherName, replaceable);
  if (answer == IDNO) return Execute();
  if (answer != IDYES) return false;
  FReplace = std::move(seen);
  FReplaceAgreed = FReplace.AgreedToAFile();
  return true;
}

std::string TFileDialog::DefaultExtension() const {
  return !FDefaultExt.empty() && FDefaultExt[0] == '.' ? FDefaultExt.substr(1) : FDefaultExt;
}

void TFileDialog::ApplyDefaultExt() {
  if (DefaultExtension().empty() || FFileName.empty()) return;
  if (BaseName(FFileName).find('.') != std::string::npos) return;
  FFileName += "." + DefaultExtension();
}

bool TFileDialog::RunGtkDialog() {
  const bool save = FKind == fdSave;
  const TDialogTexts& texts = Texts();
  std::string title = ValidUTF8(FTitle);
  if (title.empty()) title = ValidUTF8(save ? texts.SaveTitle : texts.OpenTitle);
  const TDesktopLanguage language;
  GtkWidget* dialog = gtk_file_chooser_dialog_new(
      title.c_str(), ParentWindow(),
      save ? GTK_FILE_CHOOSER_ACTION_SAVE : GTK_FILE_CHOOSER_ACTION_OPEN,
      ValidUTF8(texts.Cancel).c_str(), GTK_RESPONSE_CANCEL,
      ValidUTF8(save ? texts.Save : texts.Open).c_str(), GTK_RESPONSE_ACCEPT, nullptr);
  // Enter in the name field chooses, as the Open or Save button does.
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  // A save over a file that exists asks first (below), about the name it
  // will write: the one typed with DefaultExt added. GTK would ask about the
  // name as typed.
  gtk_file_chooser_set_do_overwrite_confirmation(chooser, FALSE);
  const auto filters = AddFilters(dialog, FFilter);
  if (FFilterIndex >= 1 && FFilterIndex <= static_cast<int>(filters.size()))
    gtk_file_chooser_set_filter(chooser, filters[FFilterIndex - 1]);
  gtk_file_chooser_set_current_folder(chooser, StartFolder().c_str());
  if (save && !FFileName.empty()) {
    if (FFileName.find('/') != std::string::npos)
      gtk_file_chooser_set_filename(chooser, FFileName.c_str());
    gtk_file_chooser_set_current_name(chooser, BaseName(FFileName).c_str());
  } else if (!FFileName.empty() && FFileName.find('/') != std::string::npos) {
    gtk_file_chooser_set_filename(chooser, FFileName.c_str());
  }
  FReplaceAgreed = false;
  bool accepted = false;
  // Set when the file dialog is answered while the question stands: the
  // program's end answers every running dialog.
  bool ended = false;
  g_signal_connect(
      dialog, "response",
      G_CALLBACK(
          (Guarded<[](GtkDialog*, gint, gpointer flag) { *static_cast<bool*>(flag) = true; }>())),
      &ended);
  for (;;) {
    accepted = RunModalDialog(dialog) == GTK_RESPONSE_ACCEPT;
    if (!accepted) break;
    gchar* name = gtk_file_chooser_get_filename(chooser);
    if (name) FFileName = name;
    g_free(name);
    if (!save) break;
    ApplyDefaultExt();
    // What lies at the name as the person is asked (or not, for a free
    // name) is what the save may replace.
    FReplace = AgreedAtChoice(FFileName);
    if (!FReplace.AgreedToAFile()) break;
    // Cancel (or Escape) goes back to the file dialog, as it stood; the
    // program's end ends it unchosen.
    ended = false;
    RunningDialogs().push_back(GTK_DIALOG(dialog));  // still open, so the end answers it too
    FReplaceAgreed = AskReplace(dialog, FFileName) && !ended;
    std::erase(RunningDialogs(), GTK_DIALOG(dialog));
    if (FReplaceAgreed || ended) {
      accepted = FReplaceAgreed;
      break;
    }
  }
  // A question answered Cancel before the file dialog was closed agreed to nothing.
  if (!accepted) FReplace = TReplace();
  if (accepted) {
    GtkFileFilter* chosenFilter = gtk_file_chooser_get_filter(chooser);
    for (size_t i = 0; i < filters.size(); ++i)
      if (filters[i] == chosenFilter) FFilterIndex = static_cast<int>(i) + 1;
  }
  gtk_widget_destroy(dialog);
  return accepted;
}

// ---------------------------------------------------------------- colour dialog

std::function<bool(TColorDialog& dialog)> ColorDialogHook;

bool TColorDialog::Execute() {
  if (ColorDialogHook) return ColorDialogHook(*this);
  return DisplayReady() && RunGtkDialog();
}

bool TColorDialog::RunGtkDialog() {
  const TDesktopLanguage language;
  GtkWidget* dialog =
      gtk_color_chooser_dialog_new(ValidUTF8(Texts().ColorTitle).c_str(), ParentWindow());
  gtk_color_chooser_set_use_alpha(GTK_COLOR_CHOOSER(dialog), FALSE);
  GdkRGBA rgba{(FColor & 0xFF) / 255.0, ((FColor >> 8) & 0xFF) / 255.0,
               ((FColor >> 16) & 0xFF) / 255.0, 1.0};
  gtk_color_chooser_set_rgba(GTK_COLOR_CHOOSER(dialog), &rgba);
  const bool accepted = RunModalDialog(dialog) == GTK_RESPONSE_OK;
  if (accepted) {
    gtk_color_chooser_get_rgba(GTK_COLOR_CHOOSER(dialog), &rgba);
    auto channel = [](double v) { return int32_t(v * 255.0 + 0.5) & 0xFF; };
    FColor = channel(rgba.red) | channel(rgba.green) << 8 | channel(rgba.blue) << 16;
  }
  gtk_widget_destroy(dialog);
  return accepted;
}

// ---------------------------------------------------------------- input query

std::function<bool(const std::string& caption, const std::string& prompt, std::string& value)>
    InputQueryHook;

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  if (InputQueryHook) return InputQueryHook(caption, prompt, value);
  if (!DisplayReady()) return false;
  const TDialogTexts& texts = Texts();
  const TDesktopLanguage language;
  GtkWidget* dialog = gtk_dialog_new_with_buttons(
      ValidUTF8(caption).c_str(), ParentWindow(), GTK_DIALOG_MODAL, ValidUTF8(texts.Cancel).c_str(),
      GTK_RESPONSE_CANCEL, ValidUTF8(texts.Ok).c_str(), GTK_RESPONSE_OK, nullptr);
  gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_OK);
  GtkWidget* area = gtk_dialog_get_content_area(GTK_DIALOG(dialog));
  GtkWidget* label = gtk_label_new(ValidUTF8(prompt).c_str());
  gtk_widget_set_halign(label, GTK_ALIGN_START);
  FitLabelToScreen(GTK_LABEL(label));
  GtkWidget* entry = gtk_entry_new();
  gtk_entry_set_text(GTK_ENTRY(entry), ValidUTF8(value).c_str());
  gtk_entry_set_activates_default(GTK_ENTRY(entry), TRUE);
  gtk_container_set_border_width(GTK_CONTAINER(area), 8);
  gtk_box_pack_start(GTK_BOX(area), label, FALSE, FALSE, 4);
  gtk_box_pack_start(GTK_BOX(area), entry, FALSE, FALSE, 4);
  gtk_widget_show_all(dialog);
  const bool accepted = RunModalDialog(dialog) == GTK_RESPONSE_OK;
  if (accepted) value = gtk_entry_get_text(GTK_ENTRY(entry));
  gtk_widget_destroy(dialog);
  return accepted;
}

// ---------------------------------------------------------------- font dialog

std::function<bool(TFontDialog& dialog)> FontDialogHook;

bool TFontDialog::Execute() {
  if (FontDialogHook) return FontDialogHook(*this);
  return DisplayReady() && RunGtkDialog();
}

bool TFontDialog::RunGtkDialog() {
  const TDesktopLanguage language;
  GtkWidget* dialog =
      gtk_font_chooser_dialog_new(ValidUTF8(Texts().FontTitle).c_str(), ParentWindow());
  PangoFontDescription* start = pango_font_description_new();
  pango_font_description_set_family(start, FFamily.c_str());
  pango_font_description_set_size(start, int(FSize * PANGO_SCALE));
  pango_font_description_set_weight(start, FBold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(start, FItalic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  gtk_font_chooser_set_font_desc(GTK_FONT_CHOOSER(dialog), start);
  pango_font_description_free(start);
  const bool accepted = RunModalDialog(dialog) == GTK_RESPONSE_OK;
  if (accepted) {
    PangoFontDescription* chosen = gtk_font_chooser_get_font_desc(GTK_FONT_CHOOSER(dialog));
    if (chosen) {
      if (const char* family = pango_font_description_get_family(chosen)) FFamily = family;
      const int size = pango_font_description_get_size(chosen);
      if (size > 0) FSize = double(size) / PANGO_SCALE;
      FBold = pango_font_description_get_weight(chosen) >= PANGO_WEIGHT_BOLD;
      FItalic = pango_font_description_get_style(chosen) != PANGO_STYLE_NORMAL;
      pango_font_description_free(chosen);
    }
  }
  gtk_widget_destroy(dialog);
  return accepted;
}
