/*
 * Lists the writable properties of one object as tree rows and edits the selected row in place
 * with one of three shared editors: a text box, a combo box or a button. A row keeps its object in
 * TagObject and the property name in TagString, and the property is looked up again from these for
 * filling and writing. Changing the row or the object first commits the visible editor, then
 * refills it through RebuildEditor. User edits come back through DoEditorChange, which writes the
 * property, updates the row's label and raises OnChangeProperty.
 */
#include "controls/zr_inspector.h"

#include <algorithm>
#include <cmath>

#include "controls/zr_bitmap_editor.h"
#include "controls/zr_brush_design.h"
#include "controls/zr_buttons.h"
#include "controls/zr_keys.h"
#include "controls/zr_labels.h"
#include "controls/zr_memo.h"
#include "controls/zr_path_data_designer.h"
#include "controls/zr_popup_buttons.h"
#include "controls/zr_text_box.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/WinControls.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_brush.h"
#include "scene/zr_classes.h"
#include "scene/zr_font.h"
#include "scene/zr_gradient.h"
#include "scene/zr_intf.h"
#include "scene/zr_path.h"
#include "scene/zr_resources.h"
#include "scene/zr_strings.h"

namespace {

constexpr char EditorName[] = "inspectorEditor";

// Must stay in step with EditObject: FillEditor offers the button just for these types. Null fails
// each cast and so counts as not editable.
bool IsEditableObject(TObject* Value) {
  return dynamic_cast<TzrGradient*>(Value) || dynamic_cast<TzrBrush*>(Value) ||
         dynamic_cast<TzrBitmap*>(Value) || dynamic_cast<TzrPathData*>(Value) ||
         dynamic_cast<TzrFont*>(Value);
}

// A float as the user typed it (the locale's decimal separator, or "."); a
// text that is no number raises the conversion error.
long double TypedFloat(const std::u16string& Text) {
  const std::string text = UTF16ToUTF8(Text);
  double value = 0;
  if (!TryUserStrToFloat(text, value))
    throw EConvertError("'" + text + "' is not a valid floating point value");
  return value;
}

// The label text of a property by its kind; floats as the user reads them.
std::string ValueText(const TPropInfo* Prop, TObject* Object) {
  switch (Prop->Kind) {
    case tkInteger:
      return std::to_string(Prop->GetOrd(Object));
    case tkEnumeration:
      return Prop->EnumType ? Prop->EnumType->NameOf(Prop->GetOrd(Object)) : std::string();
    case tkFloat:
      return FloatToUserStr(Prop->GetFloat(Object));
    case tkString:
    case tkWString:
      return Prop->GetStr(Object);
    case tkClass: {
      TObject* value = Prop->GetObj(Object);
      // A scene object is shown by its name, or by its resource name when it has none. Other
      // objects show their class name, and null shows an empty text.
      if (auto* node = dynamic_cast<TzrObject*>(value))
        return node->GetName().empty() ? node->GetResourceName() : node->GetName();
      return value ? value->ClassName() : std::string();
    }
    default:
      return std::string();
  }
}

}  // namespace

const TClassInfo* TzrInspector::Class() {
  using T = TzrInspector;
  static const TClassInfo* info =
      TClassDecl<T>("TzrInspector", TzrTreeView::Class())
          .Prop("DisabledProperties", &T::GetDisabledProperties, &T::SetDisabledProperties)
          .Prop("SelectedObject", &T::GetSelectedObject, &T::SetSelectedObject)
          .Prop("ShowProperties", &T::GetShowProperties, &T::SetShowProperties)
          .Default(true)
          .Prop("ShowEvents", &T::GetShowEvents, &T::SetShowEvents)
          .Default(false)
          .Event("OnChangeProperty", &T::OnChangeProperty);
  return info;
}

