#pragma once
// Writing the chart's options into the user's option file (the file
// TUserSettings reads).

#include <functional>

class TMemIniFile;

// Runs Write on the user's option file, made with its folder when missing, and
// stores the file; an option that cannot be stored is left out, as the chart
// always did.
void PlotWriteOptionFile(const std::function<void(TMemIniFile&)>& Write);
