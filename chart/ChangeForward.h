#pragma once
// The change notification of a part an object makes for itself (a brush's
// gradient, a gradient's sub-gradient, a pen's fill, a font's shadow): it
// calls the owner's notification as the owner holds it at that moment. So a
// part made while its owner keeps quiet (during an Assign) is quiet only as
// long as the owner is, and a notification the owner is given later reaches
// its parts too.

#include "platform/rtl/Classes.h"

// Handler must outlive the part: it is a field of the part's owner.
inline TNotifyEvent ForwardChange(const TNotifyEvent& Handler) {
  return [&Handler](TObject* Sender) {
    if (Handler) Handler(Sender);
  };
}