TzrInspector::TzrInspector(TComponent* AOwner)
    : TzrTreeView(AOwner), FDisabledProperties(std::make_unique<TStringList>()) {
  SetResource("treeviewstyle");
  SetHideSelectionUnfocused(false);
  // The editors are created once and wait hidden, far to the right, until ShowEditor places one
  // over a row.
  auto prepare = [this](TzrVisualObject* E) {
    E->SetResourceName(EditorName);
    E->SetTagString("self");
    E->SetDisableFocusEffect(true);
    E->SetStored(false);
    E->SetParent(this);
    E->SetVisible(false);
    E->GetPosition()->SetX(2000);
  };
  FEditButton = new TzrButton(this);
  prepare(FEditButton);
  FEditButton->OnClick = [this](TObject* S) { DoEditorChange(S); };
  FEditBox = new TzrTextBox(this);
  prepare(FEditBox);
  FEditBox->GetPadding()->SetRect({0, 0, 0, 0});
  FEditBox->OnChange = [this](TObject* S) { DoEditorChange(S); };
  FComboBox = new TzrPopupBox(this);
  prepare(FComboBox);
  FComboBox->SetTextAlign(zrTextAlignNear);
  FComboBox->OnChange = [this](TObject* S) { DoEditorChange(S); };
}

TzrInspector::~TzrInspector() {
  // Marks the inspector as going first, so that Notification and DoEditorChange, which test
  // IsDestroying, neither rebuild rows nor write properties during teardown.
  Destroying();
  if (auto* node = dynamic_cast<TzrObject*>(FSelectedObject)) node->RemoveFreeNotification(this);
  // The component tree frees the editors after the inspector is gone: an
  // editor that loses the focus then must not call back into the inspector.
  if (FEditBox) FEditBox->OnChange = nullptr;
  if (FComboBox) FComboBox->OnChange = nullptr;
  if (FEditButton) FEditButton->OnClick = nullptr;
}

TStrings* TzrInspector::GetDisabledProperties() const { return FDisabledProperties.get(); }

void TzrInspector::SetDisabledProperties(TStrings* Value) {
  FDisabledProperties->Clear();
  // The strings are copied and the caller keeps its list; null simply empties this one.
  if (Value)
    for (int i = 0; i < Value->Count(); ++i) FDisabledProperties->Add(Value->Get(i));
  RebuildList();
}

// InsAddObject asks this at every nesting level, so a disabled name is hidden inside sub-objects
// as well as in the selected object.
bool TzrInspector::Disabled(const std::string& Name) const {
  for (int i = 0; i < FDisabledProperties->Count(); ++i)
    if (CompareTextUtf8(FDisabledProperties->Get(i), Name) == 0) return true;
  return false;
}

void TzrInspector::SetShowProperties(bool Value) {
  if (Value == FShowProperties) return;
  FShowProperties = Value;
  RebuildList();
}

void TzrInspector::SetShowEvents(bool Value) {
  if (Value == FShowEvents) return;
  FShowEvents = Value;
  RebuildList();
}

// Visibility decides which editor is active, so at most one may be visible. The button is also the
// answer when none is shown, and a result here does not prove that an editor is open.
TzrVisualObject* TzrInspector::Editor() const {
  if (FComboBox && FComboBox->GetVisible()) return FComboBox;
  if (FEditBox && FEditBox->GetVisible()) return FEditBox;
  return FEditButton;
}

// A row also has nested rows among its children, so the value label is recognised by type and
// resource name together.
TzrLabel* TzrInspector::RowLabel(TzrTreeViewItem* Row) {
  if (!Row) return nullptr;
  for (int i = 0; i < Row->GetChildrenCount(); ++i)
    if (auto* label = dynamic_cast<TzrLabel*>(Row->GetChild(i));
        label && label->GetResourceName() == EditorName)
      return label;
  return nullptr;
}

// The button is left out on purpose: passing it to DoEditorChange would open its dialog each time
// the selection moves.
void TzrInspector::CommitEditor() {
  if (FComboBox && FComboBox->GetVisible())
    DoEditorChange(FComboBox);
  else if (FEditBox && FEditBox->GetVisible())
    DoEditorChange(FEditBox);
}

// ---------------------------------------------------------------- selection

void TzrInspector::SetSelectedObject(TComponent* Value) {
  if (Value == FSelectedObject) return;
  // Must come before the object and the rows change, because DoEditorChange writes to the object
  // of the row still selected.
  CommitEditor();
  if (auto* node = dynamic_cast<TzrObject*>(FSelectedObject)) node->RemoveFreeNotification(this);
  FSelectedObject = Value;
  // Makes the object's destruction arrive in Notification, which is what keeps FSelectedObject
  // from dangling.
  if (FSelectedObject) FSelectedObject->FreeNotification(this);
  // Rows first: the editor is filled from the selected row, and the old rows are gone after this
  // call.
  RebuildList();
  RebuildEditor();
}

