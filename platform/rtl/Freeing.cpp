/*
 * Counts live scopes per thread, so the outermost one ends the mark.
 */
#include "platform/rtl/Freeing.h"

namespace {

thread_local int gFrees = 0;

}  // namespace

TFreeScope::TFreeScope() { ++gFrees; }

TFreeScope::~TFreeScope() { --gFrees; }

bool FreeInProgress() { return gFrees > 0; }
