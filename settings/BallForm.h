// The training ball: a red ball on a black cross that the EEG cursor's feed
// moves away from the centre by its weighted inputs or their differences.
#pragma once

#include <cstdint>

#include "platform/vcl/Forms.h"

class TAbLED;
class TMenuItem;
class TPanel;

class TBallForm : public TForm {
 public:
  explicit TBallForm(TComponent* Owner);

  // The EEG cursor's differences and weighted inputs of the block's last
  // sample; places the ball by BallDirection.
  void MoveBall(float upDn, float lr, float left, float up, float right, float down);

  TAbLED* AbBallLED = nullptr;
  TPanel* VertLinePanel = nullptr;
  TPanel* HorzLinePanel = nullptr;
  // UP1, DownOnly1, LeftOnly1, RightOnly1, UpDown1, LeftRight1, Both1: the
  // items of directions 1..7.
  TMenuItem* DirectionItems[7] = {};

  // 1 "UP Only" .. 7 "Both".
  std::int32_t BallDirection = 7;
  std::int32_t BallCentreTop = 0;
  std::int32_t BallCentreLeft = 0;

  void FormShow(TObject* Sender);
  void FormResize(TObject* Sender);
  void Close1Click(TObject* Sender);
  // The handler of direction item n (1..7): UP1Click .. Both1Click.
  void DirectionClick(std::int32_t n);

 private:
  void LayOut();
};

extern TBallForm* BallForm;
