object RewardForm: TRewardForm
  Left = 0
  Top = 0
  BorderIcons = [biSystemMenu, biMinimize]
  BorderStyle = bsSingle
  Caption = 'Reward'
  ClientHeight = 296
  ClientWidth = 291
  Color = clSilver
  Position = poDesktopCenter
  Visible = False
  OnShow = FormShow
  object AveragingGroup: TGroupBox
    Left = 8
    Top = 8
    Width = 196
    Height = 130
    Caption = 'Averaging'
    object GainLabel: TLabel
      Left = 8
      Top = 24
      Caption = 'Gain'
    end
    object GainMemo: TMemo
      Left = 96
      Top = 20
      Width = 73
      Height = 24
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
      WordWrap = False
    end
    object ThreshGainUpDn: TUpDown
      Left = 170
      Top = 20
      Width = 17
      Height = 24
      Min = 1
      Max = 100
      Position = 10
      Increment = 1
      Wrap = False
      OnClick = ThreshGainUpDnClick
    end
    object BandLabel: TLabel
      Left = 8
      Top = 56
      Caption = 'Band'
    end
    object IntervalMemo: TMemo
      Left = 96
      Top = 52
      Width = 73
      Height = 24
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
      WordWrap = False
    end
    object Interval_UpDn: TUpDown
      Left = 170
      Top = 52
      Width = 17
      Height = 24
      Min = 1
      Max = 2
      Position = 2
      Increment = 1
      Wrap = False
      OnClick = Interval_UpDnClick
    end
    object RMSCheckBox: TCheckBox
      Left = 8
      Top = 90
      Width = 120
      Height = 17
      Caption = 'RMS Output'
      OnClick = RMSCheckBoxClick
    end
  end
  object ThresholdGroup: TGroupBox
    Left = 8
    Top = 146
    Width = 196
    Height = 100
    Caption = 'Threshold'
    object LessThanLabel: TLabel
      Left = 8
      Top = 24
      Caption = 'Less than-uv'
    end
    object LessThanThreshMemo: TMemo
      Left = 96
      Top = 20
      Width = 73
      Height = 24
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
      WordWrap = False
    end
    object DnThresholdUpDn: TUpDown
      Left = 170
      Top = 20
      Width = 17
      Height = 24
      Min = 1
      Max = 5000
      Position = 100
      Increment = 1
      Wrap = False
      OnClick = DnThresholdUpDnClick
    end
    object GreaterThanLabel: TLabel
      Left = 8
      Top = 60
      Caption = 'Greater than-uv'
    end
    object GreaterThanThreshMemo: TMemo
      Left = 96
      Top = 56
      Width = 73
      Height = 24
      Alignment = taCenter
      Color = clBlack
      Font.Color = clLime
      ReadOnly = True
      WantReturns = False
      WordWrap = False
    end
    object UpThresholdUpDn: TUpDown
      Left = 170
      Top = 56
      Width = 17
      Height = 24
      Min = 1
      Max = 5000
      Position = 1
      Increment = 1
      Wrap = False
      OnClick = UpThresholdUpDnClick
    end
  end
  object SignalLabel: TLabel
    Left = 216
    Top = 2
    Caption = 'Signal '
  end
  object SignalMemo: TMemo
    Left = 216
    Top = 16
    Width = 65
    Height = 24
    Color = clBlack
    Font.Color = clLime
    ReadOnly = True
    Alignment = taCenter
    WantReturns = False
    WordWrap = False
    Lines.Strings = (
      '0')
  end
  object RewardGauge: TCGauge
    Left = 231
    Top = 48
    Width = 35
    Height = 232
    Kind = gkVerticalBar
    ShowText = False
    ForeColor = clYellow
    MinValue = 0
    MaxValue = 133
  end
end
