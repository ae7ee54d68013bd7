#pragma once
// What the window does for the device link while the link works: the link
// reaches its owner only through this interface, so it needs no window.

class TLinkView {
 public:
  virtual ~TLinkView() = default;
  // The open adapter failed a read or a write (pulled out): the owner forgets
  // it, shows its start page and looks for adapters again.
  virtual void AdapterLost() = 0;
};
