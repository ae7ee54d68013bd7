/*
 * Copies the adapter lines into HidList, each with a suffix for its kind, and reports which one
 * was chosen. ShowModal clears the previous pick, then either calls ModalHandler or builds the GTK
 * widgets and runs the window. A choice goes through HidListDblClick, which leaves it in FPicked
 * for ShowModal to return.
 */
#include "app/frmHid.h"

#include <gtk/gtk.h>

#include "platform/rtl/Guarded.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ListBox.h"

std::function<void(TfrmHid& picker)> TfrmHid::ModalHandler;

TfrmHid::TfrmHid(TComponent* AOwner, TListBox* adapters) : TForm(AOwner) {
  SetName("frmHid");
  SetClientSize(360, 160);
  HidList = new TListBox(this);
  HidList->SetName("HidList");
  for (int i = 0; adapters && i < adapters->Count(); ++i) {
    const std::u16string& line = adapters->Item(i);
    // The match is case-sensitive and may sit anywhere in the line. A null adapters leaves the
    // list empty.
    const bool dataLink = line.find(u"FS") != std::u16string::npos;
    HidList->AddItem(line + (dataLink ? u"    DATALINK" : u"    LCD Program Box"));
  }
}

void TfrmHid::HidListDblClick(TObject*) {
  const int index = HidList->GetItemIndex();
  if (index < 0) return;
  FPicked = index + 1;
  SetModalResult(FPicked);
  if (IsModal()) Close();
}

void TfrmHid::BuildWidgets() {
  GtkWidget* window = Handle();
  gtk_window_set_decorated(GTK_WINDOW(window), FALSE);
  SetPosition(poMainFormCenter);
  GtkWidget* box = ClientBox();
  GtkWidget* header = gtk_label_new("请选择连接设备");
  gtk_box_pack_start(GTK_BOX(box), header, FALSE, FALSE, 6);
  GtkWidget* list = gtk_list_box_new();
  for (int i = 0; i < HidList->Count(); ++i)
    gtk_list_box_insert(GTK_LIST_BOX(list), gtk_label_new(UTF16ToUTF8(HidList->Item(i)).c_str()),
                        -1);
  gtk_box_pack_start(GTK_BOX(box), list, TRUE, TRUE, 0);
  // Rows are appended in HidList's order, so their indexes agree: activating the third row selects
  // index 2 and ShowModal returns 3.
  g_signal_connect(list, "row-activated",
                   G_CALLBACK((Guarded<[](GtkListBox*, GtkListBoxRow* row, TfrmHid* self) {
                     self->HidList->SetItemIndex(gtk_list_box_row_get_index(row));
                     self->HidListDblClick(self->HidList);
                   }>())),
                   this);
  g_signal_connect(
      window, "key-press-event",
      G_CALLBACK((Guarded<[](GtkWidget*, GdkEventKey* event, TfrmHid* self) -> gboolean {
        // Other keys pass on to GTK; Escape leaves FPicked at 0.
        if (event->keyval != GDK_KEY_Escape) return FALSE;
        self->Close();
        return TRUE;
      }>())),
      this);
}

int TfrmHid::ShowModal() {
  FPicked = 0;
  if (ModalHandler) {
    ModalHandler(*this);
    return FPicked;
  }
  BuildWidgets();
  TForm::ShowModal();
  return FPicked;
}
