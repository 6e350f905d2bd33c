// Open and save dialogs, message boxes and text queries. Each goes through a
// replaceable service (Services.h): the real ones are Qt dialogs; the
// recording doubles answer from a script, record every request and never
// block.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/vcl/Classes.h"
#include "platform/vcl/Services.h"

// --- File dialogs ------------------------------------------------------------------
enum TOpenOption {
  ofReadOnly,
  ofOverwritePrompt,
  ofHideReadOnly,
  ofNoChangeDir,
  ofShowHelp,
  ofNoValidate,
  ofAllowMultiSelect,
  ofExtensionDifferent,
  ofPathMustExist,
  ofFileMustExist,
  ofCreatePrompt,
  ofShareAware,
  ofNoReadOnlyReturn,
  ofNoTestFileCreate,
  ofNoNetworkButton,
  ofNoLongNames,
  ofOldStyleDialog,
  ofNoDereferenceLinks,
  ofEnableIncludeNotify,
  ofEnableSizing,
  ofDontAddToRecent,
  ofForceShowHidden
};
using TOpenOptions = Set<TOpenOption>;

// What the program asks of a file dialog.
struct FileDialogRequest {
  bool save = false;
  std::string title;
  // "Description|pattern|Description|pattern", patterns separated by ';'.
  std::string filter;
  int filterIndex = 1;  // 1-based
  // Without a leading '.' or "*." ("cfg", "bmp").
  std::string defaultExt;
  std::string initialDir;  // a host path
  std::string fileName;
  TOpenOptions options;
};

struct FileDialogAnswer {
  std::string fileName;
  int filterIndex = 1;
};

class FileDialogService {
 public:
  virtual ~FileDialogService() = default;
  // Runs the dialog; nothing when the user cancels.
  virtual std::optional<FileDialogAnswer> Run(const FileDialogRequest& request) = 0;
};

class QtFileDialogs : public FileDialogService {
 public:
  std::optional<FileDialogAnswer> Run(const FileDialogRequest& request) override;
};

// Records every request; answers with the next file name of the script
// (std::nullopt, or an empty script, cancels).
class RecordingFileDialogs : public FileDialogService {
 public:
  std::optional<FileDialogAnswer> Run(const FileDialogRequest& request) override;
  std::vector<FileDialogRequest> requests;
  std::deque<std::optional<std::string>> answers;
};

class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* AOwner) : TComponent(AOwner) {}

  AnsiString FileName;
  AnsiString Filter;
  int FilterIndex = 1;
  // Appended (with a '.') to a chosen name that has no extension; a leading
  // '.' or "*." is not part of it.
  AnsiString DefaultExt;
  // A program path ("C:\Varelium") or a host path. When empty the dialog
  // opens in the folder of the last file chosen in any file dialog, or in
  // the program's folder (see platform::createProgramFolder) before that.
  AnsiString InitialDir;
  AnsiString Title;
  TOpenOptions Options{ofHideReadOnly, ofEnableSizing};

  // Shows the dialog; true when the user chose a file (FileName then holds
  // it, with the default extension when it had none).
  virtual bool Execute();

  bool ReadProperty(const std::string& name, const ResourceValue& value,
                    ResourceReader& reader) override;

 protected:
  virtual bool IsSave() const { return false; }
};

class TSaveDialog : public TOpenDialog {
 public:
  explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

 protected:
  bool IsSave() const override { return true; }
};

// The extension to append, from a DefaultExt as written ("*.cfg", ".bmp",
// "BMP"): "cfg", "bmp", "BMP".
std::string NormalizeDefaultExt(const std::string& ext);
// Forgets the folder of the last file chosen: the next dialog with no folder
// of its own opens in the program's folder, as at program start.
void ForgetDialogFolder();
// The name with ".ext" appended when its last path element has no '.'.
std::string WithDefaultExt(const std::string& fileName, const std::string& ext);
// Qt name filters of a classic filter string: "Configuration Files|*.cfg|All
// Files|*.*" gives "Configuration Files (*.cfg)" and "All Files (*)".
std::vector<std::string> QtNameFilters(const std::string& filter);

// --- Message boxes (the service is in Services.h) -------------------------------------
// A modal message box; returns the button chosen (IDOK, IDYES...).
int MessageBox(const AnsiString& Text, const AnsiString& Caption, int Flags);
// The classic call with an owner window (any handle, or nullptr).
int MessageBoxA(const void* owner, const char* text, const char* caption, unsigned type);
// A message with an OK button, captioned with the application's title.
void ShowMessage(const AnsiString& Msg);

// --- Text queries ----------------------------------------------------------------------
class InputQueryService {
 public:
  virtual ~InputQueryService() = default;
  // Asks for a text, pre-filled with value; true and the new text when the
  // user confirmed.
  virtual bool Query(const std::string& caption, const std::string& prompt, std::string& value) = 0;
};

class QtInputQuery : public InputQueryService {
 public:
  bool Query(const std::string& caption, const std::string& prompt, std::string& value) override;
};

// Records every query; answers with the next text of the script (std::nullopt,
// or an empty script, cancels and leaves the value as it was).
class RecordingInputQuery : public InputQueryService {
 public:
  struct Call {
    std::string caption, prompt, value;
  };
  bool Query(const std::string& caption, const std::string& prompt, std::string& value) override;
  std::vector<Call> calls;
  std::deque<std::optional<std::string>> answers;
};

// The platform's text-input dialog: caption, prompt, pre-filled with Value;
// true (and Value replaced) when the user confirmed.
bool InputQuery(const AnsiString& ACaption, const AnsiString& APrompt, AnsiString& Value);
