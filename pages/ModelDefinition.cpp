// The page definition of the connected model, or of a section named by key,
// read from the language file held in memory.

#include "pages/ModelCatalogue.h"
#include "platform/rtl/IniFiles.h"

void TModelCatalogue::LoadModelDefinition(const std::string& key) {
  if (!key.empty()) F.SetModelKey(key);
  const TModelIdentity id = F.ModelIdentity();
  const TMemIniFile* ini = F.LanguageFile();
  std::vector<std::string> sections;
  if (key.empty() && !id.Model.empty() && ini) sections = ini->ReadSections();
  const TModelSections candidates =
      ChooseModelSections(sections, key, id.Model, id.Hardware, id.Firmware);
  ReadPageDefinition(ini, candidates, F.PageDefinition(), FPageIcons);
}
