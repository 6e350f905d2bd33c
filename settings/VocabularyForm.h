// The command vocabulary window of the voice cursor. It teaches the seven
// commands: for the chosen user and command it averages a number of tries
// that the voice cursor captures, shapes the average into a template per
// channel and stores it. It plots the averages while teaching, the stored
// templates of the chosen user and command, each capture the voice cursor
// recognises, and in Code mode a scrolling trace of the Morse key and level.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "settings/CommandRecognition.h"

class TBitmap;
class TButton;
class TMemo;
class TMenuItem;
class TPaintBox;
class TPanel;
class TSaveDialog;

// 1 while the window waits for the next try: the voice cursor then hands its
// captures to AddCapture instead of recognising them.
extern std::uint8_t VocabularyLearning;

class TVocabularyForm : public TForm {
 public:
  explicit TVocabularyForm(TComponent* Owner);
  ~TVocabularyForm() override;

  // One try: the 1024 captured levels of channel 1 and channel 2.
  void AddCapture(const float* capture1, const float* capture2);
  // Plots two traces (1024 values each; in Code mode the key state and the
  // level of one block) and, outside Code mode, the level line; paints the
  // window. Allocates nothing.
  void DrawEnvelope(const float* trace1, const float* trace2, float level);

  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void VocabPaintBoxPaint(TObject* Sender);
  void StartBtnClick(TObject* Sender);
  void StopBtnClick(TObject* Sender);
  void UserUpDnClick(TObject* Sender, TUDBtnType Button);
  void VoiceCurSpeed_UpDownClick(TObject* Sender, TUDBtnType Button);
  void EpochUpDownClick(TObject* Sender, TUDBtnType Button);
  void Exit1Click(TObject* Sender);
  void CopyGraphic1Click(TObject* Sender);
  void SaveGraphicsClick(TObject* Sender);
  void CopyForm1Click(TObject* Sender);
  void SaveForm1Click(TObject* Sender);

  TPanel* StatusPanel = nullptr;
  TPanel* VocabImagePanel = nullptr;
  TPaintBox* VocabPaintBox = nullptr;
  TUpDown* UserUpDn = nullptr;
  TMemo* UserMemo = nullptr;
  TUpDown* VoiceCurSpeed_UpDown = nullptr;
  TMemo* CommandMemo = nullptr;
  TUpDown* EpochUpDown = nullptr;
  TMemo* EpochMemo = nullptr;
  TButton* StartBtn = nullptr;
  TButton* StopBtn = nullptr;
  TSaveDialog* SaveGraphicsDialog = nullptr;

  std::int32_t TryNumber = 1;
  float TryAccumulator[2][kCaptureLength] = {};
  float TryAverage[2][kCaptureLength] = {};
  std::unique_ptr<TBitmap> PlotBitmap;
  std::unique_ptr<TBitmap> ScrollBitmap;
  std::int32_t EnvelopeBase = 0;
  std::int32_t KeyTraceBase = 0;
  std::int32_t LevelTraceBase = 0;
  std::int32_t TraceRight = 0;
  std::int32_t ScrollStep = 8;
  std::int32_t LastKeyPoint = 0;
  std::int32_t LastLevelPoint = 0;
  std::int32_t GridX = 0;
  std::int32_t GridY = 0;

 private:
  // Plots the stored templates of the chosen user and command.
  void DrawStoredTemplates();
  // Shapes each channel's average into its template and stores it.
  void StoreTemplates();
  void ShowStatus(const char* text);
  void DrawMorseTraces(const float* keyTrace, const float* levelTrace);
  void DrawThinnedTrace(const float* trace);
  void DrawGrid(TBitmap* bitmap);
  // What the paint box shows, stretched into PlotBitmap.
  void CopyPaintBoxToPlot();

  // The 1024 values of a trace and the values the spline reads past them.
  float PaddedTrace[kCaptureLength + 2] = {};
  float ThinnedTrace[kCaptureLength / 2 + 1] = {};
};

extern TVocabularyForm* VocabularyForm;
