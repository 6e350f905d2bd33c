/*
 * Runs the open and save dialogs, message boxes and one-line text queries of the VCL layer. Each
 * request goes through a replaceable service: the Qt versions show a modal dialog, while the
 * recording versions log the call and answer from a queue. TOpenDialog::Execute gathers its fields
 * into a request, passes it to the service and writes the answer back only on success. File
 * dialogs share one remembered folder, which a successful Execute updates and the next dialog
 * without an initial folder starts from. Cancelling is an empty optional for files and false for
 * text.
 */
#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <filesystem>

#include "platform/shell/drive_paths.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ModalLoops.h"

namespace {
// Empty parts are kept, so "a||b" gives "a", "", "b" and an empty string gives one empty part.
// QtNameFilters relies on this to keep descriptions and patterns paired by position.
std::vector<std::string> SplitOn(const std::string& s, char sep) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : s) {
    if (c == sep) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  return parts;
}

// Strips spaces only; tabs and line ends stay. A string of nothing but spaces becomes empty.
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// With no active window this is null, and the dialog then opens without a parent.
QWidget* DialogParent() { return QApplication::activeWindow(); }

// The folder of the last file chosen in any file dialog. A dialog with no
// initial folder of its own opens there, or in the program's folder before
// any file was chosen; never in the folder the program was started from.
std::string& LastDialogFolder() {
  static std::string folder;
  return folder;
}

// Only the control's own folder is mapped with hostPath. The remembered one came from a dialog's
// answer and is used as it stands.
std::string StartFolderOfDialog(const std::string& initialDir) {
  if (!initialDir.empty()) return platform::hostPath(initialDir);
  if (!LastDialogFolder().empty()) return LastDialogFolder();
  return platform::programFolder();
}

// A bare or relative name has no absolute parent folder, so it leaves the remembered folder
// unchanged.
void RememberDialogFolder(const std::string& fileName) {
  const std::filesystem::path folder = std::filesystem::path(fileName).parent_path();
  if (folder.is_absolute()) LastDialogFolder() = folder.string();
}
}  // namespace

// --- File dialogs ----------------------------------------------------------------------

void ForgetDialogFolder() { LastDialogFolder().clear(); }

// Drops every leading '*' and '.', so "*.txt" and ".txt" both become "txt", and "*.*" becomes
// empty, meaning no default extension. Dots further in stay: "tar.gz" is unchanged.
std::string NormalizeDefaultExt(const std::string& ext) {
  size_t i = 0;
  while (i < ext.size() && (ext[i] == '*' || ext[i] == '.')) ++i;
  return ext.substr(i);
}

// Expects ext without its dot, as NormalizeDefaultExt returns it. Only the part after the last
// slash of either kind is searched for a dot: "v1.2/report" with "txt" gives "v1.2/report.txt",
// while "report." already has one and stays as it is.
std::string WithDefaultExt(const std::string& fileName, const std::string& ext) {
  if (fileName.empty() || ext.empty()) return fileName;
  const size_t slash = fileName.find_last_of("/\\");
  const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  if (base.empty() || base.find('.') != std::string::npos) return fileName;
  return fileName + "." + ext;
}

// Turns "Text|*.txt; *.log|All|*.*" into "Text (*.txt *.log)" and "All (*)". The order is kept,
// because filter indexes are positions in this list.
std::vector<std::string> QtNameFilters(const std::string& filter) {
  std::vector<std::string> out;
  if (filter.empty()) return out;
  const std::vector<std::string> parts = SplitOn(filter, '|');
  // Takes description and pattern in pairs; a last description without a pattern is dropped.
  for (size_t i = 0; i + 1 < parts.size(); i += 2) {
    std::string patterns;
    for (std::string p : SplitOn(parts[i + 1], ';')) {
      p = Trim(p);
      if (p.empty()) continue;
      if (p == "*.*") p = "*";  // every file, with or without an extension
      patterns += (patterns.empty() ? "" : " ") + p;
    }
    out.push_back(parts[i] + " (" + patterns + ")");
  }
  return out;
}

