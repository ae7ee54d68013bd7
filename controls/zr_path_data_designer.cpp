/*
 * Runs the path text editor: the form is loaded from its resource, its components are bound to
 * fields, and edits of the memo are parsed into the preview path. The buttons replace the text
 * from the clipboard or end the modal loop with a result; the form itself changes no path but the
 * preview.
 */
#include "controls/zr_path_data_designer.h"

#include "controls/zr_buttons.h"
#include "controls/zr_editor_forms.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects_path.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_path.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

TzrPathDataDesigner::TzrPathDataDesigner(TComponent* AOwner) : TForm(AOwner) {
  // Must come first: the lookups below search the components this creates, and the handlers are
  // attached through the fields they fill.
  ReadEditorForm(this, "TZRPATHDATADESIGNER");
  FindSceneComponent(this, "zoRurev1", zoRurev1);
  FindSceneComponent(this, "Root1", Root1);
  FindSceneComponent(this, "labelMemo", labelMemo);
  FindSceneComponent(this, "PathData", PathData);
  FindSceneComponent(this, "previewLayout", previewLayout);
  FindSceneComponent(this, "Label3", Label3);
  FindSceneComponent(this, "previewPath", previewPath);
  FindSceneComponent(this, "Layout2", Layout2);
  FindSceneComponent(this, "Button2", Button2);
  FindSceneComponent(this, "Button3", Button3);
  FindSceneComponent(this, "Button1", Button1);
  // The preview follows every change of the text, typed or set.
  PathData->OnChangeTracking = [this](TObject* Sender) { PathDataChange(Sender); };
  Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
  Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };
  Button3->OnClick = [this](TObject* Sender) { Button3Click(Sender); };
}

void TzrPathDataDesigner::PathDataChange(TObject*) {
  // A hidden preview costs no parsing; it catches up at the next text change after it is shown.
  if (!previewLayout->GetVisible()) return;
  previewPath->GetPathData()->SetPathString(UTF16ToUTF8(PathData->GetText()));
  previewPath->Repaint();
}

void TzrPathDataDesigner::Button1Click(TObject*) {
  // Emptying the memo first makes the paste replace the whole text instead of inserting at the
  // caret.
  PathData->SelectAll();
  PathData->ClearSelection();
  PathData->PasteFromClipboard();
}

void TzrPathDataDesigner::Button2Click(TObject*) { SetModalResult(mrOk); }

void TzrPathDataDesigner::Button3Click(TObject*) { SetModalResult(mrCancel); }
