object AvgForm: TAvgForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Averager'
  ClientHeight = 73
  ClientWidth = 217
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
  OnShow = FormShow
  object AveragingGroup: TGroupBox
    Left = 8
    Top = 4
    Width = 201
    Height = 61
    Caption = 'Averaging'
    object BandLabel: TLabel
      Left = 12
      Top = 26
      Caption = 'Band'
    end
    object IntervalMemo: TMemo
      Left = 48
      Top = 22
      Width = 105
      Height = 25
      Alignment = taCenter
      ReadOnly = True
      WantReturns = False
    end
    object Interval_UpDn: TUpDown
      Left = 154
      Top = 22
      Width = 17
      Height = 25
      Min = 1
      Max = 2
      Position = 1
      Increment = 1
      Wrap = False
      OnClick = Interval_UpDnClick
    end
  end
end
