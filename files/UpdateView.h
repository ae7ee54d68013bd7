#pragma once
// The update dialog as the update checks and the download run see it. The
// window's dialog (app/frmUpdate.h) fills it; a test fills it without a
// window.

#include <string>

class TUpdateRun;
class TzrImage;

class TUpdateView {
 public:
  virtual ~TUpdateView() = default;
  // The caption, the headline and the texts of the install and cancel buttons.
  virtual void SetTexts(const std::string& caption, const std::string& headline,
                        const std::string& install, const std::string& cancel) = 0;
  // The outcome "up to date": no install button and no readme; the headline
  // takes the readme's place, and the one button, named okText, closes it.
  virtual void ShowUpToDate(const std::string& okText) = 0;
  // The picture beside the headline, the built-in one unless the caller loads
  // another into it.
  virtual TzrImage* Picture() = 0;
  // The readme text of the version offered.
  virtual void SetReadme(const std::string& text) = 0;
  // The sum of the sizes the downloads announced: the progress bar's maximum.
  virtual void SetDownloadSize(float bytes) = 0;
  // Says in the headline why the offer cannot be taken up (the file missing
  // on the server, a program folder that cannot take it) and keeps install
  // disabled for the dialog's life.
  virtual void RefuseInstall(const std::string& reason) = 0;
  // The device left the link: install is enabled again, unless the dialog
  // said beforehand why nothing can be fetched.
  virtual void EnableInstall() = 0;
  // Shows the dialog and returns when it closes; its modal result.
  virtual int ShowModal() = 0;
  // True from the start of ShowModal until it returns.
  virtual bool Showing() const = 0;
  // The download run its install button starts: the offer the caller sets,
  // the outcome it reads once the dialog closed.
  virtual TUpdateRun& Run() = 0;

  // What the run shows while it goes: the downloads start (the bar shows,
  // install is disabled), the bytes so far of the run on the bar, and the
  // value the bar shows.
  virtual void ShowDownloading() = 0;
  virtual void ShowProgress(float bytes) = 0;
  virtual float ShownProgress() const = 0;
};