template <>
FileDialogService& Service<FileDialogService>::Default() {
  static QtFileDialogs instance;
  return instance;
}

std::optional<FileDialogAnswer> QtFileDialogs::Run(const FileDialogRequest& request) {
  // The program is ending: no one chooses a file any more.
  if (ProgramEnding()) return std::nullopt;
  QFileDialog dialog(DialogParent());
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  if (!request.save)
    dialog.setFileMode(request.options.Contains(ofFileMustExist) ? QFileDialog::ExistingFile
                                                                 : QFileDialog::AnyFile);
  // The Qt option is the negative of ours: without ofOverwritePrompt, Qt is told not to ask.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.options.Contains(ofOverwritePrompt));
  if (!request.title.empty()) dialog.setWindowTitle(QString::fromStdString(request.title));
  QStringList filters;
  for (const std::string& f : QtNameFilters(request.filter)) filters << QString::fromStdString(f);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // filterIndex counts from 1 and Qt's list from 0, so 2 selects filters[1]. Zero, or a number
    // past the end, selects the first filter.
    const int index = request.filterIndex >= 1 && request.filterIndex <= filters.size()
                          ? request.filterIndex - 1
                          : 0;
    dialog.selectNameFilter(filters[index]);
  }
  if (!request.defaultExt.empty())
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExt));
  if (!request.initialDir.empty()) dialog.setDirectory(QString::fromStdString(request.initialDir));
  // Comes after setDirectory because an absolute file name moves the dialog to its own folder,
  // which then wins over the initial one.
  if (!request.fileName.empty()) dialog.selectFile(QString::fromStdString(request.fileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  FileDialogAnswer answer;
  answer.fileName = dialog.selectedFiles().front().toStdString();
  // Back to counting from 1. indexOf gives -1 when the filter isn't in the list, as when there are
  // no filters, and the requested index is then returned.
  const int index = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
  answer.filterIndex = index >= 0 ? index + 1 : request.filterIndex;
  return answer;
}

// The request is logged even when nothing is queued, which counts as a cancel. Each call uses up
// one queued answer; an empty optional in the queue is a cancel too.
std::optional<FileDialogAnswer> RecordingFileDialogs::Run(const FileDialogRequest& request) {
  requests.push_back(request);
  if (answers.empty()) return std::nullopt;
  const std::optional<std::string> answer = answers.front();
  answers.pop_front();
  if (!answer) return std::nullopt;
  return FileDialogAnswer{*answer, request.filterIndex};
}

// Returns false on a cancel or an empty name, leaving FileName and FilterIndex as they were.
bool TOpenDialog::Execute() {
  FileDialogRequest request;
  request.save = IsSave();
  request.title = Title;
  request.filter = Filter;
  request.filterIndex = FilterIndex;
  request.defaultExt = NormalizeDefaultExt(DefaultExt);
  request.initialDir = StartFolderOfDialog(InitialDir);
  request.fileName = FileName.empty() ? std::string() : platform::hostPath(FileName);
  request.options = Options;
  const std::optional<FileDialogAnswer> answer = Service<FileDialogService>::Get().Run(request);
  if (!answer || answer->fileName.empty()) return false;
  RememberDialogFolder(answer->fileName);
  // Covers services that return the name without a suffix: a recorded answer "report" with
  // DefaultExt "*.txt" becomes "report.txt". A name that already has a dot is unchanged.
  FileName = WithDefaultExt(answer->fileName, request.defaultExt);
  FilterIndex = answer->filterIndex;
  return true;
}

// Names not handled here go to TComponent, whose result tells the reader whether the property was
// known.
bool TOpenDialog::ReadProperty(const std::string& name, const ResourceValue& v, ResourceReader& r) {
  if (name == "FileName")
    FileName = r.String(v);
  else if (name == "Filter")
    Filter = r.String(v);
  else if (name == "FilterIndex")
    FilterIndex = r.Int(v);
  else if (name == "DefaultExt")
    DefaultExt = r.String(v);
  else if (name == "InitialDir")
    InitialDir = r.String(v);
  else if (name == "Title")
    Title = r.String(v);
  else if (name == "Options")
    Options = r.EnumSet<TOpenOption>(v, {{"ofReadOnly", ofReadOnly},
                                         {"ofOverwritePrompt", ofOverwritePrompt},
                                         {"ofHideReadOnly", ofHideReadOnly},
                                         {"ofNoChangeDir", ofNoChangeDir},
                                         {"ofShowHelp", ofShowHelp},
                                         {"ofNoValidate", ofNoValidate},
                                         {"ofAllowMultiSelect", ofAllowMultiSelect},
                                         {"ofExtensionDifferent", ofExtensionDifferent},
                                         {"ofPathMustExist", ofPathMustExist},
                                         {"ofFileMustExist", ofFileMustExist},
                                         {"ofCreatePrompt", ofCreatePrompt},
                                         {"ofShareAware", ofShareAware},
                                         {"ofNoReadOnlyReturn", ofNoReadOnlyReturn},
                                         {"ofNoTestFileCreate", ofNoTestFileCreate},
                                         {"ofNoNetworkButton", ofNoNetworkButton},
                                         {"ofNoLongNames", ofNoLongNames},
                                         {"ofOldStyleDialog", ofOldStyleDialog},
                                         {"ofNoDereferenceLinks", ofNoDereferenceLinks},
                                         {"ofEnableIncludeNotify", ofEnableIncludeNotify},
                                         {"ofEnableSizing", ofEnableSizing},
                                         {"ofDontAddToRecent", ofDontAddToRecent},
                                         {"ofForceShowHidden", ofForceShowHidden}});
  else
    return TComponent::ReadProperty(name, v, r);
  return true;
}

// --- Message boxes ---------------------------------------------------------------------

int MessageBox(const AnsiString& Text, const AnsiString& Caption, int Flags) {
  return Service<MessageBoxService>::Get().Show(Text, Caption, Flags);
}

// The first argument is ignored, and null texts are shown as empty ones.
int MessageBoxA(const void*, const char* text, const char* caption, unsigned type) {
  return MessageBox(text ? text : "", caption ? caption : "", static_cast<int>(type));
}

void ShowMessage(const AnsiString& Msg) {
  // Application may still be null here. With no title either way, Qt's application name serves as
  // the caption.
  std::string caption = Application ? Application->Title : std::string();
  if (caption.empty()) caption = QCoreApplication::applicationName().toStdString();
  MessageBox(Msg, caption, MB_OK);
}

// --- Text queries ------------------------------------------------------------------------

template <>
InputQueryService& Service<InputQueryService>::Default() {
  static QtInputQuery instance;
  return instance;
}

// value is the initial text and changes only when the dialog is accepted. Accepting an empty text
// still returns true.
bool QtInputQuery::Query(const std::string& caption, const std::string& prompt,
                         std::string& value) {
  if (ProgramEnding()) return false;
  QInputDialog dialog(DialogParent());
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(QString::fromStdString(caption));
  dialog.setLabelText(QString::fromStdString(prompt));
  dialog.setTextValue(QString::fromStdString(value));
  if (dialog.exec() != QDialog::Accepted) return false;
  value = dialog.textValue().toStdString();
  return true;
}

bool RecordingInputQuery::Query(const std::string& caption, const std::string& prompt,
                                std::string& value) {
  // Logged before the answer is applied, so the entry holds the text the caller passed in.
  calls.push_back({caption, prompt, value});
  if (answers.empty()) return false;
  const std::optional<std::string> answer = answers.front();
  answers.pop_front();
  if (!answer) return false;
  value = *answer;
  return true;
}

bool InputQuery(const AnsiString& ACaption, const AnsiString& APrompt, AnsiString& Value) {
  return Service<InputQueryService>::Get().Query(ACaption, APrompt, Value);
}