void TzrInspector::Notification(TComponent* AComponent, TOperation Operation) {
  TzrTreeView::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FEditBox) FEditBox = nullptr;
  if (AComponent == FComboBox) FComboBox = nullptr;
  if (AComponent == FEditButton) FEditButton = nullptr;
  if (AComponent != FSelectedObject || !FSelectedObject) return;
  // During teardown dropping the pointer is enough; the rows must not be rebuilt in a control that
  // is being destroyed.
  if (IsDestroying()) {
    FSelectedObject = nullptr;
    return;
  }
  // The object is going: nothing of it may be read or written any more.
  for (TzrVisualObject* e :
       {static_cast<TzrVisualObject*>(FEditBox), static_cast<TzrVisualObject*>(FComboBox),
        static_cast<TzrVisualObject*>(FEditButton)})
    if (e) e->SetVisible(false);
  // Cleared before the rebuild, so InsAddObject receives null and the tree ends up empty.
  FSelectedObject = nullptr;
  RebuildList();
}

void TzrInspector::SetSelected(TzrTreeViewItem* Item) {
  if (Item == GetSelected()) return;
  // The pending text belongs to the row being left, so it is written while that row is still the
  // selected one.
  CommitEditor();
  TzrTreeView::SetSelected(Item);
  RebuildEditor();
}

// ---------------------------------------------------------------- rows

void TzrInspector::RebuildList() {
  // Besides holding back repeated layout, the raised update count makes DoEditorChange ignore
  // editor events until the rows are complete.
  BeginUpdate();
  try {
    // The tags point at labels inside the rows that Clear is about to remove. Left in place, they
    // would have FillEditor touch a freed label later.
    for (TzrVisualObject* e :
         {static_cast<TzrVisualObject*>(FEditBox), static_cast<TzrVisualObject*>(FComboBox),
          static_cast<TzrVisualObject*>(FEditButton)})
      if (e) e->SetTagObject(nullptr);
    Clear();
    InsAddObject(this, FSelectedObject);
  } catch (...) {
    // Keeps the update count balanced when reading a property throws; otherwise edits would be
    // ignored from then on.
    EndUpdate();
    throw;
  }
  EndUpdate();
}

// Calls itself for sub-objects, with the row as the new parent, so the tree mirrors the nesting of
// the properties. A null object adds nothing.
void TzrInspector::InsAddObject(TzrObject* Parent, TObject* AObject) {
  if (!AObject) return;
  std::vector<const TPropInfo*> props = AObject->ClassType()->Properties();
  // The stable sort leaves names that compare equal in the order in which the class lists them.
  std::stable_sort(props.begin(), props.end(), [](const TPropInfo* A, const TPropInfo* B) {
    return CompareTextUtf8(A->Name, B->Name) < 0;
  });
  for (const TPropInfo* prop : props) {
    // A property without a setter gets no row, and therefore the properties of an object it
    // returns are not listed either.
    if (Disabled(prop->Name) || !prop->IsWritable()) continue;
    const bool event = prop->Kind == tkMethod;
    // Events are listed for the selected object alone, not for its sub-objects. With
    // ShowProperties off and ShowEvents on, the tree is thus a flat list of events.
    if (event && (!FShowEvents || AObject != FSelectedObject)) continue;
    if (!event && !FShowProperties) continue;
    auto* row = new TzrTreeViewItem(this);
    row->SetText(UTF8ToUTF16(prop->Name));
    row->SetLocked(true);
    row->SetStored(false);
    row->SetTagObject(AObject);
    row->SetTagString(prop->Name);
    row->SetParent(Parent);
    auto* label = new TzrLabel(this);
    label->SetResourceName(EditorName);
    label->SetLocked(true);
    label->SetStored(false);
    label->SetTextAlign(zrTextAlignNear);
    label->SetWordWrap(false);
    label->SetHitTest(false);
    // Without a fixed item height the row's own height is used. The label begins at half the
    // inspector's width, where the editor of a top-level row will also start.
    const float h = GetItemHeight() > 0 ? GetItemHeight() : row->GetHeight();
    label->SetBounds(GetWidth() / 2, 0, GetWidth(), h + 2);
    label->SetParent(row);
    label->SetText(UTF8ToUTF16(ValueText(prop, AObject)));
    if (prop->Kind != tkClass) continue;
    TObject* value = prop->GetObj(AObject);
    // Scene objects stay a single row: following such a reference would list another control's
    // properties, and references between controls can lead back to where they began.
    if (!value || dynamic_cast<TzrObject*>(value)) continue;
    row->SetIsExpanded(false);
    InsAddObject(row, value);
  }
}

