#pragma once
// What the window does for the device link while the link works: the link
// reaches its owner only through this interface, so it needs no window.

class TLinkView {
 public:
  virtual ~TLinkView() = default;
  // The open adapter failed a read or a write (pulled out): the owner forgets
  // it, shows its start page and looks for adapters again.
  virtual void AdapterLost() = 0;

  // Whether the link operation goes on: a block transfer goes on only while
  // it does (the link busy for it, and no stop asked).
  virtual bool OperationGoesOn() const = 0;

  // The device answered the settings write's connect command: its block of
  // length bytes is about to go (the owner opens its progress window for it,
  // never through the handshake's retries or over a device that does not
  // answer).
  virtual void SettingsWriteAnswered(int length) = 0;

  // What the owner shows while a block moves.
  // The activity lamp blinks from a block's start to its end.
  virtual void ShowActivity(bool active) = 0;
  // The progress window, which the owner opens and frees around every
  // transfer, comes up (the program card's last chunk).
  virtual void ShowProgressWindow() = 0;
  // n more bytes were sent: the bar grows while it stays within its maximum.
  virtual void AdvanceProgress(int n) = 0;
  // received bytes have arrived: the bar shows them while within its maximum.
  virtual void ShowReceived(int received) = 0;

  // What the link and its transfers show.
  // The link lamp shows whether the link is up.
  virtual void ShowLinkLamp(bool on) = 0;
};
