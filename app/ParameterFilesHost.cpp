// The window's side of the parameter file commands: the handlers of the
// export and import menu items, the export's text and the import of a named
// file, and what the commands ask of the window.

#include "app/frmInterface.h"
#include "files/ParameterFiles.h"
#include "platform/rtl/FlagHold.h"

void TfrmInterface::Export1Click(TObject*) { FParameterFiles->ExportClick(); }
void TfrmInterface::Import1Click(TObject*) { FParameterFiles->ImportClick(); }
std::string TfrmInterface::ParameterExportText() { return FParameterFiles->ExportText(); }
bool TfrmInterface::ImportParameterFile(const std::string& fileName) {
  return FParameterFiles->ImportFile(fileName);
}

TParameterFileTexts TfrmInterface::ParameterFileTexts() const {
  return {FLangIni.get(), IsChinese()};
}

bool TfrmInterface::PageHasGroups() const { return FPageDef.tab >= 1; }

TParameterFileIdentity TfrmInterface::PageIdentity() const {
  return {Identity().Model, Identity().Hardware, Identity().Firmware};
}

void TfrmInterface::ShowImportedValues(const std::vector<TPageValue>& Values) {
  const TFlagHold busy = MarkLinkBusy();
  FPages->ShowValues(Values);
}