// ---------------------------------------------------------------- editors

void TzrInspector::ShowEditor(TzrVisualObject* AEditor, TzrTreeViewItem* Row) {
  AEditor->SetVisible(true);
  AEditor->SetLocked(true);
  AEditor->SetStored(false);
  TzrLabel* label = RowLabel(Row);
  // The tag ties the editor to the label it covers: DoEditorChange updates the label's text
  // through it, and FillEditor uses it to show the label again.
  AEditor->SetTagObject(label);
  if (label) label->SetVisible(false);
  // Placed before it takes the focus, so the focused editor is already at its row.
  UpdateEditorPos();
  if (AEditor->GetCanFocused()) AEditor->SetFocus();
}

void TzrInspector::RebuildEditor() {
  // Filling an editor is no edit: its change events write nothing.
  FFilling = true;
  FillEditor();
  FFilling = false;
}

void TzrInspector::FillEditor() {
  // Closes whatever was open for the previous row: all three are hidden and the covered label
  // returns. Going from a text row to an enumeration would otherwise leave two editors visible,
  // and Editor would pick by its fixed order.
  for (TzrVisualObject* e :
       {static_cast<TzrVisualObject*>(FEditBox), static_cast<TzrVisualObject*>(FComboBox),
        static_cast<TzrVisualObject*>(FEditButton)}) {
    if (!e) continue;
    e->SetVisible(false);
    if (auto* label = dynamic_cast<TzrLabel*>(e->GetTagObject())) label->SetVisible(true);
    e->SetTagObject(nullptr);
  }
  TzrTreeViewItem* row = GetSelected();
  // Leaving here is normal, for instance with no row selected; it just means no editor is shown.
  if (!row || !row->GetTagObject() || !FEditBox || !FComboBox || !FEditButton) return;
  TObject* object = row->GetTagObject();
  const TPropInfo* prop = GetPropInfo(object, row->GetTagString());
  if (!prop) return;
  switch (prop->Kind) {
    case tkInteger:
      FEditBox->SetText(UTF8ToUTF16(std::to_string(prop->GetOrd(object))));
      return ShowEditor(FEditBox, row);
    case tkEnumeration: {
      if (!prop->EnumType) return;
      TzrWideStringList items;
      // Names are added from ordinal 0 upwards, so the item index equals the ordinal.
      // DoEditorChange depends on this when it writes the index back as the value.
      for (int i = 0; i < prop->EnumType->Count(); ++i)
        items.Add(UTF8ToUTF16(prop->EnumType->NameOf(i)));
      FComboBox->SetItems(&items);
      FComboBox->SetItemIndex(int(prop->GetOrd(object)));
      return ShowEditor(FComboBox, row);
    }
    case tkFloat:
      FEditBox->SetText(UTF8ToUTF16(FloatToUserStr(prop->GetFloat(object))));
      return ShowEditor(FEditBox, row);
    case tkString:
      FEditBox->SetText(UTF8ToUTF16(prop->GetStr(object)));
      FEditBox->SelectAll();
      return ShowEditor(FEditBox, row);
    case tkClass:
      if (!IsEditableObject(prop->GetObj(object))) return;
      FEditButton->SetText(u"Edit...");
      return ShowEditor(FEditButton, row);
    case tkMethod:
      if (zrDesigner) {
        std::any handler = prop->GetEvent(object);
        // The pointer form of any_cast gives null for a handler of another type instead of
        // throwing, and the box then shows an empty name.
        const auto* notify = std::any_cast<TNotifyEvent>(&handler);
        FEditBox->SetText(UTF8ToUTF16(notify ? zrDesigner->GetMethodName(*notify) : ""));
      }
      FEditBox->SelectAll();
      return ShowEditor(FEditBox, row);
    case tkWString:
      FEditBox->SetText(prop->GetWStr(object));
      return ShowEditor(FEditBox, row);
    default:
      FEditBox->SetText(u"");
      return ShowEditor(FEditBox, row);
  }
}

