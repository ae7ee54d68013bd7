// The printer: pages recorded through vector device contexts, printed by
// GTK or written to a PDF file.

#include "platform/vcl/Printers.h"

#include <cairo-pdf.h>
#include <gtk/gtk.h>

#include <cmath>

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Guarded.h"
#include "platform/vcl/DesktopLanguage.h"

namespace {

// A4 in millimetres.
constexpr double kPaperWidthMm = 210;
constexpr double kPaperHeightMm = 297;

// At 150 dots per inch, 210 mm gives 1240.16, rounded to 1240, and 297 mm gives 1753.94, rounded
// to 1754.
int MmToPixels(double mm) { return int(std::lround(mm / 25.4 * TPrinter::PrinterDpi)); }

bool RunDialogModal(GtkPrintOperation* operation) {
  GError* error = nullptr;
  GtkPrintOperationResult result =
      gtk_print_operation_run(operation, GTK_PRINT_OPERATION_ACTION_PRINT_DIALOG, nullptr, &error);
  if (result == GTK_PRINT_OPERATION_RESULT_ERROR) {
    // The text is copied before the GError that holds it is freed.
    std::string text = error ? error->message : "Printing failed";
    if (error) g_error_free(error);
    throw EPrinter(text);
  }
  return result != GTK_PRINT_OPERATION_RESULT_CANCEL;
}

// Lives on RunDialog's stack and borrows the printer's page list, so it is valid only while the
// print operation runs there.
struct PrintJob {
  const std::vector<cairo_surface_t*>* Pages;
  int Width, Height;
};

void DrawPage(GtkPrintOperation*, GtkPrintContext* context, gint page, gpointer data) {
  auto* job = static_cast<PrintJob*>(data);
  cairo_t* cr = gtk_print_context_get_cairo_context(context);
  double sx = gtk_print_context_get_width(context) / job->Width;
  double sy = gtk_print_context_get_height(context) / job->Height;
  // One factor for both directions keeps the proportions: ratios of 0.5 and 0.8 draw the page at
  // 0.5, so it fits whole.
  double s = std::min(sx, sy);
  cairo_scale(cr, s, s);
  cairo_set_source_surface(cr, (*job->Pages)[size_t(page)], 0, 0);
  cairo_paint(cr);
}

}  // namespace

TPrinter::TPrintRunner TPrinter::RunPrintOperation = RunDialogModal;

TPrinter::TPrinter() = default;

// A document still open is dropped, and its surfaces and device context are released.
TPrinter::~TPrinter() { Finish(); }

// Value is the state the caller needs: true demands a running document, false demands none.
void TPrinter::CheckPrinting(bool Value) const {
  if (FPrinting == Value) return;
  throw EPrinter(Value ? "Printing not in progress" : "Printing in progress");
}

void TPrinter::SetOrientation(TPrinterOrientation Value) {
  // The page size follows from the orientation each time it is asked for, so a turn in
  // mid-document would make the output size differ from the pages already recorded.
  CheckPrinting(false);
  FOrientation = Value;
}

int TPrinter::GetPageWidth() const {
  return MmToPixels(FOrientation == poPortrait ? kPaperWidthMm : kPaperHeightMm);
}

int TPrinter::GetPageHeight() const {
  return MmToPixels(FOrientation == poPortrait ? kPaperHeightMm : kPaperWidthMm);
}

TCanvas* TPrinter::GetCanvas() {
  CheckPrinting(true);
  return FCanvas.get();
}