void TzrInspector::UpdateEditorPos() {
  TzrVisualObject* editor = Editor();
  TzrTreeViewItem* row = GetSelected();
  TzrVisualObject* layout = GetContentLayout();
  if (!editor || !row || !layout || !GetContent()) return;
  const TzrRect r = GetItemRect(row);
  // The row's rectangle is relative to the scrolled content, while the editor is a child of the
  // inspector, so the corner is converted through absolute coordinates.
  const TzrPoint top = AbsoluteToLocal(GetContent()->LocalToAbsolute({r.Left, r.Top}));
  const float h = zrRectHeight(r);
  // Nested rows shift their editor by one row height per level. In an inspector 200 wide with rows
  // 20 high, a level 1 editor starts at 20 + 100 = 120.
  const float indent = float(row->Level()) * h;
  const float x = indent + GetWidth() / 2;
  const float y = top.Y + 1;
  // Ends the editor one unit before the right edge of the content layout. With a layout 180 wide,
  // both positions 0 and the figures above, the width is 180 - 100 - 20 - 1 = 59, so it ends at
  // 179.
  const float w = layout->GetWidth() - GetWidth() / 2 - GetContent()->GetPosition()->GetX() +
                  layout->GetPosition()->GetX() - indent - 1;
  editor->SetBounds(x, y, w, h - 2);
  // An editor scrolled partly out of view is made transparent, not hidden, because hiding it would
  // make CommitEditor skip its text. With height 300 and rows of 20, y = 282 still shows and 283
  // does not.
  editor->SetOpacity(y < 0 || y + h - 2 > GetHeight() ? 0 : 1);
}

void TzrInspector::VScrollChange(TObject* Sender) {
  // The base class moves the content first; the editor's position is computed from where the row
  // is afterwards.
  TzrTreeView::VScrollChange(Sender);
  UpdateEditorPos();
}

void TzrInspector::EditObject(TObject* Value) {
  // A brush is handed to the design selection together with the selected object, so no result is
  // awaited here as with the modal editors below.
  if (auto* brush = dynamic_cast<TzrBrush*>(Value)) {
    SelectInDesign(brush, FSelectedObject);
  } else if (auto* gradient = dynamic_cast<TzrGradient*>(Value)) {
    ShowGradientDialog(gradient);
  } else if (auto* bitmap = dynamic_cast<TzrBitmap*>(Value)) {
    TzrBitmapEditor editor(nullptr);
    // The editor works on its own copy, and the bitmap is written only when the dialog closes with
    // OK.
    editor.AssignFromBitmap(bitmap);
    if (editor.ShowModal() == mrOk) editor.AssignToBitmap(bitmap);
  } else if (auto* path = dynamic_cast<TzrPathData*>(Value)) {
    TzrPathDataDesigner designer(nullptr);
    designer.PathData->SetText(UTF8ToUTF16(path->GetPathString()));
    if (designer.ShowModal() == mrOk)
      path->SetPathString(UTF16ToUTF8(designer.PathData->GetText()));
  } else if (auto* font = dynamic_cast<TzrFont*>(Value)) {
    TFontDialog dialog(nullptr);
    dialog.SetFamily(font->GetFamily());
    dialog.SetSize(font->GetSize());
    const TzrFontStyle style = font->GetStyle();
    // The single style value is split into two flags for the dialog and joined again below: bold
    // and italic both set give zrFontBoldItalic, neither gives zrFontRegular.
    dialog.SetBold(style == zrFontBold || style == zrFontBoldItalic);
    dialog.SetItalic(style == zrFontItalic || style == zrFontBoldItalic);
    // Cancelling leaves before the first setter, so the font keeps its family, size and style.
    if (!dialog.Execute()) return;
    font->SetFamily(dialog.GetFamily());
    font->SetSize(float(dialog.GetSize()));
    const bool b = dialog.GetBold(), i = dialog.GetItalic();
    font->SetStyle(b && i ? zrFontBoldItalic : b ? zrFontBold : i ? zrFontItalic : zrFontRegular);
  }
}

void TzrInspector::DoEditorChange(TObject* Sender) {
  TzrTreeViewItem* row = GetSelected();
  // Drops events that are no user edit: an editor being filled, rows being rebuilt, teardown, or
  // no row to write to.
  if (FFilling || IsDestroying() || GetUpdating() > 0 || !row || !row->GetTagObject()) return;
  TObject* object = row->GetTagObject();
  const TPropInfo* prop = GetPropInfo(object, row->GetTagString());
  if (!prop) return;
  const std::string name = prop->Name;
  // May be null, since RebuildList clears the tags; the property is then written without a label
  // to update.
  auto* label = dynamic_cast<TzrLabel*>(static_cast<TzrVisualObject*>(Editor())->GetTagObject());
  if (Sender == FEditButton && FEditButton->GetVisible()) {
    if (prop->Kind == tkClass) EditObject(prop->GetObj(object));
  } else if (Sender == FEditBox && FEditBox->GetVisible()) {
    if (prop->Kind == tkFloat) {
      // TypedFloat throws before the setter runs, so text that is no number leaves both property
      // and label as they were and raises no OnChangeProperty.
      prop->SetFloat(object, TypedFloat(FEditBox->GetText()));
      if (label) label->SetText(FEditBox->GetText());
    } else if (prop->Kind != tkMethod) {
      prop->SetValue(object, Variant(FEditBox->GetText()));
      if (label) label->SetText(FEditBox->GetText());
    } else if (zrDesigner) {
      TNotifyEvent handler = zrDesigner->AddMethod(UTF16ToUTF8(FEditBox->GetText()));
      // The handler is stored only when the event has exactly this type. The label changes only if
      // the designer returned a handler, so it does not show a name that came to nothing.
      if (prop->EventType == typeid(TNotifyEvent)) prop->SetEvent(object, handler);
      if (handler && label) label->SetText(FEditBox->GetText());
    }
  } else if (Sender == FComboBox && FComboBox->GetVisible()) {
    prop->SetValue(object, Variant(int64_t(FComboBox->GetItemIndex())));
    if (label) label->SetText(FComboBox->GetText());
  }
  // Reached after the write, so a listener reads the new value. EditObject returns no result,
  // which means a cancelled dialog is reported here too.
  if (OnChangeProperty) OnChangeProperty(this, name);
}

// ---------------------------------------------------------------- keys

void TzrInspector::SelectRow(int GlobalIndex) {
  // An index without a row is ignored. Going through SetSelected commits the current editor before
  // the move.
  if (TzrTreeViewItem* row = ItemByGlobalIndex(GlobalIndex)) SetSelected(row);
}

void TzrInspector::DialogKey(uint16_t& Key, TShiftState Shift) {
  TzrTreeView::DialogKey(Key, Shift);
  TzrTreeViewItem* row = GetSelected();
  // The base class had the key first; 0 means it has already used it.
  if (Key == 0 || GetGlobalCount() == 0 || !row || !GetScene()) return;
  // Keys act on the rows only while the inspector's own editor has the focus.
  if (GetScene()->GetFocused() != Editor()) return;
  const bool textEditor = Editor() == FEditBox;
  const int at = row->GetGlobalIndex();
  switch (Key) {
    case VK_END:
      // In the text box Home and End belong to the caret, so the key is passed on unchanged.
      if (textEditor) return;
      SelectRow(GetGlobalCount() - 1);
      break;
    case VK_HOME:
      if (textEditor) return;
      SelectRow(0);
      break;
    case VK_UP:
      // On the first row nothing moves, yet the key still counts as used and does not travel
      // further.
      if (at > 0) SelectRow(at - 1);
      break;
    case VK_DOWN:
      if (at < GetGlobalCount() - 1) SelectRow(at + 1);
      break;
    case VkAdd:
      row->SetIsExpanded(true);
      break;
    case VkSubtract:
      row->SetIsExpanded(false);
      break;
    default:
      return;
  }
  // Reached for the handled keys alone; the default branch returns earlier and leaves other keys
  // to whoever comes next.
  Key = 0;
}

void RegisterInspector() {
  // The initialiser of a local static runs once, so repeated calls do not register the class
  // again.
  static const bool registered = [] {
    RegisterZRObjects("Design", {TzrInspector::Class()});
    return true;
  }();
  (void)registered;
}