// Adds a surface for the page and points the one canvas at it, so a pointer from GetCanvas stays
// good across pages. The former context is deleted only once the canvas has its new one.
void TPrinter::StartPage() {
  const int w = GetPageWidth(), h = GetPageHeight();
  cairo_rectangle_t extents{0, 0, double(w), double(h)};
  FPages.push_back(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
  if (!FCanvas) FCanvas = std::make_unique<TCanvas>();
  gdi::HDC old = FCanvas->HandleAllocated() ? FCanvas->GetHandle() : nullptr;
  FCanvas->SetHandle(gdi::CreateVectorDC(FPages.back(), w, h, PrinterDpi, 1.0));
  if (old) gdi::DeleteDC(old);
}

void TPrinter::BeginDoc() {
  CheckPrinting(false);
  // FAborted speaks of the latest document and is cleared only here.
  FAborted = false;
  FPrinting = true;
  StartPage();
}

void TPrinter::NewPage() {
  CheckPrinting(true);
  StartPage();
}

// The context goes before the surface it draws on. A second call finds nothing left to release, so
// EndDoc, Abort and the destructor can all end here.
void TPrinter::Finish() {
  if (FCanvas && FCanvas->HandleAllocated()) {
    gdi::HDC dc = FCanvas->GetHandle();
    FCanvas->SetHandle(nullptr);
    gdi::DeleteDC(dc);
  }
  for (cairo_surface_t* page : FPages) cairo_surface_destroy(page);
  FPages.clear();
  FPrinting = false;
}

void TPrinter::WritePdf() const {
  // Points on paper: 72 a inch.
  const double scale = 72.0 / PrinterDpi;
  cairo_surface_t* pdf = cairo_pdf_surface_create(OutputFileName.c_str(), GetPageWidth() * scale,
                                                  GetPageHeight() * scale);
  if (!Title.empty()) cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_TITLE, Title.c_str());
  cairo_t* cr = cairo_create(pdf);
  // The scale is 72 / 150 = 0.48, so a page 1240 pixels wide fills the 595.2 points given to the
  // surface.
  cairo_scale(cr, scale, scale);
  for (cairo_surface_t* page : FPages) {
    cairo_set_source_surface(cr, page, 0, 0);
    cairo_paint(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  // Finishing writes out the rest of the file, so only the status read after it covers the whole
  // output. It has to be read before the surface is destroyed.
  cairo_surface_finish(pdf);
  cairo_status_t status = cairo_surface_status(pdf);
  cairo_surface_destroy(pdf);
  if (status != CAIRO_STATUS_SUCCESS)
    throw EPrinter("Cannot write " + OutputFileName + ": " + cairo_status_to_string(status));
}

void TPrinter::RunDialog() const {
  PrintJob job{&FPages, GetPageWidth(), GetPageHeight()};
  GtkPrintOperation* operation = gtk_print_operation_new();
  gtk_print_operation_set_n_pages(operation, int(FPages.size()));
  if (!Title.empty()) gtk_print_operation_set_job_name(operation, Title.c_str());
  GtkPageSetup* setup = gtk_page_setup_new();
  gtk_page_setup_set_orientation(setup, FOrientation == poPortrait
                                            ? GTK_PAGE_ORIENTATION_PORTRAIT
                                            : GTK_PAGE_ORIENTATION_LANDSCAPE);
  gtk_print_operation_set_default_page_setup(operation, setup);
  // The callback gets the address of job, so the operation has to end before this method returns.
  g_signal_connect(operation, "draw-page", G_CALLBACK(Guarded<DrawPage>()), &job);
  try {
    const TDesktopLanguage language;
    RunPrintOperation(operation);
  } catch (...) {
    // Both objects are released on this path too, before the exception goes on to EndDoc.
    g_object_unref(setup);
    g_object_unref(operation);
    throw;
  }
  g_object_unref(setup);
  g_object_unref(operation);
}

void TPrinter::EndDoc() {
  CheckPrinting(true);
  // The pages go away whatever happens to them.
  struct Cleanup {
    TPrinter* P;
    ~Cleanup() { P->Finish(); }
  } cleanup{this};
  // Done before the output reads the pages. The pages themselves stay until cleanup runs, after
  // WritePdf or RunDialog has returned or thrown.
  if (FCanvas->HandleAllocated()) {
    gdi::HDC dc = FCanvas->GetHandle();
    FCanvas->SetHandle(nullptr);
    gdi::DeleteDC(dc);  // the last page's context lets go of its surface
  }
  if (!OutputFileName.empty())
    WritePdf();
  else
    RunDialog();
}

void TPrinter::Abort() {
  CheckPrinting(true);
  FAborted = true;
  Finish();
}

TPrinter* Printer() {
  static TPrinter printer;
  return &printer;
}
